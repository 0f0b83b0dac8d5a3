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
// Lookups and the writable directory may be used from worker threads; the
// search paths and the resource root are changed on the main thread.
class FileUtils {
public:
    static FileUtils& getInstance();

    // The resource root: the default search path, and the base of relative
    // search paths. Stored absolute with a trailing '/'; empty until set.
    // Setting it makes the root the only search path again.
    void setResourceRoot(const std::string& directory);
    const std::string& getResourceRoot() const { return _resourceRoot; }

    // Search paths, each stored absolute with a trailing '/'. The resource root
    // itself is the first entry until something is inserted in front of it.
    std::vector<std::string> getSearchPaths() const;
    void setSearchPaths(const std::vector<std::string>& paths);
    // Appends `path` (relative to the resource root unless absolute), or puts it
    // in front of all others. A path already present is not added twice.
    void addSearchPath(const std::string& path, bool front = false);

    // The first existing full path for `name`, or "" when none exists. An
    // absolute name is returned as it is when the file exists. Directories are
    // not files.
    std::string fullPathForFilename(const std::string& name) const;
    // Forgets every cached hit (after files were added or removed below a
    // search path, e.g. when a resource package was unpacked).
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
    // Deletes the temporary files that writes of `fullPath` by other, killed
    // processes left beside it. Stores call it when they open their file.
    // Only the holder of the writable directory's lock does so (elsewhere a
    // temporary may be another running game's write in flight): without the
    // lock, or for a file outside the locked folder, nothing is deleted.
    void removeStaleTemporaries(const std::string& fullPath) const;

    bool removeFile(const std::string& fullPath) const;
    // Renames `oldName` to `newName` inside `directory` (replacing `newName`).
    bool renameFile(const std::string& directory, const std::string& oldName,
                    const std::string& newName) const;
    // Creates the directory and any missing parents; true if it exists after.
    bool createDirectory(const std::string& path) const;

    // The writable directory, absolute with a trailing '/'. Created when missing.
    // Default: $XDG_DATA_HOME/doctor/, else $HOME/.local/share/doctor/; setting
    // "" goes back to the default.
    std::string getWritablePath() const;
    // A new path drops the lock on the old one.
    void setWritablePath(const std::string& directory);

    // Takes an advisory lock (flock) on the writable directory, held until
    // the process ends or the writable path changes: two games on one folder
    // would delete each other's writes in flight. False, with the reason in
    // `error`, when another process holds it or the folder cannot be opened.
    // True at once when this process holds it already.
    bool lockWritablePath(std::string* error);

private:
    FileUtils();
    static std::string withTrailingSlash(const std::string& path);
    std::string resolveSearchPath(const std::string& path) const;
    // Adds a resolved path unless present; the caller holds `_mutex`.
    void insertSearchPathLocked(const std::string& resolved, bool front);

    std::string _resourceRoot;
    // Guards everything below: a worker thread may resolve names or ask for
    // the writable directory while the main thread changes the search paths.
    mutable std::mutex _mutex;
    std::string _writablePath;
    std::vector<std::string> _searchPaths;
    mutable std::unordered_map<std::string, std::string> _fullPathCache;
    int _lockFd = -1;         // the open writable directory while locked
    std::string _lockedPath;  // as `_writablePath` when it was locked
};

}  // namespace engine
