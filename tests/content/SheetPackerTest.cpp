/*
 * Packs three small painted pictures into a sheet and checks the one-pixel border around each
 * frame. The property list gives each frame's place, and the decoded PNG gives the pixels there
 * and just outside. Where a picture's own edge is the frame's edge, the border must repeat the
 * edge pixels, corners included; where clear space was trimmed away, the border must stay clear.
 * Frame boxes are looked up by name, so the test does not depend on where the packer puts them.
 */
#include "content/compiler/SpriteSheet.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>

namespace {

// Colours are 0xAARRGGBB, so a leading ff is opaque and 00 fully clear.
constexpr std::uint32_t kClear = 0x00000000u;
constexpr std::uint32_t kRed = 0xffff0000u;
constexpr std::uint32_t kBlue = 0xff0000ffu;
constexpr std::uint32_t kGreen = 0xff00ff00u;
constexpr std::uint32_t kYellow = 0xffffff00u;

// Calls argb once per pixel, row by row from the top; the pixel data has no gap between rows, so
// (x, y) is at y * w + x.
Bitmap paint(int w, int h, const std::function<std::uint32_t(int, int)>& argb) {
    Bitmap picture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.data()[y * w + x] = argb(x, y);
    return picture;
}

struct FrameBox {
    int x = 0, y = 0, width = 0, height = 0;
};

// The placed box of every frame in a packed sheet's property list.
std::map<std::string, FrameBox> framesOf(const std::string& plist) {
    std::map<std::string, FrameBox> boxes;
    tinyxml2::XMLDocument document;
    // Text that does not parse gives an empty map, which the caller's check on the number of
    // frames turns into a failure.
    if (document.Parse(plist.c_str()) != tinyxml2::XML_SUCCESS) return boxes;
    const tinyxml2::XMLElement* root = document.RootElement()->FirstChildElement("dict");
    const tinyxml2::XMLElement* frames = nullptr;
    // A property list dictionary is a flat run of key and value elements, so a key's value is the
    // element that follows it.
    for (const auto* key = root->FirstChildElement("key"); key;
         key = key->NextSiblingElement("key"))
        if (std::strcmp(key->GetText(), "frames") == 0) frames = key->NextSiblingElement("dict");
    if (!frames) return boxes;
    for (const auto* name = frames->FirstChildElement("key"); name;
         name = name->NextSiblingElement("key")) {
        // Creates the box with all zeros; a field missing from the list therefore stays 0.
        FrameBox& box = boxes[name->GetText()];
        const auto* fields = name->NextSiblingElement("dict");
        // Stepping by "key" passes over the value elements in between.
        for (const auto* field = fields->FirstChildElement("key"); field;
             field = field->NextSiblingElement("key")) {
            // IntText gives 0 for a value that is not a number, which does no harm because only
            // the four fields below are kept.
            const int value = field->NextSiblingElement()->IntText();
            const std::string which = field->GetText();
            if (which == "x") box.x = value;
            if (which == "y") box.y = value;
            if (which == "width") box.width = value;
            if (which == "height") box.height = value;
        }
    }
    return boxes;
}

// The sheet's picture decoded, as straight ARGB.
class DecodedSheet {
public:
    explicit DecodedSheet(const std::string& png) {
        // The 1 makes SDL close the memory stream itself. The bytes of png are needed only during
        // this call.
        SDL_Surface* loaded =
            IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
        if (!loaded) return;
        // Converted to one known format, so that at() can read four bytes per pixel whatever
        // format the PNG was decoded to.
        _surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
    }
    // SDL_FreeSurface accepts null, so this also holds after a failed load.
    ~DecodedSheet() { SDL_FreeSurface(_surface); }
    // The surface has one owner; a copy would free it a second time.
    DecodedSheet(const DecodedSheet&) = delete;
    DecodedSheet& operator=(const DecodedSheet&) = delete;
    bool ok() const { return _surface != nullptr; }

    // A pixel relative to a frame's top-left corner (-1 is the padding).
    std::uint32_t at(const FrameBox& frame, int x, int y) const {
        // Rows are stepped by pitch, in bytes, because a surface row may be longer than its
        // pixels. No bounds are checked: ok() must hold and the position must lie in the sheet.
        // For a frame at x 10, asking for -1 reads column 9.
        const auto* row =
            static_cast<const std::uint8_t*>(_surface->pixels) + (frame.y + y) * _surface->pitch;
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, row + (frame.x + x) * 4, sizeof pixel);
        // Colour under zero alpha cannot be seen, so every such pixel is returned as kClear and
        // compares equal.
        return (pixel >> 24) ? pixel : kClear;
    }

private:
    SDL_Surface* _surface = nullptr;
};

TEST(SheetPackerTest, PaddingRepeatsAFramesEdgesWhereItsPictureEndsAndStaysClearWhereItWasTrimmed) {
    SpriteSheet sheet;
    // Left half red, right half blue, nothing trimmed.
    sheet.add("full.png", paint(8, 8, [](int x, int) { return x < 4 ? kRed : kBlue; }));
    // A green square trimmed out of clear space on every side.
    sheet.add("inset.png", paint(12, 12, [](int x, int y) {
                  return x >= 3 && x < 9 && y >= 3 && y < 9 ? kGreen : kClear;
              }));
    // Yellow on the left half: trimmed on the right only.
    sheet.add("edge.png", paint(10, 10, [](int x, int) { return x < 5 ? kYellow : kClear; }));
    const SpriteSheet::Packed packed = sheet.pack("sheet.png");
    const std::map<std::string, FrameBox> frames = framesOf(packed.plist);
    // Fatal, because frames.at below throws for a missing name.
    ASSERT_EQ(frames.size(), 3u) << packed.plist;
    const DecodedSheet picture(packed.png);
    ASSERT_TRUE(picture.ok()) << IMG_GetError();

    const FrameBox& full = frames.at("full.png");
    ASSERT_EQ(full.width, 8);
    // Runs one step past both ends, from -1 to 8, so the four corner pixels are checked along with
    // the sides.
    for (int i = -1; i <= 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(picture.at(full, -1, i), kRed);                  // left column, corners included
        EXPECT_EQ(picture.at(full, 8, i), kBlue);                  // right column
        EXPECT_EQ(picture.at(full, i, -1), i < 4 ? kRed : kBlue);  // top row
        EXPECT_EQ(picture.at(full, i, 8), i < 4 ? kRed : kBlue);   // bottom row
    }

    const FrameBox& inset = frames.at("inset.png");
    // The green square covers 3 to 8 in each direction, so trimming 12 by 12 leaves 6 by 6.
    ASSERT_EQ(inset.width, 6);
    for (int i = -1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(picture.at(inset, -1, i), kClear);
        EXPECT_EQ(picture.at(inset, 6, i), kClear);
        EXPECT_EQ(picture.at(inset, i, -1), kClear);
        EXPECT_EQ(picture.at(inset, i, 6), kClear);
    }

    const FrameBox& edge = frames.at("edge.png");
    // Columns 0 to 4 are yellow over the full height, so trimming takes away the right half only
    // and leaves 5 by 10.
    ASSERT_EQ(edge.width, 5);
    ASSERT_EQ(edge.height, 10);
    for (int i = -1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(picture.at(edge, -1, i), kYellow);
        EXPECT_EQ(picture.at(edge, 5, i), kClear);
        // The loop follows the height of 10, but the frame is only 5 wide. From i = 5 on, the top
        // and bottom rows are past the picture: 5 is the clear right border, checked above, and
        // larger values lie outside this frame.
        if (i < 5) {
            EXPECT_EQ(picture.at(edge, i, -1), kYellow);
            EXPECT_EQ(picture.at(edge, i, 10), kYellow);
        }
    }
}

}  // namespace
