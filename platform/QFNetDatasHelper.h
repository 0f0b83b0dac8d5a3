#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/QFPlayerLoginInfo.h"
#include "platform/RankListInfo.h"
#include "platform/RankListItem.h"

// The leaderboard and cloud-save client: registers a player, submits scores,
// reads leaderboard pages and stores and fetches one game-data text per
// account, as signed JSON POSTs to the game-data host. Every call carries its
// own callback, called exactly once on the main thread with 0, 103 (the
// request failed or timed out), 105 (not a valid answer) or the server's own
// error code, unless the client was destroyed first. Main thread only.
class QFNetDatasHelper : public QFPlayerLoginInfo {
public:
    static constexpr int kSuccess = 0;
    static constexpr int kRequestFailed = 103;
    static constexpr int kNotAnAnswer = 105;
    static constexpr const char* kApiPath = "/api/gamedatas/";

    enum class Operation {
        RegNewPlayer,
        SubmitScore,
        QueryScore,
        QueryPlayerGameData,
        UploadGameData
    };

    // Everything a call can hear back; the members its operation does not
    // answer stay empty.
    struct Answer {
        int code = kSuccess;
        int player_id = 0;
        int state_num = 0;
        std::string game_data;
        int your_rank = 0;
        int total_num = 0;
        std::vector<RankListItem> score_items;
    };

    using IdCallback = std::function<void(int code, int playerId)>;
    using CodeCallback = std::function<void(int code)>;
    using RankCallback = std::function<void(int code, const RankListInfo& info)>;
    using GameDataCallback =
        std::function<void(int code, int stateNum, const std::string& gameData)>;

    // The path segment after kApiPath, as the server names the operation.
    static const char* pathOf(Operation operation);
    // What an answer to `operation` means: `networkCode` is the network
    // layer's code and `text` the body it received.
    static Answer readAnswer(Operation operation, int networkCode, std::string_view text);

    explicit QFNetDatasHelper(int appId);

    // The account later calls speak for (the password stays in memory).
    void SetPlayer(const std::string& name, const std::string& password);
    // Creates an account; the id answered becomes this client's player id.
    void RegPlayer(const std::string& name, const std::string& password, const std::string& email,
                   IdCallback callback);
    void SubmitScore(int lbId, int score, CodeCallback callback);
    // Ranks `start` to `end` (1-based, both included) of board `lbId`.
    void QueryLeaderBoard(int lbId, int type, int start, int end, RankCallback callback);
    // The account's stored game data; the answer is kept in this client too.
    void GetPlayerGameData(const std::string& name, const std::string& password,
                           GameDataCallback callback);
    // Replaces the account's stored game data.
    void UploadGameData(const std::string& name, const std::string& password, int stateNum,
                        const std::string& gameData, IdCallback callback);

    // The page of the last leaderboard answer.
    const std::vector<RankListItem>& getRankList() const { return _rankList; }

private:
    // Posts `body` for `operation`; `onAnswer` runs once with the answer
    // unless this client is gone by then.
    void send(Operation operation, const std::string& body,
              std::function<void(const Answer&)> onAnswer);

    std::string _host;
    std::vector<RankListItem> _rankList;
    // Answers hold only a weak reference: a client destroyed with requests in
    // flight hears nothing more.
    std::shared_ptr<char> _alive = std::make_shared<char>();
};
