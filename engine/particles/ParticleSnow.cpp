#include "engine/particles/ParticleSnow.h"

#include "engine/scene/Director.h"

namespace engine {

ParticleSystem::Config ParticleSnow::presetConfig() {
    const Size visible = Director::getInstance()->getVisibleSize();
    Config c;
    c.maxParticles = 700;
    c.duration = Config::kDurationInfinity;
    c.emissionRate = 10.0f;
    c.mode = EmitterMode::Gravity;
    c.positionType = PositionType::Free;
    c.blend = BlendMode::Normal;
    // Flakes start almost straight down and slowly, and drift a little sideways.
    c.angle = -90.0f;
    c.angleVar = 5.0f;
    c.speed = 5.0f;
    c.speedVar = 1.0f;
    c.gravity = Vec2(0.0f, -1.0f);
    c.radialAccel = 0.0f;
    c.radialAccelVar = 1.0f;
    c.tangentialAccel = 0.0f;
    c.tangentialAccelVar = 1.0f;
    // Long lives: a flake crosses the whole screen at that speed.
    c.life = 45.0f;
    c.lifeVar = 15.0f;
    c.startSize = 10.0f;
    c.startSizeVar = 5.0f;
    c.endSize = Config::kEndSizeEqualsStart;
    c.startSpin = 0.0f;
    c.startSpinVar = 0.0f;
    c.endSpin = 0.0f;
    c.endSpinVar = 0.0f;
    c.startColor = {1.0f, 1.0f, 1.0f, 1.0f};
    c.startColorVar = {0.0f, 0.0f, 0.0f, 0.0f};
    // Fading to transparent white as they die.
    c.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
    c.endColorVar = {0.0f, 0.0f, 0.0f, 0.0f};
    c.posVar = Vec2(visible.width * 0.5f, 0.0f);
    return c;
}

ParticleSnow* ParticleSnow::create() {
    ParticleSnow* snow =
        createWith(new ParticleSnow(), &ParticleSnow::initWithConfig, presetConfig(), nullptr);
    if (!snow) return nullptr;
    const Size visible = Director::getInstance()->getVisibleSize();
    snow->setPosition(visible.width * 0.5f, visible.height + 10.0f);
    return snow;
}

}  // namespace engine
