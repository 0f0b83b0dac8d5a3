/*
 * Stacks the widget children of the inner container along one axis and sizes that container to
 * hold them. The list's own mutators lay it out at once. Children changed directly on the inner
 * container are noticed in visit, which compares them with the items recorded at the last layout.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

namespace engine {

ListView* ListView::create() {
    return createWith(new ListView(), &ListView::init);
}

void ListView::pushBackCustomItem(Widget* item) {
    if (!item) return;
    getInnerContainer()->addChild(item);
    refreshView();
}

void ListView::removeItem(std::size_t index) {
    if (Widget* item = getItem(index)) getInnerContainer()->removeChild(item, true);
    refreshView();
}

void ListView::removeAllItems() {
    // getItems returns a separate vector, so removing children does not disturb this loop.
    // Children that are not widgets stay.
    for (Widget* item : getItems())
        getInnerContainer()->removeChild(item, true);
    refreshView();
}

// Children that are not widgets are skipped, so an item index can differ from a child index.
std::vector<Widget*> ListView::getItems() const {
    std::vector<Widget*> items;
    for (Node* child : getInnerContainer()->getChildren())
        if (auto* widget = dynamic_cast<Widget*>(child)) items.push_back(widget);
    return items;
}

Widget* ListView::getItem(std::size_t index) const {
    const std::vector<Widget*> items = getItems();
    return index < items.size() ? items[index] : nullptr;
}

void ListView::setItemsMargin(float margin) {
    _margin = margin;
    refreshView();
}

void ListView::setGravity(Gravity gravity) {
    _gravity = gravity;
    refreshView();
}

void ListView::onSizeChanged() {
    ScrollView::onSizeChanged();
    // The content size can change before the inner container exists, and refreshView needs it.
    if (getInnerContainer()) refreshView();
}

void ListView::refreshView() {
    const std::vector<Widget*> items = getItems();
    _laidOut.assign(items.begin(), items.end());
    const bool vertical = getDirection() != Direction::Horizontal;
    // Each item's scaled box; the list runs along one axis and the gravity
    // places items across it.
    float total = 0.0f;
    for (const Widget* item : items) {
        const Size& size = item->getContentSize();
        total += vertical ? size.height * item->getScaleY() : size.width * item->getScaleX();
    }
    // Margins lie only between items: three items 50 high with a margin of 10 total 170. The check
    // for an empty list keeps size() - 1 from wrapping around.
    if (!items.empty()) total += _margin * static_cast<float>(items.size() - 1);
    const Size& view = getContentSize();
    setInnerContainerSize(vertical ? Size(view.width, total) : Size(total, view.height));
    // The size is read back from the scroll view instead of reusing total, so items are placed
    // against the size the container really has.
    const Size& inner = getInnerContainerSize();
    const float across = vertical ? inner.width : inner.height;

    // Y grows upwards, so a vertical list starts at the top edge and works down. In an inner
    // height of 170, items 50 high with a margin of 10 get their bottom edges at 120, 60 and 0.
    float along = vertical ? inner.height : 0.0f;  // top edge (vertical) or left edge
    for (Widget* item : items) {
        const float w = item->getContentSize().width * item->getScaleX();
        const float h = item->getContentSize().height * item->getScaleY();
        const Vec2& anchor = item->getAnchorPoint();
        const float extent = vertical ? w : h;
        float start = 0.0f;
        if (_gravity == Gravity::Center) start = (across - extent) * 0.5f;
        if (_gravity == Gravity::End) start = across - extent;
        if (vertical) {
            // Positions refer to the anchor point, so its share of the scaled size is added to the
            // left and bottom edges.
            item->setPosition(start + anchor.x * w, along - h + anchor.y * h);
            along -= h + _margin;
        } else {
            // Top gravity is the start across a horizontal list.
            const float bottom = inner.height - extent - start;
            // In a list 100 high, an item 40 high has its bottom at 60 with Start and at 0 with
            // End.
            item->setPosition(along + anchor.x * w, bottom + anchor.y * h);
            along += w + _margin;
        }
    }
}

void ListView::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    const std::vector<Widget*> items = getItems();
    // Compares identity, order and count, so an added, removed or moved item triggers a layout. An
    // item that only changed its size or scale does not; that takes a refreshView call.
    if (!std::equal(items.begin(), items.end(), _laidOut.begin(), _laidOut.end())) refreshView();
    ScrollView::visit(renderer, parentTransform);
}

Widget* ListView::createCloneInstance() const {
    return ListView::create();
}

void ListView::copySpecialProperties(const Widget* model) {
    ScrollView::copySpecialProperties(model);
    const auto* list = dynamic_cast<const ListView*>(model);
    if (!list) return;
    _margin = list->_margin;
    _gravity = list->_gravity;
}

}  // namespace engine
