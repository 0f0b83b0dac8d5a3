// Feeds arbitrary bytes to the update's package extractor as the downloaded
// zip and checks its promises: nothing is ever written outside the
// destination folder, the staging folder is gone afterwards, and a refused
// or damaged package leaves the destination as it was (empty).
#include <filesystem>
#include <string>

#include "engine/assets/ZipExtractor.h"
#include "engine/base/Log.h"
#include "fuzz/support/FuzzFolder.h"
#include "fuzz/support/FuzzTargets.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

bool isInside(const fs::path& path, const fs::path& folder) {
    const fs::path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

int fuzzUpdatePackage(const std::uint8_t* data, std::size_t size) {
    static const FuzzFolder box("package");
    engine::Log::setConsole(false);
    box.clear();
    const fs::path zip = box.path() / "package.zip";
    const fs::path destination = box.path() / "storage";
    box.write("package.zip", asText(data, size));
    fs::create_directories(destination);

    const bool extracted = engine::ZipExtractor::extract(zip.string(), destination.string());

    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(box.path(), error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::path& path = it->path();
        if (path != zip && path != destination && !isInside(path, destination))
            fail("written outside the destination: " + path.string());
        if (it->is_symlink()) fail("a symbolic link was unpacked: " + path.string());
    }
    if (fs::exists(destination / engine::ZipExtractor::kStagingFolder))
        fail("the staging folder is left behind");
    if (!extracted && !fs::is_empty(destination)) fail("a refused package changed the destination");
    return 0;
}

}  // namespace fuzz
