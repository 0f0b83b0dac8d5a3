/*
 * Finds the user's pictures folder and copies saved pictures into the gallery folder. The file
 * calls take an error_code, so a failing disk operation ends in a log line and an empty result
 * instead of an exception.
 */
#include "host/HostGallery.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// XDG_PICTURES_DIR from the user-dirs file: a line XDG_PICTURES_DIR="$HOME/..."
// (only $HOME is expanded, as the format allows) or "" when it names none.
std::string picturesFromUserDirs(const std::string& home) {
    std::string config = environment("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, just like an unset one.
    if (config.empty() || config.front() != '/') config = home + "/.config";
    std::ifstream in(config + "/user-dirs.dirs");
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
    std::string line;
    while (std::getline(in, line)) {
        if (!line.starts_with(kKey) || line.back() != '"') continue;
        std::string value = line.substr(kKey.size(), line.size() - kKey.size() - 1);
        // Cuts the five characters of $HOME: with a home of /home/u, "$HOME/Pics" becomes
        // /home/u/Pics.
        if (value.starts_with("$HOME")) value = home + value.substr(5);
        // Relative paths and the home folder itself are passed over, and the search goes on with
        // the next line. When nothing fits, the caller falls back to Pictures.
        if (!value.empty() && value.front() == '/' && value != home && value != home + "/")
            return value;
    }
    return {};
}

}  // namespace

std::string HostGallery::defaultFolder() {
    const std::string home = environment("HOME");
    std::string pictures = picturesFromUserDirs(home);
    if (pictures.empty()) pictures = (home.empty() ? std::string(".") : home) + "/Pictures";
    return pictures + "/Doctor";
}

std::string HostGallery::saveImage(const std::string& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        engine::log("host: no picture at %s for the gallery", path.c_str());
        return {};
    }
    // A failure here is not tested, since the copy below then fails too and reports it.
    fs::create_directories(_folder, error);
    // Only the file's own name is used, so the copy stays inside the gallery.
    const fs::path name = fs::path(path).filename();
    fs::path target = fs::path(_folder) / name;
    // Tries a.png, then a-1.png, a-2.png and so on until a name is free. copy_file is called
    // without an overwrite option, so it fails rather than replace a file that is already there.
    for (int n = 1; fs::exists(target, error); ++n)
        target = fs::path(_folder) /
                 (name.stem().string() + "-" + std::to_string(n) + name.extension().string());
    if (!fs::copy_file(path, target, error)) {
        engine::log("host: can't copy %s into the gallery (%s)", path.c_str(),
                    error.message().c_str());
        return {};
    }
    engine::log("host: saved %s to the gallery as %s", path.c_str(), target.c_str());
    return target.string();
}
