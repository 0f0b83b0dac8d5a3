/*
 * Checks particle systems from file to screen: how plist keys become a Config, how particles are
 * born, move and die over stepped frames, and how node state such as pausing, opacity and
 * parenting shows in the drawn quads. A typical test alters the base entries, loads them through a
 * file, steps frames and then compares the particle count or the recorded quads with values worked
 * out by hand. Frames count as sixtieths of a second, so 60 steps make one second. Recording
 * doesn't advance time, so a node can be changed between two recordings while its particles stay
 * the same age.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "ParticleFixture.h"
#include "engine/particles/ParticleSnow.h"
#include "engine/particles/ParticleSystem.h"

namespace {

using engine::BlendMode;
using engine::ParticleSystem;
using engine::Vec2;

class ParticleSystemTest : public particles_test::ParticleFixture {
protected:
    // Reusing a name overwrites the file on disk, and several tests count on create() picking up
    // the new contents. Returns null when the file is rejected, which the malformed cases rely on.
    ParticleSystem* load(const Entries& entries, const std::string& name = "Test.plist") {
        writeParticleFile(name, entries);
        return ParticleSystem::create("Particle/" + name);
    }

    ParticleSystem* addToScene(const Entries& entries) {
        ParticleSystem* system = load(entries);
        EXPECT_NE(system, nullptr);
        // ASSERT macros need a function returning void, so failure is passed on as null and each
        // caller asserts on it.
        if (!system) return nullptr;
        // Tests measure from this point, so particles with no speed or gravity are expected to
        // stay centred on (100, 150).
        system->setPosition(100, 150);
        scene->addChild(system);
        return system;
    }
};

TEST_F(ParticleSystemTest, ReadsTheEmitterKeysAndTheTextureBesideThePlist) {
    Entries entries = with(baseEntries(), {{"angleVariance", "<real>15</real>"},
                                           {"speed", "<real>120</real>"},
                                           {"speedVariance", "<real>30</real>"},
                                           {"gravityy", "<real>-50</real>"},
                                           {"sourcePositionVariancex", "<real>12</real>"},
                                           {"startColorVarianceAlpha", "<real>0.25</real>"},
                                           {"rotationEnd", "<real>360</real>"},
                                           {"particleLifespanVariance", "<string>0.5</string>"}});
    ParticleSystem* system = load(entries);
    ASSERT_NE(system, nullptr);
    const ParticleSystem::Config& c = system->getConfig();
    EXPECT_EQ(c.maxParticles, 50);
    EXPECT_LT(c.duration, 0.0f);
    EXPECT_EQ(c.mode, ParticleSystem::EmitterMode::Gravity);
    EXPECT_EQ(c.positionType, ParticleSystem::PositionType::Free);
    EXPECT_EQ(c.blend, BlendMode::Additive);
    EXPECT_FLOAT_EQ(c.angle, 90.0f);
    EXPECT_FLOAT_EQ(c.angleVar, 15.0f);
    EXPECT_FLOAT_EQ(c.speed, 120.0f);
    EXPECT_FLOAT_EQ(c.speedVar, 30.0f);
    EXPECT_EQ(c.gravity, Vec2(0, -50));
    // Only the x key was given; the absent y variance reads as 0.
    EXPECT_EQ(c.posVar, Vec2(12, 0));
    EXPECT_FLOAT_EQ(c.startColorVar.a, 0.25f);
    EXPECT_FLOAT_EQ(c.endSpin, 360.0f);
    // The file holds this number in a string element, so numeric text is accepted. The malformed
    // cases show that words and nan are not.
    EXPECT_FLOAT_EQ(c.lifeVar, 0.5f);
    // No emissionRate: the pool refills once per life span.
    EXPECT_FLOAT_EQ(c.emissionRate, 50.0f / 10.0f);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 4);

    // These changes go over the first set and into a second file, so only the destination factor
    // differs for blending: 770 with 1 read as additive, 770 with 771 reads as normal.
    entries = with(entries, {{"emissionRate", "<real>7.5</real>"},
                             {"blendFuncDestination", "<integer>771</integer>"},
                             {"positionType", "<integer>2</integer>"},
                             {"emitterType", "<integer>1</integer>"},
                             {"maxRadius", "<real>80</real>"},
                             {"minRadius", "<real>10</real>"},
                             {"rotatePerSecond", "<real>45</real>"},
                             {"rotatePerSecondVariance", "<real>5</real>"}});
    ParticleSystem* radial = load(entries, "Radial.plist");
    ASSERT_NE(radial, nullptr);
    const ParticleSystem::Config& r = radial->getConfig();
    EXPECT_FLOAT_EQ(r.emissionRate, 7.5f);
    EXPECT_EQ(r.blend, BlendMode::Normal);
    EXPECT_EQ(r.positionType, ParticleSystem::PositionType::Grouped);
    EXPECT_EQ(r.mode, ParticleSystem::EmitterMode::Radius);
    // A particle starts at maxRadius and ends at minRadius, so 80 to 10 is a path inwards.
    EXPECT_FLOAT_EQ(r.startRadius, 80.0f);
    EXPECT_FLOAT_EQ(r.endRadius, 10.0f);
    EXPECT_FLOAT_EQ(r.rotatePerSecond, 45.0f);
    EXPECT_FLOAT_EQ(r.rotatePerSecondVar, 5.0f);
}

TEST_F(ParticleSystemTest, EmitsAtItsRateOverSteppedFramesUpToTheMaximum) {
    Entries entries = with(baseEntries(), {{"emissionRate", "<real>20</real>"}});
    ParticleSystem* system = addToScene(entries);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getParticleCount(), 0u);
    stepFrames(30);  // 0.5 s
    // 20 a second for 0.5 s makes 10; the margin of one allows for a birth falling on either side
    // of a frame boundary.
    EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 10.0, 1.0);
    stepFrames(30);
    EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 20.0, 1.0);
    stepFrames(180);  // 4 s in all: the pool of 50 is full
    // By now 240 frames at 20 a second would have given 80 births, and with a 10 s life none has
    // died, so the cap alone accounts for exactly 50.
    EXPECT_EQ(system->getParticleCount(), 50u);
    record();
    EXPECT_EQ(recorder.draws.size(), 50u);
    EXPECT_EQ(recorder.draws[0].texture, system->getTexture());
    EXPECT_EQ(recorder.draws[0].blend, BlendMode::Additive);
}

TEST_F(ParticleSystemTest, FiniteDurationStopsEmittingAndTheParticlesDieOut) {
    Entries entries = with(baseEntries(), {{"emissionRate", "<real>20</real>"},
                                           {"particleLifespan", "<real>1</real>"},
                                           {"duration", "<real>0.5</real>"}});
    ParticleSystem* finite = addToScene(entries);
    // The second load rewrites the same Test.plist, so the two systems differ only in duration and
    // the first must already hold its own settings.
    entries["duration"] = "<real>-1</real>";
    ParticleSystem* endless = addToScene(entries);
    ASSERT_TRUE(finite && endless);

    // At 0.75 s emission has been over for a quarter second, with 20 × 0.5 = 10 born, and the
    // oldest is still short of its 1 s life.
    stepFrames(45);
    EXPECT_FALSE(finite->isActive());
    EXPECT_NEAR(static_cast<double>(finite->getParticleCount()), 10.0, 1.0);
    stepFrames(75);  // 2 s: the last ones were born by 0.5 s and lived 1 s
    EXPECT_EQ(finite->getParticleCount(), 0u);

    // Ten more seconds bring the endless emitter to its balance of rate times life, 20 × 1 = 20.
    // That lies well under the pool of 50, so the cap plays no part.
    stepFrames(600);
    EXPECT_TRUE(endless->isActive());
    EXPECT_NEAR(static_cast<double>(endless->getParticleCount()), 20.0, 1.0);

    // A reset has to revive a system that has run out completely. Six frames at 20 a second are
    // enough for about two births.
    finite->resetSystem();
    EXPECT_TRUE(finite->isActive());
    stepFrames(6);
    EXPECT_GT(finite->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, FreezesWhileTheLoopOrTheNodeIsPaused) {
    // Gravity gives the particles something to do: without it they would stand still anyway and an
    // unchanged position would prove nothing.
    Entries entries = with(baseEntries(),
                           {{"emissionRate", "<real>20</real>"}, {"gravityy", "<real>100</real>"}});
    ParticleSystem* system = addToScene(entries);
    ASSERT_NE(system, nullptr);
    stepFrames(30);
    const std::size_t count = system->getParticleCount();
    record();
    // centre() returns a value, so it outlives the next record(), which empties the draws.
    const Vec2 where = recorder.draws.at(0).centre();

    director->pause();
    stepFrames(30);
    EXPECT_EQ(system->getParticleCount(), count);
    record();
    EXPECT_EQ(recorder.draws.at(0).centre(), where);
    director->resume();

    // The loop is running again at this point, so only the node's own pause can be holding the
    // count.
    system->pause();
    stepFrames(30);
    EXPECT_EQ(system->getParticleCount(), count);
    system->resume();
    // About ten births are due in these frames and no particle is near its 10 s life, so the count
    // has to grow once the pause is lifted.
    stepFrames(30);
    EXPECT_GT(system->getParticleCount(), count);
}

TEST_F(ParticleSystemTest, DrawnAlphaFollowsTheNodesOpacityAndCascadingParents) {
    Entries entries = with(baseEntries(), {{"emissionRate", "<real>20</real>"},
                                           {"startColorAlpha", "<real>0.5</real>"},
                                           {"finishColorAlpha", "<real>0.5</real>"},
                                           {"startColorRed", "<real>0.5</real>"},
                                           {"finishColorRed", "<real>0.5</real>"}});
    ParticleSystem* system = load(entries);
    ASSERT_NE(system, nullptr);
    auto* parent = engine::Node::create();
    // The later checks on the parent's opacity depend on this being set.
    parent->setCascadeOpacityEnabled(true);
    parent->addChild(system);
    scene->addChild(parent);
    stepFrames(30);

    // Records afresh on each call without stepping, so only the node changes between checks. Start
    // and finish colours are equal in the file, so a particle's age doesn't affect the numbers
    // either.
    auto alphaAndRed = [&] {
        record();
        EXPECT_FALSE(recorder.draws.empty());
        const engine::Color4B c = recorder.draws.at(0).quad[0].color;
        return std::pair<int, int>(c.a, c.r);
    };
    // 0.5 × 255 = 127.5, which rounds to 128.
    EXPECT_EQ(alphaAndRed(), std::make_pair(128, 128));
    system->setOpacity(128);  // half of half
    // 128 × 128 / 255 is about 64. Red stays at 128, so opacity goes into alpha alone and is not
    // multiplied into the colour.
    EXPECT_EQ(alphaAndRed(), std::make_pair(64, 128));
    parent->setOpacity(128);
    // The parent halves it once more, to about 32: file alpha, node opacity and parent opacity are
    // all multiplied together.
    EXPECT_EQ(alphaAndRed(), std::make_pair(32, 128));
    parent->setOpacity(0);
    EXPECT_EQ(alphaAndRed().first, 0);
    parent->setOpacity(255);
    // With the parent back at 255 the node's own 128 still applies, so alpha returns to 64, while
    // the tint takes red from 128 to 128 × 128 / 255, about 64.
    system->setColor({128, 255, 255});  // the node's tint multiplies the colour
    EXPECT_EQ(alphaAndRed(), std::make_pair(64, 64));
}

TEST_F(ParticleSystemTest, FadingTheNodeDarkensTheRenderedParticles) {
    // Normal blending is needed here, because additive layers would pile up towards white and hide
    // the fade. The high rate makes sure there are particles after just two frames.
    Entries entries = with(baseEntries(), {{"emissionRate", "<real>100</real>"},
                                           {"startParticleSize", "<real>40</real>"},
                                           {"finishParticleSize", "<real>40</real>"},
                                           {"blendFuncDestination", "<integer>771</integer>"}});
    ParticleSystem* system = addToScene(entries);
    ASSERT_NE(system, nullptr);
    stepFrames(2);
    EXPECT_TRUE(render_test::near(designPixel(100, 150), {255, 255, 255, 255}))
        << designPixel(100, 150);
    system->setOpacity(64);
    stepFrames(1);
    // The particles are stacked: a few layers of a quarter of white over black.
    const render_test::Rgba faded = designPixel(100, 150);
    // Three frames at 100 a second stack about five particles. Each layer covers a quarter of what
    // lies beneath, giving roughly 255 × (1 − 0.75^5), or 195; a single layer would give 64.
    EXPECT_GT(faded.r, 40);
    EXPECT_LT(faded.r, 230);
    // This point is 50 to the right of the emitter, while a size 40 particle reaches only 20, so
    // the background shows.
    EXPECT_TRUE(render_test::near(designPixel(150, 150), {0, 0, 0, 255}));
}

TEST_F(ParticleSystemTest, PositionTypeDecidesWhetherLivingParticlesFollow) {
    using PositionType = ParticleSystem::PositionType;
    // The two flags say which later move the living particles should copy: free ones stay where
    // they were born, relative ones go with the parent, and grouped ones go with both emitter and
    // parent.
    const struct {
        const char* name;
        int fileValue;
        PositionType type;
        bool followsEmitter;
        bool followsParent;
    } cases[] = {
        {"free", 0, PositionType::Free, false, false},
        {"relative", 1, PositionType::Relative, false, true},
        {"grouped", 2, PositionType::Grouped, true, true},
    };
    for (const auto& c : cases) {
        Entries entries =
            with(baseEntries(),
                 {{"emissionRate", "<real>20</real>"},
                  {"positionType", "<integer>" + std::to_string(c.fileValue) + "</integer>"}});
        ParticleSystem* system = load(entries);
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->getConfig().positionType, c.type);
        auto* holder = engine::Node::create();
        holder->setPosition(20, 30);
        system->setPosition(50, 60);
        holder->addChild(system);
        scene->addChild(holder);
        stepFrames(6);
        system->stopSystem();  // only the particles born at the start position
        record();
        ASSERT_FALSE(recorder.draws.empty()) << c.name;
        // Holder and emitter offsets add up: 20 + 50 = 70 and 30 + 60 = 90.
        EXPECT_EQ(recorder.draws[0].centre(), Vec2(70, 90)) << c.name;

        // No frame is stepped between the move and the recording, so a shift of 40, from 70 to
        // 110, can come only from the position type.
        system->setPosition(50 + 40, 60);
        record();
        EXPECT_EQ(recorder.draws[0].centre(), Vec2(c.followsEmitter ? 110 : 70, 90)) << c.name;
        // Put back so that the next check sees the parent's move alone.
        system->setPosition(50, 60);

        // Raising the holder by 25 should take y from 90 to 115 for the types that follow the
        // parent.
        holder->setPosition(20, 30 + 25);
        record();
        EXPECT_EQ(recorder.draws[0].centre(), Vec2(70, c.followsParent ? 115 : 90)) << c.name;
        // The checks read draws[0], so this case's particles must be gone before the next system
        // is added.
        holder->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, GravityAndRadiusModesMoveTheParticles) {
    // At 1000 a second the single slot is filled in the first frame, so the particle is about one
    // second old after 60 frames and should have risen ½ × 100 × 1² = 50.
    Entries rising = with(baseEntries(), {{"emissionRate", "<real>1000</real>"},
                                          {"maxParticles", "<integer>1</integer>"},
                                          {"gravityy", "<real>100</real>"}});
    ParticleSystem* system = addToScene(rising);
    ASSERT_NE(system, nullptr);
    stepFrames(60);
    record();
    ASSERT_EQ(recorder.draws.size(), 1u);
    // ½ g t² after a second, stepped by frames.
    EXPECT_NEAR(recorder.draws[0].centre().y - 150.0f, 50.0f, 2.0f);
    EXPECT_NEAR(recorder.draws[0].centre().x, 100.0f, 0.01f);

    // Equal radii keep the distance fixed at 60 while the particles turn, and the wide angle
    // variance spreads them around the circle. The check therefore holds for each particle
    // whatever its angle.
    Entries circling = with(baseEntries(), {{"emitterType", "<integer>1</integer>"},
                                            {"emissionRate", "<real>20</real>"},
                                            {"maxRadius", "<real>60</real>"},
                                            {"minRadius", "<real>60</real>"},
                                            {"rotatePerSecond", "<real>90</real>"},
                                            {"angleVariance", "<real>180</real>"}});
    // Otherwise the rising particle would be recorded too and fail the distance check.
    system->removeFromParent();
    system = addToScene(circling);
    ASSERT_NE(system, nullptr);
    stepFrames(60);
    record();
    ASSERT_GT(recorder.draws.size(), 10u);
    for (const auto& draw : recorder.draws)
        EXPECT_NEAR((draw.centre() - Vec2(100, 150)).length(), 60.0f, 0.01f);
}

TEST_F(ParticleSystemTest, EmbeddedTextureDataIsDecoded) {
    // The 3 by 2 size sets this picture apart from the 4 by 4 spark.png that load() also writes,
    // so a mix-up of the two would show in the size checks.
    const std::string png = writeSolidImage("Particle/source/dot.png", 3, 2, {10, 200, 30, 255});
    std::ifstream in(png, std::ios::binary);
    // The extra parentheses keep the compiler from reading this as a function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    // The named texture doesn't exist on disk, so the picture can come only from the embedded
    // data: PNG bytes, gzipped, then Base64.
    Entries entries =
        with(baseEntries(), {{"textureFileName", "<string>dot_not_on_disk.png</string>"},
                             {"textureImageData", "<string>" + base64(gzip(bytes)) + "</string>"}});
    ParticleSystem* system = load(entries);
    ASSERT_NE(system, nullptr);
    engine::Texture2D* texture = system->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 3);
    EXPECT_EQ(texture->getPixelsHigh(), 2);
    const auto* pixels = static_cast<const std::uint8_t*>(texture->getSurface()->pixels);
    EXPECT_EQ(pixels[0], 10);
    EXPECT_EQ(pixels[1], 200);
    EXPECT_EQ(pixels[2], 30);

    // A second system of the same file shares the decoded picture.
    ParticleSystem* again = ParticleSystem::create("Particle/Test.plist");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getTexture(), texture);
}

TEST_F(ParticleSystemTest, MalformedFilesGiveNullAndALogLine) {
    const struct {
        const char* name;
        const char* key;  // replaced, or removed with a null value
        const char* value;
    } cases[] = {
        {"no maxParticles", "maxParticles", nullptr},
        {"zero maxParticles", "maxParticles", "<integer>0</integer>"},
        {"absurd maxParticles", "maxParticles", "<integer>100000000</integer>"},
        {"maxParticles as words", "maxParticles", "<string>lots</string>"},
        {"unknown emitter type", "emitterType", "<integer>5</integer>"},
        {"unknown position type", "positionType", "<integer>7</integer>"},
        {"number as an array", "gravityx", "<array/>"},
        {"not a finite number", "speed", "<string>nan</string>"},
        {"texture name as a number", "textureFileName", "<integer>3</integer>"},
        {"texture nowhere", "textureFileName", "<string>nothing.png</string>"},
        {"embedded data not Base64", "textureImageData", "<string>***</string>"},
        {"embedded data not compressed", "textureImageData", "<string>aGVsbG8gd29ybGQ=</string>"},
    };
    for (const auto& c : cases) {
        Entries entries = baseEntries();
        // The base entries name a texture that is on disk. Naming an absent one leaves the broken
        // embedded data as the only source, so the load has to fail on it.
        if (std::string(c.key) == "textureImageData")
            entries["textureFileName"] = "<string>x.png</string>";
        if (c.value)
            entries[c.key] = c.value;
        else
            entries.erase(c.key);
        // Each case uses the same file name, so a line left by an earlier one would satisfy the
        // log check.
        logLines.clear();
        EXPECT_EQ(load(entries, "Bad.plist"), nullptr) << c.name;
        EXPECT_TRUE(logged("Bad.plist")) << c.name;
    }

    const struct {
        const char* name;
        const char* text;
    } files[] = {
        {"not XML", "this is not a plist"},
        {"root is an array", "<plist version=\"1.0\"><array><integer>1</integer></array></plist>"},
        {"truncated", "<plist version=\"1.0\"><dict><key>maxParticles</key>"},
    };
    for (const auto& f : files) {
        writeText("Particle/Broken.plist", f.text);
        logLines.clear();
        EXPECT_EQ(ParticleSystem::create("Particle/Broken.plist"), nullptr) << f.name;
        EXPECT_TRUE(logged("Broken.plist")) << f.name;
    }
    logLines.clear();
    EXPECT_EQ(ParticleSystem::create("Particle/Missing.plist"), nullptr);
    EXPECT_TRUE(logged("Particle/Missing.plist"));
}

TEST_F(ParticleSystemTest, SnowIsEndlessAndTakesTheCallersSettings) {
    engine::ParticleSnow* snow = engine::ParticleSnow::create();
    ASSERT_NE(snow, nullptr);
    const ParticleSystem::Config& c = snow->getConfig();
    EXPECT_LT(c.duration, 0.0f);
    EXPECT_EQ(c.maxParticles, 700);
    EXPECT_FLOAT_EQ(c.emissionRate, 10.0f);

    // As the fishing game sets it up: bubbles rising from below the bottom edge.
    snow->setTexture(engine::TextureCache::getInstance().addImage(
        writeSolidImage("bubble.png", 8, 8, {255, 255, 255, 255})));
    snow->setPosition(100, -10);
    // A spread of 100 around x = 100 covers 0 to 200, the range checked at the end.
    snow->setPosVar({100, 0});
    snow->setLife(2.5f);
    snow->setLifeVar(1.5f);
    snow->setStartSize(30);
    snow->setStartSizeVar(10);
    snow->setEndSize(20);
    snow->setEndSizeVar(5);
    snow->setGravity({0, 100});
    scene->addChild(snow, 5);
    stepFrames(600);  // 10 s: well past any single life
    EXPECT_TRUE(snow->isActive());
    // Lives run from 2.5 − 1.5 = 1 s to 2.5 + 1.5 = 4 s, so 10 births a second keep between about
    // 10 and 40 alive. The bounds are loose around that because the lives are random.
    EXPECT_GT(snow->getParticleCount(), 5u);
    EXPECT_LT(snow->getParticleCount(), 60u);
    record();
    for (const auto& draw : recorder.draws) {
        EXPECT_GE(draw.centre().x, -0.5f);
        EXPECT_LE(draw.centre().x, 200.5f);
        EXPECT_GT(draw.centre().y, -10.0f - 20.0f);  // rising, give or take the start speed
    }
}

}  // namespace
