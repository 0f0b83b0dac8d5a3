/*
 * Keeps string pairs in a sorted map and moves them to and from an XML file in the writable
 * directory. Reads and writes of a key take the mutex, make sure the map belongs to the current
 * directory's file, and then touch only memory. Integers are stored as their decimal text and
 * parsed again on each read. Nothing reaches the disk until a flush, which rebuilds the whole file
 * from the map.
 */
#include "engine/files/UserSettings.h"

#include <tinyxml2.h>

#include <charconv>

#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/files/FileUtils.h"

namespace engine {
namespace {

constexpr const char* kRootElement = "engineSettings";
constexpr const char* kEntryElement = "entry";

}  // namespace

UserSettings& UserSettings::getInstance() {
    return *Singleton<UserSettings>::getUntilExit([] { return new UserSettings(); });
}

// `_loadedPath` starts empty and so differs from any real path, which makes the first access load
// the file.
void UserSettings::ensureLoadedLocked() {
    const std::string path = FileUtils::getInstance().getWritablePath() + kFileName;
    if (path != _loadedPath) loadLocked(path);
}

void UserSettings::loadLocked(const std::string& path) {
    // Recorded before the file is looked at, so a missing or damaged file counts as loaded and is
    // not tried, or logged, again on every access.
    _loadedPath = path;
    _values.clear();
    FileUtils& files = FileUtils::getInstance();
    if (!files.isFileExist(path)) return;

    const std::string text = files.getStringFromFile(path);
    tinyxml2::XMLDocument document;
    const tinyxml2::XMLElement* root = nullptr;
    if (document.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS)
        root = document.FirstChildElement(kRootElement);
    if (!root) {
        log("UserSettings: damaged settings file %s, starting empty", path.c_str());
        return;
    }
    for (const tinyxml2::XMLElement* entry = root->FirstChildElement(kEntryElement); entry;
         entry = entry->NextSiblingElement(kEntryElement)) {
        const char* key = entry->Attribute("key");
        const char* value = entry->Attribute("value");
        // The strings are copied, as the attribute pointers die with `document`. When a key occurs
        // twice, the later entry wins.
        if (key && value) _values[key] = value;
    }
}

int UserSettings::getIntegerForKey(const std::string& key, int defaultValue) {
    std::lock_guard<std::mutex> lock(_mutex);
    ensureLoadedLocked();
    const auto found = _values.find(key);
    if (found == _values.end()) return defaultValue;
    const std::string& text = found->second;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits an int: "12" gives 12, while "12abc", "" and
    // "99999999999" give the default.
    if (error != std::errc() || end != text.data() + text.size()) return defaultValue;
    return value;
}

// Takes no lock here, because `setStringForKey` locks the same non-recursive mutex.
void UserSettings::setIntegerForKey(const std::string& key, int value) {
    setStringForKey(key, std::to_string(value));
}

std::string UserSettings::getStringForKey(const std::string& key, const std::string& defaultValue) {
    std::lock_guard<std::mutex> lock(_mutex);
    ensureLoadedLocked();
    const auto found = _values.find(key);
    return found == _values.end() ? defaultValue : found->second;
}

void UserSettings::setStringForKey(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(_mutex);
    ensureLoadedLocked();
    _values[key] = value;
}

bool UserSettings::flush() {
    std::lock_guard<std::mutex> lock(_mutex);
    // Without this, a flush before any read would replace an existing file with an empty one.
    ensureLoadedLocked();
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    tinyxml2::XMLElement* root = document.NewElement(kRootElement);
    document.InsertEndChild(root);
    for (const auto& [key, value] : _values) {
        tinyxml2::XMLElement* entry = document.NewElement(kEntryElement);
        entry->SetAttribute("key", key.c_str());
        entry->SetAttribute("value", value.c_str());
        root->InsertEndChild(entry);
    }
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    // CStrSize counts the terminating zero, which does not belong in the file.
    const std::string printed(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
    // The reader turns a raw carriage return into a line feed; the printer
    // only ever writes one inside a key or a value, so write it as a reference.
    std::string text;
    text.reserve(printed.size());
    for (const char c : printed) {
        if (c == '\r')
            text += "&#13;";
        else
            text += c;
    }
    return FileUtils::getInstance().writeStringToFile(text, _loadedPath);
}

void UserSettings::reload() {
    std::lock_guard<std::mutex> lock(_mutex);
    // Loads even when the path is unchanged, unlike `ensureLoadedLocked`.
    loadLocked(FileUtils::getInstance().getWritablePath() + kFileName);
}

}  // namespace engine
