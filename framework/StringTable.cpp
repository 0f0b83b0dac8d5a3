/*
 * Serves texts by key from two dictionaries loaded from language-dependent plist files. Each
 * getter first compares the recorded language with the one the tables were loaded for and reloads
 * both tables when they differ, so a language change takes effect at the next lookup. Results are
 * copies and outlast a reload.
 */
#include "framework/StringTable.h"

#include <memory>

#include "data/QFGameDatas.h"
#include "data/QFGameUtils.h"
#include "engine/base/Singleton.h"
#include "engine/files/FileUtils.h"
#include "engine/resources/PlistReader.h"

namespace {

constexpr int kChinese = 1;

// Replaces `table` with the dictionary of `name`, or empties it when the file
// is missing (a root that is no dictionary reads as an empty one).
void loadTable(engine::ValueMap& table, const char* name) {
    const std::string path = engine::FileUtils::getInstance().fullPathForFilename(name);
    table = path.empty() ? engine::ValueMap() : engine::PlistReader::readFile(path).asValueMap();
}

std::string lookup(const engine::ValueMap& table, const std::string& key) {
    const engine::Value* value = table.find(key);
    // A missing key reads as an empty text, the same as an entry whose text is empty.
    return value ? value->asString() : std::string();
}

}  // namespace

StringTable* StringTable::getInstance() {
    return engine::Singleton<StringTable>::getUntilExit([] { return new StringTable(); });
}

void StringTable::destroyInstance() {
    engine::Singleton<StringTable>::destroy();
}

// The language must be set before the loads, as both pick their file by it.
StringTable::StringTable() : _curLanguage(QFGameDatas::getInstance()->getCurLanguage()) {
    loadRCFile();
    loadSTFile();
}

void StringTable::loadSTFile() {
    loadTable(_stTable, _curLanguage == kChinese ? "St_cn.plist" : "St.plist");
}

void StringTable::loadRCFile() {
    loadTable(_rcTable, _curLanguage == kChinese ? "Rc_cn.plist" : "Rc_en.plist");
}

void StringTable::reloadRsFiles() {
    loadRCFile();
    loadSTFile();
}

void StringTable::followLanguage() {
    const int recorded = QFGameDatas::getInstance()->getCurLanguage();
    if (recorded == _curLanguage) return;
    // Recorded before the reload, which chooses the files by this field; the next lookup then
    // finds no difference and leaves the tables alone.
    _curLanguage = recorded;
    reloadRsFiles();
}

std::string StringTable::getString(const std::string& key) {
    followLanguage();
    return lookup(_stTable, key);
}

std::string StringTable::getRC(const std::string& key) {
    followLanguage();
    return lookup(_rcTable, key);
}

std::string StringTable::getRandomString() {
    followLanguage();
    // An empty table has no entry to point at below.
    if (_stTable.empty()) return {};
    const int count = static_cast<int>(_stTable.size());
    int n = QFGameUtils::getRandomInt(0, count);
    // Keeps the index inside the table if the draw returns its upper bound: with 5 entries, 5
    // becomes 0.
    if (n == count) n = 0;
    return (_stTable.begin() + n)->second.asString();
}
