/*
 * Finds files by name along an ordered list of search paths, and writes files by replacing them
 * whole. Lookups go through fullPathForFilename, which caches hits; a change of root or search
 * paths clears that cache. Directories are stored with a trailing slash, so full paths are formed
 * by plain joining. One non-recursive mutex guards the root, search paths, cache, writable path
 * and folder lock. Set the resource root before adding search paths, since setting it discards
 * them, and lock the writable folder before removing stale temporaries, which otherwise does
 * nothing.
 */
#include "engine/files/FileUtils.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/base/Singleton.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Accepts whatever exists and is not a directory, pipes and devices included. Links are followed,
// so one whose target is missing counts as absent.
bool isRegularFile(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    return !error && fs::exists(status) && !fs::is_directory(status);
}

bool isDirectory(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

template <typename Container>
Container readWholeFile(const std::string& fullPath) {
    // A missing or unopenable file gives the same empty container as an empty file; callers that
    // must tell them apart need isFileExist.
    if (fullPath.empty()) return {};
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return {};
    return Container(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "/a/b.txt" gives "/a", "/b" gives "/" and "b" gives ".", so the result can always be opened as a
// folder path.
std::string parentDirectory(const std::string& fullPath) {
    const std::size_t slash = fullPath.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return fullPath.substr(0, slash);
}

// `path` made absolute against the working directory, without throwing.
std::string absolutePath(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

// write may take fewer bytes than asked: if 4 of 10 are taken, the loop goes on with the remaining
// 6. A call interrupted by a signal is repeated.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// The temporary files beside `fullPath` are named "<name>.tmp<pid>-<n>".
std::string temporaryPrefix(const std::string& fullPath) {
    return fullPath + ".tmp";
}

// A new, exclusively created file next to `fullPath`; -1 on failure. Created
// with open() rather than mkstemp so the file mode follows the umask like any
// other file the game writes.
int createTemporaryBeside(const std::string& fullPath, std::string& tempPath) {
    // Shared by all threads, so two simultaneous writes of one file get different names, such as
    // "save.tmp42-0" and "save.tmp42-1" in process 42.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = temporaryPrefix(fullPath) + std::to_string(::getpid()) + "-" +
                   std::to_string(counter.fetch_add(1));
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken, perhaps left by an earlier process with the same id, is worth
        // another try; other errors go straight back with errno intact.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Temporary file, write, fsync, rename over the target, fsync the folder: a
// crash at any point leaves either the old or the new file, never a torn one.
bool writeAtomically(const char* data, std::size_t size, const std::string& fullPath) {
    std::string tempPath;
    const int fd = createTemporaryBeside(fullPath, tempPath);
    if (fd < 0) {
        log("FileUtils: cannot create a temporary file for %s: %s", fullPath.c_str(),
            std::strerror(errno));
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    bool ok = writeAll(fd, data, size) && ::fsync(fd) == 0;
    int savedErrno = errno;
    // A failed close can report a lost write, so it also prevents the rename. It does not replace
    // the reason of an earlier failure.
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && std::rename(tempPath.c_str(), fullPath.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        log("FileUtils: cannot write %s: %s", fullPath.c_str(), std::strerror(savedErrno));
        ::unlink(tempPath.c_str());
        return false;
    }
    // The new file is in place; a failed folder sync only weakens durability.
    const int dirFd = ::open(parentDirectory(fullPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0 || ::fsync(dirFd) != 0)
        log("FileUtils: cannot sync the folder of %s: %s", fullPath.c_str(), std::strerror(errno));
    if (dirFd >= 0) ::close(dirFd);
    return true;
}

// Tries XDG_DATA_HOME, then HOME, then the user's passwd entry, and last a "doctor" folder in the
// working directory. With only HOME=/home/u set, the result is "/home/u/.local/share/doctor/".
std::string defaultWritablePath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Relative values of XDG_DATA_HOME are invalid and ignored.
    if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/doctor/";
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        const passwd* entry = ::getpwuid(::getuid());
        home = entry ? entry->pw_dir : nullptr;
    }
    if (!home || !home[0]) return absolutePath("doctor") + "/";
    return std::string(home) + "/.local/share/doctor/";
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    return *Singleton<FileUtils>::getUntilExit([] { return new FileUtils(); });
}

FileUtils::FileUtils() : _writablePath(defaultWritablePath()) {}

std::string FileUtils::withTrailingSlash(const std::string& path) {
    // An empty path stays empty; adding a slash would turn it into the file system's root.
    if (path.empty() || path.back() == '/') return path;
    return path + "/";
}

// With root "/game/", "img" becomes "/game/img/" while "/mods" becomes "/mods/". Reads
// _resourceRoot, so the caller must hold _mutex.
std::string FileUtils::resolveSearchPath(const std::string& path) const {
    if (isAbsolutePath(path)) return withTrailingSlash(path);
    if (_resourceRoot.empty()) return withTrailingSlash(absolutePath(path));
    return withTrailingSlash(_resourceRoot + path);
}

void FileUtils::insertSearchPathLocked(const std::string& resolved, bool front) {
    // A path already listed keeps its place, even when asked to go to the front.
    if (std::find(_searchPaths.begin(), _searchPaths.end(), resolved) != _searchPaths.end()) return;
    _searchPaths.insert(front ? _searchPaths.begin() : _searchPaths.end(), resolved);
}

void FileUtils::setResourceRoot(const std::string& directory) {
    std::lock_guard<std::mutex> lock(_mutex);
    _resourceRoot = directory.empty() ? std::string() : withTrailingSlash(absolutePath(directory));
    _searchPaths.clear();
    if (!_resourceRoot.empty()) _searchPaths.push_back(_resourceRoot);
    _fullPathCache.clear();
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _searchPaths;
}

// Replaces the whole list, so the resource root is searched only if `paths` names it. Repeats
// collapse onto the first: a, b, a is searched as a, b.
void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(_mutex);
    _searchPaths.clear();
    for (const std::string& path : paths)
        insertSearchPathLocked(resolveSearchPath(path), false);
    _fullPathCache.clear();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(_mutex);
    insertSearchPathLocked(resolveSearchPath(path), front);
    // A new front path may hold a file that shadows a cached hit from a later one.
    _fullPathCache.clear();
}

// The first search path holding the name wins. Only hits are cached: a file that appears after a
// miss is found at the next call, but a cached hit is returned without checking that the file is
// still there.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    if (isAbsolutePath(name)) return isRegularFile(name) ? name : std::string();

    // Held across the probes so a concurrent change of the search paths can
    // never leave a hit from the old paths in the cache.
    std::lock_guard<std::mutex> lock(_mutex);
    if (auto cached = _fullPathCache.find(name); cached != _fullPathCache.end())
        return cached->second;
    for (const std::string& searchPath : _searchPaths) {
        std::string candidate = searchPath + name;
        if (isRegularFile(candidate)) {
            _fullPathCache.emplace(name, candidate);
            return candidate;
        }
    }
    return {};
}

// Needed after files in the search folders are removed, or added where they should shadow a cached
// hit.
void FileUtils::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(_mutex);
    _fullPathCache.clear();
}

bool FileUtils::isAbsolutePath(const std::string& path) const {
    return !path.empty() && path.front() == '/';
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    if (path.empty()) return false;
    if (isAbsolutePath(path)) return isDirectory(path);
    // A copy, so the folders are probed without holding the mutex.
    const std::vector<std::string> searchPaths = getSearchPaths();
    return std::any_of(searchPaths.begin(), searchPaths.end(), [&](const std::string& searchPath) {
        return isDirectory(searchPath + path);
    });
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    return readWholeFile<std::string>(fullPathForFilename(name));
}

std::vector<std::uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    return readWholeFile<std::vector<std::uint8_t>>(fullPathForFilename(name));
}

// `fullPath` is used as given, not looked up in the search paths, and its folder must already
// exist.
bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    return writeAtomically(data.data(), data.size(), fullPath);
}

bool FileUtils::writeDataToFile(const std::vector<std::uint8_t>& data,
                                const std::string& fullPath) const {
    // An empty vector may give a null pointer; with size 0 it is never read, and the result is an
    // empty file.
    return writeAtomically(reinterpret_cast<const char*>(data.data()), data.size(), fullPath);
}

void FileUtils::removeStaleTemporaries(const std::string& fullPath) const {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // The lock keeps out other games that take it, whose temporaries might still be in use.
        // _lockedPath ends in a slash, so "/data/doctor2/x" does not pass for a file in
        // "/data/doctor/".
        if (_lockFd < 0 || fullPath.compare(0, _lockedPath.size(), _lockedPath) != 0) return;
    }
    const std::string prefix = std::filesystem::path(temporaryPrefix(fullPath)).filename().string();
    // Another thread of this process may be writing one of these now. The dash keeps process 4
    // from taking the files of process 42 for its own.
    const std::string ours = prefix + std::to_string(::getpid()) + "-";
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(parentDirectory(fullPath), error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        // For "save", "save.tmp42-7" leaves "42-7" and qualifies, while "save.tmpl" leaves "l" and
        // is kept as an unrelated file.
        const bool wellFormed = rest.find_first_not_of("0123456789-") == std::string::npos &&
                                std::count(rest.begin(), rest.end(), '-') == 1;
        if (!wellFormed || name.compare(0, ours.size(), ours) == 0) continue;
        std::filesystem::remove(entry.path(), error);
    }
}

bool FileUtils::removeFile(const std::string& fullPath) const {
    return ::unlink(fullPath.c_str()) == 0;
}

bool FileUtils::renameFile(const std::string& directory, const std::string& oldName,
                           const std::string& newName) const {
    const std::string folder = withTrailingSlash(directory);
    // An existing file called `newName` is replaced.
    return std::rename((folder + oldName).c_str(), (folder + newName).c_str()) == 0;
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) return false;
    std::error_code error;
    fs::create_directories(path, error);
    // Judged by the outcome rather than by `error`, so a folder that already existed, or that
    // someone else created meanwhile, counts as success.
    return isDirectory(path);
}

std::string FileUtils::getWritablePath() const {
    std::string path;
    {
        // Held only for the copy, leaving the disk work below outside the lock. The path is
        // returned even if the folder cannot be created, so later writes there fail.
        std::lock_guard<std::mutex> lock(_mutex);
        path = _writablePath;
    }
    // Checked every time: the folder may have been cleared while the game runs.
    if (!isDirectory(path) && !createDirectory(path))
        log("FileUtils: cannot create the writable directory %s", path.c_str());
    return path;
}

void FileUtils::setWritablePath(const std::string& directory) {
    std::lock_guard<std::mutex> lock(_mutex);
    _writablePath =
        directory.empty() ? defaultWritablePath() : withTrailingSlash(absolutePath(directory));
    // Setting the same folder again keeps its lock. After a change to another, lockWritablePath
    // must be called again.
    if (_lockFd >= 0 && _writablePath != _lockedPath) {
        ::close(_lockFd);  // releases the lock
        _lockFd = -1;
        _lockedPath.clear();
    }
}

bool FileUtils::lockWritablePath(std::string* error) {
    // Called before taking _mutex, which getWritablePath locks itself.
    const std::string path = getWritablePath();
    std::lock_guard<std::mutex> lock(_mutex);
    // A flock belongs to the opened descriptor, so opening the folder again and locking that would
    // be refused by our own lock.
    if (_lockFd >= 0 && _lockedPath == path) return true;
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = "cannot open the data folder " + path + ": " + std::strerror(errno);
        return false;
    }
    // Does not wait: a lock held elsewhere fails at once with EWOULDBLOCK. The folder itself is
    // locked, so no lock file is left behind, and the system releases the lock when the process
    // ends, even by a crash.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        ::close(fd);
        if (error)
            *error = reason == EWOULDBLOCK
                         ? "another game is already running on the data folder " + path
                         : "cannot lock the data folder " + path + ": " + std::strerror(reason);
        return false;
    }
    // The descriptor stays open because closing it would give up the lock.
    _lockFd = fd;
    _lockedPath = path;
    return true;
}

}  // namespace engine
