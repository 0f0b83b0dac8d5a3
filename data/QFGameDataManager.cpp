#include "data/QFGameDataManager.h"

#include <vector>

#include "data/DateTime.h"
#include "data/StoreSettings.h"
#include "engine/files/FileUtils.h"

namespace {

std::string writablePathOf(const std::string& name) {
    return engine::FileUtils::getInstance().getWritablePath() + name;
}

bool fileExists(const std::string& name) {
    return engine::FileUtils::getInstance().isFileExist(writablePathOf(name));
}

void removeFile(const std::string& name) {
    engine::FileUtils::getInstance().removeFile(writablePathOf(name));
}

std::int32_t nowSeconds() {
    return static_cast<std::int32_t>(DateTime().getSeconds());
}

}  // namespace

QFGameDataManager::QFGameDataManager() {
    openDataFile();
    _lastBackupTime = nowSeconds();
}

QFGameDataManager::~QFGameDataManager() {
    saveDataFile();
}

void QFGameDataManager::createDefaultXMLDoc() {
    resetDocument("ROOT");
}

bool QFGameDataManager::openXMLFile(const std::string& name) {
    const std::string path = writablePathOf(name);
    if (!engine::FileUtils::getInstance().isFileExist(path)) return false;
    parseDocument({});
    if (!_zip.unzipOpenFile(path, StoreSettings::kStorePassword)) return false;
    std::vector<std::uint8_t> content;
    const bool read = _zip.unzipFileToMemory(content);
    _zip.unzipCloseFile();
    // A wrong password or a damaged stream shows up as a failed read or as
    // content without a root element.
    return read && parseDocument({reinterpret_cast<const char*>(content.data()), content.size()});
}

bool QFGameDataManager::safeOpenDataFile(const std::string& name) {
    if (openXMLFile(name)) return true;
    if (fileExists(name)) return false;
    createDefaultXMLDoc();
    return true;
}

bool QFGameDataManager::openDataFile() {
    // A save killed in the middle left its temporary file behind.
    engine::FileUtils::getInstance().removeStaleTemporaries(writablePathOf(kDataFileName));
    if (openXMLFile(kDataFileName)) return true;
    // A missing main file falls back to the backup as well: a crash between
    // the rotation's rename and the next write leaves only the backup.
    if (fileExists(kDataFileName)) removeFile(kDataFileName);
    if (safeOpenDataFile(kBackupFileName)) return true;
    removeFile(kBackupFileName);
    createDefaultXMLDoc();
    return false;
}

bool QFGameDataManager::saveXMLFile(const std::string& name) {
    const std::string text = printDocument();
    return _zip.createZipFile(writablePathOf(name), StoreSettings::kStorePassword) &&
           _zip.addFileToZipWithMemory(text.data(), text.size(), kDataFileName) &&
           _zip.closeZipFile();
}

bool QFGameDataManager::saveDataFile() {
    const std::int32_t now = nowSeconds();
    if (static_cast<std::int64_t>(now) - _lastBackupTime > kBackupIntervalSeconds) {
        // The rename replaces the old backup in one step.
        if (fileExists(kDataFileName))
            engine::FileUtils::getInstance().renameFile(
                engine::FileUtils::getInstance().getWritablePath(), kDataFileName, kBackupFileName);
        _lastBackupTime = now;
    }
    return saveXMLFile(kDataFileName);
}
