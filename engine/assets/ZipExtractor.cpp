/*
 * Unpacks a zip archive through libzip, working from one list of its entries. The names are
 * checked first and turned into relative paths, and a single refused name ends the work before the
 * disk is touched. The entries are then written below a staging folder inside the destination, and
 * only after the last one succeeds are the files renamed into their final places. The staging
 * folder is cleared before the unpacking and again afterwards, on success or failure.
 */
#include "engine/assets/ZipExtractor.h"

#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Entry {
    zip_uint64_t index;
    std::string path;  // below the destination
    bool directory;
};

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Every entry of the archive, or nothing when one of the names is unsafe.
std::optional<std::vector<Entry>> listEntries(zip_t* archive) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    std::vector<Entry> entries;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* name = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
        if (!name) return std::nullopt;
        const std::string_view view(name);
        std::optional<std::string> path = ZipExtractor::safeRelativePath(view);
        if (!path) {
            log("ZipExtractor: refused entry %s", name);
            return std::nullopt;
        }
        if (path->empty()) continue;
        // `back` can't meet an empty view, because safeRelativePath has already refused an empty
        // name. The trailing slash must be read from the raw name, as the cleaned path drops it:
        // "img/" gives the path "img" with `directory` true.
        entries.push_back({index, std::move(*path), view.back() == '/'});
    }
    return entries;
}

bool writeEntry(zip_t* archive, const Entry& entry, const fs::path& target) {
    std::error_code error;
    // A file may come without entries for its folders, so they are made here. The error is not
    // looked at: without the folder fopen fails, and the null check below catches that.
    fs::create_directories(target.parent_path(), error);
    std::unique_ptr<zip_file_t, ZipFileCloser> in(zip_fopen_index(archive, entry.index, 0));
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(target.c_str(), "wb"));
    if (!in || !out) return false;
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        // A damaged entry (bad data or checksum) reads as -1.
        const zip_int64_t read = zip_fread(in.get(), buffer.data(), buffer.size());
        if (read < 0) return false;
        if (read == 0) break;
        const auto size = static_cast<std::size_t>(read);
        if (std::fwrite(buffer.data(), 1, size, out.get()) != size) return false;
    }
    // Buffered bytes may be written only at the close, so its result counts too. `release` keeps
    // the deleter from closing the file a second time.
    return std::fclose(out.release()) == 0;
}

bool unpackInto(zip_t* archive, const std::vector<Entry>& entries, const fs::path& staging) {
    std::error_code error;
    for (const Entry& entry : entries) {
        const fs::path target = staging / entry.path;
        if (entry.directory) {
            fs::create_directories(target, error);
            // create_directories returns false for a folder that exists already, so what counts is
            // whether the folder is there.
            if (!fs::is_directory(target)) return false;
        } else if (!writeEntry(archive, entry, target)) {
            log("ZipExtractor: can't unpack %s", entry.path.c_str());
            return false;
        }
    }
    return true;
}

bool moveIntoPlace(const std::vector<Entry>& entries, const fs::path& staging,
                   const fs::path& destination) {
    std::error_code error;
    for (const Entry& entry : entries) {
        const fs::path target = destination / entry.path;
        if (entry.directory) {
            fs::create_directories(target, error);
            continue;
        }
        fs::create_directories(target.parent_path(), error);
        // A file already at the target is replaced. Files moved before a failure stay where they
        // are.
        fs::rename(staging / entry.path, target, error);
        if (error) {
            log("ZipExtractor: can't move %s into place (%s)", entry.path.c_str(),
                error.message().c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

// Splits the name at each '/' and joins the useful parts again: "a/./b//c.png" becomes "a/b/c.png"
// and "./" becomes "". A ".." part is refused wherever it stands, so "a/../b" fails too, while
// "a..b" is an ordinary name.
std::optional<std::string> ZipExtractor::safeRelativePath(std::string_view entryName) {
    if (entryName.empty() || entryName.front() == '/' ||
        entryName.find('\\') != std::string_view::npos) {
        return std::nullopt;
    }
    std::string path;
    std::size_t start = 0;
    while (start <= entryName.size()) {
        std::size_t end = entryName.find('/', start);
        if (end == std::string_view::npos) end = entryName.size();
        const std::string_view part = entryName.substr(start, end - start);
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") {
            if (!path.empty()) path += '/';
            path += part;
        }
        start = end + 1;
    }
    return path;
}

bool ZipExtractor::extract(const std::string& zipPath, const std::string& destination) {
    int openError = 0;
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open(zipPath.c_str(), ZIP_RDONLY, &openError));
    if (!archive) {
        log("ZipExtractor: can't open %s (libzip error %d)", zipPath.c_str(), openError);
        return false;
    }
    const std::optional<std::vector<Entry>> entries = listEntries(archive.get());
    if (!entries) return false;

    const fs::path staging = fs::path(destination) / kStagingFolder;
    std::error_code error;
    fs::remove_all(staging, error);  // left over from an interrupted update
    fs::create_directories(staging, error);
    const bool done = unpackInto(archive.get(), *entries, staging) &&
                      moveIntoPlace(*entries, staging, destination);
    fs::remove_all(staging, error);
    return done;
}

}  // namespace engine
