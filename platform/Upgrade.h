#pragma once

#include <string>

#include "engine/assets/AssetsManagerDelegate.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {
class AssetsManager;
}

// The resource update at launch: a "download" folder in the writable
// directory goes in front of the search paths (so files unpacked there win,
// now and in later starts), then the engine's asset manager fetches a newer
// package from the update server if there is one. Lives until the first
// result and then releases itself; tried once per start.
class Upgrade : public engine::Ref, public engine::AssetsManagerDelegate {
public:
    static constexpr const char* kDownloadFolder = "download";
    static constexpr double kConnectionTimeout = 3.0;

    static Upgrade* getInstance();
    // Drops the instance without waiting for a result (tests).
    static void destroyInstance();

    // Prepares the download folder, loads the promoted-app table, and starts
    // the update; always true.
    bool init();
    void initDownloadDir();
    // Made on first call, with this object as its delegate.
    engine::AssetsManager* getAssetManager();
    // Checks the update server for a new package; without a server
    // configured it logs that once and does nothing.
    void upgrade();
    void reset() { initDownloadDir(); }

    // The update server's package and version-file URLs; the build settings
    // by default. Read when the asset manager is made.
    void setUpdateUrls(const std::string& packageUrl, const std::string& versionFileUrl);
    const std::string& getStoragePath() const { return _storagePath; }

    // Logs what went wrong, then releases the singleton.
    void onError(int code) override;
    // Nothing to show.
    void onProgress(int percent) override;
    // Records the installed version, reloads the promoted-app table, then
    // releases the singleton.
    void onSuccess() override;

private:
    Upgrade();
    ~Upgrade() override;

    std::string _storagePath;
    bool hasServer() const;

    std::string _packageUrl;
    std::string _versionFileUrl;
    engine::RefPtr<engine::AssetsManager> _assetsManager;
};
