/*
 * Checks how a layer takes part in touch and tilt dispatch, and how its size, position and scale
 * map to world space. GameLayer writes the events it receives into the fixture's log and claims a
 * touch or declines it as told. The tests tap or send an acceleration, then compare the log with
 * the expected lines. A listener behind the layer writes to the same log, so the order of lines
 * shows who was asked first and whether the touch went further. Events reach a layer once it is on
 * the scene.
 */
#include "engine/scene/Layer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/events/Touch.h"
#include "support/TouchLogFixture.h"

using engine::Layer;
using engine::Touch;
using engine::Vec2;
using Log = std::vector<std::string>;

namespace {

// A game layer: logs what its overrides receive; claims when told to.
class GameLayer : public Layer {
public:
    // Runs init after construction, so that the override's virtual call works on a complete
    // object. On failure the new layer is deleted here, since nothing else holds it yet. On
    // success its first reference goes to the autorelease pool, so the caller has to add it to the
    // scene or retain it before the pool is cleared.
    static GameLayer* create(Log* log, bool claims) {
        auto* layer = new GameLayer(log, claims);
        if (!layer->init()) {
            delete layer;
            return nullptr;
        }
        return engine::autoreleased(layer);
    }

    bool onTouchBegan(Touch*) override {
        _log->push_back("layer:began");
        return _claims;
    }
    void onTouchMoved(Touch*) override { _log->push_back("layer:moved"); }
    void onTouchEnded(Touch* touch) override {
        _log->push_back("layer:ended");
        // Unset in most uses, and calling an empty std::function throws. The log line comes first
        // because the callback may remove the layer.
        if (onEnded) onEnded(touch);
    }
    void onAcceleration(double x, double, double, double timestamp) override {
        // std::to_string prints six decimals, so 0.5 is logged as 0.500000.
        _log->push_back("tilt " + std::to_string(x) + " at " + std::to_string(timestamp));
    }

    std::function<void(Touch*)> onEnded;

protected:
    bool init() override {
        if (!Layer::init()) return false;
        setTouchEnabled(true);  // as games do in their creation hook
        return true;
    }

private:
    GameLayer(Log* log, bool claims) : _log(log), _claims(claims) {}
    Log* _log;
    bool _claims;
};

class LayerTouchTest : public testing_support::TouchLogFixture {
protected:
    // A claiming listener on a node behind whatever is added later.
    void addScreenBehind() {
        engine::Node* screen = engine::Node::create();
        scene->addChild(screen);
        listenTouch(screen, "behind", true);
    }
};

TEST_F(LayerTouchTest, ALayerIsWindowSizedPlacedByItsCornerAndScaledAboutItsCentre) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), director->getWinSize());
    scene->addChild(layer);
    layer->setContentSize({200, 100});
    layer->setPosition(100, 50);
    EXPECT_EQ(layer->convertToWorldSpace({0, 0}), Vec2(100, 50));
    layer->setScale(2.0f);
    EXPECT_EQ(layer->convertToWorldSpace({100, 50}), Vec2(200, 100));  // the centre stays
    // The centre (100, 50) stays at world (200, 100), so at double scale the corner lies at 200 -
    // 2 * 100 = 0 and 100 - 2 * 50 = 0.
    EXPECT_EQ(layer->convertToWorldSpace({0, 0}), Vec2(0, 0));
}

TEST_F(LayerTouchTest, TheBaseClaimsNothingAndOverridesDecide) {
    struct Case {
        const char* what;
        bool subclass;
        bool claims;
        bool swallows;
        Log expected;
    };
    const Case cases[] = {
        {"the base layer lets the touch through",
         false,
         false,
         true,
         {"behind:began", "behind:moved", "behind:ended"}},
        {"a claiming override swallows by default",
         true,
         true,
         true,
         {"layer:began", "layer:moved", "layer:ended"}},
        {"a claiming override without swallowing shares",
         true,
         true,
         false,
         {"layer:began", "behind:began", "layer:moved", "behind:moved", "layer:ended",
          "behind:ended"}},
        {"a declining override",
         true,
         false,
         true,
         {"layer:began", "behind:began", "behind:moved", "behind:ended"}},
    };
    addScreenBehind();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Layer* layer = c.subclass ? GameLayer::create(&log, c.claims) : Layer::create();
        // A GameLayer has already switched touch on in init; the repeated call must not register
        // it twice, or its lines would appear doubled.
        layer->setTouchEnabled(true);
        layer->setSwallowsTouches(c.swallows);
        scene->addChild(layer);
        tap();
        EXPECT_EQ(take(), c.expected);
        // Without this the layer would still take part in the next case's tap.
        layer->removeFromParent();
    }
}

TEST_F(LayerTouchTest, TouchAndAccelerometerSwitchOnAndOff) {
    GameLayer* layer = GameLayer::create(&log, true);  // touch switched on off stage
    layer->setAccelerometerEnabled(true);
    events().dispatchAcceleration(0.5, 0, -1, 1.0);
    EXPECT_TRUE(log.empty());

    scene->addChild(layer);
    tap();
    events().dispatchAcceleration(0.5, 0, -1, 2.0);
    EXPECT_EQ(take(),
              (Log{"layer:began", "layer:moved", "layer:ended", "tilt 0.500000 at 2.000000"}));

    layer->setTouchEnabled(false);
    layer->setAccelerometerEnabled(false);
    tap();
    events().dispatchAcceleration(0.5, 0, -1, 3.0);
    EXPECT_TRUE(log.empty());
    // Switching off has to drop the registrations themselves, not merely leave them idle.
    EXPECT_FALSE(events().hasListenersForTarget(layer));
}

TEST_F(LayerTouchTest, ALayerMayRemoveItselfWhenTouched) {
    GameLayer* layer = GameLayer::create(&log, true);
    layer->setAccelerometerEnabled(true);
    // The layer stores this closure, so it captures a plain pointer; a retaining one would keep
    // the layer alive through itself.
    layer->onEnded = [layer](Touch*) { layer->removeFromParent(); };
    scene->addChild(layer);
    engine::AutoreleasePool::getInstance().clear();  // the scene holds the only reference

    tap();
    EXPECT_EQ(take(), (Log{"layer:began", "layer:moved", "layer:ended"}));
    // From here on the pointer serves as a key to look up and must not be followed.
    EXPECT_FALSE(events().hasListenersForTarget(layer));  // destroyed with its listeners
    tap();
    events().dispatchAcceleration(1, 0, 0, 0);
    EXPECT_TRUE(log.empty());
}

}  // namespace
