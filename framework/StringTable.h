#pragma once

#include <string>

#include "engine/resources/Value.h"

// The localised texts: the St table (plain strings) and the Rc table (dialog
// texts and the names of the fonts to show them with) of one language, loaded
// from "St.plist"/"Rc_en.plist" (English) or "St_cn.plist"/"Rc_cn.plist"
// (Chinese, language 1). It follows the language of the progress record by
// itself: every lookup first reloads both tables when that language differs
// from the one loaded.
class StringTable {
public:
    static StringTable* getInstance();
    // Drops the instance (tests start each case afresh).
    static void destroyInstance();

    // The value under `key` as text, "" when absent.
    std::string getString(const std::string& key);
    std::string getRC(const std::string& key);
    // The value of a randomly drawn St entry, "" when the table is empty.
    std::string getRandomString();

    int getCurLanguage() const { return _curLanguage; }
    // Loads nothing: the next lookup compares it with the progress record.
    void setCurLanguage(int language) { _curLanguage = language; }

    // Load one table for the current language; a missing file leaves it
    // empty.
    void loadSTFile();
    void loadRCFile();
    void reloadRsFiles();

private:
    StringTable();
    // Takes the progress record's language and reloads when it changed.
    void followLanguage();

    int _curLanguage = 0;
    engine::ValueMap _rcTable;
    engine::ValueMap _stTable;
};
