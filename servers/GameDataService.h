#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "servers/Route.h"
#include "servers/ServiceSecrets.h"

namespace servers {

class SignedJsonRequest;

// The game-data routes (group "gamedata"): accounts, leaderboards and one
// cloud save per account, in memory. Error codes (docs/reference-server.md):
// 1 bad checksum, 2 body not JSON or a member missing or of another type,
// 3 name taken, 4 unknown player or wrong password.
class GameDataService {
public:
    static constexpr int kNameTaken = 3;
    static constexpr int kUnknownPlayer = 4;

    explicit GameDataService(ServiceSecrets secrets) : _secrets(std::move(secrets)) {}

    std::vector<Route> routes();

private:
    struct Player {
        int id = 0;
        std::string name;
        std::string password;
        std::string email;
        int stateNum = 0;
        std::string gameData;
    };
    struct Score {
        int score = 0;
        std::string name;
        int level = 0;
        long order = 0;  // ties keep the earlier score ahead
    };

    void handle(const std::string& operation, const httplib::Request& req, httplib::Response& res);
    void regNewPlayer(SignedJsonRequest& request);
    void submitScore(SignedJsonRequest& request);
    void queryScore(SignedJsonRequest& request);
    void queryPlayerGameData(SignedJsonRequest& request);
    void uploadGameData(SignedJsonRequest& request);
    // The account with that name and password, or null.
    Player* login(const std::string& name, const std::string& password);

    ServiceSecrets _secrets;
    std::mutex _mutex;
    std::vector<Player> _players;                 // id = index + 1
    std::map<int, std::map<int, Score>> _boards;  // board id -> player id -> best
    long _submissions = 0;
};

}  // namespace servers
