/*
 * Answers the game-data requests through one route, whose last path part names the operation.
 * handle() checks the checksum, looks the operation up in a table and runs its handler under the
 * mutex, so the handlers and login() use the accounts and boards without locking themselves. A
 * handler reads its members first, asks once whether the body was malformed, and only then touches
 * the stored state. Everything lives in memory and ends with the service.
 */
#include "servers/GameDataService.h"

#include <algorithm>

#include "servers/SignedJsonRequest.h"

namespace servers {

std::vector<Route> GameDataService::routes() {
    // The captured letters are the operation: "/api/gamedatas/SubmitScore" passes "SubmitScore" to
    // handle(). The handler holds this, so the service must outlive its routes.
    return {{"gamedata", "POST", R"(/api/gamedatas/([A-Za-z]+))",
             [this](const httplib::Request& req, httplib::Response& res) {
                 handle(req.matches[1], req, res);
             }}};
}

void GameDataService::handle(const std::string& operation, const httplib::Request& req,
                             httplib::Response& res) {
    SignedJsonRequest request(req, res, _secrets);
    if (!request.checksumOk()) return request.answer(SignedJsonRequest::kBadChecksum);
    using Handler = void (GameDataService::*)(SignedJsonRequest&);
    // Built on the first request and only read afterwards, so it can be searched before the mutex
    // is taken. A new operation needs an entry here.
    static const std::map<std::string, Handler> kOperations = {
        {"RegNewPlayer", &GameDataService::regNewPlayer},
        {"SubmitScore", &GameDataService::submitScore},
        {"QueryScore", &GameDataService::queryScore},
        {"QueryPlayerGameData", &GameDataService::queryPlayerGameData},
        {"UploadGameData", &GameDataService::uploadGameData},
    };
    const auto found = kOperations.find(operation);
    // An unknown name is answered as a plain HTTP 404, not with one of the JSON error codes.
    if (found == kOperations.end()) {
        res.status = 404;
        res.set_content("no such operation", "text/plain");
        return;
    }
    // Held until the handler has answered. The mutex is not recursive, so a handler must not lock
    // it again.
    std::lock_guard<std::mutex> lock(_mutex);
    (this->*found->second)(request);
}

// Points into _players, where a later push_back may move the elements; use it only within the
// request that asked for it.
GameDataService::Player* GameDataService::login(const std::string& name,
                                                const std::string& password) {
    for (Player& player : _players)
        if (player.name == name && player.password == password) return &player;
    return nullptr;
}

void GameDataService::regNewPlayer(SignedJsonRequest& request) {
    Player player;
    request.read("player_name", &player.name);
    request.read("player_pw", &player.password);
    request.read("email", &player.email);
    if (request.malformed()) return request.answer(SignedJsonRequest::kMalformed);
    // Names are compared exactly, so "Ann" and "ann" are two accounts.
    for (const Player& other : _players)
        if (other.name == player.name) return request.answer(kNameTaken);
    // The first account gets 1, the third gets 3. Accounts are not removed, so the ids stay unique
    // and without gaps, which submitScore() relies on.
    player.id = static_cast<int>(_players.size()) + 1;
    _players.push_back(player);
    request.answer(0, "{\"player_id\":" + std::to_string(player.id) + "}");
}

void GameDataService::submitScore(SignedJsonRequest& request) {
    int board = 0, playerId = 0, level = 0, score = 0;
    std::string name;
    request.read("lb_id", &board);
    request.read("player_id", &playerId);
    request.read("player_name", &name);
    request.read("score", &score);
    request.read("player_level", &level);
    if (request.malformed()) return request.answer(SignedJsonRequest::kMalformed);
    // Ids run from 1 to the number of accounts, so a range test replaces the search: with two
    // accounts 1 and 2 pass, 0 and 3 are refused. Tested before _boards is touched, so a refused
    // player leaves no empty board behind.
    if (playerId < 1 || playerId > static_cast<int>(_players.size()))
        return request.answer(kUnknownPlayer);
    // Inserts only if the player has no entry on this board yet; otherwise it returns the old one.
    // The order 0 is a placeholder that the next line replaces.
    auto [entry, added] = _boards[board].try_emplace(playerId, Score{score, name, level, 0});
    // Only a better score replaces the entry and takes a new order number. With 50 stored, another
    // 50 changes nothing, name and level included, while 60 moves behind those who reached 60
    // earlier.
    if (added || score > entry->second.score) entry->second = {score, name, level, ++_submissions};
    request.answer(0);
}

void GameDataService::queryScore(SignedJsonRequest& request) {
    int board = 0, type = 0, playerId = 0, start = 0, end = 0;
    request.read("lb_id", &board);
    request.read("lb_type", &type);  // one kind of board here
    request.read("player_id", &playerId);
    request.read("start_rank", &start);
    request.read("end_rank", &end);
    if (request.malformed()) return request.answer(SignedJsonRequest::kMalformed);
    // A copy, because the map is sorted by player id. An unknown board id creates an empty board,
    // and the answer then has a total of 0.
    std::vector<std::pair<int, Score>> ranked(_boards[board].begin(), _boards[board].end());
    // Higher scores first, then the lower order number: 70 (order 3), 90 (order 1), 70 (order 2)
    // become 90, 70 (order 2), 70 (order 3).
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        return a.second.score != b.second.score ? a.second.score > b.second.score
                                                : a.second.order < b.second.order;
    });
    // Stays 0 if the player has no entry on this board.
    int yourRank = 0;
    std::string items;
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        const int rank = static_cast<int>(i) + 1;
        const auto& [id, entry] = ranked[i];
        // Noted before the range is applied, so a player at rank 25 learns it even when asking for
        // ranks 1 to 10.
        if (id == playerId) yourRank = rank;
        if (rank < start || rank > end) continue;
        if (!items.empty()) items += ',';
        items +=
            "{\"rank_no\":" + std::to_string(rank) + ",\"score\":" + std::to_string(entry.score) +
            ",\"player_id\":" + std::to_string(id) + ",\"player_name\":" + jsonString(entry.name) +
            ",\"player_level\":" + std::to_string(entry.level) + "}";
    }
    request.answer(0, "{\"your_rank\":" + std::to_string(yourRank) + ",\"total_num\":" +
                          std::to_string(ranked.size()) + ",\"score_items\":[" + items + "]}");
}

// The app id and platform are read but don't select the save: an account has just one.
void GameDataService::queryPlayerGameData(SignedJsonRequest& request) {
    std::string name, password;
    int appId = 0, platform = 0;
    request.read("player_name", &name);
    request.read("player_pw", &password);
    request.read("app_id", &appId);
    request.read("platform_code", &platform);
    if (request.malformed()) return request.answer(SignedJsonRequest::kMalformed);
    const Player* player = login(name, password);
    if (!player) return request.answer(kUnknownPlayer);
    request.answer(0, "{\"player_id\":" + std::to_string(player->id) +
                          ",\"state_num\":" + std::to_string(player->stateNum) +
                          ",\"game_data\":" + jsonString(player->gameData) + "}");
}

void GameDataService::uploadGameData(SignedJsonRequest& request) {
    std::string name, password, data;
    int appId = 0, platform = 0, state = 0;
    request.read("player_name", &name);
    request.read("player_pw", &password);
    request.read("app_id", &appId);
    request.read("platform_code", &platform);
    request.read("state_num", &state);
    request.read("game_data", &data);
    if (request.malformed()) return request.answer(SignedJsonRequest::kMalformed);
    Player* player = login(name, password);
    if (!player) return request.answer(kUnknownPlayer);
    // The new save replaces the old one without comparing state numbers; uploading state 3 over
    // state 5 leaves 3.
    player->stateNum = state;
    player->gameData = data;
    request.answer(0, "{\"player_id\":" + std::to_string(player->id) + "}");
}

}  // namespace servers
