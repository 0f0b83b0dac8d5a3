#include "content/compiler/SpriteSheet.h"

#include <algorithm>
#include <vector>

#include "content/compiler/ContentError.h"
#include "content/compiler/PlistValue.h"

namespace {

// One pixel on each side of a frame: filtering reaches at most half a pixel
// past the frame's edge.
constexpr int kPadding = 2;

struct Placed {
    const std::string* name;
    Bitmap trimmed;
    Bitmap::Box box;  // the trim inside the source picture
    int sourceWidth, sourceHeight;
    int x = 0, y = 0;
};

// Fills the padding ring around a placed frame as the frame's own picture
// would be sampled there if it were a texture of its own with clamped edges:
// where the frame reaches the border of its source picture the edge pixels
// go on (a stretched frame keeps its edge colour instead of fading into the
// padding); where transparent pixels were trimmed away the padding stays
// transparent, as they were.
void extrudeEdges(Bitmap& texture, const Placed& item) {
    const int w = item.box.width, h = item.box.height;
    const bool left = item.box.x == 0, top = item.box.y == 0;
    const bool right = item.box.x + w == item.sourceWidth;
    const bool bottom = item.box.y + h == item.sourceHeight;
    constexpr int kRing = kPadding / 2;
    for (int y = -kRing; y < h + kRing; ++y)
        for (int x = -kRing; x < w + kRing; ++x) {
            const bool inside = x >= 0 && x < w && y >= 0 && y < h;
            if (inside || (x < 0 && !left) || (x >= w && !right) || (y < 0 && !top) ||
                (y >= h && !bottom))
                continue;
            texture.data()[(item.y + y) * texture.width() + item.x + x] =
                item.trimmed.pixel(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1));
        }
}

}  // namespace

void SpriteSheet::add(const std::string& frameName, Bitmap picture) {
    if (!_frames.emplace(frameName, std::move(picture)).second)
        throw ContentError(frameName, "frame added to one sheet twice");
}

SpriteSheet::Packed SpriteSheet::pack(const std::string& textureName) const {
    std::vector<Placed> placed;
    long long area = 0;
    int widest = 0;
    for (const auto& [name, picture] : _frames) {
        Bitmap::Box box = picture.opaqueBox();
        if (box.width == 0) box = {0, 0, 1, 1};  // a fully clear placeholder keeps one pixel
        Placed item{&name, picture.crop(box), box, picture.width(), picture.height()};
        area += static_cast<long long>(box.width + kPadding) * (box.height + kPadding);
        widest = std::max(widest, box.width + kPadding);
        placed.push_back(std::move(item));
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.box.height > b.box.height; });

    int sheetWidth = 256;
    while (sheetWidth < widest || static_cast<long long>(sheetWidth) * sheetWidth < area * 5 / 4)
        sheetWidth *= 2;
    int x = 0, y = 0, shelf = 0;
    for (auto& item : placed) {
        if (x + item.box.width + kPadding > sheetWidth) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        item.x = x + kPadding / 2;
        item.y = y + kPadding / 2;
        x += item.box.width + kPadding;
        shelf = std::max(shelf, item.box.height + kPadding);
    }
    Bitmap texture(sheetWidth, std::max(1, y + shelf));
    PlistValue::Dict frames;
    std::sort(placed.begin(), placed.end(),
              [](const Placed& a, const Placed& b) { return *a.name < *b.name; });
    for (const auto& item : placed) {
        texture.blit(item.trimmed, item.x, item.y);
        extrudeEdges(texture, item);
        frames.emplace_back(*item.name, PlistValue::Dict{
                                            {"x", item.x},
                                            {"y", item.y},
                                            {"width", item.box.width},
                                            {"height", item.box.height},
                                            {"rotated", false},
                                            {"trimX", item.box.x},
                                            {"trimY", item.box.y},
                                            {"sourceWidth", item.sourceWidth},
                                            {"sourceHeight", item.sourceHeight},
                                        });
    }
    const PlistValue document(PlistValue::Dict{
        {"frames", PlistValue(std::move(frames))},
        {"metadata", PlistValue::Dict{{"texture", textureName}}},
    });
    return {document.toDocument(), texture.encodePng()};
}
