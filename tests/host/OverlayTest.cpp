/*
 * Draws the overlay through an offscreen renderer and feeds hand-made mouse events to the input
 * code, so that both run without a window. Pictures are saved to files and read back pixel by
 * pixel to see whether a red panel is in them. For input, presses go either to a listener in the
 * game's scene or to a panel that takes taps, depending on whether that panel is in the overlay.
 * The fixture links target, renderer and director by plain pointers, so it sets them up and takes
 * them down in a fixed order.
 */
#include <SDL_image.h>

#include "HostTestSupport.h"
#include "engine/app/OverlayRenderer.h"
#include "engine/app/SdlInput.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/LayerColor.h"

namespace host_tests {
namespace {

// The host overlay drawn over a real (offscreen) frame, and mouse presses
// arriving as the window delivers them.
class OverlayTest : public HostFixture {
protected:
    // The order matters: install() comes before the first use of host, and the renderer is built
    // from plain pointers to the target and the host's overlay, so both must exist by then.
    void SetUp() override {
        HostFixture::SetUp();
        SDL_Init(SDL_INIT_VIDEO);
        target = engine::HeadlessRenderer::create(640, 960);
        ASSERT_TRUE(target);
        install();
        renderer = std::make_unique<engine::OverlayRenderer>(target.get(), &host->getOverlay());
        director->setFrameSize({640.0f, 960.0f});
        director->setRenderer(renderer.get());
        // A red square over the bottom-left corner of the game.
        panel = engine::LayerColor::create({255, 0, 0, 255}, 100.0f, 100.0f);
        host->getOverlay().addPanel(panel.get(), 0);
    }
    void TearDown() override {
        // Undoes SetUp from the outside in: the director lets go of the renderer before it is
        // destroyed, and the renderer goes before the target it points to. The base fixture comes
        // last because the renderer also holds the host's overlay.
        director->setRenderer(nullptr);
        renderer.reset();
        target.reset();
        HostFixture::TearDown();
    }

    // The red channel at design point (x, y) of a saved picture of the whole design area.
    static int redAt(const fs::path& file, int x, int y) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        // No colour value is negative, so -1 marks a picture that could not be loaded and fails
        // any comparison with 0 or 255.
        if (!loaded) return -1;
        SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        const auto* pixels = static_cast<const Uint8*>(image->pixels);
        // Image rows run from the top while design y runs from the bottom: in a picture 960 rows
        // high, y 50 is row 909. Pitch is the row length in bytes, and red is the first of a
        // pixel's 4 bytes.
        const int red = pixels[(image->h - 1 - y) * image->pitch + x * 4];
        SDL_FreeSurface(image);
        return red;
    }

    SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        return event;
    }

    std::unique_ptr<engine::HeadlessRenderer> target;
    std::unique_ptr<engine::OverlayRenderer> renderer;
    engine::RefPtr<engine::Node> panel;
};

TEST_F(OverlayTest, TheGamesCapturesLeaveTheOverlayOutTheHostsScreenshotKeepsIt) {
    const fs::path game = root / "game.png";
    const fs::path shown = root / "shown.png";
    bool gameWritten = false;
    engine::captureScreen([&](bool ok, const std::string&) { gameWritten = ok; }, game.string());
    // The capture is only requested above; its callback runs while frames are stepped.
    stepFrames(2);
    ASSERT_TRUE(gameWritten);
    bool shownWritten = false;
    renderer->requestCaptureWithOverlay(shown.string(),
                                        [&](bool ok, const std::string&) { shownWritten = ok; });
    stepFrames(2);
    ASSERT_TRUE(shownWritten);

    // The point (50, 50) lies inside the 100 by 100 red panel and (300, 300) outside it, so the
    // last check shows that the red comes from the panel alone.
    EXPECT_EQ(redAt(game, 50, 50), 0);
    EXPECT_EQ(redAt(shown, 50, 50), 255);
    EXPECT_EQ(redAt(shown, 300, 300), 0);
}

TEST_F(OverlayTest, AModalPanelTakesPressesAwayFromTheGame) {
    int gameTouches = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*) {
        ++gameTouches;
        // Returning true claims the touch.
        return true;
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    engine::SdlInput input(nullptr, &host->getOverlay());

    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 320, 480), nullptr);
    input.handle(mouse(SDL_MOUSEBUTTONUP, 320, 480), nullptr);
    EXPECT_EQ(gameTouches, 1);

    std::vector<engine::Vec2> taps;
    engine::Node* dialog = engine::Node::create();
    // The tap handler is what makes this panel take presses; the red panel from SetUp has none and
    // let the first press through.
    host->getOverlay().addPanel(dialog, 1, [&](const engine::Vec2& at) { taps.push_back(at); });
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 320, 480), nullptr);
    // Window y runs downwards, so 920 in a frame 960 high is design y 40. Press and release are
    // far apart on purpose: the tap is reported at the point of release.
    input.handle(mouse(SDL_MOUSEBUTTONUP, 100, 960 - 40), nullptr);
    EXPECT_EQ(gameTouches, 1);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], (engine::Vec2{100.0f, 40.0f}));

    host->getOverlay().removePanel(dialog);
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 320, 480), nullptr);
    EXPECT_EQ(gameTouches, 2);
}

}  // namespace
}  // namespace host_tests
