#pragma once

#include "engine/base/RefPtr.h"
#include "engine/ui/Widget.h"

namespace engine {

// Base of the text widgets: they draw through a label node that is not one of
// their children (so searches and clones see only real children), sized to
// the label's text box and tinted by the widget's displayed colour and
// opacity. Touch off by default.
class LabelWidget : public Widget {
public:
    // The label doing the drawing; null until the text widget has its font.
    Node* getLabel() const { return _label.get(); }

    // Queues the label's drawing over the content rectangle.
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    LabelWidget() = default;
    bool init() override;
    // Replaces the drawing label (null: draws nothing) and takes its size.
    void setLabel(Node* label);
    // Takes the label's size again after its text changed.
    void labelChanged();

private:
    RefPtr<Node> _label;
};

}  // namespace engine
