/*
 * Emits, moves and draws particles held in one vector. update first adds new particles at the
 * configured rate, then ages and moves all of them, and draw queues one quad for each survivor.
 * Positions are kept as an offset from the origin recorded at birth, and draw maps that origin
 * back into the node's current space according to the position type. Stopping ends emission only,
 * so live particles play out, while a reset drops them and starts again.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/particles/ParticleFile.h"

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

std::uint8_t toByte(float unit, std::uint8_t scale) {
    // The scale is the displayed tint or opacity, so tinting and conversion share one rounding:
    // 0.5 at scale 255 is 127.5 and becomes 128.
    return static_cast<std::uint8_t>(std::lround(clamp01(unit) * static_cast<float>(scale)));
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    const std::optional<ParticleFile::Contents> contents = ParticleFile::read(plistFile);
    if (!contents) return nullptr;
    // contents holds its texture reference until this call returns, by which time the new system
    // has stored the texture itself.
    return createWithConfig(contents->config, contents->texture.get());
}

ParticleSystem* ParticleSystem::createWithConfig(const Config& config, Texture2D* texture) {
    return createWith(new ParticleSystem(), &ParticleSystem::initWithConfig, config, texture);
}

bool ParticleSystem::initWithConfig(const Config& config, Texture2D* texture) {
    if (!Node::init()) return false;
    // The limit is checked before the reserve below, which would otherwise turn a negative count
    // into a huge size.
    if (config.maxParticles <= 0 || config.maxParticles > ParticleFile::kMaxParticles) {
        log("ParticleSystem: maxParticles %d is outside 1..%d", config.maxParticles,
            ParticleFile::kMaxParticles);
        return false;
    }
    _config = config;
    _texture = texture;
    _particles.reserve(static_cast<std::size_t>(config.maxParticles));
    // Different emitters scatter differently, yet every run is repeatable.
    static std::minstd_rand::result_type seed = 1;
    // The seed counts emitters that got this far, so a repeatable run depends on creating them in
    // the same order.
    _random.seed(seed++);
    return true;
}

void ParticleSystem::stopSystem() {
    _active = false;
    _emitCounter = 0.0f;
}

void ParticleSystem::resetSystem() {
    // The random generator is not reseeded, so a restarted emitter does not repeat its earlier
    // scatter.
    _particles.clear();
    _active = true;
    _elapsed = 0.0f;
    _emitCounter = 0.0f;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

float ParticleSystem::randomMinus1To1() {
    return std::uniform_real_distribution<float>(-1.0f, 1.0f)(_random);
}

Vec2 ParticleSystem::currentOrigin() const {
    switch (_config.positionType) {
        // Free records a world position and Relative one in the parent's space, so particles
        // already born don't follow later moves of the node within that space. Grouped records
        // nothing, and its particles move with the node.
        case PositionType::Free:
            return getNodeToWorldTransform().apply(Vec2{});
        case PositionType::Relative:
            return getNodeToParentTransform().apply(Vec2{});
        case PositionType::Grouped:
            break;
    }
    return Vec2{};
}

void ParticleSystem::emitParticle() {
    const Config& c = _config;
    Particle p;
    p.timeToLive = c.life + c.lifeVar * randomMinus1To1();
    // update still deducts the interval for such a particle, so its loop ends even if every life
    // comes out at 0 or less.
    if (p.timeToLive <= 0.0f) return;  // born dead
    p.pos = Vec2(c.posVar.x * randomMinus1To1(), c.posVar.y * randomMinus1To1());
    p.start = currentOrigin();

    auto vary = [this](const Rgba& base, const Rgba& var) {
        return Rgba{clamp01(base.r + var.r * randomMinus1To1()),
                    clamp01(base.g + var.g * randomMinus1To1()),
                    clamp01(base.b + var.b * randomMinus1To1()),
                    clamp01(base.a + var.a * randomMinus1To1())};
    };
    const Rgba startColor = vary(c.startColor, c.startColorVar);
    const Rgba endColor = vary(c.endColor, c.endColorVar);
    const float life = p.timeToLive;
    p.color = startColor;
    // Changes are stored per second: alpha going from 1 to 0 over 4 seconds gives -0.25. The early
    // return above guarantees that life is positive here.
    p.deltaColor = {(endColor.r - startColor.r) / life, (endColor.g - startColor.g) / life,
                    (endColor.b - startColor.b) / life, (endColor.a - startColor.a) / life};

    p.size = std::max(0.0f, c.startSize + c.startSizeVar * randomMinus1To1());
    if (c.endSize != Config::kEndSizeEqualsStart) {
        const float endSize = std::max(0.0f, c.endSize + c.endSizeVar * randomMinus1To1());
        p.deltaSize = (endSize - p.size) / life;
    }
    p.spin = c.startSpin + c.startSpinVar * randomMinus1To1();
    const float endSpin = c.endSpin + c.endSpinVar * randomMinus1To1();
    p.deltaSpin = (endSpin - p.spin) / life;

    const float angle = (c.angle + c.angleVar * randomMinus1To1()) * kDegToRad;
    if (c.mode == EmitterMode::Gravity) {
        const float speed = c.speed + c.speedVar * randomMinus1To1();
        // Angle 0 points along +x and 90 along +y, so -90 degrees at speed 5 gives a velocity of
        // (0, -5).
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVar * randomMinus1To1();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * randomMinus1To1();
    } else {
        p.radius = c.startRadius + c.startRadiusVar * randomMinus1To1();
        const float endRadius = c.endRadius + c.endRadiusVar * randomMinus1To1();
        p.deltaRadius = (endRadius - p.radius) / life;
        p.angle = angle;
        // The stored rate is in radians per second despite the field's name, to match p.angle, to
        // which update adds it.
        p.degreesPerSecond =
            (c.rotatePerSecond + c.rotatePerSecondVar * randomMinus1To1()) * kDegToRad;
    }
    _particles.push_back(p);
}

void ParticleSystem::update(float dt) {
    const auto capacity = static_cast<std::size_t>(_config.maxParticles);
    if (_active) {
        if (_config.emissionRate > 0.0f) {
            const float interval = 1.0f / _config.emissionRate;
            // Time is not banked while the pool is full, so a freed slot isn't followed by a
            // burst. At 10 per second a step of 0.25 emits two particles and carries about 0.05
            // over.
            if (_particles.size() < capacity) _emitCounter += dt;
            while (_particles.size() < capacity && _emitCounter >= interval) {
                emitParticle();
                _emitCounter -= interval;
            }
        }
        _elapsed += dt;
        // The test comes after emission, so even a duration of 0 emits during one update. A
        // negative duration never ends.
        if (_config.duration >= 0.0f && _elapsed >= _config.duration) stopSystem();
    }

    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.0f) {
            // The last particle fills the gap, which makes removal cheap but changes the drawing
            // order. The index is not advanced, because the moved particle still needs its own
            // update.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        if (_config.mode == EmitterMode::Gravity) {
            const Vec2 radial = p.pos.normalized();
            // This is the outward direction turned 90 degrees counter-clockwise: (1, 0) becomes
            // (0, 1).
            const Vec2 tangential(-radial.y, radial.x);
            const Vec2 accel =
                radial * p.radialAccel + tangential * p.tangentialAccel + _config.gravity;
            // Velocity changes before position, so the new speed already counts in this step.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // The position is rebuilt from angle and radius, replacing the spread drawn at birth.
            // Angle 0 lies at (-radius, 0).
            p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.spin += p.deltaSpin * dt;
        ++i;
    }
}

void ParticleSystem::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer || _particles.empty()) return;
    // Where the origin at each particle's birth lies in the node's space now.
    AffineTransform toLocal;
    switch (_config.positionType) {
        case PositionType::Free:
            // With transform as node to world, a particle born at x 100 whose node has since moved
            // to x 130 gets a local origin of -30, which the transform below brings back to 100.
            toLocal = transform.inverse();
            break;
        case PositionType::Relative:
            toLocal = getNodeToParentTransform().inverse();
            break;
        case PositionType::Grouped:
            break;
    }
    const Color3B& tint = getDisplayedColor();
    const std::uint8_t opacity = getDisplayedOpacity();
    for (const Particle& p : _particles) {
        const Vec2 centre =
            (_config.positionType == PositionType::Grouped ? Vec2{} : toLocal.apply(p.start)) +
            p.pos;
        const float half = p.size * 0.5f;
        // Clockwise spin in a y-up space.
        const float cs = std::cos(p.spin * kDegToRad);
        const float sn = std::sin(p.spin * kDegToRad);
        auto corner = [&](float x, float y) {
            // At a spin of 90 the corner offset (0, 1) becomes (1, 0), a clockwise quarter turn.
            // Rotating before the node's transform lets the node's own rotation and scale apply on
            // top.
            return transform.apply(centre + Vec2(x * cs + y * sn, -x * sn + y * cs));
        };
        const Color4B color(toByte(p.color.r, tint.r), toByte(p.color.g, tint.g),
                            toByte(p.color.b, tint.b), toByte(p.color.a, opacity));
        // The lower corners take v = 1, since the picture's v axis runs downwards while y runs up.
        const Quad quad{{
            {corner(-half, -half), color, Vec2(0.0f, 1.0f)},
            {corner(half, -half), color, Vec2(1.0f, 1.0f)},
            {corner(half, half), color, Vec2(1.0f, 0.0f)},
            {corner(-half, half), color, Vec2(0.0f, 0.0f)},
        }};
        renderer->drawQuad(_texture.get(), quad, _config.blend);
    }
}

}  // namespace engine
