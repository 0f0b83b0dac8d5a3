/*
 * Turns account, score and game-data calls into signed JSON requests and their replies into typed
 * answers. Each public call builds its body and passes it to send with a handler; send posts it,
 * and readAnswer reduces the network code and reply text to one Answer, which the handler copies
 * into the client where needed before it runs the caller's callback. Score calls send the
 * player_id held in the client, so a successful registration, fetch or upload has to come before
 * them if they are to carry an id from the server.
 */
#include "platform/QFNetDatasHelper.h"

#include <rapidjson/document.h>

#include <utility>

#include "data/JsonFields.h"
#include "platform/QFJsonBody.h"
#include "platform/QFServiceEndpoints.h"
#include "platform/QFSignedRequest.h"

namespace {

using Operation = QFNetDatasHelper::Operation;
using Body = QFJsonBody;

// True for the operations whose handlers store the answered id in the client. The two score
// operations only send an id, so their replies may leave it out.
bool needsPlayerId(Operation operation) {
    return operation == Operation::RegNewPlayer || operation == Operation::QueryPlayerGameData ||
           operation == Operation::UploadGameData;
}

// One leaderboard row, its members read in one pass (a page may hold
// thousands); a member of the wrong type reads as 0 or "".
RankListItem rankItemOf(const rapidjson::Value& item) {
    RankListItem row;
    for (const auto& member : item.GetObject()) {
        const std::string_view name(member.name.GetString(), member.name.GetStringLength());
        const rapidjson::Value& value = member.value;
        if (name == "player_name") {
            row.player_name =
                value.IsString() ? std::string(value.GetString(), value.GetStringLength()) : "";
            // The name is the one text member, so it is finished here, before the value is read as
            // an integer for the others.
            continue;
        }
        const int number = value.IsInt() ? value.GetInt() : 0;
        if (name == "rank_no")
            row.rank_no = number;
        else if (name == "score")
            row.score = number;
        else if (name == "player_id")
            row.player_id = number;
        else if (name == "player_level")
            row.player_level = number;
    }
    return row;
}

QFNetDatasHelper::Answer failed(int code) {
    QFNetDatasHelper::Answer answer;
    answer.code = code;
    return answer;
}

}  // namespace

const char* QFNetDatasHelper::pathOf(Operation operation) {
    switch (operation) {
        case Operation::RegNewPlayer:
            return "RegNewPlayer";
        case Operation::SubmitScore:
            return "SubmitScore";
        case Operation::QueryScore:
            return "QueryScore";
        case Operation::QueryPlayerGameData:
            return "QueryPlayerGameData";
        case Operation::UploadGameData:
            return "UploadGameData";
    }
    // Reached only by a value that is none of the enumerators; leaving out a default case lets
    // compilers warn when a new operation has no path.
    return "";
}

QFNetDatasHelper::Answer QFNetDatasHelper::readAnswer(Operation operation, int networkCode,
                                                      std::string_view text) {
    // The network layer's own codes stop here: 101 (failed) and 103 (timed out) both reach the
    // caller as 103.
    if (networkCode != 0) return failed(kRequestFailed);
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    if (document.HasParseError()) return failed(kNotAnAnswer);
    // Anything but {"err_code": int, "data": {...}} is not an answer: the
    // caller hears 105 rather than waiting for ever.
    if (!document.IsObject() || !document.HasMember("err_code") || !document.HasMember("data") ||
        !document["err_code"].IsInt())
        return failed(kNotAnAnswer);
    // The server's code is returned before the type of data is checked: {"err_code": 7, "data":
    // null} gives 7, while the same data with err_code 0 gives 105. The data member must be
    // present in both cases.
    if (const int code = document["err_code"].GetInt(); code != 0) return failed(code);
    const rapidjson::Value& data = document["data"];
    if (!data.IsObject()) return failed(kNotAnAnswer);
    // The id an operation exists to return must be there: success with id 0
    // would pass for a registered player.
    if (needsPlayerId(operation) && !(data.HasMember("player_id") && data["player_id"].IsInt()))
        return failed(kNotAnAnswer);

    // The code keeps its default, kSuccess, because every failure has returned by now.
    Answer answer;
    answer.player_id = JsonFields::getInt(data, "player_id");
    answer.state_num = JsonFields::getInt(data, "state_num");
    answer.game_data = JsonFields::getString(data, "game_data");
    answer.your_rank = JsonFields::getInt(data, "your_rank");
    answer.total_num = JsonFields::getInt(data, "total_num");
    // A leaderboard reply without a score_items array is still a success, with an empty page.
    if (operation == Operation::QueryScore && data.HasMember("score_items") &&
        data["score_items"].IsArray()) {
        const auto items = data["score_items"].GetArray();
        answer.score_items.reserve(items.Size());
        // Entries that are not objects are skipped, since rankItemOf calls GetObject without
        // checking. The page can therefore hold fewer rows than the array has entries.
        for (const rapidjson::Value& item : items)
            if (item.IsObject()) answer.score_items.push_back(rankItemOf(item));
    }
    return answer;
}

// The host is copied once here, so a client keeps the endpoint that was current when it was built.
QFNetDatasHelper::QFNetDatasHelper(int appId)
    : QFPlayerLoginInfo(appId), _host(QFServiceEndpoints::current().gameDataHost) {}

// Only the name and password change. The player_id stays as it was until an answer that carries
// one arrives.
void QFNetDatasHelper::SetPlayer(const std::string& name, const std::string& password) {
    player_name = name;
    player_pw = password;
}

// The name, password and mail are kept at once, before the server has agreed, and they stay in the
// client even if the registration fails. Only player_id waits for success.
void QFNetDatasHelper::RegPlayer(const std::string& name, const std::string& password,
                                 const std::string& mail, IdCallback callback) {
    player_name = name;
    player_pw = password;
    email = mail;
    const std::string body =
        Body().add("player_name", name).add("player_pw", password).add("email", mail).text();
    // The handler can use this because send checks that the client still exists before calling it.
    send(Operation::RegNewPlayer, body, [this, callback = std::move(callback)](const Answer& a) {
        // The id is stored before the callback runs, so the callback can submit a score at once
        // with the new id.
        if (a.code == kSuccess) player_id = a.player_id;
        callback(a.code, a.player_id);
    });
}

// The name, id and level are read from the client when the body is built, so changing them
// afterwards does not affect a score already sent.
void QFNetDatasHelper::SubmitScore(int lbId, int score, CodeCallback callback) {
    const std::string body = Body()
                                 .add("lb_id", lbId)
                                 .add("player_id", player_id)
                                 .add("player_name", player_name)
                                 .add("score", score)
                                 .add("player_level", player_level)
                                 .text();
    send(Operation::SubmitScore, body,
         [callback = std::move(callback)](const Answer& a) { callback(a.code); });
}

void QFNetDatasHelper::QueryLeaderBoard(int lbId, int type, int start, int end,
                                        RankCallback callback) {
    const std::string body = Body()
                                 .add("lb_id", lbId)
                                 .add("lb_type", type)
                                 .add("player_id", player_id)
                                 .add("start_rank", start)
                                 .add("end_rank", end)
                                 .text();
    send(Operation::QueryScore, body, [this, callback = std::move(callback)](const Answer& a) {
        if (a.code != kSuccess) {
            // Static, so that the empty list outlives this call. On failure _rankList is left
            // alone, and getRankList still returns the last page that arrived.
            static const std::vector<RankListItem> kNone;
            callback(a.code, RankListInfo{0, 0, kNone});
            return;
        }
        // Stored before the callback, so getRankList and the info handed over show the same page.
        // The next successful answer replaces it, whichever board it was for.
        _rankList = a.score_items;
        callback(a.code, RankListInfo{a.your_rank, a.total_num, _rankList});
    });
}

// The credentials go to the server as given and are not stored: player_name and player_pw keep
// their values, and only the id, state number and game data are taken from a successful answer.
void QFNetDatasHelper::GetPlayerGameData(const std::string& name, const std::string& password,
                                         GameDataCallback callback) {
    const std::string body = Body()
                                 .add("player_name", name)
                                 .add("player_pw", password)
                                 .add("app_id", app_id)
                                 .add("platform_code", platform_code)
                                 .text();
    send(Operation::QueryPlayerGameData, body,
         [this, callback = std::move(callback)](const Answer& a) {
             if (a.code == kSuccess) {
                 player_id = a.player_id;
                 state_num = a.state_num;
                 game_data = a.game_data;
             }
             // After a failure the answer holds its defaults, so the callback gets state 0 and an
             // empty text while the client keeps its earlier values.
             callback(a.code, a.state_num, a.game_data);
         });
}

// Success updates only player_id. The state_num and game_data held in the client are not changed
// to the uploaded values; they still show the last fetch.
void QFNetDatasHelper::UploadGameData(const std::string& name, const std::string& password,
                                      int stateNum, const std::string& gameData,
                                      IdCallback callback) {
    const std::string body = Body()
                                 .add("player_name", name)
                                 .add("player_pw", password)
                                 .add("app_id", app_id)
                                 .add("platform_code", platform_code)
                                 .add("state_num", stateNum)
                                 .add("game_data", gameData)
                                 .text();
    send(Operation::UploadGameData, body, [this, callback = std::move(callback)](const Answer& a) {
        if (a.code == kSuccess) player_id = a.player_id;
        callback(a.code, a.player_id);
    });
}

void QFNetDatasHelper::send(Operation operation, const std::string& body,
                            std::function<void(const Answer&)> onAnswer) {
    QFSignedRequest::post(
        _host, std::string(kApiPath) + pathOf(operation), body,
        [operation, alive = std::weak_ptr<char>(_alive), onAnswer = std::move(onAnswer)](
            int code, const char* text) {
            // The client owns the only strong reference to _alive, so this expires when the client
            // is destroyed. It must come before onAnswer, whose handlers write to the client's
            // members.
            if (alive.expired()) return;
            // A null text is read as empty, which does not parse, so with network code 0 the
            // caller hears 105.
            onAnswer(readAnswer(operation, code, text ? std::string_view(text) : ""));
        });
}
