/*
 * Fills the patient card and plays it over the stage selection. onCreate loads the layout, then
 * showRoleNotice sets portrait and text and runs one sequence of about 5.1 s on the card. Only the
 * end of that sequence clears the shared show flag; createOutAnimate, which the back key uses,
 * removes the layer without touching it.
 */
#include "screens/UIRoleNotice.h"

#include "data/QFGameShared.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/text/LabelBMFont.h"
#include "engine/ui/Layout.h"
#include "framework/BaseNode.h"
#include "framework/StringTable.h"

UIRoleNotice* UIRoleNotice::create() {
    return createLayer<UIRoleNotice>(nullptr);
}

void UIRoleNotice::onCreate(void*) {
    _root = LoadUIFile(kLayoutFile);
    if (_root) addChild(_root);
}

engine::Node* UIRoleNotice::find(const char* name) const {
    return _root ? _root->findWithByName(name) : nullptr;
}

void UIRoleNotice::showRoleNotice(const std::string& path,
                                  std::function<void(engine::Widget*, bool)> callback) {
    _callback = std::move(callback);
    if (auto* portrait = dynamic_cast<engine::Layout*>(find("Panel_Role")))
        portrait->setBackGroundImage(
            engine::formatString("ImgRes/RoleNotice/rwsm_%s.png", path.c_str()));

    StringTable* strings = StringTable::getInstance();
    // The words follow the shared current patient while the portrait follows `path`, so a caller
    // should pass the same patient's path.
    const std::string text =
        strings->getRC("role_" + QFGameShared::getInstance()->getRoleResPath());
    auto* frame = dynamic_cast<engine::Layout*>(find("Panel_Word"));
    if (frame && frame->getParent())
        if (engine::LabelBMFont* label = engine::LabelBMFont::create(
                text, strings->getRC("font_black28_1"), frame->getContentSize().width,
                engine::TextAlignment::Left)) {
            // Panel_Word serves as a template: the label takes its width, anchor, position and
            // colour, and joins the same parent so that the position means the same.
            label->setAnchorPoint(frame->getAnchorPoint());
            label->setPosition(frame->getPosition());
            label->setColor(frame->getBackGroundColor());
            label->setRotation(kTextRotation);
            label->setLineHeight(kLineHeight);
            frame->getParent()->addChild(label);
        }
    if (auto* backdrop = dynamic_cast<engine::Widget*>(find("Panel_Notice")))
        backdrop->setTouchEnabled(true);  // keeps touches from the stages behind

    engine::Node* card = find("Sprite_RoleKuang");
    if (!card) return;
    // Kept before the card moves, because the way out returns to it. On the way in x is always
    // 640; only y follows the visible height.
    const engine::Vec2 rest = card->getPosition();
    const float middle = engine::Director::getInstance()->getVisibleSize().height * 0.5f;
    card->runAction(engine::Sequence::create({
        engine::DelayTime::create(kWaitSeconds),
        engine::EaseExponentialIn::create(engine::MoveTo::create(kInSeconds, {640.0f, middle})),
        engine::DelayTime::create(kStaySeconds),
        engine::EaseExponentialIn::create(engine::MoveTo::create(kOutSeconds, rest)),
        engine::CallFunc::create([this] {
            // The flag is cleared before the removal, which may end this layer's life.
            QFGameShared::getInstance()->setIsShowRoleNotice(false);
            removeFromParentAndCleanup(true);
        }),
    }));
}

void UIRoleNotice::createOutAnimate() {
    removeFromParentAndCleanup(true);
}

void UIRoleNotice::backKeyPressed() {
    createOutAnimate();
}

void UIRoleNotice::onDestroy() {
    QFGameShared::removeOnePngFile("rwsm_bg/rwsm_bg");
}
