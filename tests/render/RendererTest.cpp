/*
 * Draws small scenes and checks the pixels that come out. A test writes its pictures to the
 * resource folder, adds nodes to the fixture's running scene, steps a frame and then reads the
 * headless surface, mostly through designPixel, which takes design points with y up. Calling
 * useScreen replaces the renderer but leaves the scene's children, so tests that change screens
 * clear the scene themselves. CaptureTest goes on to screen captures, which arrive through a
 * callback a frame later, and ends by drawing one scene both in a window and headless and
 * comparing the two files.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <tuple>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "RenderFixture.h"
#include "content/compiler/Bitmap.h"
#include "content/compiler/SpriteSheet.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/WindowRenderer.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"

namespace render_test {
namespace {

using engine::Color4B;

const Color4B kRed{255, 0, 0, 255};
const Color4B kWhite{255, 255, 255, 255};
// What a frame shows where nothing was drawn. Tests compare with it exactly, since no filtering or
// rounding is involved there.
const Rgba kBlack{0, 0, 0, 255};

class RendererTest : public RenderFixture {};

TEST_F(RendererTest, SmallSceneShowsSpritesLayersTintAndOpacity) {
    writeSolidImage("red.png", 20, 20, kRed);
    writeSolidImage("white.png", 20, 20, kWhite);
    scene->addChild(engine::LayerColor::create({0, 0, 255, 255}, 100, 100));
    // A layer is placed by its lower left corner, so this one covers x 100 to 200 and y 0 to 100.
    scene->getChildren().back()->setPosition(100.0f, 0.0f);

    engine::Sprite* red = engine::Sprite::create("red.png");
    ASSERT_NE(red, nullptr);
    red->setPosition(50.0f, 60.0f);
    scene->addChild(red);
    engine::Sprite* tinted = engine::Sprite::create("white.png");
    tinted->setPosition(50.0f, 200.0f);
    // The tint multiplies the picture's colour, so a white picture shows the tint itself.
    tinted->setColor({252, 247, 244});
    scene->addChild(tinted);
    engine::Sprite* faded = engine::Sprite::create("red.png");
    faded->setPosition(150.0f, 200.0f);
    // Over black, 255 × 128 / 255 leaves a red of 128, while the frame's own alpha stays 255.
    faded->setOpacity(128);
    scene->addChild(faded);
    stepFrames(1);

    EXPECT_TRUE(near(designPixel(50.0f, 60.0f), {255, 0, 0, 255}));
    EXPECT_TRUE(near(designPixel(150.0f, 50.0f), {0, 0, 255, 255}));
    EXPECT_TRUE(near(designPixel(50.0f, 200.0f), {252, 247, 244, 255}));
    EXPECT_TRUE(near(designPixel(150.0f, 200.0f), {128, 0, 0, 255}));
    EXPECT_EQ(designPixel(50.0f, 120.0f), kBlack);
    // The sprite covers exactly its 20 × 20 square around its centre.
    EXPECT_TRUE(near(designPixel(41.0f, 51.0f), {255, 0, 0, 255}));
    // The square runs from x 40 to 60 and y 50 to 70, so these two points lie 2 outside its left
    // and top edges.
    EXPECT_EQ(designPixel(38.0f, 60.0f), kBlack);
    EXPECT_EQ(designPixel(50.0f, 72.0f), kBlack);
}

TEST_F(RendererTest, TurnedAndFlippedSpritesShowTheirPictureTheRightWayRound) {
    // Quarters of the picture: red top-left, green top-right, blue
    // bottom-left, yellow bottom-right.
    writeImage("quarters.png", 20, 20, [](int x, int y) {
        // Picture rows count downwards, so y below 10 is the upper half, the opposite of design
        // points.
        if (y < 10) return x < 10 ? Color4B{255, 0, 0, 255} : Color4B{0, 255, 0, 255};
        return x < 10 ? Color4B{0, 0, 255, 255} : Color4B{255, 255, 0, 255};
    });
    const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
        yellow{255, 255, 0, 255};
    struct Case {
        const char* name;
        float rotation;
        bool flipX, flipY;
        // What shows in the sprite's top-left, top-right, bottom-left and
        // bottom-right quarter on screen.
        Rgba topLeft, topRight, bottomLeft, bottomRight;
    };
    // Positive rotation is clockwise: at 90 degrees the bottom-left blue moves to the top left.
    // The last case fixes the order as flip first, then turn. Flipping gives green, red over
    // yellow, blue, and turning that brings yellow to the top left; turning first and flipping
    // afterwards would put red there.
    const Case cases[] = {
        {"upright", 0, false, false, red, green, blue, yellow},
        {"turned 90", 90, false, false, blue, red, yellow, green},
        {"turned 180", 180, false, false, yellow, blue, green, red},
        {"turned 270", 270, false, false, green, yellow, red, blue},
        {"flipped x", 0, true, false, green, red, yellow, blue},
        {"flipped y", 0, false, true, blue, yellow, red, green},
        {"flipped x, turned 90", 90, true, false, yellow, green, blue, red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Sprite* sprite = engine::Sprite::create("quarters.png");
        ASSERT_NE(sprite, nullptr);
        sprite->setPosition(100.0f, 100.0f);
        // At double size the sprite spans 80 to 120 both ways, so points 10 away from the centre
        // fall in the middle of each quarter, far from blended edges.
        sprite->setScale(2.0f);
        sprite->setRotation(c.rotation);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        scene->addChild(sprite);
        stepFrames(1);
        EXPECT_TRUE(near(designPixel(90.0f, 110.0f), c.topLeft));
        EXPECT_TRUE(near(designPixel(110.0f, 110.0f), c.topRight));
        EXPECT_TRUE(near(designPixel(90.0f, 90.0f), c.bottomLeft));
        EXPECT_TRUE(near(designPixel(110.0f, 90.0f), c.bottomRight));
        // Takes the sprite out again so that each case draws alone.
        sprite->removeFromParent();
    }
}

TEST_F(RendererTest, LetterboxBarsStayBlackWhateverIsDrawnThere) {
    struct Case {
        int frameW, frameH;
        float barX, barY;  // a frame pixel inside a bar
    };
    // Both frames show the design area at scale 1. The 400 × 300 frame has bars 100 pixels wide at
    // left and right, and the 200 × 600 frame has bars 150 pixels high at top and bottom.
    for (const Case& c : {Case{400, 300, 50.0f, 150.0f}, Case{200, 600, 100.0f, 60.0f}}) {
        SCOPED_TRACE(testing::Message() << c.frameW << "x" << c.frameH);
        useScreen(200, 300, c.frameW, c.frameH);
        scene->removeAllChildren();
        // Bigger than the design area on every side.
        auto* layer = engine::LayerColor::create({255, 255, 255, 255}, 400, 700);
        // The layer now spans x -100 to 300 and y -200 to 500, enough to paint over the bars in
        // both frames if nothing cut it.
        layer->setPosition(-100.0f, -200.0f);
        scene->addChild(layer);
        stepFrames(1);
        EXPECT_EQ(
            pixelAt(renderer->getSurface(), static_cast<int>(c.barX), static_cast<int>(c.barY)),
            kBlack);
        // The same point mirrored through the frame's centre, which lies in the opposite bar.
        EXPECT_EQ(pixelAt(renderer->getSurface(), c.frameW - 1 - static_cast<int>(c.barX),
                          c.frameH - 1 - static_cast<int>(c.barY)),
                  kBlack);
        EXPECT_TRUE(near(designPixel(100.0f, 150.0f), {255, 255, 255, 255}));
        // A point close to the corner shows that the cut does not eat into the design area.
        EXPECT_TRUE(near(designPixel(1.0f, 1.0f), {255, 255, 255, 255}));
    }
}

TEST_F(RendererTest, TilesCoverTheDesignAreaAtFractionalScalesWithoutGaps) {
    // Phone and tablet frames whose design area starts and ends between
    // pixels; the tiles meet between pixels too.
    struct Case {
        int designW, designH, frameW, frameH;
    };
    writeSolidImage("tile.png", 16, 16, kWhite);
    // In the first case the scale is 1024 / 960, about 1.067, so the area is about 682.7 pixels
    // wide and starts about 42.7 pixels in.
    for (const Case& c :
         {Case{640, 960, 768, 1024}, Case{640, 1136, 1080, 1920}, Case{640, 1136, 720, 1280}}) {
        SCOPED_TRACE(testing::Message() << c.frameW << "x" << c.frameH);
        useScreen(c.designW, c.designH, c.frameW, c.frameH);
        scene->removeAllChildren();
        constexpr int kColumns = 7, kRows = 9;
        // Neither 7 nor 9 divides the design sizes evenly; 640 / 7 is about 91.43, so neighbouring
        // tiles share edges that fall between pixels.
        const float tileW = static_cast<float>(c.designW) / kColumns;
        const float tileH = static_cast<float>(c.designH) / kRows;
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                engine::Sprite* tile = engine::Sprite::create("tile.png");
                tile->setAnchorPoint({0.0f, 0.0f});
                tile->setPosition(column * tileW, row * tileH);
                tile->setScaleX(tileW / 16.0f);
                tile->setScaleY(tileH / 16.0f);
                scene->addChild(tile);
            }
        stepFrames(1);
        const SDL_Rect area = renderer->getDesignAreaPixels();
        // Only pure black counts as a gap, so a pixel that a tile covers in part does not. The
        // post-increment in the loop keeps the position of the first gap only.
        int black = 0;
        std::string first;
        for (int y = area.y; y < area.y + area.h; ++y)
            for (int x = area.x; x < area.x + area.w; ++x)
                if (pixelAt(renderer->getSurface(), x, y) == kBlack && black++ == 0)
                    first = std::to_string(x - area.x) + ", " + std::to_string(y - area.y);
        EXPECT_EQ(black, 0) << "black pixels in the design area, the first at " << first;
    }
}

TEST_F(RendererTest, BatchesRunsOfTheSameTextureAndBlend) {
    writeSolidImage("a.png", 4, 4, kRed);
    writeSolidImage("b.png", 4, 4, kWhite);
    // All sprites sit on the same spot, so their drawing order matters and a renderer may not
    // regroup them by texture to save calls.
    auto add = [this](const char* file, engine::BlendMode blend) {
        engine::Sprite* sprite = engine::Sprite::create(file);
        sprite->setBlendMode(blend);
        sprite->setPosition(20.0f, 20.0f);
        scene->addChild(sprite);
    };
    for (int i = 0; i < 10; ++i)
        add("a.png", engine::BlendMode::Normal);
    stepFrames(1);
    EXPECT_EQ(renderer->getLastFrameDrawCalls(), 1u);

    scene->removeAllChildren();
    // The texture changes with every sprite, so no run is longer than one and ten sprites cost ten
    // calls.
    for (int i = 0; i < 5; ++i) {
        add("a.png", engine::BlendMode::Normal);
        add("b.png", engine::BlendMode::Normal);
    }
    stepFrames(1);
    EXPECT_EQ(renderer->getLastFrameDrawCalls(), 10u);

    scene->removeAllChildren();
    // One texture throughout, but the blend changes after the first sprite: a run of one and a run
    // of two make two calls.
    add("a.png", engine::BlendMode::Normal);
    add("a.png", engine::BlendMode::Additive);
    add("a.png", engine::BlendMode::Additive);
    stepFrames(1);
    EXPECT_EQ(renderer->getLastFrameDrawCalls(), 2u);
}

TEST_F(RendererTest, AdditiveBlendAddsToWhatIsBelow) {
    writeSolidImage("red.png", 20, 20, kRed);
    scene->addChild(engine::LayerColor::create({0, 0, 255, 255}));
    engine::Sprite* normal = engine::Sprite::create("red.png");
    normal->setPosition(50.0f, 50.0f);
    scene->addChild(normal);
    engine::Sprite* additive = engine::Sprite::create("red.png");
    additive->setPosition(150.0f, 50.0f);
    additive->setBlendMode(engine::BlendMode::Additive);
    scene->addChild(additive);
    stepFrames(1);
    // Normal blending of an opaque sprite replaces the blue below it, while additive blending
    // keeps the blue and adds the red.
    EXPECT_TRUE(near(designPixel(50.0f, 50.0f), {255, 0, 0, 255}));
    EXPECT_TRUE(near(designPixel(150.0f, 50.0f), {255, 0, 255, 255}));
}

TEST_F(RendererTest, NestedClipsIntersect) {
    auto* outer = engine::ClippingNode::create();
    // Without a stencil the node cuts its children to its content size, here 0 to 100 both ways.
    outer->setContentSize({100.0f, 100.0f});
    scene->addChild(outer);
    auto* inner = engine::ClippingNode::create();
    inner->setContentSize({100.0f, 100.0f});
    // The inner clip covers 50 to 150 in the world, so the two overlap only from 50 to 100.
    inner->setPosition(50.0f, 50.0f);
    outer->addChild(inner);
    auto* fill = engine::LayerColor::create({255, 255, 255, 255}, 400, 400);
    // In the world the fill runs from -100 to 300, so any black below comes from the clips and not
    // from the fill ending.
    fill->setPosition(-150.0f, -150.0f);
    inner->addChild(fill);
    // Drawn after the clips closed: not cut.
    auto* after = engine::LayerColor::create({0, 255, 0, 255}, 20, 20);
    after->setPosition(170.0f, 270.0f);
    scene->addChild(after);
    stepFrames(1);

    EXPECT_TRUE(near(designPixel(75.0f, 75.0f), {255, 255, 255, 255}));
    EXPECT_TRUE(near(designPixel(52.0f, 98.0f), {255, 255, 255, 255}));
    // Each of these points lies inside exactly one of the two clips, so a renderer that applied
    // only the inner or only the outer one would paint some of them.
    for (auto [x, y] : {std::pair{25.0f, 25.0f},
                        {125.0f, 125.0f},
                        {75.0f, 125.0f},
                        {125.0f, 75.0f},
                        {25.0f, 75.0f},
                        {75.0f, 25.0f}})
        EXPECT_EQ(designPixel(x, y), kBlack) << x << ", " << y;
    EXPECT_TRUE(near(designPixel(180.0f, 280.0f), {0, 255, 0, 255}));
}

TEST_F(RendererTest, StencilRectangleCutsChildrenAndIsNotDrawn) {
    // The reel window: a square stencil placed inside a panel.
    auto* panel = engine::Node::create();
    panel->setPosition(20.0f, 40.0f);
    scene->addChild(panel);
    auto* stencil = engine::DrawNode::create();
    // Red, while the reel is white, so a stencil that was drawn by mistake would show up in the
    // samples.
    stencil->drawSolidRect({0.0f, 0.0f}, {40.0f, 40.0f}, {255, 0, 0, 255});
    auto* clip = engine::ClippingNode::create(stencil);
    // The stencil has to follow both positions: 20 + 60 and 40 + 100 put its corner at (80, 140).
    clip->setPosition(60.0f, 100.0f);
    panel->addChild(clip);
    auto* reel = engine::LayerColor::create({255, 255, 255, 255}, 300, 300);
    // The reel reaches from (-20, 40) to (280, 340) in the world, well past every point sampled
    // below.
    reel->setPosition(-100.0f, -100.0f);
    clip->addChild(reel);
    stepFrames(1);

    // World square: (80, 140) to (120, 180).
    EXPECT_TRUE(near(designPixel(100.0f, 160.0f), {255, 255, 255, 255}));
    EXPECT_TRUE(near(designPixel(81.0f, 141.0f), {255, 255, 255, 255}));
    EXPECT_EQ(designPixel(78.0f, 160.0f), kBlack);
    EXPECT_EQ(designPixel(100.0f, 182.0f), kBlack);
    EXPECT_EQ(designPixel(122.0f, 138.0f), kBlack);
}

TEST_F(RendererTest, ProgressBarShowsTheLeftPartOfItsPicture) {
    // Left half green, right half red, so the shown part is told apart from a
    // squeezed whole picture.
    writeImage("bar.png", 100, 10, [](int x, int) {
        return x < 50 ? Color4B{0, 255, 0, 255} : Color4B{255, 0, 0, 255};
    });
    engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create("bar.png"));
    ASSERT_NE(bar, nullptr);
    // Anchored at its lower left corner, the bar covers x 50 to 150 and y 100 to 110.
    bar->setAnchorPoint({0.0f, 0.0f});
    bar->setPosition(50.0f, 100.0f);
    scene->addChild(bar);
    EXPECT_EQ(bar->getContentSize(), engine::Size(100.0f, 10.0f));

    struct Case {
        float percentage;
        float lastShownX;  // design x of the right edge of the shown part
    };
    // The right edge is 50 plus the percentage, as the bar is 100 wide. At 30 it lies at 80, still
    // in the green half; a squeezed picture would already show red there.
    for (const Case& c : {Case{100.0f, 150.0f}, Case{75.0f, 125.0f}, Case{30.0f, 80.0f}}) {
        SCOPED_TRACE(c.percentage);
        bar->setPercentage(c.percentage);
        stepFrames(1);
        EXPECT_TRUE(near(designPixel(52.0f, 105.0f), {0, 255, 0, 255}));
        const Rgba expectedEnd =
            c.lastShownX > 100.0f ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255};
        EXPECT_TRUE(near(designPixel(c.lastShownX - 2.0f, 105.0f), expectedEnd));
        // A full bar has no hidden part to look at.
        if (c.lastShownX < 150.0f) {
            EXPECT_EQ(designPixel(c.lastShownX + 2.0f, 105.0f), kBlack);
        }
    }
    bar->setPercentage(0.0f);
    stepFrames(1);
    EXPECT_EQ(designPixel(52.0f, 105.0f), kBlack);
}

class CaptureTest : public RendererTest {
protected:
    // Captures the next frame to `name` in the resource folder.
    std::tuple<int, bool, std::string> capture(const std::string& name) {
        // The callback writes to these locals by reference, so it has to run before this method
        // returns; the second frame below gives it the chance. Counting the calls shows a callback
        // that is lost or comes twice.
        int calls = 0;
        bool ok = false;
        std::string path;
        engine::captureScreen(
            [&](bool succeeded, const std::string& written) {
                ++calls;
                ok = succeeded;
                path = written;
            },
            resourceRoot + name);
        stepFrames(1);
        // Delivered at the start of the frame after the captured one.
        EXPECT_EQ(calls, 0);
        stepFrames(1);
        return {calls, ok, path};
    }
};

TEST_F(CaptureTest, WritesTheDesignAreaAsPngOrJpgThatReadsBack) {
    useScreen(200, 300, 400, 300);  // letter-boxed: the bars are not captured
    scene->addChild(engine::LayerColor::create({255, 0, 0, 255}, 100, 300));
    // The upper-case ending checks that the file type is chosen without regard to case.
    for (const char* name : {"shot.png", "shot.jpg", "GamePic_7.JPG"}) {
        SCOPED_TRACE(name);
        auto [calls, ok, path] = capture(name);
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(ok);
        EXPECT_EQ(path, resourceRoot + name);
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // PNG and JPG files may load in different pixel formats, and pixelAt reads four bytes per
        // pixel in RGBA order.
        SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        // The size of the design area at scale 1, not the 400 pixels of the frame.
        EXPECT_EQ(image->w, 200);
        EXPECT_EQ(image->h, 300);
        // JPG loses some detail, hence the wider tolerance and sample points 50 pixels away from
        // the colour edge at x 100.
        EXPECT_TRUE(near(pixelAt(image, 50, 150), {255, 0, 0, 255}, 8));
        EXPECT_TRUE(near(pixelAt(image, 150, 150), {0, 0, 0, 255}, 8));
        SDL_FreeSurface(image);
    }
}

TEST_F(CaptureTest, FailureStillCallsBackWithFalse) {
    // The folder does not exist, so the frame is drawn but the file cannot be written.
    auto [calls, ok, path] = capture("missing-folder/shot.jpg");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(logged("Screen capture"));

    // Without a renderer there is no frame to read, yet the request still has to be answered; here
    // that happens within a single step.
    director->setRenderer(nullptr);
    calls = 0;
    engine::captureScreen(
        [&](bool succeeded, const std::string&) {
            ++calls;
            ok = succeeded;
        },
        resourceRoot + "nothing-renders.jpg");
    stepFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(std::filesystem::exists(resourceRoot + "nothing-renders.jpg"));
}

// Packs a 64 × 64 cream frame and a small dark one with the content
// compiler's packer into "sheets/packed.plist".
void writePackedSheet(const std::string& resourceRoot) {
    SpriteSheet sheet;
    // Pixels are packed as ARGB, so the leading ff makes them opaque.
    const auto solid = [](int size, std::uint32_t argb) {
        Bitmap picture(size, size);
        std::fill(picture.data(), picture.data() + size * size, argb);
        return picture;
    };
    sheet.add("cream.png", solid(64, 0xfff0dca0u));
    sheet.add("dark.png", solid(16, 0xff202040u));
    const SpriteSheet::Packed packed = sheet.pack("packed.png");
    // The pairs hold pointers into packed, which must therefore outlive the loop.
    for (const auto& [name, bytes] :
         {std::pair{"packed.plist", &packed.plist}, std::pair{"packed.png", &packed.png}}) {
        std::filesystem::create_directories(resourceRoot + "sheets");
        // Binary mode keeps the PNG bytes unchanged, and the temporary stream closes at the end of
        // the statement, so the file is complete before anything loads it.
        std::ofstream(resourceRoot + "sheets/" + name, std::ios::binary) << *bytes;
    }
}

TEST_F(CaptureTest, WindowAndHeadlessDrawTheSameFrame) {
    // A real window needs a display; SDL's offscreen stand-in is not one.
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
#if defined(__SANITIZE_ADDRESS__)
    // The system's graphics driver keeps allocations it never frees and is
    // unloaded before the leak check, so they cannot be suppressed by name.
    __lsan::ScopedDisabler driverAllocations;
#endif
    // The test runner picks SDL's dummy video for every test; this one wants
    // the display's own driver.
    const std::string driver = SDL_getenv("SDL_VIDEODRIVER") ? SDL_getenv("SDL_VIDEODRIVER") : "";
    SDL_setenv("SDL_VIDEODRIVER", "", 1);
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    // Put back before the result is checked, so that a failed start does not leave the changed
    // driver setting to later tests.
    SDL_setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
    ASSERT_EQ(started, 0) << SDL_GetError();
    {
        // The enclosing block destroys the window before the video subsystem is shut down below
        // it.
        std::unique_ptr<engine::WindowRenderer> window =
            engine::WindowRenderer::create("render test", 200, 300, {});
        if (!window) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            GTEST_SKIP() << "no window available";
        }
        // The splash's case: a small frame of a sheet stretched over the whole
        // design area, where filtering at its edges may reach past the frame.
        writePackedSheet(resourceRoot);
        ASSERT_TRUE(
            engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheets/packed.plist"));
        engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("cream.png");
        ASSERT_NE(background, nullptr);
        background->setAnchorPoint({0.0f, 0.0f});
        // The 64 × 64 frame grows by 3.125 across and 4.6875 upwards to fill 200 × 300.
        background->setScaleX(200.0f / 64.0f);
        background->setScaleY(300.0f / 64.0f);
        scene->addChild(background);
        // The highest channel value is 39 × 6 = 234, which fits a byte, and every pixel gets its
        // own colour.
        writeImage("pattern.png", 40, 40, [](int x, int y) {
            return Color4B{static_cast<std::uint8_t>(x * 6), static_cast<std::uint8_t>(y * 6), 90,
                           255};
        });
        scene->addChild(engine::LayerColor::create({30, 60, 90, 255}, 120, 120));
        engine::Sprite* sprite = engine::Sprite::create("pattern.png");
        sprite->setPosition(100.0f, 150.0f);
        sprite->setRotation(30.0f);
        scene->addChild(sprite);

        // Taken first, while the director still draws with the fixture's headless renderer; the
        // scene then stays as it is for the window.
        capture("headless.png");
        director->setFrameSize(window->getOutputSize());
        director->setRenderer(window.get());
        capture("window.png");
        // Goes back to the headless renderer while the window still exists, so the director does
        // not keep a pointer to a destroyed one.
        director->setRenderer(renderer.get());
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);

    SDL_Surface* a = IMG_Load((resourceRoot + "headless.png").c_str());
    SDL_Surface* b = IMG_Load((resourceRoot + "window.png").c_str());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The loops below use one picture's size to read both.
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    SDL_Surface* ca = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* cb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGBA32, 0);
    int differing = 0;
    std::set<std::tuple<int, int, int>> colours;
    for (int y = 0; y < ca->h; ++y)
        for (int x = 0; x < ca->w; ++x) {
            const Rgba pa = pixelAt(ca, x, y);
            if (!near(pa, pixelAt(cb, x, y), 8)) ++differing;
            colours.insert({pa.r, pa.g, pa.b});
        }
    // The background and the layer are flat colours, so a count above 100 can only come from the
    // pattern. Without this check two empty pictures would pass as equal.
    EXPECT_GT(colours.size(), 100u);            // the pattern really is drawn
    // For 200 × 300 this allows fewer than 600 differing pixels out of 60000.
    EXPECT_LT(differing, ca->w * ca->h / 100);  // edge pixels may round differently
    // The rim: the outer rows and columns show the stretched frame alone, and
    // in both pictures the same.
    constexpr int kRim = 4;
    // The rim gets its own count with no allowance, because one wrong column of 300 pixels would
    // fit within the one per cent above.
    int rimDiffering = 0;
    std::string firstRim;
    for (int y = 0; y < ca->h; ++y)
        for (int x = 0; x < ca->w; ++x) {
            const bool onRim = x < kRim || y < kRim || x >= ca->w - kRim || y >= ca->h - kRim;
            // The count must stay last in the condition: it goes up only for rim pixels that
            // differ, and the first of them fills the message.
            if (onRim && !near(pixelAt(ca, x, y), pixelAt(cb, x, y), 8) && rimDiffering++ == 0)
                firstRim = testing::PrintToString(pixelAt(ca, x, y)) + " headless, " +
                           testing::PrintToString(pixelAt(cb, x, y)) + " window at " +
                           std::to_string(x) + ", " + std::to_string(y);
        }
    EXPECT_EQ(rimDiffering, 0) << firstRim;
    for (SDL_Surface* s : {a, b, ca, cb})
        SDL_FreeSurface(s);
}

}  // namespace
}  // namespace render_test
