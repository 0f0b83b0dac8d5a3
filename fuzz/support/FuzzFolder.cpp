/*
 * Creates a uniquely named directory on construction, writes into and empties it through the one
 * stored path, and deletes it with its contents on destruction.
 */
#include "fuzz/support/FuzzFolder.h"

#include <stdlib.h>

#include <fstream>

#include "fuzz/support/FuzzTargets.h"

namespace fuzz {

namespace fs = std::filesystem;

FuzzFolder::FuzzFolder(const std::string& label) {
    const fs::path base =
        fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / ("doctor-fuzz-" + label + "-XXXXXX")).string();
    // mkdtemp replaces the six X's in place, so the pattern holds the real name only after this
    // call.
    if (!mkdtemp(pattern.data())) fail("can't create a folder under " + base.string());
    _path = pattern;
}

FuzzFolder::~FuzzFolder() {
    std::error_code ignored;
    fs::remove_all(_path, ignored);
}

void FuzzFolder::write(const std::string& relative, std::string_view bytes) const {
    const fs::path target = _path / relative;
    std::error_code ignored;
    // An error can be ignored here: without the folder the stream below fails to open and the
    // write does nothing.
    fs::create_directories(target.parent_path(), ignored);
    std::ofstream(target, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void FuzzFolder::clear() const {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(_path, ignored))
        fs::remove_all(entry.path(), ignored);
}

}  // namespace fuzz
