#pragma once

#include <optional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/resources/Texture2D.h"

namespace engine {

// Reads the emitter settings and the texture of a particle ".plist" (the key
// subset is in docs/formats/particles.md).
class ParticleFile {
public:
    // More particles than this in one emitter means a damaged file.
    static constexpr int kMaxParticles = 20000;

    struct Contents {
        ParticleSystem::Config config;
        RefPtr<Texture2D> texture;
    };

    // `name` relative through the search paths, or absolute. Nothing, and a
    // log line naming the file, when it is missing or malformed or has no
    // usable texture.
    static std::optional<Contents> read(const std::string& name);
};

}  // namespace engine
