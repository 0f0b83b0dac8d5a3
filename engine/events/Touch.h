#pragma once

#include "engine/math/Vec2.h"

namespace engine {

// One finger's contact, in design units (origin bottom-left, y up). Each phase
// of a touch hands its listeners a copy of the finger's record so far.
class Touch {
public:
    Touch(int id, const Vec2& location);

    int getId() const { return _id; }
    const Vec2& getLocation() const { return _location; }
    // Where the finger was at the phase before this one (the start at began).
    const Vec2& getPreviousLocation() const { return _previousLocation; }
    // Where the finger came down.
    const Vec2& getStartLocation() const { return _startLocation; }
    Vec2 getDelta() const { return _location - _previousLocation; }

    // Records the next position; the current one becomes the previous.
    void moveTo(const Vec2& location);

private:
    int _id;
    Vec2 _location;
    Vec2 _previousLocation;
    Vec2 _startLocation;
};

}  // namespace engine
