#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "platform/QFNetwork.h"
#include "platform/QFRequestList.h"

namespace engine {
class HttpResponse;
}

// Fetches one file by GET and stores it under a name in the writable
// directory, replacing a file of that name. The callback gets the file name
// with 0 (stored), 101 (no answer or not a 2xx answer) or 102 (a refused name,
// or the file is not there afterwards), or "" with 103 (time-out). Downloads in flight are listed
// class-wide like QFNetwork's requests, with the same time-out tick and the
// same dropping of late answers. Main thread only.
class QFDownloader : public engine::Ref {
public:
    static constexpr float kDefaultTimeOut = 30.0f;

    // The downloader (autoreleased; the list holds it while in flight).
    static QFDownloader* downloadFile(const std::string& url, const std::string& fileName,
                                      QFNetworkCallback callback, float timeOut = kDefaultTimeOut);
    // Drops `downloader` if it is in flight; it never calls back.
    static void cancelDownload(QFDownloader* downloader);
    // Drops every download in flight; none of them calls back.
    static void cancelAllDownloader();
    static void checkTimeOutList(float dt);

    // Whether `fileName` names a file inside the writable directory: relative,
    // not empty, without a backslash and without a ".." step. Names come from
    // downloaded configuration, so anything else is refused before a request
    // is sent (reported as 102 on the next frame).
    static bool isSafeFileName(const std::string& fileName);

    const std::string& getFileName() const { return _fileName; }
    // Adds `dt` to the elapsed time; true once the time-out is reached.
    bool advance(float dt);

private:
    QFDownloader() = default;
    void onHttpRequestCompleted(engine::HttpResponse* response);
    // Calls back with `code` and leaves the list, unless no longer listed.
    void finish(int code);
    // Writes the body under the file name; the result code.
    int store(const engine::HttpResponse& response) const;

    static QFRequestList<QFDownloader> curDownloadList;

    std::string _url;
    std::string _fileName;
    QFNetworkCallback _callback;
    float _timeOut = kDefaultTimeOut;
    float _elapsed = 0.0f;
};
