/*
 * Answers questions about the running scene by looking nodes up by name and testing what shows. No
 * state is kept between calls, so an answer holds for the frame it was asked in. A drag takes two
 * looks: the offered panel and its lock cover first, then, once the pressed instrument has a held
 * copy on screen, the aim point worked out from that copy's tip and the hint arrows.
 */
#include "bots/OperationEyes.h"

#include <limits>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneQuery.h"
#include "engine/ui/Widget.h"

namespace bots {

namespace {

using engine::SceneQuery;

engine::Vec2 worldOf(const engine::Node* node) {
    const engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

}  // namespace

engine::Widget* OperationEyes::offeredPanel() {
    // An organ close-up brings a second tool bar over the first: the panel
    // on offer may be in either.
    engine::Widget* offered = nullptr;
    SceneQuery::findShown(SceneQuery::runningScene(), "Panel_Prop", [&](const engine::Node& bar) {
        for (engine::Node* child : bar.getChildren()) {
            auto* panel = dynamic_cast<engine::Widget*>(child);
            // A panel counts as pulsing when it has a running action; one that is shown and takes
            // touches but stands still is not on offer.
            if (!panel || !panel->isTouchEnabled() || !SceneQuery::isShown(panel) ||
                panel->getNumberOfRunningActions() == 0)
                continue;
            const engine::Vec2 centre = SceneQuery::worldCentre(panel);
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

engine::Widget* OperationEyes::lockOf(engine::Widget* panel) {
    auto* lock = dynamic_cast<engine::Widget*>(SceneQuery::find(panel, "Panel_Lock"));
    return lock && SceneQuery::isShown(lock) ? lock : nullptr;
}

// The tip, not the finger, has to reach the target. With the finger at (100, 150), the tip at
// (100, 200) and an arrow at (300, 412), the point is (300, 400) and the finger goes to (300,
// 350). On false `*finger` is left as it was, so a caller can set a fallback first.
bool OperationEyes::aimPoint(const engine::Vec2& fingerNow, engine::Vec2* finger) {
    engine::Node* scene = SceneQuery::runningScene();
    // Hints without children are passed over, so the loop below has an arrow to measure.
    engine::Node* hints = SceneQuery::findShown(
        scene, "Panel_TiShi", [](const engine::Node& node) { return !node.getChildren().empty(); });
    // The copy that follows the finger is the shown "dj_" panel outside a bar.
    engine::Node* held = SceneQuery::findShown(scene, "dj_*", [](const engine::Node& node) {
        return dynamic_cast<const engine::Widget*>(&node) && node.getParent() &&
               node.getParent()->getName() != "Panel_Prop";
    });
    engine::Node* tip = held ? SceneQuery::find(held, "Panel_Hit") : nullptr;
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

bool OperationEyes::closeUpWaiting() {
    engine::Node* scene = SceneQuery::runningScene();
    return SceneQuery::find(scene, "Panel_jiegu") && SceneQuery::findShown(scene, "zdx_sb_ts*");
}

bool OperationEyes::unlockAsked() {
    return SceneQuery::findShown(SceneQuery::runningScene(), "Button_Buy") != nullptr;
}

}  // namespace bots
