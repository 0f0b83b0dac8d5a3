#include "data/QFUserDefault.h"

#include "engine/files/FileUtils.h"

namespace {

// Owns the instance until the end of the program. Created on the first
// `getInstance`, after the file utilities it writes through, so it is
// destroyed before them.
struct Holder {
    QFUserDefault* instance = nullptr;
    ~Holder() {
        if (instance) instance->release();
    }
};

Holder& holder() {
    static Holder h;
    return h;
}

}  // namespace

QFUserDefault* QFUserDefault::getInstance() {
    engine::FileUtils::getInstance();
    Holder& h = holder();
    if (!h.instance) h.instance = new QFUserDefault();
    return h.instance;
}

void QFUserDefault::destroyInstance() {
    Holder& h = holder();
    if (h.instance) h.instance->release();
    h.instance = nullptr;
}

QFUserDefault::QFUserDefault() {
    openDataFile();
}

QFUserDefault::~QFUserDefault() {
    saveDataFile();
}

std::string QFUserDefault::filePath() {
    return engine::FileUtils::getInstance().getWritablePath() + kFileName;
}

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
    if (files.isFileExist(path)) files.removeFile(path);
    createDefaultXMLDoc();
    return false;
}

bool QFUserDefault::saveDataFile() {
    return engine::FileUtils::getInstance().writeStringToFile(printDocument(), filePath());
}
