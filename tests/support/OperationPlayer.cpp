#include "support/OperationPlayer.h"

#include <limits>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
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
    engine::Node* bar = _driver.find("Panel_Prop");
    if (!bar) return nullptr;
    for (engine::Node* child : bar->getChildren()) {
        auto* panel = dynamic_cast<engine::Widget*>(child);
        if (!panel || !panel->isTouchEnabled() || !shownOnScreen(panel) ||
            panel->getNumberOfRunningActions() == 0)
            continue;
        // A panel on the bar's next page waits until the bar has slid there.
        const engine::Vec2 centre = TestDriver::worldCentre(panel);
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        if (centre.x > 0 && centre.x < visible.width && centre.y > 0 && centre.y < visible.height)
            return panel;
    }
    return nullptr;
}

bool OperationPlayer::aimPoint(const engine::Vec2& fingerNow, engine::Vec2* finger) const {
    engine::Node* hints = _driver.find("Panel_TiShi");
    engine::Widget* held = nullptr;
    // The copy that follows the finger is the shown "dj_" panel outside the bar.
    engine::Node* bar = _driver.find("Panel_Prop");
    if (!hints || hints->getChildren().empty() || !bar) return false;
    engine::Node* scene = bar;
    while (scene->getParent())
        scene = scene->getParent();
    std::vector<engine::Node*> todo{scene};
    while (!todo.empty() && !held) {
        engine::Node* node = todo.back();
        todo.pop_back();
        auto* widget = dynamic_cast<engine::Widget*>(node);
        if (widget && node->getName().starts_with("dj_") && node->getParent() != bar &&
            node->isVisible())
            held = widget;
        for (engine::Node* child : node->getChildren())
            todo.push_back(child);
    }
    engine::Node* tip = held ? TestDriver::find(held, "Panel_Hit") : nullptr;
    if (!tip) return false;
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
    engine::Node* area = _driver.find("Panel_jiegu");
    engine::Node* hint = _driver.find("zdx_sb_ts");
    return area && hint && shownOnScreen(hint);
}

bool OperationPlayer::playOnce(const std::function<bool()>& stop, double waitSeconds) {
    engine::Widget* panel = nullptr;
    const bool ready = _driver.stepUntil(
        [&] { return stop() || closeUpWaiting() || (panel = offeredPanel()) != nullptr; },
        waitSeconds);
    if (!ready) return false;
    if (stop()) return true;
    if (closeUpWaiting()) return _driver.tap("Panel_jiegu");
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
