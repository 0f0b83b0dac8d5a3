#pragma once

#include <random>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

// A particle emitter. Particles are born at the node's origin (± the position
// variance), live for their life span and are drawn as textured squares with
// their own colour, multiplied by the node's displayed colour and opacity, so
// fading the node (or a cascading parent) fades the particles. They advance
// once per frame while the node is on stage and not paused.
//
// Two emitter kinds: gravity (a start direction and speed, then gravity,
// radial and tangential acceleration) and radius (circling the origin at a
// turn rate while the radius runs from a start to an end value). Angles of
// direction are counter-clockwise degrees from +x; particle spin is clockwise
// like node rotation.
class ParticleSystem : public Node {
public:
    enum class EmitterMode { Gravity, Radius };
    // Where living particles stay when the emitter moves: in world space
    // (free), in the emitter's parent's space (relative), or with the
    // emitter (grouped).
    enum class PositionType { Free, Relative, Grouped };

    struct Rgba {
        float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;  // 0..1
    };

    // Everything that shapes the emission ("Var" = ± variance).
    struct Config {
        static constexpr float kDurationInfinity = -1.0f;
        static constexpr float kEndSizeEqualsStart = -1.0f;

        int maxParticles = 0;
        float duration = kDurationInfinity;  // seconds of emission; < 0: endless
        float emissionRate = 0.0f;           // particles per second
        EmitterMode mode = EmitterMode::Gravity;
        PositionType positionType = PositionType::Free;
        BlendMode blend = BlendMode::Normal;

        float angle = 0.0f, angleVar = 0.0f;
        float life = 0.0f, lifeVar = 0.0f;
        float startSize = 0.0f, startSizeVar = 0.0f;
        float endSize = 0.0f, endSizeVar = 0.0f;  // kEndSizeEqualsStart keeps the size
        float startSpin = 0.0f, startSpinVar = 0.0f;
        float endSpin = 0.0f, endSpinVar = 0.0f;
        Rgba startColor, startColorVar, endColor, endColorVar;
        Vec2 posVar;

        // Gravity mode.
        Vec2 gravity;
        float speed = 0.0f, speedVar = 0.0f;
        float radialAccel = 0.0f, radialAccelVar = 0.0f;
        float tangentialAccel = 0.0f, tangentialAccelVar = 0.0f;

        // Radius mode.
        float startRadius = 0.0f, startRadiusVar = 0.0f;
        float endRadius = 0.0f, endRadiusVar = 0.0f;
        float rotatePerSecond = 0.0f, rotatePerSecondVar = 0.0f;
    };

    // Reads a particle ".plist" (relative through the search paths, or
    // absolute). The texture comes from textureFileName (relative to the
    // plist's folder, then through the search paths), else from the embedded
    // textureImageData. Null and a log line when the file is missing or
    // malformed or no texture can be had.
    static ParticleSystem* create(const std::string& plistFile);
    // From settings made in code; `texture` may be set later. Null (logged)
    // when maxParticles is not positive.
    static ParticleSystem* createWithConfig(const Config& config, Texture2D* texture);

    const Config& getConfig() const { return _config; }
    Texture2D* getTexture() const { return _texture.get(); }
    void setTexture(Texture2D* texture) { _texture = texture; }

    // The settings callers change after creation.
    void setPosVar(const Vec2& variance) { _config.posVar = variance; }
    const Vec2& getPosVar() const { return _config.posVar; }
    void setLife(float seconds) { _config.life = seconds; }
    void setLifeVar(float seconds) { _config.lifeVar = seconds; }
    void setStartSize(float size) { _config.startSize = size; }
    void setStartSizeVar(float size) { _config.startSizeVar = size; }
    void setEndSize(float size) { _config.endSize = size; }
    void setEndSizeVar(float size) { _config.endSizeVar = size; }
    void setGravity(const Vec2& gravity) { _config.gravity = gravity; }
    void setEmissionRate(float perSecond) { _config.emissionRate = perSecond; }
    void setPositionType(PositionType type) { _config.positionType = type; }
    void setBlendMode(BlendMode blend) { _config.blend = blend; }

    std::size_t getParticleCount() const { return _particles.size(); }
    // Whether it is still emitting (a finite duration ends that).
    bool isActive() const { return _active; }
    // Stops emitting; living particles finish their lives.
    void stopSystem();
    // Starts over: no particles, emitting again from time 0.
    void resetSystem();

    // Starts the per-frame update when the node joins the running scene.
    void onEnter() override;
    // Emits and moves the particles by `dt` seconds.
    void update(float dt) override;
    // Queues one quad per particle, blended as configured.
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    ParticleSystem() = default;
    bool initWithConfig(const Config& config, Texture2D* texture);

private:
    struct Particle {
        Vec2 pos;    // from the emitter origin at birth, in the node's units
        Vec2 start;  // the origin at birth, in the space of the position type
        Rgba color, deltaColor;
        float size = 0.0f, deltaSize = 0.0f;
        float spin = 0.0f, deltaSpin = 0.0f;
        float timeToLive = 0.0f;
        // Gravity mode.
        Vec2 dir;
        float radialAccel = 0.0f, tangentialAccel = 0.0f;
        // Radius mode.
        float angle = 0.0f, degreesPerSecond = 0.0f;
        float radius = 0.0f, deltaRadius = 0.0f;
    };

    // ± 1 uniformly.
    float randomMinus1To1();
    void emitParticle();
    // The emitter origin in the space particles of this position type stay in.
    Vec2 currentOrigin() const;

    Config _config;
    RefPtr<Texture2D> _texture;
    std::vector<Particle> _particles;
    std::minstd_rand _random;
    float _emitCounter = 0.0f;
    float _elapsed = 0.0f;
    bool _active = true;
};

}  // namespace engine
