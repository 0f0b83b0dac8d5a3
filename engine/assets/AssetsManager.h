#pragma once

#include <string>
#include <thread>

#include "engine/base/Ref.h"

namespace engine {

class AssetsManagerDelegate;

// Resource updates from the maker's server. The version file holds one line of
// text; when it differs (as a string, after trimming) from the version stored
// under `kVersionKey` in the engine's settings, the package zip is downloaded
// into the storage path, unpacked there (sub-folders included; an archive with
// an entry that would leave the storage path is refused whole), deleted, and
// the file lookup cache is flushed so the new files win at once. The manager
// only reads the stored version: the game stores `getVersion()` under the key
// after a success. Downloads run on a worker thread; the delegate hears from
// the main thread. The manager keeps itself alive while an update runs.
class AssetsManager : public Ref {
public:
    enum ErrorCode {
        kErrorCreateFile = 0,    // the storage folder or the package file can't be written
        kErrorNetwork = 1,       // no URL, no answer, a non-2xx status, an empty version file
        kErrorNoNewVersion = 2,  // the server's version is the stored one
        kErrorUncompress = 3,    // the package can't be unpacked, or has an unsafe entry
    };
    static constexpr const char* kVersionKey = "current-version-codezd";
    // Where the package is kept while it downloads, inside the storage path.
    static constexpr const char* kPackageFileName = "package.zip.download";

    AssetsManager(std::string packageUrl, std::string versionFileUrl, std::string storagePath);
    ~AssetsManager() override;

    // Not retained; may be changed at any time on the main thread.
    void setDelegate(AssetsManagerDelegate* delegate) { _delegate = delegate; }
    AssetsManagerDelegate* getDelegate() const { return _delegate; }
    // Seconds to wait for each connection to the server.
    void setConnectionTimeout(double seconds) { _connectionTimeout = seconds; }
    double getConnectionTimeout() const { return _connectionTimeout; }
    // A transfer that receives nothing for this many seconds is given up
    // (kErrorNetwork). There is no limit on a whole transfer that keeps
    // moving, however slowly: packages can be large.
    static constexpr double kDefaultStallTimeout = 30.0;
    void setStallTimeout(double seconds) { _stallTimeout = seconds; }
    double getStallTimeout() const { return _stallTimeout; }

    // Starts an update; ignored while one runs. An empty URL fails with
    // kErrorNetwork at the next frame, without touching the network.
    void upgrade();
    bool isUpdating() const { return _updating; }
    // The version the server announced in the last update ("" before any).
    const std::string& getVersion() const { return _version; }
    // The storage path, with a trailing '/'.
    const std::string& getStoragePath() const { return _storagePath; }

private:
    // Both post to the main thread; the outcome is posted last and ends the
    // update. `error` is an ErrorCode, or negative for a success.
    void postProgress(int percent);
    void postOutcome(int error, std::string version);

    std::string _packageUrl;
    std::string _versionFileUrl;
    std::string _storagePath;
    AssetsManagerDelegate* _delegate = nullptr;
    double _connectionTimeout;
    double _stallTimeout = kDefaultStallTimeout;
    bool _updating = false;
    std::string _version;
    std::thread _worker;
};

}  // namespace engine
