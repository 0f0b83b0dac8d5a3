#pragma once

#include <map>
#include <string>

#include "content/compiler/Bitmap.h"

// Frames packed into one texture: each frame is trimmed to its visible box,
// placed on shelves (tallest first, then by name, so the result is the same
// on every run) and described in the sheet property list the engine's frame
// cache reads (x, y, width, height, trimX, trimY, sourceWidth, sourceHeight
// per frame; metadata.texture names the picture beside the list).
class SpriteSheet {
public:
    // A frame name may be added once; a ContentError otherwise.
    void add(const std::string& frameName, Bitmap picture);
    bool empty() const { return _frames.empty(); }

    struct Packed {
        std::string plist;
        std::string png;
    };
    Packed pack(const std::string& textureName) const;

private:
    std::map<std::string, Bitmap> _frames;
};
