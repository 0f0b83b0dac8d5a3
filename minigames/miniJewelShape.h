#pragma once

#include <string>

#include "engine/nodes/Sprite.h"

// One jewel of the match-three board: its cell (row 0 at the bottom), its
// kind 0 … 5 and whether it is a striped special. The game marks it for
// removal or shields it from the line search while it turns special.
class miniJewelShape : public engine::Sprite {
public:
    static constexpr int kKinds = 6;

    enum DisplayMode {
        Plain = 0,
        Horizontal = 1,  // clears its row when removed
        Vertical = 2,    // clears its column when removed
    };

    // The picture of kind `kind` shown as `mode`, e.g. "mini_jw_icon_3_h.png".
    static std::string frameName(int kind, DisplayMode mode);
    // A plain jewel of `kind` (clamped to 0 … 5) for cell (row, col).
    static miniJewelShape* create(int row, int col, int kind);

    virtual int getRow() const { return _row; }
    virtual void setRow(int row) { _row = row; }
    virtual int getCol() const { return _col; }
    virtual void setCol(int col) { _col = col; }
    virtual int getImgIndex() const { return _imgIndex; }
    virtual void setImgIndex(int kind) { _imgIndex = kind; }
    virtual bool getIsNeedRemove() const { return _isNeedRemove; }
    virtual void setIsNeedRemove(bool remove) { _isNeedRemove = remove; }
    virtual bool getIgnoreCheck() const { return _ignoreCheck; }
    virtual void setIgnoreCheck(bool ignore) { _ignoreCheck = ignore; }
    virtual DisplayMode getDisplayMode() const { return _displayMode; }

    // A stripe shows its striped picture (and is renamed after it) with a chime.
    void setDisplayMode(DisplayMode mode);

private:
    miniJewelShape() = default;
    bool initShape(int row, int col, int kind);

    int _row = 0, _col = 0;
    int _imgIndex = 0;
    bool _isNeedRemove = false;
    bool _ignoreCheck = false;
    DisplayMode _displayMode = Plain;
};
