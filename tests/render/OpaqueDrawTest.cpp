// Opaque pictures are drawn without blending, and large stretched ones (opaque
// or not) from a copy made at their size on screen: the frames must come out
// exactly as SDL draws the same quads blended and stretched every time.

#include <array>
#include <sstream>
#include <string>

#include "RenderFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/LayerColor.h"

namespace render_test {
namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 300;

// A 64 × 64 sheet whose middle 32 × 32 is an opaque gradient (so filtering
// shows) framed by half-transparent and transparent pixels, as a frame sits
// among others in a sheet; `alphaInside` lets one pixel of the frame be soft.
engine::Color4B sheetPixel(int x, int y, int alphaInside) {
    const bool inside = x >= 16 && x < 48 && y >= 16 && y < 48;
    if (!inside) return {255, 255, 255, static_cast<std::uint8_t>((x + y) % 2 ? 0 : 100)};
    const auto alpha = static_cast<std::uint8_t>(x == 30 && y == 30 ? alphaInside : 255);
    return {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 90, alpha};
}

// The same quad drawn by SDL itself: a black target, the blue layer, then the
// frame (16, 16, 32, 32) blended and stretched over `rect` (output pixels).
SDL_Surface* drawnBySdl(SDL_Surface* picture, const SDL_FRect& rect, SDL_Color tint) {
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
    SDL_RenderFillRect(renderer, nullptr);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const float x1 = rect.x + rect.w, y1 = rect.y + rect.h;
    const std::array<SDL_Vertex, 4> corners{SDL_Vertex{{rect.x, rect.y}, tint, {0.25f, 0.25f}},
                                            SDL_Vertex{{x1, rect.y}, tint, {0.75f, 0.25f}},
                                            SDL_Vertex{{x1, y1}, tint, {0.75f, 0.75f}},
                                            SDL_Vertex{{rect.x, y1}, tint, {0.25f, 0.75f}}};
    const int indices[] = {0, 1, 2, 2, 3, 0};
    SDL_RenderGeometry(renderer, texture, corners.data(), 4, indices, 6);
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    return target;
}

// Pixels that differ, and the first of them.
std::string differences(SDL_Surface* ours, SDL_Surface* theirs) {
    int count = 0;
    std::string first;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (pixelAt(ours, x, y) != pixelAt(theirs, x, y) && count++ == 0) {
                std::ostringstream where;
                where << " first at " << x << ", " << y << ": " << pixelAt(ours, x, y)
                      << " instead of " << pixelAt(theirs, x, y);
                first = where.str();
            }
    return count == 0 ? "" : std::to_string(count) + " pixels differ," + first;
}

class OpaqueDrawTest : public RenderFixture {
protected:
    // The frame as a sprite anchored at its bottom-left corner at (x, y) in
    // design units (one per pixel here), scaled to `width` × `height`.
    void addFrame(engine::Texture2D* sheet, float x, float y, float width, float height,
                  engine::Color3B tint, std::uint8_t opacity) {
        scene->addChild(engine::LayerColor::create({0, 0, 255, 255}));
        engine::SpriteFrame* frame = engine::SpriteFrame::create(
            sheet, engine::Rect(16.0f, 16.0f, 32.0f, 32.0f), false, {0.0f, 0.0f}, {32.0f, 32.0f});
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
        sprite->setAnchorPoint({0.0f, 0.0f});
        sprite->setPosition(x, y);
        sprite->setScaleX(width / 32.0f);
        sprite->setScaleY(height / 32.0f);
        sprite->setColor(tint);
        sprite->setOpacity(opacity);
        scene->addChild(sprite);
    }
};

TEST_F(OpaqueDrawTest, StretchedFramesLookAsSdlDrawsThemBlended) {
    struct Case {
        const char* name;
        float x, y, width, height;  // design units, y up
        engine::Color3B tint;
        int alphaInside;
        std::uint8_t opacity = 255;
    };
    const Case cases[] = {
        {"the whole screen", 0, 0, 200, 300, {255, 255, 255}, 255},
        {"one row short of the whole screen", 0, 0, 200, 299, {255, 255, 255}, 255},
        {"inside, tinted", 20, 30, 150, 200, {200, 180, 120}, 255},
        {"cut by the screen's edge", -40, -20, 260, 280, {255, 255, 255}, 255},
        {"small: no copy", 50, 50, 60, 60, {255, 255, 255}, 255},
        {"one soft pixel: blended", 10, 10, 180, 280, {255, 255, 255}, 254},
        {"not stretched", 30, 40, 32, 32, {255, 255, 255}, 255},
        // The tint and the opacity apply as the copy blends, not in it.
        {"faded", 10, 10, 180, 280, {255, 255, 255}, 255, 166},
        {"a soft pixel, tinted and faded", 20, 30, 150, 200, {200, 180, 120}, 20, 90},
        {"faded, cut by the screen's edge", -40, -20, 260, 280, {255, 255, 255}, 255, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        const std::string file = std::string("sheet-") + std::to_string(c.alphaInside) + ".png";
        writeImage(file, 64, 64, [&c](int x, int y) { return sheetPixel(x, y, c.alphaInside); });
        engine::RefPtr<engine::Texture2D> sheet =
            engine::TextureCache::getInstance().addImage(file);
        ASSERT_NE(sheet.get(), nullptr);
        addFrame(sheet.get(), c.x, c.y, c.width, c.height, c.tint, c.opacity);
        const SDL_FRect rect{c.x, kHeight - c.y - c.height, c.width, c.height};
        SDL_Surface* expected = drawnBySdl(sheet->getSurface(), rect,
                                           SDL_Color{c.tint.r, c.tint.g, c.tint.b, c.opacity});
        // The third frame makes the copy, the fourth draws from it.
        for (int frame = 0; frame < 4; ++frame) {
            stepFrames(1);
            EXPECT_EQ(differences(renderer->getSurface(), expected), "") << "frame " << frame;
        }
        SDL_FreeSurface(expected);
    }
}

// Large pictures drawn flipped (a cloud bank turned upside down at the
// bottom of a backdrop, a mirrored strip), stretched onto a bigger screen:
// each quarter of the picture lands where the flip puts it, see-through
// parts blended too.
TEST_F(OpaqueDrawTest, FlippedLargePicturesLandMirrored) {
    useScreen(640, 1136, 720, 1280);
    runScene();
    // Quarters: red top-left, green top-right, blue bottom-left, white
    // bottom-right; the bottom half half see-through.
    writeImage("quarters.png", 640, 1136, [](int x, int y) -> engine::Color4B {
        const bool right = x >= 320, bottom = y >= 568;
        if (!bottom)
            return right ? engine::Color4B{0, 255, 0, 255} : engine::Color4B{255, 0, 0, 255};
        return right ? engine::Color4B{255, 255, 255, 128} : engine::Color4B{0, 0, 255, 128};
    });
    engine::RefPtr<engine::Texture2D> quarters =
        engine::TextureCache::getInstance().addImage("quarters.png");
    ASSERT_NE(quarters.get(), nullptr);
    const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 128, 255},
        white{128, 128, 128, 255};
    struct Case {
        const char* name;
        float scaleX, scaleY;
        bool flipX, flipY;
        Rgba topLeft, topRight, bottomLeft, bottomRight;  // on screen
    };
    const Case cases[] = {
        {"upright", 1, 1, false, false, red, green, blue, white},
        {"scaled -1 across", -1, 1, false, false, green, red, white, blue},
        {"scaled -1 upside down", 1, -1, false, false, blue, white, red, green},
        {"scaled -1 both ways", -1, -1, false, false, white, blue, green, red},
        {"flipped upside down", 1, 1, false, true, blue, white, red, green},
        {"flipped across and scaled back", -1, 1, true, false, red, green, blue, white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        engine::Sprite* sprite = engine::Sprite::createWithTexture(quarters.get());
        sprite->setPosition(320, 568);
        sprite->setScaleX(c.scaleX);
        sprite->setScaleY(c.scaleY);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        scene->addChild(sprite);
        // The third frame makes any copy, the fourth draws from it.
        for (int frame = 0; frame < 4; ++frame) {
            stepFrames(1);
            EXPECT_TRUE(near(designPixel(100, 1000), c.topLeft)) << designPixel(100, 1000);
            EXPECT_TRUE(near(designPixel(540, 1000), c.topRight)) << designPixel(540, 1000);
            EXPECT_TRUE(near(designPixel(100, 100), c.bottomLeft)) << designPixel(100, 100);
            EXPECT_TRUE(near(designPixel(540, 100), c.bottomRight)) << designPixel(540, 100);
        }
    }
}

}  // namespace
}  // namespace render_test
