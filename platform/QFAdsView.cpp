/*
 * Shows one banner picture and opens its link on a tap. refreshAdView stores link and file name
 * and marks the picture pending; onUpdateAdView, called repeatedly from outside, loads it, swaps
 * the sprite and places the node through updateAdPos. The touch listener starts off, so taps count
 * only after setAdVisible(true).
 */
#include "platform/QFAdsView.h"

#include "engine/device/OpenUrl.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/files/FileUtils.h"
#include "engine/math/Rect.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"

QFAdsView* QFAdsView::create() {
    return engine::createWith(new QFAdsView(), &QFAdsView::init);
}

bool QFAdsView::init() {
    if (!Node::init()) return false;
    setName(kName);
    _touches = engine::EventListenerTouchOneByOne::create();
    // The screen below keeps its touches: a banner tap is claimed, not swallowed.
    _touches->setSwallowTouches(false);
    _touches->onTouchBegan = [this](engine::Touch* touch) {
        if (!_sprite ||
            !_sprite->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation())))
            return false;
        engine::OpenUrl::open(_curAdUrl);
        return true;
    };
    _touches->setEnabled(false);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        _touches, this);
    return true;
}

void QFAdsView::refreshAdView(const std::string& clickUrl, const std::string& file) {
    _curAdUrl = clickUrl;
    // The same picture is not loaded again. _needRefresh is left alone, so one that is still
    // pending stays pending.
    if (file == _curAdImg) return;
    _curAdImg = file;
    _needRefresh = true;
}

void QFAdsView::onUpdateAdView() {
    if (!_needRefresh) return;
    const std::string path = engine::FileUtils::getInstance().getWritablePath() + _curAdImg;
    engine::Sprite* sprite =
        engine::FileUtils::getInstance().isFileExist(path) ? engine::Sprite::create(path) : nullptr;
    // The old sprite and the pending mark both stay until the new picture has loaded.
    if (!sprite) return;  // tried again at the next tick
    if (_sprite) _sprite->removeFromParent();
    _sprite = engine::RefPtr<engine::Sprite>(sprite);
    sprite->setPosition(0.0f, 0.0f);
    addChild(sprite);
    // Must follow the swap, since the place depends on the new picture's size.
    updateAdPos();
    _needRefresh = false;
}

void QFAdsView::updateAdPos() {
    if (_posMode == kPosFree || !_sprite) return;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Size ad = _sprite->getContentSize();
    // Half the ad's size keeps its edges on the window's. A 320 x 50 ad in a 960 x 640 window gets
    // centre 480, right 800, top 615 and bottom 25.
    const float left = ad.width / 2, centre = window.width / 2, right = window.width - ad.width / 2;
    const float top = window.height - ad.height / 2, bottom = ad.height / 2;
    struct Place {
        float x, y;
    };
    // In the order of the modes 1 to 6, so mode 4 reads places[3], top right.
    const Place places[] = {{centre, top}, {centre, bottom}, {left, top},
                            {right, top},  {left, bottom},   {right, bottom}};
    // Guards the index below; an unknown mode leaves the node where it is.
    if (_posMode < 1 || _posMode > 6) return;
    const Place& place = places[_posMode - 1];
    setPosition(place.x, place.y);
}

void QFAdsView::setAdVisible(bool visible) {
    setVisible(visible);
    // Hiding the node and silencing its listener are separate steps; both are done here so that a
    // hidden banner does not open its link.
    _touches->setEnabled(visible);
}

void QFAdsView::setAdPosMode(int mode) {
    _posMode = mode;
    updateAdPos();
}

engine::Size QFAdsView::getBannerAdSize() const {
    // The picture's own size, or a zero size until the first one is drawn.
    return _sprite ? _sprite->getContentSize() : engine::Size{};
}
