/*
 * Predicts, for each free fish of enough value, where the hook's centre would cross the fish's
 * height and where the fish would be by then, and taps for the first one that fits. The geometry
 * is worked out in the sea layer's space, and speeds come from positions kept between calls.
 */
#include "bots/FishingBot.h"

#include <cmath>

#include "minigames/miniFishObj.h"
#include "minigames/miniGameFishing.h"

namespace bots {

void FishingBot::act(miniBaseGame* base, float dt) {
    auto* game = dynamic_cast<miniGameFishing*>(base);
    if (!game || game->getGameState() != MINI_GAME_PLAYING) return;
    std::map<const miniFishObj*, engine::Vec2> seen;
    for (const miniFishObj* fish : game->getFishes())
        seen[fish] = fish->getPosition();
    // The old positions move out before the new map replaces them, and this comes ahead of the
    // hook check so that speeds stay fresh while the hook is out.
    const std::map<const miniFishObj*, engine::Vec2> last = std::move(_lastSeen);
    _lastSeen = seen;
    if (game->getHookState() != miniGameFishing::Swinging || dt <= 0.0f) return;

    // The line in the sea layer: from the pivot along the way the hook hangs.
    engine::Node* sea = game->getSeaLayer();
    engine::Node* pivot = game->getHookPivot();
    const engine::Vec2 top = sea->convertToNodeSpace(pivot->convertToWorldSpace({0.0f, 0.0f}));
    const engine::Vec2 anchor =
        sea->convertToNodeSpace(pivot->convertToWorldSpace(game->getHook()->getPosition()));
    const engine::Vec2 line = anchor - top;
    const float length = line.length();
    if (length <= 0.0f) return;
    const engine::Vec2 way = line * (1.0f / length);
    const engine::Size hook = game->getHook()->getContentSize();
    const float toCentre = hook.height * 0.45f;  // from the tie to the hook's centre
    const float margin = 15.0f + hook.width * 0.5f;

    for (const miniFishObj* fish : game->getFishes()) {
        if (fish->getState() != miniFishObj::Free || fish->getFishInfo()->score < kMinScore)
            continue;
        const auto before = last.find(fish);
        // A fish seen for the first time has no earlier position and so no speed yet.
        if (before == last.end()) continue;
        const engine::Vec2 at = fish->getPosition();
        const float speed = (at.x - before->second.x) / dt;
        // How far down the line the hook's centre is level with the fish.
        const float reach = (top.y - at.y) / -way.y;
        // Drops a line that is level or points up, and a fish no further down than the hook's
        // centre already hangs.
        if (way.y >= 0.0f || reach <= length + toCentre) continue;
        const float hookX = top.x + way.x * reach;
        const float lowest = top.y + way.y * (reach + hook.height * 0.5f);
        if (hookX < margin || hookX > game->getSeaSize().width - margin || lowest < 100.0f)
            continue;
        // With reach 500, length 100 and a hook 100 high, 355 units of line are still to run out.
        const float seconds = (reach - length - toCentre) / miniGameFishing::kLineSpeed;
        const float fishX = at.x + speed * seconds;
        // A fish 80 wide and a hook 40 wide may be at most 36 apart, well inside the 60 at which
        // they would just touch.
        const float reachX = (fish->getContentSize().width + hook.width) * 0.5f * 0.6f;
        if (std::abs(fishX - hookX) > reachX) continue;
        const engine::Vec2 finger{game->getViewSize().width * 0.5f, 300.0f};
        _hands.touchDown(finger);
        _hands.touchUp(finger);
        return;
    }
}

}  // namespace bots
