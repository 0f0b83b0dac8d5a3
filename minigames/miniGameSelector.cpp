/*
 * Builds the game list hidden and inert, then waits for showSelector. A tap on an icon runs a
 * short squash on the button, whose last step opens the game in the shared overlay and takes the
 * list away. The close button and the back key share another path, which closes the overlay with
 * the list still in it.
 */
#include "minigames/miniGameSelector.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "minigames/miniGameSelection.h"
#include "minigames/miniGameShared.h"
#include "minigames/miniGameTable.h"
#include "minigames/miniSound.h"

miniGameSelector* miniGameSelector::create() {
    return engine::createWith(new miniGameSelector(), &miniGameSelector::init);
}

bool miniGameSelector::init() {
    if (!Layer::init()) return false;
    setName("miniGameSelector");
    _panel = miniGameSelection::addDimmedPanel(this, kDimOpacity);
    if (!_panel) return false;

    const engine::Size box = _panel->getContentSize();
    engine::Menu* menu = engine::Menu::create();
    menu->setName("mini_ss_menu");
    // With the menu at the panel's origin, the button positions below are panel coordinates.
    menu->setPosition(0.0f, 0.0f);
    _panel->addChild(menu);
    // Two columns, both 7 left of the middle; rows 158 apart from the top.
    constexpr float kRows[] = {622.0f, 464.0f, 306.0f, 148.0f};
    for (int id = 0; id < miniGameTable::kGameCount; ++id) {
        // One picture serves all the button states, so the squash in menuSelGameCallback is what
        // shows the press.
        const std::string icon = miniGameSelection::iconFile(id);
        engine::MenuItemImage* button = engine::MenuItemImage::create(
            icon, icon, icon,
            [this](engine::MenuItemImage* sender) { menuSelGameCallback(sender); });
        // A missing icon leaves a gap: tag and place come from the id, so the other buttons keep
        // theirs.
        if (!button) continue;
        button->setTag(id);
        button->setName(engine::formatString("mini_ss_btn_%d", id + 1));
        // Id 3 is odd, so it sits 106 - 7 = 99 right of the middle in row 3 / 2 = 1, at height
        // 464. kRows needs an entry for each pair of ids up to kGameCount.
        button->setPosition(box.width * 0.5f + (id % 2 == 0 ? -106.0f : 106.0f) - 7.0f,
                            kRows[id / 2]);
        if (engine::Sprite* caption = miniGameSelection::caption(id)) {
            caption->setPosition(button->getContentSize().width * 0.5f, -8.0f);
            button->addChild(caption);
        }
        menu->addChild(button);
    }
    if (engine::MenuItemImage* close = miniGameSelection::closeButton(
            [this](engine::MenuItemImage* sender) { menuBackCallback(sender); })) {
        close->setPosition(box.width - 65.0f, box.height - 65.0f);
        menu->addChild(close);
    }
    miniGameSelection::listenForBack(this, [this] { backKeyPressed(); });
    setVisible(false);
    setSwallowsTouches(false);
    setTouchEnabled(false);
    return true;
}

void miniGameSelector::showSelector() {
    miniGameSelection::show(this, _panel);
}

void miniGameSelector::closeSelector() {
    setSwallowsTouches(false);
    setTouchEnabled(false);
    removeFromParentAndCleanup(true);
}

void miniGameSelector::menuSelGameCallback(engine::MenuItemImage* sender) {
    // The id is read now and captured by value, so the delayed step does not need the sender.
    const int id = sender->getTag();
    sender->runAction(engine::Sequence::create({
        engine::ScaleTo::create(0.2f, 0.9f),
        engine::ScaleTo::create(0.1f, 1.0f),
        engine::CallFunc::create([this, id] { onClickTagGameBtn(id); }),
    }));
}

// Runs from an action on one of the list's own buttons. The local reference keeps the list alive
// until this returns, after closeSelector has taken it off its parent.
void miniGameSelector::onClickTagGameBtn(int id) {
    // The list goes below; the game opened meanwhile lives in the overlay.
    engine::RefPtr<miniGameSelector> self(this);
    miniSound::getInstance()->playGameSound("mini_se_click");
    miniGameShared::getInstance()->openMiniGame(id);
    closeSelector();
}

// The sender is not read, so the back key can pass null. closeMiniGames comes last because it
// removes the overlay and this list with it.
void miniGameSelector::menuBackCallback(engine::Ref*) {
    miniSound::getInstance()->playGameSound("mini_se_click");
    stopAllActions();
    pause();
    miniGameShared::getInstance()->closeMiniGames();
}

void miniGameSelector::backKeyPressed() {
    menuBackCallback(nullptr);
}

bool miniGameSelector::onTouchBegan(engine::Touch*) {
    return true;
}
