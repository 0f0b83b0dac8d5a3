#pragma once

#include <filesystem>
#include <string>

#include "engine/files/FileUtils.h"

namespace bench_support {

// The compiled content beside the benchmark binaries, found along the game's
// search paths; returns its folder.
inline std::filesystem::path openCompiledPack() {
    const std::filesystem::path root =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / ".." / "content";
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setResourceRoot(root.string());
    for (const char* path : {"ImgRes", "VuredUdo", "Sound", "Config"})
        files.addSearchPath(path);
    return root;
}

// A scratch writable folder named `name` in the temporary folder, made and set.
inline std::filesystem::path useScratchWritable(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(folder);
    engine::FileUtils::getInstance().setWritablePath(folder.string() + "/");
    return folder;
}

}  // namespace bench_support
