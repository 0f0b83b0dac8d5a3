#include "engine/ui/LabelWidget.h"

namespace engine {

bool LabelWidget::init() {
    if (!Widget::init()) return false;
    Widget::ignoreContentAdaptWithSize(true);
    return true;
}

void LabelWidget::setLabel(Node* label) {
    _label = label;
    if (_label) _label->setAnchorPoint(Vec2(0.0f, 0.0f));
    labelChanged();
}

void LabelWidget::labelChanged() {
    setContentSize(_label ? _label->getContentSize() : Size());
}

void LabelWidget::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!_label) return;
    // The label has no parent: its displayed colour is whatever it is given.
    _label->setColor(getDisplayedColor());
    _label->setOpacity(getDisplayedOpacity());
    _label->draw(renderer, transform);
}

}  // namespace engine
