#pragma once

#include <cstddef>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine {

// A scroll view that stacks its items: the widget children of its inner
// container in child order, top to bottom (vertical) or left to right
// (horizontal), separated by the items margin, and placed across the list by
// the gravity. The inner container grows to hold them all. The list lays
// itself out again whenever items come or go, keeping the top in view.
class ListView : public ScrollView {
public:
    enum class Gravity { Start, Center, End };  // left/top, centre, right/bottom

    static ListView* create();

    // Appends `item` as the last item and lays the list out.
    void pushBackCustomItem(Widget* item);
    void removeItem(std::size_t index);
    void removeAllItems();
    std::vector<Widget*> getItems() const;
    Widget* getItem(std::size_t index) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return _margin; }
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return _gravity; }

    // Places every item now.
    void refreshView();
    // Lays out first when items changed since the last layout.
    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

protected:
    ListView() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void onSizeChanged() override;

private:
    float _margin = 0.0f;
    Gravity _gravity = Gravity::Start;
    std::vector<const Node*> _laidOut;  // the items at the last layout; identity only
};

}  // namespace engine
