#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/math/Size.h"
#include "engine/scene/Layer.h"

namespace engine {
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
}  // namespace engine

// The corner icon of cross-promotion: one promoted app's icon in the screen's
// top-left corner; a tap on it opens the app's store page. The controller
// picks the app; the icon file is loaded from the writable folder on the next
// update, and only icons of the corner's shape (width / height 0.7 … 0.8) are
// shown; a missing or misshapen file is tried again every update. Touches
// outside the icon pass on to the screen.
class QFRecommendView : public engine::Layer {
public:
    static constexpr float kMinAspect = 0.7f;
    static constexpr float kMaxAspect = 0.8f;

    static QFRecommendView* create();

    // The store link the icon opens.
    virtual const std::string& getCurRecomUrl() const { return _curRecomUrl; }
    virtual void setCurRecomUrl(const std::string& url) { _curRecomUrl = url; }
    // The icon's file name in the writable folder.
    virtual const std::string& getCurRecomImg() const { return _curRecomImg; }
    virtual void setCurRecomImg(const std::string& file) { _curRecomImg = file; }
    // Whether the icon file must be (re)loaded on the next update.
    virtual bool getNeedRefresh() const { return _needRefresh; }
    virtual void setNeedRefresh(bool need) { _needRefresh = need; }

    // Shows the app of `link` with the icon `iconFile` from the next update on.
    void refreshRecommendLayer(const std::string& link, const std::string& iconFile);
    // Loads the icon when asked to.
    void onRecomLayerUpdate();
    // Visibility and the tap on the icon go together.
    void setRecommendLayerVisible(bool visible);
    bool isShowingTriRecom() const { return _icon.get() != nullptr; }
    // The icon's size, zero without one.
    engine::Size getRecomLayerSize() const;
    void setViewScale(float scale);
    void openAppInfoInStore(const std::string& link);

    bool onTouchBegan(engine::Touch* touch) override;

protected:
    QFRecommendView() = default;
    bool init() override;

private:
    std::string _curRecomUrl;
    std::string _curRecomImg;
    bool _needRefresh = false;
    float _viewScale = 1.0f;
    engine::RefPtr<engine::Sprite> _icon;
};
