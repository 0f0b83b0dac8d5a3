/*
 * Sets or flips the target's visibility in one instant step, ignoring the progress passed in.
 */
#include "engine/actions/Visibility.h"

#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() {
    return autoreleased(new Show());
}
void Show::update(float) {
    _target->setVisible(true);
}

Hide* Hide::create() {
    return autoreleased(new Hide());
}
void Hide::update(float) {
    _target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() {
    return autoreleased(new ToggleVisibility());
}
void ToggleVisibility::update(float) {
    // Reads the state when it runs, so two toggles in a row restore the visibility the node had.
    _target->setVisible(!_target->isVisible());
}

}  // namespace engine
