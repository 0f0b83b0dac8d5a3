#pragma once

#include "engine/particles/ParticleSystem.h"

namespace engine {

// The ready-made snow emitter: an endless, gentle fall of flakes from a line
// across the top of the visible area (values in docs/formats/particles.md).
// Callers usually set the texture, position, spread, life, sizes and gravity
// to their own liking.
class ParticleSnow : public ParticleSystem {
public:
    // Untextured (plain squares) until a texture is set.
    static ParticleSnow* create();
    // The preset's settings, for inspection and tests.
    static Config presetConfig();

protected:
    ParticleSnow() = default;
};

}  // namespace engine
