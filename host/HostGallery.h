#pragma once

#include <string>
#include <utility>

// The phone's photo gallery on the desktop: pictures are copied into the
// user's pictures folder (XDG_PICTURES_DIR of user-dirs.dirs, else
// ~/Pictures), in a "Doctor" folder, or into the folder given to the host.
class HostGallery {
public:
    explicit HostGallery(std::string folder) : _folder(std::move(folder)) {}

    // The gallery folder of this user.
    static std::string defaultFolder();

    // Copies the picture file at `path` into the gallery under its own name
    // (numbered when the name is taken); the copy's path, or "" (logged) when
    // `path` is no readable file or the copy fails.
    std::string saveImage(const std::string& path);
    const std::string& getFolder() const { return _folder; }

private:
    std::string _folder;
};
