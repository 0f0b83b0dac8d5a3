/*
 * Updates a folder from a server: reads a version file, compares its first line with the stored
 * version and, if they differ, downloads a zip package and unpacks it. The slow work runs on a
 * worker thread from a copied Job, while progress and outcome are posted to the main thread, where
 * the manager's state changes and the delegate is called. Every update that starts must post
 * exactly one outcome, because that closure joins the worker, clears _updating and drops the
 * reference upgrade took.
 */
#include "engine/assets/AssetsManager.h"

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
#include "engine/network/HttpBackend.h"
#include "engine/network/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Travels in the same int as the kError codes, so it has to differ from all of them.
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

// One of the update's transfers: its own connection time-out, no total
// limit, and given up once nothing arrives for the stall time.
HttpTransferSpec transferOf(const Job& job, const std::string& url) {
    HttpTransferSpec spec;
    spec.url = url;
    spec.connectTimeout = job.connectionTimeout;
    spec.userAgent = HttpClient::kDefaultUserAgent;
    // A stall time below one second is raised to it: 0.2 becomes 1, while 30 stays 30.
    spec.stallTimeout = std::max(1.0, job.stallTimeout);
    return spec;
}

// The network module's backend for this update, or null (logged).
std::unique_ptr<HttpBackend> loadBackend() {
    std::string problem;
    std::unique_ptr<HttpBackend> backend = HttpBackend::load(&problem);
    if (!backend) log("AssetsManager: no network module (%s)", problem.c_str());
    return backend;
}

using ProgressReport = std::function<void(int percent)>;

// Returns a view into the caller's text, so that text must outlive the result. For " 1.2\r\n" the
// first kept index is 1 and the last is 3, giving length 3. Blank text has to return early, as
// substr would throw on npos.
std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// The version file's first line, trimmed; "" when it can't be read.
std::string fetchVersion(HttpBackend& backend, const Job& job) {
    std::vector<char> body;
    const HttpOutcome outcome = backend.perform(transferOf(job, job.versionFileUrl),
                                                [&body](const char* data, std::size_t size) {
                                                    body.insert(body.end(), data, data + size);
                                                    return true;
                                                },
                                                {});
    // The caller gets the same empty string for a failed transfer, an error status and a blank
    // file, and reports each as a network error.
    if (!outcome.transferred || outcome.status < 200 || outcome.status >= 300) {
        log("AssetsManager: can't read the version file (%s)",
            !outcome.transferred ? outcome.error.c_str()
                                 : formatString("HTTP %ld", outcome.status).c_str());
        return {};
    }
    // The first trim drops leading blank lines, the cut keeps one line, and the second trim
    // removes blanks before the line break: "\n 1.4 \r\nnotes" gives "1.4". The result is copied
    // because the views point into body, which ends with this function.
    const std::string_view text = trimmed({body.data(), body.size()});
    return std::string(trimmed(text.substr(0, text.find_first_of("\r\n"))));
}

int downloadPackage(HttpBackend& backend, const Job& job, const std::string& zipPath,
                    const ProgressReport& report) {
    std::FILE* file = std::fopen(zipPath.c_str(), "wb");
    if (!file) {
        log("AssetsManager: can't create %s", zipPath.c_str());
        return AssetsManager::kErrorCreateFile;
    }
    HttpTransferSpec spec = transferOf(job, job.packageUrl);
    // No error page is written into the package file.
    spec.failOnHttpError = true;
    int lastPercent = -1;
    const HttpOutcome outcome = backend.perform(
        spec,
        [file](const char* data, std::size_t size) {
            return std::fwrite(data, 1, size, file) == size;
        },
        [&report, &lastPercent](long long received, long long total) {
            // Without a known total there is no percentage, and the division must not see zero.
            if (total <= 0) return;
            // Multiplying first keeps the integer division useful: 50 of 200 bytes gives 5000 /
            // 200 = 25, where 50 / 200 would give 0.
            const int percent = static_cast<int>(received * 100 / total);
            // Data arrives in many small pieces, so only a changed percentage is posted to the
            // main thread. Starting from -1 lets 0 through once.
            if (percent == lastPercent) return;
            lastPercent = percent;
            report(percent);
        });
    // Closing flushes buffered data, so a full disk may only show up here. It also has to happen
    // before the package is unpacked from the same path.
    const bool closed = std::fclose(file) == 0;
    // Tested before the transfer itself, so that a failed write is reported as a file error even
    // if it also broke off the download.
    if (outcome.writeFailed || !closed) {
        log("AssetsManager: can't write %s", zipPath.c_str());
        return AssetsManager::kErrorCreateFile;
    }
    if (!outcome.transferred || outcome.status < 200 || outcome.status >= 300) {
        log("AssetsManager: can't download the package (%s)",
            outcome.transferred ? "No error" : outcome.error.c_str());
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
    // The package path is made by plain concatenation, so "data" must become "data/". An empty
    // path stays empty, since adding a slash would turn it into the root directory.
    if (!_storagePath.empty() && _storagePath.back() != '/') _storagePath += '/';
}

// An update holds a reference to the manager until its outcome is delivered,
// and the delivery joins the worker; only a manager that never finished an
// update still has a worker to wait for here.
AssetsManager::~AssetsManager() {
    if (_worker.joinable()) _worker.join();
}

void AssetsManager::upgrade() {
    // The flag has no lock: the outcome closure clears it on the main thread, so upgrade must be
    // called there too.
    if (_updating) {
        log("AssetsManager: an update is already running");
        return;
    }
    _updating = true;
    retain();  // released once the outcome is delivered
    // Even this early failure goes through postOutcome, which balances the retain and lets the
    // delegate hear of it in the usual way. No worker exists then.
    if (_packageUrl.empty() || _versionFileUrl.empty()) {
        postOutcome(kErrorNetwork, {});
        return;
    }
    // Values are matched to Job's fields by position. Neighbouring fields share a type, so a
    // swapped pair would still compile.
    Job job{_packageUrl,        _versionFileUrl,
            _storagePath,       UserSettings::getInstance().getStringForKey(kVersionKey),
            _connectionTimeout, _stallTimeout};
    // The raw pointer stays valid because of the reference taken above. Each path through the
    // worker ends in one postOutcome, and nothing follows it.
    _worker = std::thread([this, job = std::move(job)] {
        const std::unique_ptr<HttpBackend> backend = loadBackend();
        if (!backend) return postOutcome(kErrorNetwork, {});
        const std::string version = fetchVersion(*backend, job);
        if (version.empty()) return postOutcome(kErrorNetwork, version);
        // Any difference counts as new, since the strings are not ordered: a server that goes back
        // from "1.4" to "1.3" also triggers a download.
        if (version == job.storedVersion) return postOutcome(kErrorNoNewVersion, version);

        std::error_code error;
        fs::create_directories(job.storagePath, error);
        // Looks at the directory itself, because create_directories also returns false when the
        // directory was already there.
        if (!fs::is_directory(job.storagePath, error)) {
            log("AssetsManager: can't create %s", job.storagePath.c_str());
            return postOutcome(kErrorCreateFile, version);
        }
        const std::string zipPath = job.storagePath + kPackageFileName;
        int result =
            downloadPackage(*backend, job, zipPath, [this](int percent) { postProgress(percent); });
        if (result == kSucceeded && !ZipExtractor::extract(zipPath, job.storagePath)) {
            result = kErrorUncompress;
        }
        // Removes the package after success and failure alike, including a partial download. An
        // error here doesn't change the outcome.
        fs::remove(zipPath, error);
        postOutcome(result, version);
    });
}

// Called on the worker. The closure holds no reference of its own, so it relies on running before
// the outcome closure, which is posted later and may release the manager.
void AssetsManager::postProgress(int percent) {
    Director::getInstance()->getScheduler()->performFunctionInMainThread([this, percent] {
        if (_delegate) _delegate->onProgress(percent);
    });
}

void AssetsManager::postOutcome(int error, std::string version) {
    Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [this, error, version = std::move(version)] {
            // The worker posts this as its last act, so the wait is short. The join must come
            // before another upgrade assigns _worker, as assigning over a joinable thread
            // terminates the program.
            if (_worker.joinable()) _worker.join();
            // Cleared before the delegate is called, so the delegate can start another upgrade
            // from its callback.
            _updating = false;
            _version = version;
            // Comes before onSuccess, so that the delegate doesn't look up files through entries
            // cached before the unpacking.
            if (error == kSucceeded) FileUtils::getInstance().purgeCachedEntries();
            if (AssetsManagerDelegate* delegate = _delegate) {
                if (error == kSucceeded) {
                    delegate->onSuccess();
                } else {
                    delegate->onError(error);
                }
            }
            // Has to stay last, as no member may be touched after it.
            release();  // the update's reference; may destroy the manager
        });
}

}  // namespace engine
