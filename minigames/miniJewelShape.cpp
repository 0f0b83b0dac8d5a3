/*
 * Shows one jewel of the board as a sprite whose picture follows from its kind and display mode.
 * The kind is fixed at creation, and setDisplayMode later swaps the picture.
 */
#include "minigames/miniJewelShape.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "minigames/miniFrameSprite.h"
#include "minigames/miniSound.h"

// The mode indexes the suffixes directly, so its value must be 0 to 2: kind 0 with mode value 1
// gives "mini_jw_icon_0_h.png".
std::string miniJewelShape::frameName(int kind, DisplayMode mode) {
    static constexpr char kSuffix[] = {'n', 'h', 'v'};
    return engine::formatString("mini_jw_icon_%d_%c.png", std::clamp(kind, 0, kKinds - 1),
                                kSuffix[mode]);
}

miniJewelShape* miniJewelShape::create(int row, int col, int kind) {
    return engine::createWith(new miniJewelShape(), &miniJewelShape::initShape, row, col, kind);
}

bool miniJewelShape::initShape(int row, int col, int kind) {
    if (!Sprite::init()) return false;
    // Row and column are stored as given; only the kind is clamped.
    _row = row;
    _col = col;
    _imgIndex = std::clamp(kind, 0, kKinds - 1);
    const std::string frame = frameName(_imgIndex, Plain);
    setName(miniFrameSprite::nodeName(frame));
    miniFrameSprite::setFrame(this, frame);
    return true;
}

void miniJewelShape::setDisplayMode(DisplayMode mode) {
    _displayMode = mode;
    // Plain only records the mode: picture and name stay as they are, and no sound plays.
    if (mode == Plain) return;
    const std::string frame = frameName(_imgIndex, mode);
    setName(miniFrameSprite::nodeName(frame));
    miniFrameSprite::setFrame(this, frame);
    miniSound::getInstance()->playGameSound("mini_se_bingo");
}
