/*
 * Checks that damaged or oversized pictures are refused with a logged reason and leave nothing in
 * the caches, while pictures right at the limits still load. The same few hostile pictures go
 * through the texture cache, sprites and sprite sheets. ImageHeader, which reads size and
 * structure from the raw bytes, is then tested alone with a table of small changes to valid files.
 */
#include <SDL_image.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/ImageHeader.h"
#include "support/HostilePictures.h"

namespace render_test {
namespace {

using engine::ImageHeader;
using engine::Sprite;
using engine::SpriteFrameCache;
using engine::TextureCache;
using testing_support::HostilePictures;

// The pictures are kept as strings, but the reader takes unsigned bytes, hence the cast. When it
// refuses, `problem` receives the reason.
std::optional<ImageHeader> headerOf(const std::string& bytes, std::string* problem) {
    return ImageHeader::read(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                             problem);
}

class HostilePictureTest : public RenderFixture {
protected:
    // The two pictures that crashed or hung the game, and a JPEG claiming a
    // size far above the limit.
    struct Hostile {
        const char* what;
        std::string bytes;
        const char* problem;
    };
    // The last member is a piece of the expected message, so a picture refused for some other
    // reason fails the test.
    static std::vector<Hostile> hostile() {
        return {
            {"23200 x 23200 PNG", HostilePictures::hugePng(23200, 23200), "23200 x 23200"},
            {"bKGD chunk of 16 MB", HostilePictures::longChunkPng(), "runs past the end"},
            {"30000 x 30000 JPEG", HostilePictures::hugeJpegHeader(30000, 30000), "30000 x 30000"}};
    }

    // Opened as binary so that no byte is translated; a file that cannot be opened gives an empty
    // string.
    std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    TextureCache& cache = TextureCache::getInstance();
};

TEST_F(HostilePictureTest, TheTextureLoaderRefusesThemAsBadPicturesAndTreatsThemAsMissing) {
    for (const Hostile& picture : hostile()) {
        SCOPED_TRACE(picture.what);
        logLines.clear();
        // Each picture takes the same file name. The log was just cleared, so the message below
        // must appear afresh for every one.
        HostilePictures::write(resourceRoot + "ImgRes/hostile.png", picture.bytes);
        EXPECT_EQ(cache.addImage("ImgRes/hostile.png"), nullptr);
        EXPECT_TRUE(logged("bad picture " + resourceRoot + "ImgRes/hostile.png"));
        EXPECT_TRUE(logged(picture.problem));
        EXPECT_EQ(Sprite::create("ImgRes/hostile.png"), nullptr);
        // Bytes handed over in memory must be refused just like a file.
        EXPECT_EQ(cache.addImageData(picture.bytes.data(), picture.bytes.size(), "from memory"),
                  nullptr);
        EXPECT_EQ(cache.getTextureCount(), 0u);
    }
}

TEST_F(HostilePictureTest, ASheetOverAHostileTextureAddsNoFrames) {
    // Writes a good sheet first. Only its PNG is replaced below, so the list of frames is valid
    // and the texture alone makes the sheet fail.
    writeJewelSheet();
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    for (const Hostile& picture : hostile()) {
        SCOPED_TRACE(picture.what);
        logLines.clear();
        HostilePictures::write(resourceRoot + "sheets/jewels.png", picture.bytes);
        EXPECT_FALSE(frames.addSpriteFramesWithFile("sheets/jewels.plist"));
        EXPECT_TRUE(logged("bad picture"));
        EXPECT_TRUE(logged("texture jewels.png cannot be loaded"));
        // No frame may stay behind that points to a texture which was not loaded.
        EXPECT_EQ(frames.getSpriteFrameCount(), 0u);
        EXPECT_EQ(Sprite::createWithSpriteFrameName("red.png"), nullptr);
    }
}

TEST_F(HostilePictureTest, PicturesAtTheLimitAndOrdinaryJpegsStillLoad) {
    // The largest picture allowed, every row present (clear pixels).
    HostilePictures::write(resourceRoot + "wide.png", HostilePictures::hugePng(4096, 2048));
    engine::Texture2D* wide = cache.addImage("wide.png");
    ASSERT_NE(wide, nullptr);
    // 4096 x 2048 is both the longest side and the largest number of pixels; a single row more is
    // refused in the table below.
    EXPECT_EQ(wide->getPixelsWide(), 4096);
    EXPECT_EQ(wide->getPixelsHigh(), 2048);

    const std::string png = writeSolidImage("photo.png", 30, 20, {0, 0, 255, 255});
    // The JPEG is made from a PNG written just before, so the test needs no stored picture.
    SDL_Surface* surface = IMG_Load(png.c_str());
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(IMG_SaveJPG(surface, (resourceRoot + "photo.jpg").c_str(), 90), 0);
    SDL_FreeSurface(surface);
    engine::Texture2D* photo = cache.addImage("photo.jpg");
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->getPixelsWide(), 30);
    // JPEG compression changes colours slightly, so the pixel may be off by up to 8.
    EXPECT_TRUE(near(pixelAt(photo->getSurface(), 15, 10), {0, 0, 255, 255}, 8));
    const std::string jpeg = read(resourceRoot + "photo.jpg");
    std::string problem;
    const std::optional<ImageHeader> header = headerOf(jpeg, &problem);
    ASSERT_TRUE(header) << problem;
    EXPECT_EQ(header->format, ImageHeader::Format::Jpeg);
    EXPECT_EQ(header->height, 20);
}

TEST(ImageHeaderTest, SizesAndStructureDecideWhatReachesADecoder) {
    const std::string small = HostilePictures::hugePng(3, 2);
    std::string problem;
    const std::optional<ImageHeader> header = headerOf(small, &problem);
    ASSERT_TRUE(header) << problem;
    EXPECT_EQ(header->format, ImageHeader::Format::Png);
    EXPECT_EQ(header->width, 3);
    EXPECT_EQ(header->height, 2);

    // Offsets in the small PNG: IHDR at 8, IDAT right after it (8 + 25).
    std::string ihdrNotFirst = small;
    // A PNG chunk starts with 4 bytes of length, so the type of the chunk at 8 is at 12.
    ihdrNotFirst.replace(12, 4, "IHDX");
    std::string lengthPastEnd = small;
    // The length becomes at least 0x7f000000, far beyond the file but still positive as a signed
    // 32-bit number. The 0xff below goes over 2^31, which a signed length would read as negative.
    lengthPastEnd[33] = '\x7f';  // the IDAT length's top byte
    std::string lengthTooLarge = small;
    lengthTooLarge[33] = '\xff';
    struct Case {
        const char* what;
        std::string bytes;
        const char* problem;  // nullptr: accepted
    };
    // Sizes come in pairs, at a limit and one past it. Cutting 12 bytes removes the end chunk,
    // which is only a length, a type and a checksum. The JPEG written out as bytes passes its
    // length of 6, since the zero byte in it would otherwise end the string.
    const Case cases[] = {
        {"at the side limit", HostilePictures::hugePng(4096, 16), nullptr},
        {"one over the width", HostilePictures::hugePng(4097, 1), "4097 x 1"},
        {"one over the height", HostilePictures::hugePng(1, 4097), "1 x 4097"},
        {"too many pixels", HostilePictures::hugePng(4096, 2049), "4096 x 2049"},
        {"zero width", HostilePictures::hugePng(0, 4), "empty size"},
        {"JPEG at the limit", HostilePictures::hugeJpegHeader(2048, 4096), nullptr},
        {"JPEG too tall", HostilePictures::hugeJpegHeader(16, 4097), "16 x 4097"},
        {"JPEG of no height", HostilePictures::hugeJpegHeader(16, 0), "empty size"},
        {"JPEG segment past the end", HostilePictures::hugeJpegHeader(16, 16).substr(0, 12),
         "runs past the end"},
        {"JPEG without a frame header", std::string("\xFF\xD8\xFF\xDA\x00\x02", 6),
         "no frame header"},
        {"header not first", ihdrNotFirst, "not the header"},
        {"chunk past the end", lengthPastEnd, "runs past the end"},
        {"chunk length above 2^31", lengthTooLarge, "runs past the end"},
        {"no end chunk", small.substr(0, small.size() - 12), "ends before its last chunk"},
        {"cut inside a chunk", small.substr(0, 50), "runs past the end"},
        {"signature only", small.substr(0, 8), "ends before its last chunk"},
        {"neither PNG nor JPEG", "GIF89a....", "not a PNG or JPEG"},
        {"empty", "", "no data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared so that the text of an earlier case cannot satisfy the search below.
        problem.clear();
        const bool accepted = headerOf(c.bytes, &problem).has_value();
        EXPECT_EQ(accepted, c.problem == nullptr) << problem;
        if (c.problem) {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        }
    }
}

}  // namespace
}  // namespace render_test
