#include "support/OperationPlayer.h"

#include <limits>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneQuery.h"
#include "engine/ui/Widget.h"
#include "support/TestDriver.h"

namespace testing_support {

namespace {

bool shownOnScreen(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

engine::Vec2 worldOf(const engine::Node* node) {
    const engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

}  // namespace

engine::Widget* OperationPlayer::offeredPanel() const {
    // An organ close-up brings a second tool bar over the first: the panel
    // on offer may be in either.
    engine::Widget* offered = nullptr;
    engine::SceneQuery::findShown(
        engine::SceneQuery::runningScene(), "Panel_Prop", [&](const engine::Node& bar) {
            for (engine::Node* child : bar.getChildren()) {
                auto* panel = dynamic_cast<engine::Widget*>(child);
                if (!panel || !panel->isTouchEnabled() || !shownOnScreen(panel) ||
                    panel->getNumberOfRunningActions() == 0)
                    continue;
                // A panel on the bar's next page waits until the bar has slid there.
                const engine::Vec2 centre = TestDriver::worldCentre(panel);
                const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
                if (centre.x > 0 && centre.x < visible.width && centre.y > 0 &&
                    centre.y < visible.height) {
                    offered = panel;
                    return true;
                }
            }
            return false;
        });
    return offered;
}

bool OperationPlayer::aimPoint(const engine::Vec2& fingerNow, engine::Vec2* finger) const {
    engine::Node* scene = engine::SceneQuery::runningScene();
    engine::Node* hints = engine::SceneQuery::findShown(
        scene, "Panel_TiShi", [](const engine::Node& node) { return !node.getChildren().empty(); });
    // The copy that follows the finger is the shown "dj_" panel outside a bar.
    engine::Node* held = engine::SceneQuery::findShown(scene, "dj_*", [](const engine::Node& node) {
        return dynamic_cast<const engine::Widget*>(&node) && node.getParent() &&
               node.getParent()->getName() != "Panel_Prop";
    });
    engine::Node* tip = held ? TestDriver::find(held, "Panel_Hit") : nullptr;
    if (!hints || !tip) return false;
    const engine::Vec2 tipAt = worldOf(tip);
    engine::Vec2 best;
    float bestDistance = std::numeric_limits<float>::max();
    for (engine::Node* arrow : hints->getChildren()) {
        // The arrow stands on the target's top edge, pointing down at it.
        const engine::Vec2 point = worldOf(arrow) - engine::Vec2{0.0f, 12.0f};
        const float distance = (point - tipAt).length();
        if (distance < bestDistance) {
            bestDistance = distance;
            best = point;
        }
    }
    // The finger keeps its offset from the tip while it drags.
    *finger = best + (fingerNow - tipAt);
    return true;
}

bool OperationPlayer::closeUpWaiting() const {
    // The arm's X-ray asks for one tap, the foot's for one per break.
    return _driver.find("Panel_jiegu") && _driver.findShown("zdx_sb_ts*");
}

bool OperationPlayer::unlockAsked() const {
    return _driver.findShown("Button_Buy") != nullptr;
}

bool OperationPlayer::playOnce(const std::function<bool()>& stop, double waitSeconds) {
    engine::Widget* panel = nullptr;
    const bool ready = _driver.stepUntil(
        [&] {
            return stop() || closeUpWaiting() || unlockAsked() ||
                   (panel = offeredPanel()) != nullptr;
        },
        waitSeconds);
    if (!ready) return false;
    if (stop()) return true;
    if (closeUpWaiting()) return _driver.tap("Panel_jiegu");
    if (unlockAsked()) {
        _driver.stepSeconds(1.0);  // the dialog grows out of the cover first
        if (!_driver.tap("Button_Buy")) return false;
        return _driver.stepUntil([&] { return !unlockAsked(); }, 5.0);
    }
    // A locked instrument asks to be unlocked first.
    if (engine::Node* lock = TestDriver::find(panel, "Panel_Lock"); lock && shownOnScreen(lock))
        return _driver.tap(TestDriver::worldCentre(lock));
    const engine::Vec2 start = TestDriver::worldCentre(panel);
    if (!_driver.touchDown(start)) return false;
    _driver.stepFrames(1);
    engine::Vec2 finger = start + engine::Vec2{0.0f, 300.0f};
    aimPoint(start, &finger);
    constexpr int kMoves = 12;
    for (int i = 1; i <= kMoves; ++i) {
        _driver.touchMove(start + (finger - start) * (static_cast<float>(i) / kMoves));
        _driver.stepFrames(1);
    }
    _driver.touchUp(finger);
    _driver.stepFrames(1);
    return true;
}

}  // namespace testing_support
