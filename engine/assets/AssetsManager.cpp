#include "engine/assets/AssetsManager.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/AssetsManagerDelegate.h"
#include "engine/assets/ZipExtractor.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserSettings.h"
#include "engine/network/CurlEasy.h"
#include "engine/network/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kSucceeded = -1;

// What the worker needs, copied on the main thread when the update starts.
struct Job {
    std::string packageUrl;
    std::string versionFileUrl;
    std::string storagePath;
    std::string storedVersion;
    double connectionTimeout;
    double stallTimeout;
};

// A handle for one of the update's transfers: its own connection time-out,
// no total limit, and given up once nothing arrives for the stall time.
void limitTransfer(CurlEasy& easy, const Job& job) {
    curl_easy_setopt(easy.handle(), CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy.handle(), CURLOPT_LOW_SPEED_TIME,
                     std::max(1L, static_cast<long>(job.stallTimeout)));
}

using ProgressReport = std::function<void(int percent)>;

struct ProgressState {
    const ProgressReport* report;
    int last = -1;
};

int reportProgress(void* data, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* state = static_cast<ProgressState*>(data);
    if (total > 0) {
        const int percent = static_cast<int>(now * 100 / total);
        if (percent != state->last) {
            state->last = percent;
            (*state->report)(percent);
        }
    }
    return 0;
}

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// The version file's first line, trimmed; "" when it can't be read.
std::string fetchVersion(const Job& job) {
    std::vector<char> body;
    CurlEasy easy(job.connectionTimeout, 0.0, HttpClient::kDefaultUserAgent);
    limitTransfer(easy, job);
    curl_easy_setopt(easy.handle(), CURLOPT_URL, job.versionFileUrl.c_str());
    easy.collectBodyInto(&body);
    const CURLcode result = curl_easy_perform(easy.handle());
    const long code = easy.responseCode();
    if (result != CURLE_OK || code < 200 || code >= 300) {
        log("AssetsManager: can't read the version file (%s)",
            result != CURLE_OK ? easy.errorText(result).c_str()
                               : formatString("HTTP %ld", code).c_str());
        return {};
    }
    const std::string_view text = trimmed({body.data(), body.size()});
    return std::string(trimmed(text.substr(0, text.find_first_of("\r\n"))));
}

int downloadPackage(const Job& job, const std::string& zipPath, const ProgressReport& report) {
    std::FILE* file = std::fopen(zipPath.c_str(), "wb");
    if (!file) {
        log("AssetsManager: can't create %s", zipPath.c_str());
        return AssetsManager::kErrorCreateFile;
    }
    CurlEasy easy(job.connectionTimeout, 0.0, HttpClient::kDefaultUserAgent);
    limitTransfer(easy, job);
    CURL* handle = easy.handle();
    ProgressState progress{&report};
    curl_easy_setopt(handle, CURLOPT_URL, job.packageUrl.c_str());
    // No error page is written into the package file.
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    // Without a write function libcurl fwrite()s into this file.
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, file);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, reportProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &progress);
    const CURLcode result = curl_easy_perform(handle);
    const long code = easy.responseCode();
    const bool closed = std::fclose(file) == 0;
    if (result == CURLE_WRITE_ERROR || !closed) {
        log("AssetsManager: can't write %s", zipPath.c_str());
        return AssetsManager::kErrorCreateFile;
    }
    if (result != CURLE_OK || code < 200 || code >= 300) {
        log("AssetsManager: can't download the package (%s)", easy.errorText(result).c_str());
        return AssetsManager::kErrorNetwork;
    }
    return kSucceeded;
}

}  // namespace

AssetsManager::AssetsManager(std::string packageUrl, std::string versionFileUrl,
                             std::string storagePath)
    : _packageUrl(std::move(packageUrl)),
      _versionFileUrl(std::move(versionFileUrl)),
      _storagePath(std::move(storagePath)),
      _connectionTimeout(HttpClient::kDefaultConnectTimeout) {
    if (!_storagePath.empty() && _storagePath.back() != '/') _storagePath += '/';
}

// An update holds a reference to the manager until its outcome is delivered,
// and the delivery joins the worker; only a manager that never finished an
// update still has a worker to wait for here.
AssetsManager::~AssetsManager() {
    if (_worker.joinable()) _worker.join();
}

void AssetsManager::upgrade() {
    if (_updating) {
        log("AssetsManager: an update is already running");
        return;
    }
    _updating = true;
    retain();  // released once the outcome is delivered
    if (_packageUrl.empty() || _versionFileUrl.empty()) {
        postOutcome(kErrorNetwork, {});
        return;
    }
    Job job{_packageUrl,        _versionFileUrl,
            _storagePath,       UserSettings::getInstance().getStringForKey(kVersionKey),
            _connectionTimeout, _stallTimeout};
    _worker = std::thread([this, job = std::move(job)] {
        const std::string version = fetchVersion(job);
        if (version.empty()) return postOutcome(kErrorNetwork, version);
        if (version == job.storedVersion) return postOutcome(kErrorNoNewVersion, version);

        std::error_code error;
        fs::create_directories(job.storagePath, error);
        if (!fs::is_directory(job.storagePath, error)) {
            log("AssetsManager: can't create %s", job.storagePath.c_str());
            return postOutcome(kErrorCreateFile, version);
        }
        const std::string zipPath = job.storagePath + kPackageFileName;
        int result = downloadPackage(job, zipPath, [this](int percent) { postProgress(percent); });
        if (result == kSucceeded && !ZipExtractor::extract(zipPath, job.storagePath)) {
            result = kErrorUncompress;
        }
        fs::remove(zipPath, error);
        postOutcome(result, version);
    });
}

void AssetsManager::postProgress(int percent) {
    Director::getInstance()->getScheduler()->performFunctionInMainThread([this, percent] {
        if (_delegate) _delegate->onProgress(percent);
    });
}

void AssetsManager::postOutcome(int error, std::string version) {
    Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [this, error, version = std::move(version)] {
            if (_worker.joinable()) _worker.join();
            _updating = false;
            _version = version;
            if (error == kSucceeded) FileUtils::getInstance().purgeCachedEntries();
            if (AssetsManagerDelegate* delegate = _delegate) {
                if (error == kSucceeded) {
                    delegate->onSuccess();
                } else {
                    delegate->onError(error);
                }
            }
            release();  // the update's reference; may destroy the manager
        });
}

}  // namespace engine
