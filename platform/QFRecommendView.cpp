/*
 * Turns a chosen app's link and icon name into a tappable sprite in two steps: the choice is only
 * recorded, and the next update loads the file. The refresh flag joins the two and is cleared only
 * after a sprite is in place. Without a sprite, taps are declined.
 */
#include "platform/QFRecommendView.h"

#include "engine/device/OpenUrl.h"
#include "engine/events/Touch.h"
#include "engine/files/FileUtils.h"
#include "engine/math/Rect.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"

QFRecommendView* QFRecommendView::create() {
    return engine::createWith(new QFRecommendView(), &QFRecommendView::init);
}

bool QFRecommendView::init() {
    if (!Layer::init()) return false;
    // Taps outside the icon belong to the screen below.
    setSwallowsTouches(false);
    return true;
}

void QFRecommendView::refreshRecommendLayer(const std::string& link, const std::string& iconFile) {
    setCurRecomUrl(link);
    // The link is already replaced here, so two apps sharing one icon file switch links without a
    // reload.
    if (iconFile == getCurRecomImg()) return;
    setCurRecomImg(iconFile);
    setNeedRefresh(true);
}

void QFRecommendView::onRecomLayerUpdate() {
    if (!getNeedRefresh()) return;
    // The old sprite goes first, so the previous app's icon never stands over the new link while
    // loading fails.
    if (_icon) {
        _icon->removeFromParent();
        _icon = nullptr;
    }
    if (getCurRecomImg().empty()) return;
    const std::string path = engine::FileUtils::getInstance().getWritablePath() + getCurRecomImg();
    if (!engine::FileUtils::getInstance().isFileExist(path)) return;
    engine::Sprite* icon = engine::Sprite::create(path);
    if (!icon) return;
    const engine::Size size = icon->getContentSize();
    // A zero height gives aspect 0, which the range test rejects; 150 x 200 gives 0.75 and passes.
    const float aspect = size.height > 0.0f ? size.width / size.height : 0.0f;
    if (aspect < kMinAspect || aspect > kMaxAspect) return;  // tried again next update
    icon->setAnchorPoint({0.0f, 1.0f});
    icon->setPosition(0.0f, engine::Director::getInstance()->getWinSize().height);
    if (_viewScale != 1.0f) icon->setScale(_viewScale);
    addChild(icon);
    _icon = engine::RefPtr<engine::Sprite>(icon);
    setNeedRefresh(false);
}

void QFRecommendView::setRecommendLayerVisible(bool visible) {
    setVisible(visible);
    setTouchEnabled(visible);
}

engine::Size QFRecommendView::getRecomLayerSize() const {
    return _icon ? _icon->getContentSize() : engine::Size{};
}

void QFRecommendView::setViewScale(float scale) {
    _viewScale = scale;
    if (_icon) _icon->setScale(scale);
}

void QFRecommendView::openAppInfoInStore(const std::string& link) {
    engine::OpenUrl::open(link);
}

bool QFRecommendView::onTouchBegan(engine::Touch* touch) {
    if (!_icon || !isVisible()) return false;
    // The bounding box is in this layer's coordinates and includes the icon's scale, hence the
    // converted touch point.
    if (!_icon->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation())))
        return false;
    openAppInfoInStore(getCurRecomUrl());
    return true;
}
