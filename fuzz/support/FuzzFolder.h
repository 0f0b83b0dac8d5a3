#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

// A private folder for one target's files, in memory when the machine has
// /dev/shm (the game's writes sync to disk), removed again at exit.
class FuzzFolder {
public:
    explicit FuzzFolder(const std::string& label);
    ~FuzzFolder();
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    // `path()` as a string with a trailing '/', as the engine keeps folders.
    std::string withSlash() const { return _path.string() + "/"; }
    // Writes `bytes` to `relative`, creating its folders. A plain write:
    // the engine's durable write syncs to disk, far too slow here.
    void write(const std::string& relative, std::string_view bytes) const;
    // Removes everything inside the folder.
    void clear() const;

private:
    std::filesystem::path _path;
};

}  // namespace fuzz
