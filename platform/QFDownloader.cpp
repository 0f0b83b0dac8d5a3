/*
 * Downloads a file over HTTP and writes the body into the writable directory. Each download is put
 * on curDownloadList first, and being on that list is what entitles it to report: the answer, the
 * time-out tick and the cancel calls all take it off, and whatever comes later finds it missing
 * and does nothing. An answer goes through onHttpRequestCompleted, store and finish, while a
 * refused name goes straight to finish on a later frame.
 */
#include "platform/QFDownloader.h"

#include <cstdio>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/files/FileUtils.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"

QFRequestList<QFDownloader> QFDownloader::curDownloadList;

QFDownloader* QFDownloader::downloadFile(const std::string& url, const std::string& fileName,
                                         QFNetworkCallback callback, float timeOut) {
    auto* downloader = engine::autoreleased(new QFDownloader());
    downloader->_url = url;
    downloader->_fileName = fileName;
    downloader->_callback = std::move(callback);
    downloader->_timeOut = timeOut;
    // Listing comes before the name check because finish stays silent for a downloader that is not
    // listed, and so the refusal would never be heard.
    curDownloadList.add(downloader);
    // Names come from downloaded configuration: a bad one is refused before
    // anything is sent, and the refusal arrives on a later frame like any
    // answer (a caller may start the download from inside another callback).
    if (!isSafeFileName(fileName)) {
        engine::log("downloader: refused file name %s", fileName.c_str());
        engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(
            [self = engine::RefPtr<QFDownloader>(downloader)] {
                // This goes through the list check too, so cancelling before that frame also
                // silences the refusal.
                self->finish(kQFDownloadNotWritten);
            });
        return downloader;
    }

    auto* http = new engine::HttpRequest();
    http->setUrl(url);
    http->setRequestType(engine::HttpRequest::Type::Get);
    http->setTag("downloader");
    // The handler holds the downloader until the engine has delivered.
    http->setResponseCallback([self = engine::RefPtr<QFDownloader>(downloader)](
                                  engine::HttpClient*, engine::HttpResponse* response) {
        self->onHttpRequestCompleted(response);
    });
    engine::HttpClient::getInstance()->send(http);
    http->release();
    return downloader;
}

void QFDownloader::cancelDownload(QFDownloader* downloader) {
    curDownloadList.remove(downloader);
}

void QFDownloader::cancelAllDownloader() {
    curDownloadList.removeIf([](const QFDownloader&) { return true; });
}

void QFDownloader::checkTimeOutList(float dt) {
    // The local reference keeps the object alive during its callback, since it has already left
    // the list that held it.
    const engine::RefPtr<QFDownloader> timedOut = curDownloadList.takeTimedOut(dt);
    if (timedOut && timedOut->_callback) timedOut->_callback(kQFNetworkTimeOut, "");
}

bool QFDownloader::isSafeFileName(const std::string& fileName) {
    if (fileName.empty() || fileName.front() == '/' || fileName.find('\\') != std::string::npos)
        return false;
    // Only whole steps count: "a/../b" splits into "a", ".." and "b" and is refused, while "a..b"
    // is a single step and passes.
    std::istringstream steps(fileName);
    for (std::string step; std::getline(steps, step, '/');)
        if (step == "..") return false;
    return true;
}

bool QFDownloader::advance(float dt) {
    _elapsed += dt;
    return _elapsed >= _timeOut;
}

void QFDownloader::onHttpRequestCompleted(engine::HttpResponse* response) {
    // Checked before store runs, so a cancelled or timed-out download does not touch the file on
    // disk.
    if (!curDownloadList.contains(this)) return;
    finish(response && response->isSucceed() ? store(*response) : kQFNetworkFailed);
}

void QFDownloader::finish(int code) {
    if (!curDownloadList.contains(this)) return;  // cancelled or timed out meanwhile
    // The downloader is still listed while its callback runs. Both callers of finish hold a
    // reference, so this object outlives its removal from the list below.
    if (_callback) _callback(code, _fileName.c_str());
    curDownloadList.remove(this);
}

int QFDownloader::store(const engine::HttpResponse& response) const {
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string path = files.getWritablePath() + _fileName;
    // The earlier file goes before the new one is opened, so a failed write cannot leave old
    // content that looks like the new download.
    if (files.isFileExist(path)) files.removeFile(path);

    const std::vector<char>& data = response.getResponseData();
    std::FILE* file = std::fopen(path.c_str(), "wb+");
    if (!file) return kQFDownloadNotWritten;
    // An empty body is a valid download: nothing is written and an empty file results.
    const bool written =
        data.empty() || std::fwrite(data.data(), 1, data.size(), file) == data.size();
    // Buffered bytes may reach the disk only here, so a full disk can show up as a failed close
    // after a complete fwrite. The close runs whatever the write returned.
    const bool closed = std::fclose(file) == 0;
    // A short write (full disk) must not pass for a stored file.
    if (!written || !closed) {
        files.removeFile(path);
        return kQFDownloadNotWritten;
    }
    return files.isFileExist(path) ? kQFNetworkSuccess : kQFDownloadNotWritten;
}
