#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/RefPtr.h"
#include "racing/CreateGameArgs.h"
#include "racing/CreateSampleGameArgs.h"
#include "racing/FinishSampleGameArgs.h"
#include "racing/GameList.h"
#include "racing/GetGameListArgs.h"
#include "racing/GetSampleGameListArgs.h"
#include "racing/QueryResult.h"
#include "racing/SampleGameList.h"
#include "racing/URLKind.h"

class QFDownloader;
class QFJsonBody;

// The head-to-head racing client: registers a racer, creates, lists, joins,
// confirms and finishes challenges and recorded runs, as signed JSON POSTs to
// the racing host, and moves race records to and from the record store. Every
// call carries its own callback, called exactly once on the main thread (also
// for a refusal, on the next frame) unless the client was destroyed first or
// the download was cancelled. Codes: 0 success; 103 the request failed, timed
// out, did not parse or the server reported an error; 105 not a valid answer;
// 100 no record to upload; 104 a download is already running; 101 and 102 as
// the downloader gives them. Main thread only.
class RacingNetworkHelp {
public:
    static constexpr int kSuccess = 0;
    static constexpr int kNoRecord = 100;
    static constexpr int kRequestFailed = 103;
    static constexpr int kDownloadRunning = 104;
    static constexpr int kNotAnAnswer = 105;
    static constexpr int kPlatform = 1;
    static constexpr float kDownloadTimeOut = 30.0f;
    static constexpr float kUploadTimeOut = 20.0f;
    static constexpr const char* kApiPath = "/api/networkracing/";

    // Everything a call can hear back; what its kind does not answer stays empty.
    struct Answer {
        int code = kSuccess;
        int player_id = 0;
        int game_id = 0;
        std::string creater_file;
        std::string challenger_file;
        std::string file_id;
        std::vector<GameList> games;
        std::vector<QueryResult> results;
        std::vector<SampleGameList> samples;
    };

    using CodeCallback = std::function<void(int code)>;
    using IdCallback = std::function<void(int code, int id)>;
    using CreatedCallback = std::function<void(int code, int gameId, const std::string& fileId)>;
    using JoinedCallback = std::function<void(int code, const std::string& createrFile,
                                              const std::string& challengerFile)>;
    using GameListCallback = std::function<void(int code, const std::vector<GameList>&)>;
    using QueryCallback = std::function<void(int code, const std::vector<QueryResult>&)>;
    using SampleListCallback = std::function<void(int code, const std::vector<SampleGameList>&)>;

    // The path segment after kApiPath (case as the server has it).
    static const char* pathOf(URLKind kind);
    // What an answer to `kind` means, given the network code and the body.
    static Answer readAnswer(URLKind kind, int networkCode, std::string_view text);
    // "Y-M-DTh:m:s" in decimal fields as "YYYY-MM-DD hh:mm:ss"; any other
    // text, or one naming no real date and time, is returned unchanged.
    static std::string normaliseTime(const std::string& text);
    // "3,12," for 3 and 12: each id followed by a comma.
    static std::string joinIds(const std::vector<int>& ids);

    RacingNetworkHelp(int appId, int versionCode);
    ~RacingNetworkHelp();
    RacingNetworkHelp(const RacingNetworkHelp&) = delete;
    RacingNetworkHelp& operator=(const RacingNetworkHelp&) = delete;

    void SetPlayer(int playerId, int playerImage, const std::string& playerName, int playerLevel);
    // Registers this device's racer; the id answered becomes the player id of
    // later calls. A second registration while one is in flight hears 103 and 0.
    void RegPlayer(int playerImage, const std::string& playerName, const std::string& deviceId,
                   IdCallback callback);
    void PrepareGame(CodeCallback callback);
    void CreateGame(const CreateGameArgs& args, CreatedCallback callback);
    void JoinGame(int gameId, JoinedCallback callback);
    void ConfirmJoin(int gameId, bool success, CodeCallback callback);
    void FinishGame(int gameId, int playerScore, const std::string& playerInfo,
                    CodeCallback callback);
    void GetGameList(const GetGameListArgs& args, GameListCallback callback);
    void QueryGame(const std::vector<int>& gameIds, QueryCallback callback);
    void CreateSampleGame(const CreateSampleGameArgs& args, CreatedCallback callback);
    void FinishSampleGame(const FinishSampleGameArgs& args, CodeCallback callback);
    void GetSampleGameList(const GetSampleGameListArgs& args, SampleListCallback callback);

    // Fetches record `fileId` into `localName` in the writable directory; one
    // at a time (a second hears 104 and leaves the first alone).
    void DownloadFile(const std::string& fileId, const std::string& localName,
                      CodeCallback callback);
    // Stops the download in flight, which then never calls back.
    void cancelDownloadFile();
    bool isDownloading() const;
    // Sends the whole file at `localPath` (absolute, or relative to the
    // writable directory) as record `fileId`; 0 only when the store answers
    // exactly "SUCCESS".
    void UploadFile(const std::string& fileId, const std::string& localPath, CodeCallback callback);

    int getPlayerId() const { return _playerId; }
    const std::vector<GameList>& getGameList() const { return _gameList; }
    const std::vector<QueryResult>& getQueryResults() const { return _queryResults; }
    const std::vector<SampleGameList>& getSampleGameList() const { return _sampleGameList; }

private:
    // The body's first members, common to every kind.
    QFJsonBody& common(QFJsonBody& body) const;
    void send(URLKind kind, const std::string& body, std::function<void(const Answer&)> onAnswer);
    void onDownloaded(int code, const CodeCallback& callback);

    int _appId;
    int _versionCode;
    std::string _deviceId;
    int _playerId = 0;
    int _playerImage = 0;
    std::string _playerName;
    int _playerLevel = 0;
    std::string _playerInfo;
    int _playerScore = 0;
    bool _registering = false;
    std::vector<GameList> _gameList;
    std::vector<QueryResult> _queryResults;
    std::vector<SampleGameList> _sampleGameList;

    std::string _racingHost;
    std::string _recordStoreUrl;
    std::string _recordUploadUrl;

    // Guards the download mark; never held while a callback runs, so a
    // callback may start the next download.
    mutable std::mutex _downloadLock;
    bool _downloading = false;
    std::string _localName;
    engine::RefPtr<QFDownloader> _downloader;

    std::shared_ptr<char> _alive = std::make_shared<char>();
};
