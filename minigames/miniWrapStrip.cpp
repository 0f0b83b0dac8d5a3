/*
 * Keeps a ring of tiles moving along one axis, with two end indices telling where a tile that runs
 * off is put back.
 */
#include "minigames/miniWrapStrip.h"

void miniWrapStrip::append(engine::Sprite* tile) {
    if (!tile) return;
    _tiles.emplace_back(tile);
    // The first index stays 0 while tiles are added.
    _last = _tiles.size() - 1;
}

float miniWrapStrip::along(const engine::Sprite* tile) const {
    return _axis == Axis::X ? tile->getPositionX() : tile->getPositionY();
}

void miniWrapStrip::place(engine::Sprite* tile, float at) const {
    if (_axis == Axis::X)
        tile->setPositionX(at);
    else
        tile->setPositionY(at);
}

void miniWrapStrip::scroll(float d) {
    const std::size_t n = _tiles.size();
    if (n == 0 || d == 0.0f) return;
    for (const auto& tile : _tiles)
        place(tile.get(), along(tile.get()) - d);
    // All moved first, then wrapped: each comes back against an end that has
    // already moved, so the tiles stay exactly `length` apart.
    const float end = static_cast<float>(n - 1) * _length;
    for (std::size_t i = 0; i < n; ++i) {
        engine::Sprite* tile = _tiles[i].get();
        if (d > 0.0f && along(tile) <= -_length) {
            // Three tiles of length 100 at 0, 100 and 200, scrolled by 100: the first reaches
            // −100, goes to 100 + 100 = 200, and the second becomes the first end.
            place(tile, along(_tiles[_last].get()) + _length);
            _last = i;
            _first = (i + 1) % n;
        } else if (d < 0.0f && along(tile) >= end) {
            place(tile, along(_tiles[_first].get()) - _length);
            _first = i;
            _last = (i + n - 1) % n;
        }
    }
}
