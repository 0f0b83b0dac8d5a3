#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Resource lookup along ordered search paths, the writable directory, and the
// small set of file operations the game needs. Relative names are tried against
// each search path in order; the first existing file wins. Only hits are cached,
// so a file written after a failed lookup is found by the next one; the cache is
// flushed whenever the search paths change and on `purgeCachedEntries`.
class FileUtils {
public:
    static FileUtils& getInstance();

    // The resource root: the default search path, and the base of relative
    // search paths. Stored with a trailing '/'.
    void setResourceRoot(const std::string& directory);
    const std::string& getResourceRoot() const { return _resourceRoot; }

    // Search paths, each stored absolute with a trailing '/'. The resource root
    // itself is the first entry until something is inserted in front of it.
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }
    void setSearchPaths(const std::vector<std::string>& paths);
    // Appends `path` (relative to the resource root unless absolute), or puts it
    // in front of all others. A path already present is not added twice.
    void addSearchPath(const std::string& path, bool front = false);

    // The first existing full path for `name`, or "" when none exists. An
    // absolute name is returned as it is when the file exists.
    std::string fullPathForFilename(const std::string& name) const;
    void purgeCachedEntries();

    bool isAbsolutePath(const std::string& path) const;
    // Relative names through the search paths, absolute names as they are.
    bool isFileExist(const std::string& name) const;
    bool isDirectoryExist(const std::string& path) const;

    // Whole-file reads through `fullPathForFilename`; empty when missing.
    std::string getStringFromFile(const std::string& name) const;
    std::vector<std::uint8_t> getDataFromFile(const std::string& name) const;

    // Writes the whole file: a temporary file in the same folder, flushed to
    // disk, renamed over `fullPath`. False on any failure (the old file stays).
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
    bool writeDataToFile(const std::vector<std::uint8_t>& data, const std::string& fullPath) const;

    bool removeFile(const std::string& fullPath) const;
    // Renames `oldName` to `newName` inside `directory` (replacing `newName`).
    bool renameFile(const std::string& directory, const std::string& oldName,
                    const std::string& newName) const;
    // Creates the directory and any missing parents; true if it exists after.
    bool createDirectory(const std::string& path) const;

    // The writable directory, always with a trailing '/'. Created on first use.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& directory);

private:
    FileUtils();
    static std::string withTrailingSlash(const std::string& path);
    std::string resolveSearchPath(const std::string& path) const;

    std::string _resourceRoot;
    std::string _writablePath;
    std::vector<std::string> _searchPaths;
    mutable std::mutex _cacheMutex;
    mutable std::unordered_map<std::string, std::string> _fullPathCache;
};

}  // namespace engine
