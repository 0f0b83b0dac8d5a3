#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"

// Scenery that never ends: copies of one picture laid end to end along an
// axis, scrolled back as the world moves on. A tile that leaves by one end
// comes back at the other, so the strip always covers its start plus one
// tile less than it holds. Tiles overlap by one unit (the length is the
// picture's minus 1) so that no seam shows.
class miniWrapStrip {
public:
    enum class Axis { X, Y };

    // Tiles `length` apart along `axis`.
    miniWrapStrip(Axis axis, float length) : _axis(axis), _length(length) {}

    // The next tile along the axis (the game places it); the first added
    // is the first end, the last added the last end.
    void append(engine::Sprite* tile);
    // Every tile moves back along the axis by `d` (forward when negative).
    // Going back, a tile at or before −length goes after the last end and
    // becomes it, and the tile after it in order becomes the first end;
    // going forward, a tile at or past (count − 1) × length goes before the
    // first end, the reverse way.
    void scroll(float d);

    float getLength() const { return _length; }
    const std::vector<engine::RefPtr<engine::Sprite>>& getTiles() const { return _tiles; }
    engine::Sprite* getFirst() const { return _tiles.empty() ? nullptr : _tiles[_first].get(); }
    engine::Sprite* getLast() const { return _tiles.empty() ? nullptr : _tiles[_last].get(); }

private:
    float along(const engine::Sprite* tile) const;
    void place(engine::Sprite* tile, float at) const;

    Axis _axis;
    float _length;
    std::vector<engine::RefPtr<engine::Sprite>> _tiles;
    std::size_t _first = 0, _last = 0;
};
