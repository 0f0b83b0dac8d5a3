/*
 * Turns each racing call into one JSON body, posts it, and turns the reply into an Answer from
 * which the caller's callback gets its values. For the posted kinds the path is the same: common()
 * begins the body, send() adds the path and passes the reply through readAnswer(), and a small
 * lambda picks the members its callback takes. List calls also replace the stored list that the
 * getters return. Record transfers go round send(): they use the store's own URLs, and a download
 * is held to one at a time by a mark under _downloadLock. Replies that arrive after the client is
 * gone are dropped through a weak pointer to _alive.
 */
#include "racing/RacingNetworkHelp.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#include "data/JsonFields.h"
#include "engine/files/FileUtils.h"
#include "platform/QFBaseManagement.h"
#include "platform/QFChecksum.h"
#include "platform/QFDownloader.h"
#include "platform/QFJsonBody.h"
#include "platform/QFServiceEndpoints.h"
#include "platform/QFSignedRequest.h"

namespace {

using Answer = RacingNetworkHelp::Answer;
using Json = rapidjson::Value;

// Sets the code and leaves the rest at its defaults, so a failed call reports id 0, empty file
// names and empty lists.
Answer failed(int code) {
    Answer answer;
    answer.code = code;
    return answer;
}

// These kinds answer with an array in "data"; readAnswer() expects an object there for the others.
// A new list kind has to be added here and to the loop in readAnswer() that fills the lists.
bool isListKind(URLKind kind) {
    return kind == URLKind::GetGameList || kind == URLKind::QueryGame ||
           kind == URLKind::GetSampleGameList;
}

// The id member an operation exists to return, or null.
const char* requiredId(URLKind kind) {
    // For these kinds a success without the id would be useless to the caller, so readAnswer()
    // turns it into kNotAnAnswer. Kinds that fall to the default have no member that must be
    // present.
    switch (kind) {
        case URLKind::RegPlayer:
            return "player_id";
        case URLKind::CreateGame:
        case URLKind::CreateSampleGame:
            return "game_id";
        default:
            return nullptr;
    }
}

int intOf(const Json& object, const char* key) {
    return JsonFields::getInt(object, key);
}

std::string textOf(const Json& object, const char* key) {
    return JsonFields::getString(object, key);
}

// The values are matched to GameList by position, not by name, so their order here has to follow
// the order of its fields. Swapping two int fields in the struct would still compile and mix up
// the data.
GameList gameOf(const Json& e) {
    return {intOf(e, "game_id"),       RacingNetworkHelp::normaliseTime(textOf(e, "create_time")),
            intOf(e, "creater_image"), textOf(e, "creater_name"),
            textOf(e, "creater_info"), intOf(e, "bet"),
            intOf(e, "difficulty"),    intOf(e, "scene_id"),
            intOf(e, "creater_level")};
}

// Filled by position like gameOf(): the order has to stay that of QueryResult's fields, with the
// update time last.
QueryResult resultOf(const Json& e) {
    return {intOf(e, "game_id"),
            intOf(e, "bet"),
            intOf(e, "creater_score"),
            intOf(e, "challenger_score"),
            intOf(e, "status"),
            intOf(e, "challenger_image"),
            textOf(e, "challenger_name"),
            intOf(e, "challenger_level"),
            intOf(e, "challenger_driver"),
            textOf(e, "challenger_file"),
            RacingNetworkHelp::normaliseTime(textOf(e, "update_time"))};
}

// Also filled by position, in the field order of SampleGameList.
SampleGameList sampleOf(const Json& e) {
    return {intOf(e, "game_id"),      intOf(e, "player_image"), textOf(e, "player_name"),
            intOf(e, "player_level"), intOf(e, "car_id"),       textOf(e, "file_id"),
            intOf(e, "game_score"),   intOf(e, "game_result")};
}

// Reads up to `maxDigits` decimal digits at `at`; false when there are none.
bool readNumber(const std::string& text, std::size_t* at, std::size_t maxDigits, int* out) {
    // Leaves *at on the first character not taken, so the caller can check the separator there.
    // With a limit of 2, "123" gives 12 and stops on the 3, which then fails as a separator. The
    // limit, 4 at most in this code, also keeps the value far from overflowing an int.
    std::size_t digits = 0;
    int value = 0;
    while (*at < text.size() && digits < maxDigits && text[*at] >= '0' && text[*at] <= '9') {
        value = value * 10 + (text[*at] - '0');
        ++*at;
        ++digits;
    }
    *out = value;
    return digits > 0;
}

// The month must already be known to be 1 to 12, since it indexes the table. February has 29 days
// in 2024 and 2000 but 28 in 1900, which divides by 100 and not by 400.
int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new kind without a path. The empty string after it is reached just by a value that is no
// enumerator.
const char* RacingNetworkHelp::pathOf(URLKind kind) {
    switch (kind) {
        case URLKind::RegPlayer:
            return "regplayer";
        case URLKind::PrepareGame:
            return "preparegame";
        case URLKind::CreateGame:
            return "creategame";
        case URLKind::JoinGame:
            return "joingame";
        case URLKind::ConfirmJoin:
            return "confirmjoin";
        case URLKind::FinishGame:
            return "finishgame";
        case URLKind::GetGameList:
            return "gamelist";
        case URLKind::QueryGame:
            return "queryresult";
        case URLKind::CreateSampleGame:
            return "CreateSampleGame";
        case URLKind::FinishSampleGame:
            return "FinishSampleGame";
        case URLKind::GetSampleGameList:
            return "GetSampleGameList";
    }
    return "";
}

// The checks run from the outside in: the transfer, the JSON, the envelope with "err_code" and
// "data", and last the shape that the kind needs. The order decides the code: a reply with a
// non-zero err_code gives kRequestFailed even if its "data" is malformed, because "data" is looked
// at later.
Answer RacingNetworkHelp::readAnswer(URLKind kind, int networkCode, std::string_view text) {
    if (networkCode != 0) return failed(kRequestFailed);
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    if (document.HasParseError()) return failed(kRequestFailed);
    // HasMember has to come before the lookup, since rapidjson's operator[] asserts when the
    // member is absent. An err_code sent as text, such as "0", is refused as well.
    if (!document.IsObject() || !document.HasMember("err_code") || !document.HasMember("data") ||
        !document["err_code"].IsInt())
        return failed(kNotAnAnswer);
    // The racing servers' own error codes are not passed on.
    if (document["err_code"].GetInt() != 0) return failed(kRequestFailed);

    const Json& data = document["data"];
    Answer answer;
    if (isListKind(kind)) {
        // A list kind's "data" is the list itself; anything else is not an
        // answer (not an empty list).
        if (!data.IsArray()) return failed(kNotAnAnswer);
        for (const Json& element : data.GetArray()) {
            // A stray element that is no object is left out and the rest of the list is kept, so a
            // list may come back shorter than the array sent.
            if (!element.IsObject()) continue;
            if (kind == URLKind::GetGameList) answer.games.push_back(gameOf(element));
            if (kind == URLKind::QueryGame) answer.results.push_back(resultOf(element));
            if (kind == URLKind::GetSampleGameList) answer.samples.push_back(sampleOf(element));
        }
        return answer;
    }
    if (!data.IsObject()) return failed(kNotAnAnswer);
    // Only the presence and the int type of the id are tested, so an id of 0 still passes.
    if (const char* id = requiredId(kind); id && !(data.HasMember(id) && data[id].IsInt()))
        return failed(kNotAnAnswer);
    answer.player_id = intOf(data, "player_id");
    answer.game_id = intOf(data, "game_id");
    answer.creater_file = textOf(data, "creater_file");
    answer.challenger_file = textOf(data, "challenger_file");
    answer.file_id = textOf(data, "file_id");
    return answer;
}

// Reads six numbers with a separator after each of the first five, then checks their ranges. For
// example "2024-3-5T7:08:9" becomes "2024-03-05 07:08:09", while "2023-02-29T10:00:00" comes back
// as it was, because that February has 28 days.
std::string RacingNetworkHelp::normaliseTime(const std::string& text) {
    // Formatted from the fields themselves: a trip through the C library's
    // local time would move times in a daylight-saving gap, and every summer
    // time when the daylight flag is left unset.
    int fields[6] = {};
    // Entry i is the character that must follow field i; the '\0' marks the last field, after
    // which the text has to end.
    static constexpr char kSeparators[] = {'-', '-', 'T', ':', ':', '\0'};
    std::size_t at = 0;
    for (int i = 0; i < 6; ++i) {
        if (!readNumber(text, &at, i == 0 ? 4 : 2, &fields[i])) return text;
        if (kSeparators[i] == '\0') break;
        if (at >= text.size() || text[at] != kSeparators[i]) return text;
        ++at;
    }
    // Trailing characters, such as a zone letter or fractions of a second, make the text one that
    // is returned unchanged.
    if (at != text.size()) return text;
    const auto [year, month, day, hour, minute, second] = fields;
    // The month is tested before daysInMonth() is called, and || stops at the first true test, so
    // the table is not indexed out of range. Negative values can't occur, because readNumber()
    // takes digits alone.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) ||
        hour > 23 || minute > 59 || second > 59)
        return text;
    char formatted[64];
    std::snprintf(formatted, sizeof(formatted), "%04d-%02d-%02d %02d:%02d:%02d", year, month, day,
                  hour, minute, second);
    return formatted;
}

// The last id keeps its comma too, and no ids give an empty string.
std::string RacingNetworkHelp::joinIds(const std::vector<int>& ids) {
    std::string joined;
    for (const int id : ids)
        joined += std::to_string(id) + ",";
    return joined;
}

// The endpoints are copied once, here; a client that already exists does not follow a later change
// of QFServiceEndpoints::current().
RacingNetworkHelp::RacingNetworkHelp(int appId, int versionCode)
    : _appId(appId),
      _versionCode(versionCode),
      _racingHost(QFServiceEndpoints::current().racingHost),
      _recordStoreUrl(QFServiceEndpoints::current().recordStoreUrl),
      _recordUploadUrl(QFServiceEndpoints::current().recordUploadUrl) {}

// Just the download is stopped. Posts and uploads still in flight find _alive expired when they
// return, and drop their replies without touching this object.
RacingNetworkHelp::~RacingNetworkHelp() {
    cancelDownloadFile();
}

// Changes the local copy alone and sends nothing; later bodies carry the new values. RegPlayer()
// sets the image and name as well but not the level, which stays 0 until it is set here.
void RacingNetworkHelp::SetPlayer(int playerId, int playerImage, const std::string& playerName,
                                  int playerLevel) {
    _playerId = playerId;
    _playerImage = playerImage;
    _playerName = playerName;
    _playerLevel = playerLevel;
}

// Returns the body it was given so that the caller can go on adding members. The player id is 0
// until SetPlayer() or a successful RegPlayer() has set it.
QFJsonBody& RacingNetworkHelp::common(QFJsonBody& body) const {
    return body.add("app_id", _appId).add("player_id", _playerId).add("platform", kPlatform);
}

void RacingNetworkHelp::RegPlayer(int playerImage, const std::string& playerName,
                                  const std::string& deviceId, IdCallback callback) {
    // The refusal goes through callBackLater rather than straight to the callback, so a caller
    // does not hear back before RegPlayer() has returned.
    if (_registering) {
        QFSignedRequest::callBackLater(
            [callback = std::move(callback)](int, const char*) { callback(kRequestFailed, 0); },
            kRequestFailed);
        return;
    }
    _registering = true;
    // Stored before the answer is known, so the new image and name stay in use for later calls
    // even if the registration fails.
    _playerImage = playerImage;
    _playerName = playerName;
    _deviceId = deviceId;
    QFJsonBody body;
    common(body)
        .add("player_image", playerImage)
        .add("player_name", playerName)
        .add("device_id", deviceId);
    // The mark is cleared before the callback runs, so the callback may register again at once. On
    // failure the earlier player id is kept, though the callback is given 0.
    send(URLKind::RegPlayer, body.text(), [this, callback = std::move(callback)](const Answer& a) {
        _registering = false;
        if (a.code == kSuccess) _playerId = a.player_id;
        callback(a.code, a.player_id);
    });
}

void RacingNetworkHelp::PrepareGame(CodeCallback callback) {
    QFJsonBody body;
    send(URLKind::PrepareGame, common(body).text(),
         [callback = std::move(callback)](const Answer& a) { callback(a.code); });
}

void RacingNetworkHelp::CreateGame(const CreateGameArgs& args, CreatedCallback callback) {
    QFJsonBody body;
    common(body)
        .add("ver_code", _versionCode)
        .add("player_image", _playerImage)
        .add("player_name", _playerName)
        .add("difficulty", args.difficulty)
        .add("scene_id", args.scene_id)
        .add("bet", args.bet)
        .add("player_level", _playerLevel);
    // The file id handed on is the answer's creater_file; CreateSampleGame() uses the same
    // callback type but takes file_id.
    send(URLKind::CreateGame, body.text(), [callback = std::move(callback)](const Answer& a) {
        callback(a.code, a.game_id, a.creater_file);
    });
}

// Sends need_confirm as true with each join; ConfirmJoin() then reports for the same game id
// whether the join succeeded.
void RacingNetworkHelp::JoinGame(int gameId, JoinedCallback callback) {
    QFJsonBody body;
    common(body)
        .add("game_id", gameId)
        .add("player_image", _playerImage)
        .add("player_name", _playerName)
        .add("player_level", _playerLevel)
        .add("need_confirm", true);
    send(URLKind::JoinGame, body.text(), [callback = std::move(callback)](const Answer& a) {
        callback(a.code, a.creater_file, a.challenger_file);
    });
}

void RacingNetworkHelp::ConfirmJoin(int gameId, bool success, CodeCallback callback) {
    QFJsonBody body;
    common(body).add("game_id", gameId).add("success", success);
    send(URLKind::ConfirmJoin, body.text(),
         [callback = std::move(callback)](const Answer& a) { callback(a.code); });
}

void RacingNetworkHelp::FinishGame(int gameId, int playerScore, const std::string& playerInfo,
                                   CodeCallback callback) {
    _playerScore = playerScore;
    _playerInfo = playerInfo;
    QFJsonBody body;
    common(body)
        .add("game_id", gameId)
        .add("player_info", playerInfo)
        .add("player_score", playerScore);
    send(URLKind::FinishGame, body.text(),
         [callback = std::move(callback)](const Answer& a) { callback(a.code); });
}

void RacingNetworkHelp::GetGameList(const GetGameListArgs& args, GameListCallback callback) {
    QFJsonBody body;
    common(body)
        .add("ver_code", _versionCode)
        .add("difficulty", args.difficulty)
        .add("scene_id", args.scene_id)
        .add("bet_min", args.bet_min)
        .add("bet_max", args.bet_max)
        .add("count", args.count);
    send(URLKind::GetGameList, body.text(),
         [this, callback = std::move(callback)](const Answer& a) {
             // A failed answer has no games, so it empties the stored list instead of leaving the
             // previous one. The callback gets a reference to the member, which the next answer
             // overwrites; a caller that wants to keep the list has to copy it.
             _gameList = a.games;
             callback(a.code, _gameList);
         });
}

void RacingNetworkHelp::QueryGame(const std::vector<int>& gameIds, QueryCallback callback) {
    QFJsonBody body;
    common(body).add("game_ids", joinIds(gameIds));
    send(URLKind::QueryGame, body.text(), [this, callback = std::move(callback)](const Answer& a) {
        // Replaced on failure too, like the game list.
        _queryResults = a.results;
        callback(a.code, _queryResults);
    });
}

// The image, name and level come from the arguments and not from SetPlayer(), so the run can carry
// a different racer's details. The player_id from common() is still this client's.
void RacingNetworkHelp::CreateSampleGame(const CreateSampleGameArgs& args,
                                         CreatedCallback callback) {
    QFJsonBody body;
    common(body)
        .add("ver_code", _versionCode)
        .add("player_image", args.player_image)
        .add("player_name", args.player_name)
        .add("player_level", args.player_level)
        .add("car_id", args.car_id)
        .add("map_id", args.map_id)
        .add("stage_id", args.stage_id);
    send(URLKind::CreateSampleGame, body.text(), [callback = std::move(callback)](const Answer& a) {
        callback(a.code, a.game_id, a.file_id);
    });
}

void RacingNetworkHelp::FinishSampleGame(const FinishSampleGameArgs& args, CodeCallback callback) {
    QFJsonBody body;
    common(body)
        .add("game_id", args.game_id)
        .add("player_score", args.player_score)
        .add("game_result", args.game_result);
    send(URLKind::FinishSampleGame, body.text(),
         [callback = std::move(callback)](const Answer& a) { callback(a.code); });
}

void RacingNetworkHelp::GetSampleGameList(const GetSampleGameListArgs& args,
                                          SampleListCallback callback) {
    QFJsonBody body;
    common(body)
        .add("ver_code", _versionCode)
        .add("map_id", args.map_id)
        .add("stage_id", args.stage_id)
        .add("diff_mode", args.diff_mode);
    send(URLKind::GetSampleGameList, body.text(),
         [this, callback = std::move(callback)](const Answer& a) {
             _sampleGameList = a.samples;
             callback(a.code, _sampleGameList);
         });
}

// The full path is kApiPath plus the kind's segment, for example "/api/networkracing/creategame".
// The expiry test has to come before onAnswer, since several of those lambdas use this. A null
// text counts as an empty one, which does not parse and so gives kRequestFailed.
void RacingNetworkHelp::send(URLKind kind, const std::string& body,
                             std::function<void(const Answer&)> onAnswer) {
    QFSignedRequest::post(_racingHost, std::string(kApiPath) + pathOf(kind), body,
                          [kind, alive = std::weak_ptr<char>(_alive),
                           onAnswer = std::move(onAnswer)](int code, const char* text) {
                              if (alive.expired()) return;
                              onAnswer(readAnswer(kind, code, text ? std::string_view(text) : ""));
                          });
}

void RacingNetworkHelp::DownloadFile(const std::string& fileId, const std::string& localName,
                                     CodeCallback callback) {
    // Moves the caller's callback out, so it may be used once and only on a path that returns
    // straight after.
    auto later = [&callback](int code) {
        QFSignedRequest::callBackLater(
            [callback = std::move(callback)](int c, const char*) { callback(c); }, code);
    };
    std::unique_lock<std::mutex> lock(_downloadLock);
    if (_downloading) return later(kDownloadRunning);
    if (_recordStoreUrl.empty()) return later(kRequestFailed);
    // The mark is set before the lock is let go, so a second call made from now on is refused. The
    // lock can't be held across downloadFile(): onDownloaded() takes the same mutex, which is not
    // recursive.
    _downloading = true;
    _localName = localName;
    lock.unlock();
    // The id comes from a server answer: encoded, so it names one record and
    // nothing else in the URL. The downloader refuses an unsafe local name
    // before anything is sent.
    QFDownloader* downloader = QFDownloader::downloadFile(
        _recordStoreUrl + QFBaseManagement::URLEncode(fileId), localName,
        [this, alive = std::weak_ptr<char>(_alive), callback = std::move(callback)](int code,
                                                                                    const char*) {
            if (alive.expired()) return;
            onDownloaded(code, callback);
        },
        kDownloadTimeOut);
    // The mark is read again because the lock was open in between. If the download has been
    // finished or cancelled by then, no reference is kept.
    lock.lock();
    // A refusal arrives on a later frame, so the downloader is still in flight here.
    if (_downloading) _downloader = downloader;
}

// The reference is moved to a local that lives until the callback has returned, so letting go of
// it does not end the downloader in the middle of its own call. isDownloading() is already false
// when the callback runs.
void RacingNetworkHelp::onDownloaded(int code, const CodeCallback& callback) {
    engine::RefPtr<QFDownloader> finished;
    {
        std::lock_guard<std::mutex> lock(_downloadLock);
        _downloading = false;
        finished = std::move(_downloader);
    }
    // Called back with the lock let go: the callback may start the next download.
    callback(code);
}

// Takes the reference out under the lock and cancels after releasing it, so cancelDownload() runs
// with the mutex free. With nothing in flight it does no more than clear the mark.
void RacingNetworkHelp::cancelDownloadFile() {
    engine::RefPtr<QFDownloader> cancelled;
    {
        std::lock_guard<std::mutex> lock(_downloadLock);
        _downloading = false;
        cancelled = std::move(_downloader);
    }
    if (cancelled) QFDownloader::cancelDownload(cancelled.get());
}

bool RacingNetworkHelp::isDownloading() const {
    std::lock_guard<std::mutex> lock(_downloadLock);
    return _downloading;
}

// The file is read into memory, a digest is added at its end, and the result goes out as one POST.
// Uploads have no running mark, so several can be in flight, and cancelDownloadFile() leaves them
// alone.
void RacingNetworkHelp::UploadFile(const std::string& fileId, const std::string& localPath,
                                   CodeCallback callback) {
    auto later = [&callback](int code) {
        QFSignedRequest::callBackLater(
            [callback = std::move(callback)](int c, const char*) { callback(c); }, code);
    };
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string path =
        files.isAbsolutePath(localPath) ? localPath : files.getWritablePath() + localPath;
    std::vector<std::uint8_t> body = files.getDataFromFile(path);
    // An empty file and one that yields no data are treated alike: both report kNoRecord.
    if (body.empty()) return later(kNoRecord);
    if (_recordUploadUrl.empty()) return later(kRequestFailed);
    // The digest is taken over the file's bytes alone, so it has to be computed before it is
    // appended. MD5 gives 16 bytes, so a file of 1000 bytes is sent as 1016.
    const engine::Md5::Digest digest = QFChecksum::recordDigest(body, QFChecksum::uploadKey());
    body.insert(body.end(), digest.begin(), digest.end());
    // No header lines: the store reads the raw body whatever type it is given.
    QFNetwork::httpRequestPOST(
        _recordUploadUrl + QFBaseManagement::URLEncode(fileId),
        reinterpret_cast<const char*>(body.data()), body.size(),
        [alive = std::weak_ptr<char>(_alive), callback = std::move(callback)](int code,
                                                                              const char* text) {
            if (alive.expired()) return;
            const bool stored =
                code == kQFNetworkSuccess && text && std::strcmp(text, "SUCCESS") == 0;
            callback(stored ? kSuccess : kRequestFailed);
        },
        {}, QFNetwork::kTagPost, kUploadTimeOut);
}
