#pragma once

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/math/Vec2.h"
#include "framework/BaseLayer.h"

class BaseNode;
namespace engine {
class ListView;
class Widget;
}  // namespace engine

// The free-gems list of the studio's other apps: the card pops out of the
// title's button and fills its list one row after another. "Get" on an
// installed app pays its gems once and for good; on an app that is not
// installed it opens the app's store page. The corner icon is hidden while
// the list is up; the closing call-back lets the title show it again. The
// list closes once (Close or the back key).
class UIPromote : public BaseLayer {
public:
    static constexpr const char* kLayoutFile = "UIFile/UIPromote.csb";
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kRowGap = 0.05f;  // seconds per row already shown
    static constexpr float kBlinkSeconds = 0.25f;
    static constexpr std::uint8_t kBackdropOpacity = 180;
    static constexpr int kRewardZOrder = 10000;
    // Orders up to this one carry the "new" ribbon.
    static constexpr int kNewUpToOrder = 2;
    // An icon larger than this once inflated is not shown.
    static constexpr std::size_t kMaxIconBytes = 1u << 20;
    static constexpr std::uint8_t kPaidGrey = 125;

    // Null when the layout is missing. Hides the corner icon.
    static UIPromote* create();

    void onCreate(void* data) override;
    // The card jumps to `from` (world space), comes back to its place growing
    // to full size, then the rows fill in; `onClosed` runs when it is gone.
    void createInAnimate(const engine::Vec2& from, std::function<void()> onClosed);
    // The card shrinks back into `from` and the screen removes itself; once.
    void createOutAnimate();
    // Adds the row of the next app that can earn gems; at the end of the
    // table the row template goes, which ends the filling.
    void initItem();
    void backKeyPressed() override;
    void onTouchEvent(engine::Widget* widget, const std::string& name, int type) override;
    // Releases the screen's sheet.
    void onDestroy() override;

    // Whether the app of `key` (its English name) gets a row: not this game,
    // a real package, not paid yet, and a name that is not one of the
    // record's own keys.
    static bool isRowShown(const std::string& key);
    int getRowCount() const { return _rowCount; }

protected:
    UIPromote() = default;
    friend class BaseLayer;

private:
    void fillNext();
    void onGet(engine::Widget* button);

    BaseNode* _root = nullptr;
    engine::Node* _card = nullptr;
    engine::Node* _backdrop = nullptr;
    engine::ListView* _list = nullptr;
    // Held so the row template outlives its removal from the layout (the
    // last fill step removes it from inside its own action).
    engine::RefPtr<engine::Widget> _template;
    bool _templateGone = false;
    std::size_t _index = 0;
    int _rowCount = 0;
    engine::Vec2 _from;
    std::function<void()> _onClosed;
    bool _closing = false;
};
