/*
 * Shows a list of other apps and pays gems for the ones already on the device. The card grows out
 * of a point given by the caller, and its list is then filled from the app table one row at a
 * time. A cursor into that table, a count of rows made and one hidden row template drive the
 * filling, which stops when the table runs out. Each row carries its app's key as node name and
 * its reward as button tag, and a press reads both back. Call createInAnimate after create,
 * because the card starts at scale zero.
 */
#include "platform/UIPromote.h"

#include <algorithm>
#include <cctype>

#include "data/PublicData.h"
#include "data/QFGameDatas.h"
#include "data/QFGameShared.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/Widget.h"
#include "engine/util/Base64.h"
#include "engine/util/Inflate.h"
#include "framework/BaseNode.h"
#include "platform/GemReward.h"
#include "platform/QFPlatforms.h"
#include "platform/QFSound.h"

namespace {

// The cast through unsigned char is needed because std::tolower is undefined for negative values,
// which a plain char can hold for bytes above 127.
std::string lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Looks at direct children only and gives the first match, or null when there is none. The callers
// test for null, so a row lacking one of these nodes is still built without that part. The parent
// itself must not be null.
engine::Node* childNamed(engine::Node* parent, const char* name) {
    for (engine::Node* child : parent->getChildren())
        if (child->getName() == name) return child;
    return nullptr;
}

// The icon shipped with an entry: Base64 of zlib-compressed picture data.
// Anything that does not decode, or inflates beyond the bound, gives none.
engine::Sprite* iconSprite(const GamePublicData& app) {
    if (app.Icon.empty()) return nullptr;
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    // The texture cache is asked first under the app's English name, so an icon is decoded and
    // inflated only when no texture is held under that key.
    engine::Texture2D* texture = textures.getTextureForKey(app.Name_EN);
    if (!texture) {
        const auto packed = engine::Base64::decode(app.Icon);
        if (!packed) return nullptr;
        // The limit is passed to the inflater itself, so a small packed entry cannot unfold into
        // more than 1,048,576 bytes of picture data.
        const auto picture = engine::Inflate::decompress(*packed, UIPromote::kMaxIconBytes);
        if (!picture) return nullptr;
        texture = textures.addImageData(picture->data(), picture->size(), app.Name_EN);
    }
    return texture ? engine::Sprite::createWithTexture(texture) : nullptr;
}

}  // namespace

UIPromote* UIPromote::create() {
    return createLayer<UIPromote>(nullptr);
}

// Both initItem's search and the payment rest on the same flag: once onGet has set it for a key,
// this returns false and later lists leave the app out.
bool UIPromote::isRowShown(const std::string& key) {
    const std::string package = lowercase(PublicData::getInstance()->getTargetPlatformString(key));
    if (package.empty() || package == "null") return false;
    // Both package names are lowercased, so a difference in letter case alone does not make the
    // game advertise itself.
    if (package == lowercase(QFPlatforms::getInstance()->getTargetPlatformString())) return false;
    // A flag stored under one of the record's keys would overwrite it.
    if (QFGameDatas::isRecordKey(key)) return false;
    return !QFGameDatas::getInstance()->getAppInstallStutas(key);
}

void UIPromote::onCreate(void*) {
    _root = LoadUIFile(kLayoutFile);
    if (!_root) return;
    addChild(_root);
    _backdrop = _root->findWithByName("Panel_Parent");
    _card = _root->findWithByName("Img_Kuang");
    _list = dynamic_cast<engine::ListView*>(_root->findWithByName("List_View"));
    _template = engine::RefPtr<engine::Widget>(
        dynamic_cast<engine::Widget*>(_root->findWithByName("Panel_Item")));
    // Backdrop and card start invisible, and createInAnimate brings them up from here. The nodes
    // are looked up by name and may be null, hence the checks here and in the later methods.
    if (_backdrop) _backdrop->setOpacity(0);
    if (_card) _card->setScale(0.0f);
    const QFGameShared* shared = QFGameShared::getInstance();
    for (const auto& [node, picture] : {std::pair{"Img_Title", "free_bt"}, {"Img_Notice", "tips"}})
        if (auto* image = dynamic_cast<engine::ImageView*>(_root->findWithByName(node)))
            image->loadTexture(shared->getResNameML(picture));
    _index = 0;
    _rowCount = 0;
    // The first row is made while the card is still at scale zero, so the list is not empty when
    // the card grows into view, provided the table has an app to show.
    initItem();
    QFPlatforms::getInstance()->hideTriangleRecommendLayer();
}

void UIPromote::createInAnimate(const engine::Vec2& from, std::function<void()> onClosed) {
    _onClosed = std::move(onClosed);
    if (_card) {
        // The caller's point is in world space while setPosition works in the parent's space, so
        // it is converted first. The result is kept in _from, where createOutAnimate sends the
        // card back.
        _from = _card->getParent() ? _card->getParent()->convertToNodeSpace(from) : from;
        // The layout position has to be read before the card is moved to the starting point, or
        // the MoveTo would have no place to return to.
        const engine::Vec2 home = _card->getPosition();
        _card->setPosition(_from);
        _card->runAction(engine::Sequence::create({
            engine::EaseExponentialIn::create(engine::Spawn::create({
                engine::MoveTo::create(kMoveSeconds, home),
                engine::ScaleTo::create(kMoveSeconds, 1.0f),
            })),
            QFGameShared::createReboundAnimate(),
            engine::CallFunc::create([this] {
                // The second row comes as soon as the rebound ends, and fillNext takes over from
                // there. Stopping the card's actions before this point means the timed filling
                // never starts.
                initItem();
                fillNext();
            }),
        }));
    }
    if (_backdrop)
        _backdrop->runAction(engine::EaseExponentialIn::create(
            engine::FadeTo::create(kMoveSeconds, kBackdropOpacity)));
}

// Each round waits, adds one row and calls itself again, until initItem sets _templateGone. With
// two rows present the wait is 2 * 0.05 = 0.10 seconds, with three 0.15, so the rows come more and
// more slowly.
void UIPromote::fillNext() {
    if (_templateGone || !_template) return;
    // The wait grows with the rows already shown, read when it starts.
    _template->runAction(engine::Sequence::create({
        engine::DelayTime::create(static_cast<float>(_rowCount) * kRowGap),
        engine::CallFunc::create([this] {
            initItem();
            fillNext();
        }),
    }));
}

void UIPromote::initItem() {
    if (_templateGone || !_template) return;
    const std::vector<GamePublicData>& apps = PublicData::getInstance()->getData();
    // Skipped entries are passed for good, since _index only moves forward. One call therefore
    // adds at most one row, however many unsuitable entries lie in between.
    while (_index < apps.size() && !isRowShown(apps[_index].Name_EN))
        ++_index;
    if (_index >= apps.size()) {
        // The end of the table: the template goes, and the filling with it.
        _templateGone = true;
        _template->removeFromParent();
        return;
    }
    const GamePublicData& app = apps[_index++];
    ++_rowCount;
    engine::Widget* row = _template->clone();
    // The name is the key that onGet later reads from the button's parent, so it must stay the
    // app's English name and Button_Get must stay a direct child of the row.
    row->setName(app.Name_EN);
    row->setVisible(true);
    if (_list) _list->pushBackCustomItem(row);

    if (engine::Node* panel = childNamed(row, "Panel_Icon"))
        if (engine::Sprite* icon = iconSprite(app)) {
            const engine::Size size = panel->getContentSize();
            icon->setPosition(size.width / 2, size.height / 2);
            panel->addChild(icon);
        }
    const QFGameShared* shared = QFGameShared::getInstance();
    if (auto* word = dynamic_cast<engine::ImageView*>(childNamed(row, "Img_Word")))
        word->loadTexture(shared->getResNameML("free_earn"));
    if (auto* get = dynamic_cast<engine::Button*>(childNamed(row, "Button_Get"))) {
        // The tag holds the number of gems onGet will pay, so the button must not be given another
        // tag.
        get->setTag(app.New_GemNumber);
        const bool installed = QFPlatforms::getInstance()->isInstallApp(app.Android);
        get->loadTextureNormal(shared->getResNameML(installed ? "free_get" : "free_install"));
    }
    if (auto* name = dynamic_cast<engine::TextBMFont*>(childNamed(row, "Game_Name")))
        name->setString(app.Name_CN);
    if (auto* gems = dynamic_cast<engine::TextAtlas*>(childNamed(row, "Gems_Number")))
        gems->setString("/" + std::to_string(app.New_GemNumber));
    engine::Node* bar = childNamed(row, "Img_New_Bar");
    engine::Node* mark = childNamed(row, "Img_New");
    // Orders up to 2 keep the ribbon and 3 is the first without it. The template may show either
    // state, so both branches set the mark's visibility explicitly.
    if (app.Android_Order > kNewUpToOrder) {
        if (bar) bar->removeFromParent();
        if (mark) mark->setVisible(false);
    } else {
        if (mark) mark->setVisible(true);
        if (bar)
            bar->runAction(engine::RepeatForever::create(engine::Sequence::create({
                // Visibility flips every 0.25 seconds, so one full blink, off and on, takes half a
                // second.
                engine::DelayTime::create(kBlinkSeconds),
                engine::ToggleVisibility::create(),
            })));
    }
}

void UIPromote::onTouchEvent(engine::Widget* widget, const std::string& name, int type) {
    // Only a touch that has ended counts (type 2), and nothing is accepted once the closing
    // animation runs.
    if (type != 2 || _closing) return;
    if (name.starts_with("Button_Get")) {
        onGet(widget);
    } else if (name == "Button_Close") {
        QFSound::getInstance()->playGameSound("btn_click");
        createOutAnimate();
    }
}

void UIPromote::onGet(engine::Widget* button) {
    engine::Node* row = button->getParent();
    if (!row) return;
    const std::string key = row->getName();
    PublicData* apps = PublicData::getInstance();
    QFPlatforms* platforms = QFPlatforms::getInstance();
    // Without the app installed, no flag is set and no gems are paid, so the same button can still
    // pay later, once the app is there.
    if (!platforms->isInstallApp(apps->getTargetPlatformString(key))) {
        platforms->openAppToStore(apps->getOpenStoreString(key));
        platforms->trackEvent("more_game_i");
        return;
    }
    // The button is disabled and greyed before the flag is checked, so a button whose app was
    // already paid goes dead too, although it pays nothing.
    button->setTouchEnabled(false);
    button->setColor({kPaidGrey, kPaidGrey, kPaidGrey});
    QFGameDatas* record = QFGameDatas::getInstance();
    // Paid once for good: a second row of the same app (or a second list)
    // finds the flag already set.
    if (record->getAppInstallStutas(key)) return;
    // The flag is stored and flushed before the reward is presented. In the reverse order, a stop
    // in between could leave the gems given and the app still unpaid in the record.
    record->setAppInstallStutas(key, true);
    record->FlushGameData();
    QFSound::getInstance()->playGameSound("sound_effect1");
    GemReward::present(button->getTag(), button->getWorldPosition(), true, this, kRewardZOrder);
    platforms->trackEvent("more_game_g");
}

void UIPromote::createOutAnimate() {
    if (_closing) return;
    _closing = true;
    if (_backdrop) {
        // A fade-in still under way would go on changing the opacity against the fade-out, so it
        // is stopped first.
        _backdrop->stopAllActions();
        _backdrop->runAction(engine::FadeTo::create(kMoveSeconds, 0));
    }
    // Without a card the screen itself runs the sequence, because the owner's callback and the
    // removal hang on its end.
    engine::Node* mover = _card ? _card : static_cast<engine::Node*>(this);
    // Closing during the entrance also drops the pending callback that would have started the
    // timed filling.
    mover->stopAllActions();
    mover->runAction(engine::Sequence::create({
        engine::EaseExponentialIn::create(engine::Spawn::create({
            engine::ScaleTo::create(kMoveSeconds, 0.0f),
            engine::MoveTo::create(kMoveSeconds, _from),
        })),
        engine::CallFunc::create([this] {
            // The owner's call-back first: it may read this screen's state.
            const std::function<void()> closed = _onClosed;
            if (closed) closed();
            removeFromParent();
        }),
    }));
}

void UIPromote::backKeyPressed() {
    // createOutAnimate has the same check, but without this one a repeated back key would still
    // play the click.
    if (_closing) return;
    QFSound::getInstance()->playGameSound("btn_click");
    createOutAnimate();
}

void UIPromote::onDestroy() {
    QFGameShared::removeOnePlistFile("UIPromote");
}
