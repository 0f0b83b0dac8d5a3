/*
 * Runs a one-star tapping round on top of the shared game scene. Setup places the star and sets
 * the time limit; after that touches raise the score and frame updates run the clock, both only
 * while the state is playing. Whichever reaches its end first, target or time, calls showGameOver.
 */
#include "tests/minigames/miniGameShell.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Sprite.h"
#include "minigames/miniGameShared.h"
#include "minigames/miniGameTable.h"
#include "minigames/miniGameUtils.h"
#include "minigames/miniSound.h"

miniGameShell* miniGameShell::create(int gameIndex) {
    return engine::createWith(new miniGameShell(gameIndex), &miniGameShell::init);
}

bool miniGameShell::init() {
    if (!initGameScene(false)) return false;
    setName("miniGameShell");
    const float w = _viewSize.width, h = _viewSize.height;
    // The background and the tip are optional and skipped if their sprite is null; the star is
    // required, since moving and hit-testing use it unchecked.
    if (engine::Sprite* sky = engine::Sprite::create("MiniGames/mini_shell_bg.png")) {
        sky->setName("mini_shell_bg");
        sky->setPosition(w * 0.5f, h * 0.5f);
        // Fills any view height.
        sky->setScale(std::max(w / sky->getContentSize().width, h / sky->getContentSize().height));
        addChild(sky, -1);
    }
    if (engine::Sprite* tip = engine::Sprite::create(
            miniGameShared::getInstance()->getResNameML("MiniGames/mini_shell_tip"))) {
        tip->setName("mini_shell_tip");
        tip->setPosition(w * 0.5f, h - 200.0f);
        addChild(tip, 1);
    }
    _star = engine::Sprite::create("MiniGames/mini_shell_star.png");
    if (!_star) return false;
    _star->setName("mini_shell_star");
    addChild(_star, 2);
    moveStar();
    _star->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::ScaleTo::create(0.4f, 1.1f),
        engine::ScaleTo::create(0.4f, 1.0f),
    })));
    setTimeLimit(miniGameTable::kTimeLimit);
    finishCreation();
    return true;
}

int miniGameShell::getStep() const {
    // Integer round-up: a target of 305 gives (305 + 9) / 10 = 31, so ten taps make 310, where
    // plain division would stop at 300.
    return (_targetScore + kTapsToWin - 1) / kTapsToWin;
}

void miniGameShell::moveStar() {
    // A 640 x 960 view gives x from 90 to 550 and y from 260 to 660; the ranges need a view at
    // least 180 wide and 560 high.
    const float w = _viewSize.width, h = _viewSize.height;
    // Clear of the heads-up display at the top and the bar at the bottom.
    _star->setPosition(
        static_cast<float>(miniGameUtils::getRandomInt(90, static_cast<int>(w) - 90)),
        static_cast<float>(miniGameUtils::getRandomInt(260, static_cast<int>(h) - 300)));
}

bool miniGameShell::onTouchBegan(engine::Touch* touch) {
    if (_gameState != MINI_GAME_PLAYING) return false;
    // The star's bounding box is in this node's space, so the touch is converted before the test.
    const engine::Vec2 at = convertToNodeSpace(touch->getLocation());
    if (!_star->getBoundingBox().containsPoint(at)) return false;
    miniSound::getInstance()->playGameSound("mini_se_click");
    // Runs before moveStar, so the effect gets the place that was tapped.
    playGameNumEff(this, 3, _star->getPosition(), getStep(), 0);
    setScore(_score + getStep());
    if (_score >= _targetScore) {
        showGameOver();
        return true;
    }
    moveStar();
    return true;
}

void miniGameShell::update(float dt) {
    if (_gameState != MINI_GAME_PLAYING) return;
    if (countDown(dt)) showGameOver();
}
