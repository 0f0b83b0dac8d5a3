/*
 * Puts a download folder in the search path, loads the app table and starts a package update. The
 * asset manager reports back through the delegate methods: an error or a success ends the
 * singleton, while progress changes nothing. The table is loaded once at the start and again after
 * a successful download, so new content takes effect without a restart.
 */
#include "platform/Upgrade.h"

#include "data/PublicData.h"
#include "engine/assets/AssetsManager.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserSettings.h"
#include "platform/PlatformSettings.h"

Upgrade* Upgrade::getInstance() {
    return engine::Singleton<Upgrade>::get([] { return new Upgrade(); });
}

void Upgrade::destroyInstance() {
    engine::Singleton<Upgrade>::destroy();
}

Upgrade::Upgrade()
    : _packageUrl(PlatformSettings::kUpdatePackageUrl),
      _versionFileUrl(PlatformSettings::kUpdateVersionFileUrl) {}

Upgrade::~Upgrade() {
    // The manager may still be running (and outlives us): it must not call
    // back into a freed delegate.
    if (_assetsManager && _assetsManager->getDelegate() == this)
        _assetsManager->setDelegate(nullptr);
}

bool Upgrade::init() {
    // The folder must be in the search path before the table is loaded, so that a table file
    // downloaded in an earlier start is found ahead of the shipped one.
    initDownloadDir();
    PublicData::getInstance()->initData();
    upgrade();
    return true;
}

bool Upgrade::hasServer() const {
    return !_versionFileUrl.empty();
}

void Upgrade::initDownloadDir() {
    // Without an update server these steps are routine and their lines only
    // puzzle whoever reads the log; `upgrade` says once what happens instead.
    const bool verbose = hasServer();
    if (verbose) engine::log("initDownloadDir");
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // The folder name is appended without a separator, so the writable path has to end with one.
    _storagePath = files.getWritablePath() + kDownloadFolder;
    if (verbose) engine::log("Path: %s", _storagePath.c_str());
    if (!files.isDirectoryExist(_storagePath)) files.createDirectory(_storagePath);
    files.addSearchPath(_storagePath, true);
    if (verbose) engine::log("initDownloadDir end");
}

void Upgrade::setUpdateUrls(const std::string& packageUrl, const std::string& versionFileUrl) {
    _packageUrl = packageUrl;
    _versionFileUrl = versionFileUrl;
}

engine::AssetsManager* Upgrade::getAssetManager() {
    if (!_assetsManager) {
        auto* manager = new engine::AssetsManager(_packageUrl, _versionFileUrl, _storagePath);
        _assetsManager = manager;
        // The member now holds its own reference, so the one that came with `new` is given up.
        // Without this the manager would never be freed.
        manager->release();
        manager->setDelegate(this);
        manager->setConnectionTimeout(kConnectionTimeout);
    }
    return _assetsManager.get();
}

void Upgrade::upgrade() {
    if (!hasServer()) {
        engine::log("update: no update server is configured; the shipped content is used");
        return;
    }
    getAssetManager()->upgrade();
}

void Upgrade::onError(int code) {
    switch (code) {
        case engine::AssetsManager::kErrorNoNewVersion:
            engine::log("no new version");
            break;
        case engine::AssetsManager::kErrorNetwork:
            engine::log("network error");
            break;
        case engine::AssetsManager::kErrorCreateFile:
            engine::log("create file error");
            break;
        default:
            // Other codes are not logged, but they still end the update below.
            break;
    }
    // Only the registered singleton is destroyed, not some other instance. This may free the
    // object, so it has to remain the last statement.
    if (engine::Singleton<Upgrade>::current() == this) destroyInstance();
}

void Upgrade::onProgress(int) {}

void Upgrade::onSuccess() {
    engine::log("download success");
    engine::UserSettings& settings = engine::UserSettings::getInstance();
    // The version is stored under the manager's own key and flushed before anything else, so the
    // record does not depend on the table reload that follows.
    settings.setStringForKey(engine::AssetsManager::kVersionKey, getAssetManager()->getVersion());
    settings.flush();
    // This second load picks up the table from the new package, if it brought one.
    PublicData::getInstance()->initData();
    if (engine::Singleton<Upgrade>::current() == this) destroyInstance();
}
