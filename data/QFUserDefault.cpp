/*
 * Ties the in-memory key-value document to one file: construction loads it and destruction saves
 * it. Values set after the last save are lost if the program dies without running the destructor.
 * The path is worked out at each use, so a save goes to the directory that is writable at that
 * moment.
 */
#include "data/QFUserDefault.h"

#include "engine/base/Singleton.h"
#include "engine/files/FileUtils.h"

// Freed at exit (writing the file), before the file utilities it writes
// through: its first opening made them.
QFUserDefault* QFUserDefault::getInstance() {
    return engine::Singleton<QFUserDefault>::getUntilExit([] { return new QFUserDefault(); });
}

void QFUserDefault::destroyInstance() {
    engine::Singleton<QFUserDefault>::destroy();
}

QFUserDefault::QFUserDefault() {
    openDataFile();
}

// The result of this write is dropped; code that must know whether it worked calls `saveDataFile`
// itself.
QFUserDefault::~QFUserDefault() {
    saveDataFile();
}

std::string QFUserDefault::filePath() {
    return engine::FileUtils::getInstance().getWritablePath() + kFileName;
}

// False for a missing file and for one without a root element. In the second case the document in
// memory has already been replaced.
bool QFUserDefault::openXMLFile(const std::string& path) {
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!files.isFileExist(path)) return false;
    return parseDocument(files.getStringFromFile(path));
}

void QFUserDefault::createDefaultXMLDoc() {
    resetDocument("Root");
}

bool QFUserDefault::openDataFile() {
    const std::string path = filePath();
    engine::FileUtils::getInstance().removeStaleTemporaries(path);
    if (openXMLFile(path)) return true;
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    // Loading failed either because there is no file or because it did not parse; only the latter
    // leaves something to delete.
    if (files.isFileExist(path)) files.removeFile(path);
    createDefaultXMLDoc();
    // Means that a fresh document was started; the store is usable either way.
    return false;
}

bool QFUserDefault::saveDataFile() {
    return engine::FileUtils::getInstance().writeStringToFile(printDocument(), filePath());
}
