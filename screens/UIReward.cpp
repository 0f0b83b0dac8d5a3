/*
 * Pays a gem reward and shows it. The presenter given to GemReward creates the layer, adds it to
 * the parent and calls createAnimate, which saves the gems, sizes the panel to its contents and
 * plays one of two styles. The last step of the animation removes the layer. Each call to
 * createAnimate pays, so it must be called once per reward.
 */
#include "screens/UIReward.h"

#include <string>

#include "app/LayerManager.h"
#include "data/QFGameDatas.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/ui/TextAtlas.h"
#include "framework/BaseNode.h"
#include "platform/GemReward.h"

UIReward* UIReward::create() {
    return createLayer<UIReward>(nullptr);
}

void UIReward::createAnimate(int amount, const engine::Vec2& position, bool tips) {
    BaseNode* root = LoadUIFile(tips ? kTipsLayoutFile : kLayoutFile);
    if (root) addChild(root);
    engine::Node* panel = root ? root->findWithByName("Panel_Gem") : nullptr;
    // The ribbon style ignores `position` and starts from the layout's own height.
    if (panel && !tips) panel->setPosition(position);

    // Saved before anything moves: the reward is the player's even if the
    // pop-up is gone a moment later.
    QFGameDatas* record = QFGameDatas::getInstance();
    record->addGems(amount);
    record->FlushGameData();

    if (!panel) {
        removeFromParent();
        return;
    }
    const engine::Node* icon = root->findWithByName("Gem_Icon");
    const float iconWidth = icon ? icon->getContentSize().width : 0.0f;
    float textWidth = 0.0f;
    if (auto* text = dynamic_cast<engine::TextAtlas*>(root->findWithByName("Gem_num"))) {
        // '/' comes just before '0' in ASCII, so it takes the atlas's first cell and the digits
        // follow: 12 becomes "/12" and uses cells 0, 2 and 3.
        text->setProperty(kDigitStart + std::to_string(amount), kDigitAtlas, kDigitWidth,
                          kDigitHeight, kDigitStart);
        text->setPosition(iconWidth, text->getPosition().y);
        textWidth = text->getContentSize().width;
    }
    const float width = iconWidth + textWidth;
    panel->setContentSize({width, panel->getContentSize().height});

    engine::FiniteTimeAction* show = nullptr;
    if (tips) {
        const float y = panel->getPosition().y;
        // Starts half a width left of the edge: a 60 wide icon and 141 of text give 201, so x is
        // -100.5.
        panel->setPosition(-width * 0.5f, y);
        const float centre = engine::Director::getInstance()->getVisibleSize().width * 0.5f;
        show = engine::Sequence::create({
            engine::EaseElasticOut::create(engine::MoveTo::create(kTipsInSeconds, {centre, y})),
            engine::DelayTime::create(kTipsStaySeconds),
        });
    } else {
        show = engine::Spawn::create({
            engine::MoveBy::create(kPlainSeconds, {0.0f, kPlainRise}),
            engine::FadeOut::create(kPlainSeconds),
        });
    }
    panel->runAction(engine::Sequence::create({
        show,
        engine::CallFunc::create([this] { removeFromParent(); }),
    }));
}

void UIReward::backKeyPressed() {
    // Listed newest for its three seconds, the pop-up would otherwise eat the
    // key meant for the screen under it.
    const engine::RefVector<BaseLayer>& layers = LayerManager::getInstance()->getLayerList();
    // Stops at index 1, because the layer at index 0 has none before it; an empty list skips the
    // loop.
    for (std::size_t i = layers.size(); i-- > 1;)
        if (layers.at(i) == this) {
            engine::RefPtr<BaseLayer> previous(layers.at(i - 1));  // its handler may remove it
            previous->backKeyPressed();
            return;
        }
}

void UIReward::installAsGemReward() {
    GemReward::setPresenter(
        [](int amount, const engine::Vec2& position, bool tips, engine::Node* parent, int zOrder) {
            UIReward* reward = UIReward::create();
            if (!reward) return;
            // Added first, so that createAnimate's early removal has a parent to leave.
            parent->addChild(reward, zOrder);
            reward->createAnimate(amount, position, tips);
        });
}
