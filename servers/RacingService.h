#pragma once

#include <ctime>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "servers/Route.h"
#include "servers/ServiceSecrets.h"

namespace servers {

class SignedJsonRequest;

// The racing routes (group "racing") with their challenge model, and the
// record store (group "records") under "/records/" and "/records/upload/".
// A challenge is 0 open -> joingame -> 1 joined -> confirmjoin true -> 2
// racing (false: back to 0 open) -> both finishgame -> 3 finished; the
// creator may finish from 0 on, the challenger once racing. Error codes
// (docs/reference-server.md): 1 bad checksum, 2 malformed, 4 unknown player,
// 5 the game is not in a state that allows it, 6 not your game.
class RacingService {
public:
    static constexpr int kUnknownPlayer = 4;
    static constexpr int kWrongState = 5;
    static constexpr int kNotYourGame = 6;
    enum Status { kOpen = 0, kJoined = 1, kRacing = 2, kFinished = 3 };

    // `now` gives the server's time (seconds since 1970) for game times.
    explicit RacingService(
        ServiceSecrets secrets,
        std::function<std::time_t()> now = [] { return std::time(nullptr); })
        : _secrets(std::move(secrets)), _now(std::move(now)) {}

    std::vector<Route> routes();

    // The record stored under `fileId`, if one was uploaded.
    std::optional<std::string> record(const std::string& fileId);

private:
    struct Player {
        int image = 0;
        std::string name;
        std::string device;
    };
    struct Game {
        int id = 0;
        int creator = 0;
        int challenger = 0;
        int verCode = 0, difficulty = 0, sceneId = 0, bet = 0;
        int createrImage = 0, createrLevel = 0;
        std::string createrName, createrInfo;
        int challengerImage = 0, challengerLevel = 0, challengerDriver = 0;
        std::string challengerName;
        std::optional<int> createrScore, challengerScore;
        int status = kOpen;
        std::string createTime, updateTime;
    };
    struct Sample {
        int id = 0;
        int player = 0;
        int image = 0, level = 0, carId = 0, mapId = 0, stageId = 0;
        std::string name;
        int score = 0, result = 0;
    };
    using Handler = void (RacingService::*)(SignedJsonRequest&, int playerId);

    void handle(const std::string& path, const httplib::Request& req, httplib::Response& res);
    void regPlayer(SignedJsonRequest& request, int playerId);
    void prepareGame(SignedJsonRequest& request, int playerId);
    void createGame(SignedJsonRequest& request, int playerId);
    void joinGame(SignedJsonRequest& request, int playerId);
    void confirmJoin(SignedJsonRequest& request, int playerId);
    void finishGame(SignedJsonRequest& request, int playerId);
    void gameList(SignedJsonRequest& request, int playerId);
    void queryResult(SignedJsonRequest& request, int playerId);
    void createSampleGame(SignedJsonRequest& request, int playerId);
    void finishSampleGame(SignedJsonRequest& request, int playerId);
    void sampleGameList(SignedJsonRequest& request, int playerId);
    void download(const std::string& fileId, httplib::Response& res);
    void upload(const std::string& fileId, const httplib::Request& req, httplib::Response& res);
    // The server's time as "Y-M-DTh:m:s" in UTC, fields unpadded.
    std::string timeText() const;
    Game* game(int id);

    ServiceSecrets _secrets;
    std::function<std::time_t()> _now;
    std::mutex _mutex;
    std::vector<Player> _players;  // id = index + 1
    std::map<int, Game> _games;
    std::map<int, Sample> _samples;
    int _lastGameId = 0;  // challenges and samples share the numbering
    std::map<std::string, std::optional<std::string>> _records;  // issued ids
};

}  // namespace servers
