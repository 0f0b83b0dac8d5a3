#pragma once

#include <map>
#include <mutex>
#include <string>

namespace engine {

// The engine's own stored key-value settings (best scores, the installed
// resource version), kept in memory and written to "engine_settings.xml" in
// the writable directory on `flush`. The file is read on first use and read
// again whenever the writable directory has changed since; changes not yet
// flushed are dropped then. A damaged file gives an empty store.
class UserSettings {
public:
    static constexpr const char* kFileName = "engine_settings.xml";

    static UserSettings& getInstance();

    // `defaultValue` when the key is absent or its value is not an integer.
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    void setIntegerForKey(const std::string& key, int value);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    void setStringForKey(const std::string& key, const std::string& value);

    // Writes every setting atomically; false if the file could not be written.
    bool flush();
    // Drops the in-memory settings and reads the file again.
    void reload();

private:
    UserSettings() = default;
    // Loads from the current writable directory if it is not the one loaded;
    // the caller holds `_mutex`.
    void ensureLoadedLocked();
    void loadLocked(const std::string& path);

    std::mutex _mutex;
    std::string _loadedPath;
    std::map<std::string, std::string> _values;
};

}  // namespace engine
