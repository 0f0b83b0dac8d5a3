/*
 * Keeps challenges between registered players, recorded sample runs and uploaded records in
 * memory, with one mutex over all of it. A signed POST enters handle, which finds the operation by
 * name, checks the checksum and the player id, takes the lock and calls the matching member
 * function. Creating or joining a game, or creating a sample, reserves a record id with an empty
 * slot; upload fills that slot and download serves it. A player has to register first, because the
 * other operations refuse an id that regPlayer has not handed out.
 */
#include "servers/RacingService.h"

#include <sstream>

#include "servers/SignedJsonRequest.h"

namespace servers {

namespace {

// Shortens the hand-built JSON below; only numbers go through here, while text goes through
// jsonString.
std::string number(int value) {
    return std::to_string(value);
}

}  // namespace

// The handlers capture this, so the service must outlive the routes it returns and any server they
// were added to. In each pattern, matches[1] is the part in parentheses: the operation name or the
// record id.
std::vector<Route> RacingService::routes() {
    return {
        {"racing", "POST", R"(/api/networkracing/([A-Za-z]+))",
         [this](const httplib::Request& req, httplib::Response& res) {
             handle(req.matches[1], req, res);
         }},
        {"records", "POST", R"(/records/upload/(.+))",
         [this](const httplib::Request& req, httplib::Response& res) {
             upload(req.matches[1], req, res);
         }},
        {"records", "GET", R"(/records/(.+))",
         [this](const httplib::Request& req, httplib::Response& res) {
             download(req.matches[1], res);
         }},
    };
}

// Gives nullopt both for an id that was never issued and for one still waiting for its upload. The
// result is a copy, so it stays valid after the lock is gone. It takes the mutex itself and must
// not be called from an operation that handle runs, which already holds it.
std::optional<std::string> RacingService::record(const std::string& fileId) {
    std::lock_guard<std::mutex> lock(_mutex);
    const auto found = _records.find(fileId);
    return found == _records.end() ? std::nullopt : found->second;
}

void RacingService::handle(const std::string& path, const httplib::Request& req,
                           httplib::Response& res) {
    // The route pattern lets through any run of letters, so this table decides what exists. Names
    // match exactly, including case: "creategame" is found, "CreateGame" is not.
    static const std::map<std::string, Handler> kPaths = {
        {"regplayer", &RacingService::regPlayer},
        {"preparegame", &RacingService::prepareGame},
        {"creategame", &RacingService::createGame},
        {"joingame", &RacingService::joinGame},
        {"confirmjoin", &RacingService::confirmJoin},
        {"finishgame", &RacingService::finishGame},
        {"gamelist", &RacingService::gameList},
        {"queryresult", &RacingService::queryResult},
        {"CreateSampleGame", &RacingService::createSampleGame},
        {"FinishSampleGame", &RacingService::finishSampleGame},
        {"GetSampleGameList", &RacingService::sampleGameList},
    };
    // An unknown name ends here with a plain 404, before the checksum is looked at; the errors
    // further down go through the request's own answer format instead.
    const auto found = kPaths.find(path);
    if (found == kPaths.end()) {
        res.status = 404;
        res.set_content("no such operation", "text/plain");
        return;
    }
    SignedJsonRequest request(req, res, _secrets);
    // Nothing is read from the request until its checksum holds, so a bad checksum is reported
    // ahead of any malformed field.
    if (!request.checksumOk()) return request.answer(SignedJsonRequest::kBadChecksum);
    int appId = 0, playerId = 0, platform = 0;
    request.read("app_id", &appId);
    request.read("player_id", &playerId);
    request.read("platform", &platform);
    if (request.malformed()) return request.answer(SignedJsonRequest::kMalformed);
    // Held until the operation returns. The operations therefore use the maps freely and must not
    // lock _mutex again, since a std::mutex cannot be taken twice by one thread. It is taken
    // before the next line because that already reads _players.
    std::lock_guard<std::mutex> lock(_mutex);
    // Ids run from 1 to the number of players: with three registered, 1 to 3 are known, while 0
    // and 4 are not.
    const bool known = playerId >= 1 && playerId <= static_cast<int>(_players.size());
    // Registering is the one operation allowed without a known id, as it is where a player gets
    // one.
    if (found->second != &RacingService::regPlayer && !known) return request.answer(kUnknownPlayer);
    (this->*found->second)(request, playerId);
}

// Returns null for an unknown id. The pointer refers into the map, so it is for use while the
// caller holds _mutex.
RacingService::Game* RacingService::game(int id) {
    const auto found = _games.find(id);
    return found == _games.end() ? nullptr : &found->second;
}

// Only minutes and seconds get a leading zero; month, day and hour do not. Five past three and
// nine seconds on 2 January 2024 gives "2024-1-2T3:05:09".
std::string RacingService::timeText() const {
    const std::time_t now = _now();
    std::tm utc{};
    // gmtime_r fills the local struct, where plain gmtime would return a buffer shared between
    // threads.
    gmtime_r(&now, &utc);
    std::ostringstream text;
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    text << utc.tm_year + 1900 << '-' << utc.tm_mon + 1 << '-' << utc.tm_mday << 'T' << utc.tm_hour
         << ':' << (utc.tm_min < 10 ? "0" : "") << utc.tm_min << ':' << (utc.tm_sec < 10 ? "0" : "")
         << utc.tm_sec;
    return text.str();
}

// Registering the same device again adds another player with a new id; nothing here looks for an
// existing one.
void RacingService::regPlayer(SignedJsonRequest& request, int) {
    Player player;
    request.read("player_image", &player.image);
    request.read("player_name", &player.name);
    request.read("device_id", &player.device);
    if (request.malformed()) return request.answer(SignedJsonRequest::kMalformed);
    _players.push_back(player);
    // The size after the push is the new player's id, so the first player gets 1. Players must
    // never be removed or reordered, or ids already handed out would point at someone else.
    request.answer(0, "{\"player_id\":" + number(static_cast<int>(_players.size())) + "}");
}

// Changes nothing and answers success; by this point handle has already checked the checksum and
// the player.
void RacingService::prepareGame(SignedJsonRequest& request, int) {
    request.answer(0);
}

void RacingService::createGame(SignedJsonRequest& request, int playerId) {
    Game g;
    request.read("ver_code", &g.verCode);
    request.read("player_image", &g.createrImage);
    request.read("player_name", &g.createrName);
    request.read("difficulty", &g.difficulty);
    request.read("scene_id", &g.sceneId);
    request.read("bet", &g.bet);
    request.read("player_level", &g.createrLevel);
    // Checked before a number is taken, so a malformed request leaves no game and no gap in the
    // numbering.
    if (request.malformed()) return request.answer(SignedJsonRequest::kMalformed);
    g.id = ++_lastGameId;
    g.creator = playerId;
    g.createTime = g.updateTime = timeText();
    _games[g.id] = g;
    const std::string file = "g" + number(g.id) + "-c";
    // An entry without a value marks the id as issued but not uploaded: upload accepts it, and
    // download still answers 404. Game 7 gets "g7-c" for its creator and, once joined, "g7-x" for
    // the challenger.
    _records[file] = std::nullopt;
    request.answer(0,
                   "{\"game_id\":" + number(g.id) + ",\"creater_file\":" + jsonString(file) + "}");
}

void RacingService::joinGame(SignedJsonRequest& request, int playerId) {
    int gameId = 0, image = 0, level = 0;
    std::string name;
    bool needConfirm = true;
    request.read("game_id", &gameId);
    request.read("player_image", &image);
    request.read("player_name", &name);
    request.read("player_level", &level);
    request.read("need_confirm", &needConfirm);
    if (request.malformed()) return request.answer(SignedJsonRequest::kMalformed);
    Game* g = game(gameId);
    if (!g) return request.answer(kWrongState);
    // Tested before the status, so creators who try to join their own game get kNotYourGame
    // whatever state it is in.
    if (g->creator == playerId) return request.answer(kNotYourGame);
    if (g->status != kOpen) return request.answer(kWrongState);
    g->challenger = playerId;
    g->challengerImage = image;
    g->challengerName = name;
    g->challengerLevel = level;
    // Without need_confirm the game skips kJoined and the challenger may finish at once; otherwise
    // confirmJoin has to come first.
    g->status = needConfirm ? kJoined : kRacing;
    g->updateTime = timeText();
    const std::string mine = "g" + number(g->id) + "-x";
    // Also empties the slot when an earlier challenger backed out, so a record uploaded by that
    // player is not served as the new one's.
    _records[mine] = std::nullopt;
    request.answer(0, "{\"creater_file\":" + jsonString("g" + number(g->id) + "-c") +
                          ",\"challenger_file\":" + jsonString(mine) + "}");
}

void RacingService::confirmJoin(SignedJsonRequest& request, int playerId) {
    int gameId = 0;
    bool success = false;
    request.read("game_id", &gameId);
    request.read("success", &success);
    if (request.malformed()) return request.answer(SignedJsonRequest::kMalformed);
    Game* g = game(gameId);
    // The state is tested before the player, so a second confirmation gets kWrongState even from
    // the right challenger.
    if (!g || g->status != kJoined) return request.answer(kWrongState);
    if (g->challenger != playerId) return request.answer(kNotYourGame);
    if (success) {
        g->status = kRacing;
    } else {
        // Backing out returns the game to gameList. The challenger's id, name, image and level are
        // cleared so that queryResult shows none of the player who left.
        g->status = kOpen;
        g->challenger = 0;
        g->challengerName.clear();
        g->challengerImage = g->challengerLevel = 0;
    }
    g->updateTime = timeText();
    request.answer(0);
}

// Each side reports once, in either order once the race is on. The creator may report while the
// game is still open; the game then stays open for a challenger to join and race against that
// score.
void RacingService::finishGame(SignedJsonRequest& request, int playerId) {
    int gameId = 0, score = 0;
    std::string info;
    request.read("game_id", &gameId);
    request.read("player_info", &info);
    request.read("player_score", &score);
    if (request.malformed()) return request.answer(SignedJsonRequest::kMalformed);
    Game* g = game(gameId);
    if (!g) return request.answer(kWrongState);
    if (playerId == g->creator) {
        // The test is whether a score is present, not its value, so a reported 0 counts and a
        // second report is refused.
        if (g->createrScore || g->status == kFinished) return request.answer(kWrongState);
        g->createrScore = score;
        g->createrInfo = info;
    } else if (playerId == g->challenger) {
        if (g->challengerScore || g->status != kRacing) return request.answer(kWrongState);
        g->challengerScore = score;
    } else {
        return request.answer(kNotYourGame);
    }
    // Until both scores are in, the status stays as it was.
    if (g->createrScore && g->challengerScore) g->status = kFinished;
    g->updateTime = timeText();
    request.answer(0);
}

// Lists open games by other players that match the version, difficulty, scene and bet range, both
// ends of the range included. The map is ordered by id, so the oldest games come first.
void RacingService::gameList(SignedJsonRequest& request, int playerId) {
    int verCode = 0, difficulty = 0, sceneId = 0, betMin = 0, betMax = 0, count = 0;
    request.read("ver_code", &verCode);
    request.read("difficulty", &difficulty);
    request.read("scene_id", &sceneId);
    request.read("bet_min", &betMin);
    request.read("bet_max", &betMax);
    request.read("count", &count);
    if (request.malformed()) return request.answer(SignedJsonRequest::kMalformed);
    std::string list;
    int listed = 0;
    for (const auto& [id, g] : _games) {
        // Counts games listed, not games looked at, so filtered ones do not use up the limit. A
        // count of 0 or less gives an empty list.
        if (listed >= count) break;
        if (g.status != kOpen || g.creator == playerId || g.verCode != verCode ||
            g.difficulty != difficulty || g.sceneId != sceneId || g.bet < betMin || g.bet > betMax)
            continue;
        if (listed++ > 0) list += ',';
        list += "{\"game_id\":" + number(id) + ",\"create_time\":" + jsonString(g.createTime) +
                ",\"creater_image\":" + number(g.createrImage) +
                ",\"creater_name\":" + jsonString(g.createrName) +
                ",\"creater_info\":" + jsonString(g.createrInfo) + ",\"bet\":" + number(g.bet) +
                ",\"difficulty\":" + number(g.difficulty) + ",\"scene_id\":" + number(g.sceneId) +
                ",\"creater_level\":" + number(g.createrLevel) + "}";
    }
    request.answer(0, "[" + list + "]");
}

void RacingService::queryResult(SignedJsonRequest& request, int) {
    std::string ids;
    request.read("game_ids", &ids);
    if (request.malformed()) return request.answer(SignedJsonRequest::kMalformed);
    std::string list;
    std::istringstream items(ids);
    // Takes ids separated by commas: "3,7," asks for games 3 and 7.
    for (std::string item; std::getline(items, item, ',');) {
        if (item.empty()) continue;  // the trailing comma
        // Nine digits at most keeps std::stoi in range: 999999999 fits a 32-bit int, while ten
        // digits might not and would throw. One bad item refuses the whole query.
        if (item.find_first_not_of("0123456789") != std::string::npos || item.size() > 9)
            return request.answer(SignedJsonRequest::kMalformed);
        const Game* g = game(std::stoi(item));
        // Unknown ids are left out, so the answer can be shorter than the question and has to be
        // matched by game_id.
        if (!g) continue;
        if (!list.empty()) list += ',';
        // A score not yet reported is sent as 0, just like a real 0; status 3 tells that both are
        // in.
        list += "{\"game_id\":" + number(g->id) + ",\"bet\":" + number(g->bet) +
                ",\"creater_score\":" + number(g->createrScore.value_or(0)) +
                ",\"challenger_score\":" + number(g->challengerScore.value_or(0)) +
                ",\"status\":" + number(g->status) +
                ",\"challenger_image\":" + number(g->challengerImage) +
                ",\"challenger_name\":" + jsonString(g->challengerName) +
                ",\"challenger_level\":" + number(g->challengerLevel) +
                ",\"challenger_driver\":" + number(g->challengerDriver) + ",\"challenger_file\":" +
                jsonString(g->challenger ? "g" + number(g->id) + "-x" : "") +
                ",\"update_time\":" + jsonString(g->updateTime) + "}";
    }
    request.answer(0, "[" + list + "]");
}

void RacingService::createSampleGame(SignedJsonRequest& request, int playerId) {
    Sample s;
    int verCode = 0;
    request.read("ver_code", &verCode);
    request.read("player_image", &s.image);
    request.read("player_name", &s.name);
    request.read("player_level", &s.level);
    request.read("car_id", &s.carId);
    request.read("map_id", &s.mapId);
    request.read("stage_id", &s.stageId);
    if (request.malformed()) return request.answer(SignedJsonRequest::kMalformed);
    // Samples draw from the same counter as challenges: after game 4, a new sample is 5 and its
    // record "s5".
    s.id = ++_lastGameId;
    s.player = playerId;
    _samples[s.id] = s;
    const std::string file = "s" + number(s.id);
    _records[file] = std::nullopt;
    request.answer(0, "{\"game_id\":" + number(s.id) + ",\"file_id\":" + jsonString(file) + "}");
}

void RacingService::finishSampleGame(SignedJsonRequest& request, int) {
    int gameId = 0, score = 0, result = 0;
    request.read("game_id", &gameId);
    request.read("player_score", &score);
    request.read("game_result", &result);
    if (request.malformed()) return request.answer(SignedJsonRequest::kMalformed);
    const auto found = _samples.find(gameId);
    if (found == _samples.end()) return request.answer(kWrongState);
    // A later report replaces the earlier one, unlike in a challenge.
    found->second.score = score;
    found->second.result = result;
    request.answer(0);
}

// Lists the samples of one map and stage in id order with no limit on their number, including
// those not yet finished, whose score and result are 0.
void RacingService::sampleGameList(SignedJsonRequest& request, int) {
    int verCode = 0, mapId = 0, stageId = 0, diffMode = 0;
    request.read("ver_code", &verCode);
    request.read("map_id", &mapId);
    request.read("stage_id", &stageId);
    request.read("diff_mode", &diffMode);  // one difficulty for recorded runs here
    if (request.malformed()) return request.answer(SignedJsonRequest::kMalformed);
    std::string list;
    for (const auto& [id, s] : _samples) {
        if (s.mapId != mapId || s.stageId != stageId) continue;
        if (!list.empty()) list += ',';
        list += "{\"game_id\":" + number(id) + ",\"player_image\":" + number(s.image) +
                ",\"player_name\":" + jsonString(s.name) + ",\"player_level\":" + number(s.level) +
                ",\"car_id\":" + number(s.carId) + ",\"file_id\":" + jsonString("s" + number(id)) +
                ",\"game_score\":" + number(s.score) + ",\"game_result\":" + number(s.result) + "}";
    }
    request.answer(0, "[" + list + "]");
}

void RacingService::download(const std::string& fileId, httplib::Response& res) {
    std::lock_guard<std::mutex> lock(_mutex);
    const auto found = _records.find(fileId);
    // Tests whether a record was uploaded, not whether it has content, so an uploaded empty record
    // is still served.
    if (found == _records.end() || !found->second) {
        res.status = 404;
        res.set_content("no such record", "text/plain");
        return;
    }
    res.set_content(*found->second, "application/octet-stream");
}

void RacingService::upload(const std::string& fileId, const httplib::Request& req,
                           httplib::Response& res) {
    // The body is raw bytes whatever content type came with it.
    std::string record;
    std::lock_guard<std::mutex> lock(_mutex);
    // splitRecord checks the body and hands back the record in it, which is what gets stored. This
    // comes before the id lookup, so a bad body sent to an unknown id gets CHECKSUM_ERROR.
    if (!_secrets.splitRecord(req.body, &record)) {
        res.set_content("CHECKSUM_ERROR", "text/plain");
        return;
    }
    const auto found = _records.find(fileId);
    // Only ids reserved by an earlier create or join are accepted; an upload cannot make a new
    // one.
    if (found == _records.end()) {
        res.set_content("UNKNOWN_FILE", "text/plain");
        return;
    }
    // Uploading again under the same id replaces the record.
    found->second = record;
    res.set_content("SUCCESS", "text/plain");
}

}  // namespace servers
