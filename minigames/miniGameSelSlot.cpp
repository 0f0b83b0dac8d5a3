/*
 * Runs a slot machine that picks a mini-game by where its reel stops. Start resets the spin and
 * schedules update, which moves _reelPos by _reelSpeed, steps through the speeding, cruising and
 * slowing states, and lays the icons out anew each frame. Once the reel stands on a whole icon,
 * the one in the middle is read back from the icons' positions, pulses, and its game is opened
 * before the layer removes itself. _reelPos only grows during a spin, and the layout wraps it to
 * one turn.
 */
#include "minigames/miniGameSelSlot.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Sprite.h"
#include "minigames/miniGameSelection.h"
#include "minigames/miniGameShared.h"
#include "minigames/miniGameTable.h"
#include "minigames/miniGameUtils.h"
#include "minigames/miniSound.h"

namespace {

miniSound* sound() {
    return miniSound::getInstance();
}

}  // namespace

miniGameSelSlot* miniGameSelSlot::create() {
    return engine::createWith(new miniGameSelSlot(), &miniGameSelSlot::init);
}

bool miniGameSelSlot::init() {
    if (!Layer::init()) return false;
    setName("miniGameSelSlot");
    _panel = miniGameSelection::addDimmedPanel(this, kDimOpacity);
    if (!_panel) return false;
    const engine::Size box = _panel->getContentSize();

    engine::DrawNode* stencil = engine::DrawNode::create();
    stencil->drawSolidRect({0.0f, 0.0f}, {_viewWidth, _viewHeight}, {255, 255, 255, 255});
    // The window is 400 by 400 and clips the reel to it; its centre is (200, 200), where the
    // chosen icon comes to stand.
    _clipNode = engine::ClippingNode::create(stencil);
    _clipNode->setName("mini_ss_reel_window");
    _clipNode->setPosition(box.width * 0.5f - 208.0f, box.height * 0.5f - 160.0f);
    _panel->addChild(_clipNode);
    _reelNode = engine::Node::create();
    _reelNode->setName("mini_ss_reel");
    _clipNode->addChild(_reelNode);
    for (int id = 0; id < miniGameTable::kGameCount; ++id) {
        engine::Sprite* icon = engine::Sprite::create(miniGameSelection::iconFile(id));
        // A missing icon fails the whole selector, as the reel needs all of its icons to fill a
        // turn. A missing caption, frame or button is just left out.
        if (!icon) return false;
        icon->setName(engine::formatString("mini_ss_icon_%d", id + 1));
        // The tag carries the game id, which onSlotStoped reads back from the icon in the middle.
        icon->setTag(id);
        icon->setPositionX(200.0f);
        icon->setScale(2.0f);
        if (engine::Sprite* caption = miniGameSelection::caption(id)) {
            caption->setAnchorPoint({0.5f, 0.0f});
            caption->setPosition(icon->getContentSize().width * 0.5f, 10.0f);
            icon->addChild(caption);
        }
        _reelNode->addChild(icon);
        // Kept in id order, because updateSlotIconsView places each icon one spacing below the one
        // before it.
        _icons.pushBack(icon);
    }
    // A whole multiple of the spacing, so the reel is first drawn with an icon exactly in the
    // middle.
    _reelPos = _iconSpacing * static_cast<float>(miniGameUtils::getRandomInt(0, 7));
    updateSlotIconsView(_reelPos);

    if (engine::Sprite* frame = engine::Sprite::create("MiniGames/mini_ss_bgbox1.png")) {
        frame->setName("mini_ss_bgbox1");
        frame->setPosition(box.width * 0.5f, box.height * 0.5f);
        _panel->addChild(frame, 10);
    }
    engine::Menu* menu = engine::Menu::create();
    menu->setName("mini_ss_menu");
    menu->setPosition(0.0f, 0.0f);
    _panel->addChild(menu, 99);
    if (engine::MenuItemImage* close = miniGameSelection::closeButton(
            [this](engine::MenuItemImage* sender) { menuBackCallback(sender); })) {
        close->setPosition(box.width - 65.0f, box.height - 65.0f);
        menu->addChild(close);
    }
    // The start button follows "not English" while the captions follow
    // "Chinese"; with the two languages there are it is the same.
    const bool chinese = miniGameShared::getInstance()->getCurLanguage() != 0;
    _startItem = engine::MenuItemImage::create(
        chinese ? "MiniGames/mini_btn_start_cn.png" : "MiniGames/mini_btn_start.png",
        chinese ? "MiniGames/mini_btn_start_on_cn.png" : "MiniGames/mini_btn_start_on.png",
        [this](engine::MenuItemImage* sender) { menuOKCallback(sender); });
    if (_startItem) {
        _startItem->setName("mini_btn_start");
        _startItem->setPosition(box.width * 0.5f, 120.0f);
        menu->addChild(_startItem);
    }
    miniGameSelection::listenForBack(this, [this] { backKeyPressed(); });
    setVisible(false);
    setSwallowsTouches(false);
    setTouchEnabled(false);
    return true;
}

void miniGameSelSlot::showSelector() {
    miniGameSelection::show(this, _panel);
}

void miniGameSelSlot::closeSelector() {
    setSwallowsTouches(false);
    setTouchEnabled(false);
    removeFromParentAndCleanup(true);
}

void miniGameSelSlot::updateSlotIconsView(float p) {
    // Whole numbers, as the reel positions are; p is never negative here and
    // stays far below the int range during one spin.
    float y = 200.0f - static_cast<float>(static_cast<int>(p) % kCycle);
    for (engine::Sprite* icon : _icons) {
        // Icons that fall below the reel's lower end reappear at the top, one turn higher. At p =
        // 560 the first icon is at -360, the fourth would be at -1200 and goes to 1040, and the
        // seventh lands on 200, the middle.
        if (y < -1120.0f) y += static_cast<float>(kCycle);
        icon->setPositionY(y);
        y -= _iconSpacing;
    }
}

void miniGameSelSlot::menuOKCallback(engine::Ref*) {
    sound()->playGameSound("mini_se_click");
    // A second tap would reset the spin while the reel is moving, so the button stays disabled
    // from here on.
    if (_startItem) _startItem->setEnabled(false);
    startSlot();
}

void miniGameSelSlot::startSlot() {
    // -1 means that no stopping place has been chosen yet; update relies on it to choose one only
    // once.
    _tagGame = -1;
    _spinTime = 0.0f;
    _slotState = SpeedingUp;
    // Both limits are absolute reel positions, so a start further along the reel leaves a shorter
    // run-up and a lower top speed.
    _accelEnd = kAccelEnd;
    _cruiseEnd = kCruiseEnd;
    _stopPos = 0.0f;
    // At 0 the first frame already plays the move sound.
    _nextTickPos = 0.0f;
    scheduleUpdate();
}

void miniGameSelSlot::update(float dt) {
    if (_slotState < SpeedingUp || _slotState > SlowingDown) return;
    _spinTime += dt;
    // The position moves with the speed of the frame before; the speed changes afterwards, so the
    // first frame does not move the reel.
    _reelPos += _reelSpeed * dt;
    switch (_slotState) {
        case SpeedingUp:
            _reelSpeed += kAcceleration * dt;
            if (_reelPos >= _accelEnd) _slotState = FullSpeed;
            break;
        case FullSpeed:
            if (_reelPos >= _cruiseEnd) _slotState = SlowingDown;
            break;
        default:
            _reelSpeed -= kAcceleration * dt;
            if (_reelSpeed <= kCrawlSpeed) {
                // Put back to the crawl speed each frame, since the subtraction above goes on
                // until the reel stops.
                _reelSpeed = kCrawlSpeed;
                if (_tagGame < 0) {
                    // The next whole icon ahead. From 15000 it is (53 + 1) * 280 = 15120; a reel
                    // exactly on an icon goes on to the one after. At 100 units a second the creep
                    // lasts at most about 2.8 s.
                    _stopPos = (std::trunc(_reelPos / _iconSpacing) + 1.0f) * _iconSpacing;
                    // Only a first guess: the icon that really stops in the
                    // middle is read when the reel stands (onSlotStoped).
                    _tagGame = static_cast<int>(static_cast<int>(_stopPos) % kCycle / _iconSpacing);
                }
            }
            if (_tagGame >= 0 && _reelPos >= _stopPos) {
                // A frame may carry the reel past the stop, so it is set back exactly onto it.
                _reelPos = _stopPos;
                _slotState = Stopped;
            }
            break;
    }
    if (_reelPos >= _nextTickPos) {
        sound()->playGameSound("mini_se_move");
        // Sounds once per icon passed, but at most once a frame: after a jump to 300 the next
        // sound is due at 560.
        _nextTickPos = (std::trunc(_reelPos / _iconSpacing) + 1.0f) * _iconSpacing;
    }
    updateSlotIconsView(_reelPos);
    // Called after the layout above, because onSlotStoped reads the icons' positions.
    if (_slotState == Stopped) onSlotStoped();
}

void miniGameSelSlot::onSlotStoped() {
    _slotState = Stopped;
    unscheduleUpdate();
    engine::Sprite* middle = nullptr;
    // The band is half a spacing to each side of 200. Stopped at 15120, the reel is 1680 into its
    // turn: the first guess is 6, but the icon standing at 200 is the one with tag 2.
    for (engine::Sprite* icon : _icons)
        if (icon->getPositionY() >= 60.0f && icon->getPositionY() <= 340.0f) {
            middle = icon;
            break;
        }
    if (!middle) middle = _icons.front();
    _tagGame = miniGameTable::normalise(middle->getTag());
    sound()->playGameSound("mini_se_bingo");
    // The pulse lasts 1.6 s in all around the icon's normal scale of 2; only then does the game
    // open.
    middle->runAction(engine::Sequence::create({
        engine::ScaleTo::create(0.4f, 1.9f),
        engine::ScaleTo::create(0.2f, 2.0f),
        engine::ScaleTo::create(0.4f, 1.9f),
        engine::ScaleTo::create(0.2f, 2.0f),
        engine::ScaleTo::create(0.4f, 1.9f),
        engine::CallFunc::create([this] { openTagGame(); }),
    }));
}

void miniGameSelSlot::openTagGame() {
    // Removing the layer may drop its last reference, so this one holds it until the method ends.
    engine::RefPtr<miniGameSelSlot> self(this);
    miniGameShared::getInstance()->openMiniGame(_tagGame);
    closeSelector();
}

void miniGameSelSlot::menuBackCallback(engine::Ref*) {
    sound()->playGameSound("mini_se_click");
    stopAllActions();
    // The spin is halted before the mini-games are closed. Unlike closeSelector, this path does
    // not remove the layer itself but leaves the closing to miniGameShared.
    unscheduleAllCallbacks();
    pause();
    miniGameShared::getInstance()->closeMiniGames();
}

void miniGameSelSlot::backKeyPressed() {
    menuBackCallback(nullptr);
}

bool miniGameSelSlot::onTouchBegan(engine::Touch*) {
    return true;
}
