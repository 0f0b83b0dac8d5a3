#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

struct zip;
struct zip_stat;

// A thin zip writer and reader with an optional password (the zip format's
// traditional encryption). Writing builds the archive in memory and puts it in
// place at `closeZipFile` in one atomic step, so a crash never leaves a torn
// archive behind. Entries are deflated at level 9 and dated with the local
// time of writing. Main thread only.
class QFZipUtility : public engine::Ref {
public:
    // Uncompressed entries above this size are refused when reading: nothing the
    // game stores comes near it, and a forged size must not exhaust memory.
    static constexpr std::size_t kMaxEntrySize = 64u << 20;

    QFZipUtility();
    ~QFZipUtility() override;

    // Starts a new archive for `path`; an empty password means no encryption.
    // An archive started earlier and not closed is dropped.
    bool createZipFile(const std::string& path, const std::string& password = {});
    // Stores the whole file at `sourcePath` as entry `entryName`.
    bool addFileToZip(const std::string& sourcePath, const std::string& entryName);
    bool addFileToZipWithMemory(const void* data, std::size_t length, const std::string& entryName);
    // Writes the archive to its path (temporary file, fsync, rename over) and
    // forgets the password; false when nothing was started or the write failed.
    bool closeZipFile();

    // Opens an archive for reading; an empty password reads unencrypted entries.
    bool unzipOpenFile(const std::string& path, const std::string& password = {});
    // Extracts every entry into the folder part of `path` (before its last
    // '/'), all or nothing: an archive with a name that would land outside
    // that folder (the asset extractor's rule: absolute, "..", a backslash) is
    // refused before anything is written, and entries reach the folder only
    // once every one of them was unpacked.
    bool unzipFile(const std::string& path);
    // The content of the last entry (the save files hold one).
    bool unzipFileToMemory(std::vector<std::uint8_t>& data);
    // Forgets the password and closes the archive being read.
    bool unzipCloseFile();

private:
    struct PendingArchive;

    bool addEntry(const std::uint8_t* data, std::size_t length, std::uint32_t crc,
                  const std::string& entryName);
    bool readEntry(const zip_stat& info, std::vector<std::uint8_t>& data, const char* name);
    // Writes the entries (each with its checked path below `folder`) into
    // `staging` instead; false at the first failure.
    bool unpackInto(const std::vector<std::pair<zip_stat, std::string>>& entries,
                    const std::string& folder, const std::string& staging);

    std::string _password;
    std::unique_ptr<PendingArchive> _writing;
    zip* _reading = nullptr;
};
