/*
 * Fills a scrolling grid by cloning one model cell per sticker, then turns touches into a pick or
 * a purchase. A cell and its inner button carry the sticker number as their tag, counted from 1,
 * while the records in QFGameShared are looked up from 0. The lock decides which of the two
 * widgets takes touches, so a locked cell leads to buy() and an unlocked one to the call-back.
 * Closing plays the exit animation, whose last step removes the layer.
 */
#include "screens/UISign.h"

#include "data/QFGameDatas.h"
#include "data/QFGameShared.h"
#include "data/QFSignProp.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "framework/BaseNode.h"
#include "framework/ButtonPress.h"
#include "platform/QFPlatforms.h"
#include "platform/QFSound.h"

namespace {

constexpr int kTouchEnded = 2;

// Searches depth first below the node and does not test the node itself. The cloned cells hold
// children of the same names, so a lookup has to start at its own cell; find() starts at the root
// and can't tell the cells apart.
engine::Node* findIn(engine::Node* node, const std::string& name) {
    for (engine::Node* child : node->getChildren()) {
        if (child->getName() == name) return child;
        if (engine::Node* found = findIn(child, name)) return found;
    }
    return nullptr;
}

// A cell shows its lock and takes the touch (to buy), or hides it and lets
// its button take the touch (to pick).
void showLocked(engine::Widget* cell, bool locked) {
    if (engine::Node* lock = findIn(cell, "Panel_Lock")) lock->setVisible(locked);
    cell->setTouchEnabled(locked);
    if (auto* button = dynamic_cast<engine::Widget*>(findIn(cell, "Button_Item")))
        button->setTouchEnabled(!locked);
}

}  // namespace

UISign* UISign::create() {
    return createLayer<UISign>(nullptr);
}

void UISign::onCreate(void*) {
    // Drops any call-back set before this runs, so addCallBackFunc belongs after the creation.
    _callback = nullptr;
    _root = LoadUIFile(kLayoutFile);
    if (!_root) return;
    addChild(_root);
    if (auto* title = dynamic_cast<engine::Sprite*>(find("Sign_Title")))
        title->setSpriteFrame(QFGameShared::getInstance()->getResNameML("sign_title"));
    initItem();
    createInAnimate();
}

engine::Node* UISign::find(const char* name) const {
    return _root ? _root->findWithByName(name) : nullptr;
}

// Leaves the layout as it is when the list or the model cell is missing.
void UISign::initItem() {
    auto* list = dynamic_cast<engine::ScrollView*>(find("ScrollList"));
    auto* model = dynamic_cast<engine::Widget*>(find("Panel_Item"));
    if (!list || !model) return;
    const float width = model->getContentSize().width;
    // The extra tenth of the cell's height becomes the gap between two rows.
    const float height = model->getContentSize().height * 1.1f;
    list->setInnerContainerSize({list->getContentSize().width, kRows * height});
    const float top = list->getInnerContainerSize().height;
    engine::Node* parent = model->getParent();
    QFGameShared* shared = QFGameShared::getInstance();
    for (int k = 0; k < QFGameShared::kStickerCount; ++k) {
        engine::Widget* cell = model->clone();
        // Three columns, filled row by row from the top down. For k = 7 the column is 7 % 3 = 1
        // and the row 7 / 3 = 2, so the cell sits at (width, top - 2 * height).
        cell->setPosition(static_cast<float>(k % 3) * width,
                          top - static_cast<float>(k / 3) * height);
        cell->setTag(k + 1);
        // The button needs the number too: a pick arrives with the button as the touched widget, a
        // purchase with the cell.
        if (engine::Node* button = findIn(cell, "Button_Item")) button->setTag(k + 1);
        parent->addChild(cell);
        if (auto* icon = dynamic_cast<engine::ImageView*>(findIn(cell, "Img_Icon")))
            icon->loadTexture(engine::formatString("tietu_%d.png", k + 1),
                              engine::PictureSource::Frame);
        // Looked up by k, not by the tag k + 1. A sticker without a record counts as locked.
        const QFSignProp* sign = shared->getSignPropInfoById(k);
        showLocked(cell, !(sign && sign->isUnLock == 1));
    }
    // Removed only after the loop, because the clones are made from it; left in, it would show as
    // one cell too many.
    parent->removeChild(model, true);
}

void UISign::createInAnimate() {
    engine::Node* frame = find("Sprite_Kuang");
    if (!frame) return;
    frame->setScale(0.0f);
    frame->runAction(engine::Sequence::create({
        engine::ScaleTo::create(0.25f, 1.0f),
        QFGameShared::createReboundAnimate(),
    }));
}

void UISign::createOutAnimate() {
    engine::Node* frame = find("Sprite_Kuang");
    if (!frame) {
        removeFromParent();
        return;
    }
    // Ends an entrance that is still running, so that two scale actions don't pull at the frame at
    // once.
    frame->stopAllActions();
    frame->runAction(engine::Sequence::create({
        engine::EaseExponentialIn::create(engine::ScaleTo::create(0.5f, 0.0f)),
        engine::CallFunc::create([this] { removeFromParent(); }),
    }));
}

void UISign::onTouchEvent(engine::Widget* widget, const std::string& name, int type) {
    if (type != kTouchEnded || !widget) return;
    if (name == "Button_Close") {
        QFSound::getInstance()->playGameSound("btn_click");
        ButtonPress::play(
            widget, [this] { backKeyPressed(); }, ButtonPress::Rebound::Squash);
    } else if (name == "Button_Item") {
        QFSound::getInstance()->playGameSound("btn_click");
        // Read now and captured by value, so the pick doesn't depend on the widget's tag later on.
        const int number = widget->getTag();
        ButtonPress::play(
            widget,
            [this, number] {
                // A copy: the call-back may close this sheet's host.
                const std::function<void(int)> picked = _callback;
                if (picked) picked(number);
                createOutAnimate();
            },
            ButtonPress::Rebound::Squash);
    } else if (name == "Panel_Item") {
        buy(widget);
    }
}

// Takes the number from the cell's tag and turns it back into the record's index. With 29 gems or
// a missing record it returns without a sound or a change; with exactly 30 it goes through.
void UISign::buy(engine::Widget* cell) {
    QFGameDatas* datas = QFGameDatas::getInstance();
    if (datas->getGems().getNum() < kPrice) return;
    QFSignProp* sign = QFGameShared::getInstance()->getSignPropInfoById(cell->getTag() - 1);
    if (!sign) return;
    QFSound::getInstance()->playGameSound("sound_effect2");
    sign->isUnLock = 1;
    datas->addGems(-kPrice);
    // Comes after both the unlock and the payment, so the two changes belong to the same save.
    datas->FlushGameData();
    // Turns off the cell's own touch and hands it to the button, so the same cell can't be paid
    // for twice.
    showLocked(cell, false);
    QFPlatforms::getInstance()->trackEvent("unlock_sign");
}

void UISign::backKeyPressed() {
    createOutAnimate();
}

void UISign::onDestroy() {
    QFGameShared::removeOnePlistFile("UIDialog");
}
