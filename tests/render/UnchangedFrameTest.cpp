// A window does not present a frame that looks exactly like the one it shows:
// whatever changes what is drawn brings the next frame back.

#include <filesystem>
#include <functional>
#include <string>

#include "RenderFixture.h"
#include "engine/actions/Move.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/LayerColor.h"

namespace render_test {
namespace {

class UnchangedFrameTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        renderer->setSkipsUnchangedFrames(true);
        writeImage("pattern.png", 20, 20, [](int x, int y) {
            return engine::Color4B{static_cast<std::uint8_t>(x * 12),
                                   static_cast<std::uint8_t>(y * 12), 90, 200};
        });
        auto* clip = engine::ClippingNode::create();
        clip->setContentSize({150.0f, 250.0f});
        scene->addChild(clip);
        clip->addChild(engine::LayerColor::create({30, 60, 90, 255}, 120, 120));
        sprite = engine::Sprite::create("pattern.png");
        sprite->setPosition(100.0f, 150.0f);
        sprite->setScale(3.0f);
        clip->addChild(sprite);
        other = engine::Sprite::create("pattern.png");
        other->setPosition(40.0f, 250.0f);
        scene->addChild(other);
    }

    // Whether the next frame is presented.
    bool nextFrameShown() {
        stepFrames(1);
        return renderer->wasLastFrameShown();
    }

    engine::Sprite* sprite = nullptr;
    engine::Sprite* other = nullptr;
};

TEST_F(UnchangedFrameTest, OnlyFramesThatLookDifferentArePresented) {
    EXPECT_TRUE(nextFrameShown());
    EXPECT_FALSE(nextFrameShown());
    EXPECT_FALSE(nextFrameShown());

    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"moved", [this] { sprite->setPosition(101.0f, 150.0f); }},
        {"faded", [this] { sprite->setOpacity(100); }},
        {"tinted",
         [this] {
             other->setColor({200, 10, 10});
         }},
        {"turned", [this] { other->setRotation(15.0f); }},
        {"hidden", [this] { other->setVisible(false); }},
        {"a child added",
         [this] {
             scene->addChild(engine::LayerColor::create({9, 9, 9, 255}, 5, 5));
         }},
        {"filtered otherwise", [this] { sprite->getTexture()->setLinearFilter(false); }},
        {"redraw asked for", [this] { renderer->redrawNextFrame(); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply();
        EXPECT_TRUE(nextFrameShown());
        EXPECT_FALSE(nextFrameShown());
    }

    // A running action moves the picture every frame until it ends.
    sprite->runAction(engine::MoveBy::create(0.1f, {30.0f, 0.0f}));
    for (int frame = 0; frame < 6; ++frame)
        EXPECT_TRUE(nextFrameShown()) << "frame " << frame;
    stepFrames(2);
    EXPECT_FALSE(nextFrameShown());
}

TEST_F(UnchangedFrameTest, CapturesStillGetTheirFrame) {
    stepFrames(2);
    const std::string path = resourceRoot + "shot.png";
    bool written = false;
    engine::captureScreen([&written](bool ok, const std::string&) { written = ok; }, path);
    EXPECT_TRUE(nextFrameShown());
    stepFrames(1);  // delivers the callback
    EXPECT_TRUE(written);
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(UnchangedFrameTest, PresentedFramesLookAsFramesDrawnAsTheyCome) {
    stepFrames(1);
    SDL_Surface* compared = SDL_DuplicateSurface(renderer->getSurface());
    // A skipped frame leaves the picture shown as it was.
    stepFrames(1);
    ASSERT_FALSE(renderer->wasLastFrameShown());
    renderer->setSkipsUnchangedFrames(false);
    stepFrames(1);
    int differing = 0;
    for (int y = 0; y < compared->h; ++y)
        for (int x = 0; x < compared->w; ++x)
            differing += pixelAt(compared, x, y) != pixelAt(renderer->getSurface(), x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_NE(pixelAt(compared, 100, 150), (Rgba{0, 0, 0, 255}));
    SDL_FreeSurface(compared);
}

}  // namespace
}  // namespace render_test
