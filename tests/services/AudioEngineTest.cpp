/*
 * Drives the shared AudioEngine through music, effects and preloading, and checks both what the
 * engine says is playing and the list of AudioEvent records it keeps. The engine is a singleton,
 * so its open state, its event list and the chosen sound module outlive a single test; the fixture
 * closes it and empties the list before and after each one. Where a failure shows up in the log, a
 * sink collects the lines for the test to search.
 */
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

using engine::AudioEngine;
using engine::AudioEvent;
using Kind = engine::AudioEvent::Kind;

namespace {

// Runs on SDL's dummy driver (CTest sets SDL_AUDIODRIVER=dummy; without it the
// engine falls back to the dummy driver itself), so sounds really play.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // From the fixtures' absolute path: __FILE__ is relative in a build through ccache.
        engine::FileUtils::getInstance().setResourceRoot(
            (std::filesystem::path(DOCTOR_FIXTURES).parent_path() / "services" / "data").string());
        // The order matters: end() itself records an End event, so clearing first would leave that
        // event at the head of the next test's list.
        audio.end();
        audio.clearEvents();
    }
    void TearDown() override {
        audio.end();
        audio.clearEvents();
        // The sinks set by tests capture a local vector by reference, so none may stay installed
        // for a later test.
        engine::Log::setSink(nullptr);
    }

    AudioEngine& audio = AudioEngine::getInstance();
};

TEST_F(AudioEngineTest, MusicLoopsPausesResumesAndStopsOnARealMixer) {
    audio.playBackgroundMusic("tone.mp3", true);
    // Silent mode also reports music as playing, so without this check the play, pause and resume
    // checks below could pass with no mixer at all.
    ASSERT_FALSE(audio.isSilent());
    EXPECT_TRUE(audio.hasMp3Decoder());
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // A new tune replaces the old one.
    audio.playBackgroundMusic("tone.wav", false);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    // Five calls give five records. Replacing tone.mp3 with tone.wav adds a second MusicPlay but
    // no MusicStop; the single stop comes from the explicit call.
    const std::vector<AudioEvent> expected = {
        {Kind::MusicPlay, "tone.mp3", true, 0}, {Kind::MusicPause, "", false, 0},
        {Kind::MusicResume, "", false, 0},      {Kind::MusicPlay, "tone.wav", false, 0},
        {Kind::MusicStop, "", false, 0},
    };
    EXPECT_EQ(audio.getEvents(), expected);
}

TEST_F(AudioEngineTest, EffectIdsAreNeverZeroNorReused) {
    // Looped, so the effect cannot run out by itself before the checks that expect it to be
    // playing.
    const unsigned first = audio.playEffect("tone.wav", true);
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(audio.isEffectPlaying(first));
    audio.stopEffect(first);
    EXPECT_FALSE(audio.isEffectPlaying(first));

    // The next effect gets the freed channel; the old id must not reach it.
    const unsigned second = audio.playEffect("tone.wav", true, 1.0f, -0.5f, 0.5f);
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, first);
    audio.stopEffect(first);
    EXPECT_TRUE(audio.isEffectPlaying(second));
    // 0 is what playEffect returns on failure, so a caller may well pass it on; it must not touch
    // a running effect.
    audio.stopEffect(0);
    EXPECT_TRUE(audio.isEffectPlaying(second));

    // Seeded with the two ids already given out, so the loop also catches a repeat of those.
    // insert().second is false for an id seen before.
    std::set<unsigned> ids = {first, second};
    for (int i = 0; i < 10; ++i) {
        const unsigned id = audio.playEffect("tone.mp3");
        EXPECT_NE(id, 0u);
        EXPECT_TRUE(ids.insert(id).second) << "id " << id << " given twice";
    }
    audio.stopEffect(second);
    EXPECT_FALSE(audio.isEffectPlaying(second));

    const std::vector<AudioEvent> events = audio.getEvents();
    // Guards the fixed indexes and back() below. The ten plays from the loop sit in between and
    // are left unchecked.
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events[0], (AudioEvent{Kind::EffectPlay, "tone.wav", true, first}));
    EXPECT_EQ(events[1], (AudioEvent{Kind::EffectStop, "", false, first}));
    EXPECT_EQ(events[2], (AudioEvent{Kind::EffectPlay, "tone.wav", true, second}));
    EXPECT_EQ(events.back(), (AudioEvent{Kind::EffectStop, "", false, second}));
}

TEST_F(AudioEngineTest, PausingResumingAndStoppingAllEffects) {
    const unsigned a = audio.playEffect("tone.wav", true);
    const unsigned b = audio.playEffect("tone.mp3", true);
    // Pausing and resuming all leave one record each with id 0, whatever the number of effects,
    // which is why two effects end in five records.
    audio.pauseAllEffects();
    // Paused effects keep their channels.
    EXPECT_TRUE(audio.isEffectPlaying(a));
    audio.resumeAllEffects();
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(a));
    EXPECT_FALSE(audio.isEffectPlaying(b));

    const std::vector<AudioEvent> expected = {
        {Kind::EffectPlay, "tone.wav", true, a}, {Kind::EffectPlay, "tone.mp3", true, b},
        {Kind::EffectsPauseAll, "", false, 0},   {Kind::EffectsResumeAll, "", false, 0},
        {Kind::EffectsStopAll, "", false, 0},
    };
    EXPECT_EQ(audio.getEvents(), expected);
}

TEST_F(AudioEngineTest, AMissingFilePlaysNothingAndLogsIt) {
    std::vector<std::string> lines;
    engine::Log::setSink([&](std::string_view line) { lines.emplace_back(line); });

    // A failed effect returns 0 and a failed tune leaves nothing playing; neither adds a record,
    // so the event list holds sounds that really started.
    EXPECT_EQ(audio.playEffect("Sound/none.mp3"), 0u);
    audio.playBackgroundMusic("Sound/none_music.mp3", true);
    audio.preloadEffect("Sound/none_preload.wav");
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.getEvents().empty());

    // The wording of the log line is left open: it is enough that some line contains the file's
    // name.
    for (const char* name : {"Sound/none.mp3", "Sound/none_music.mp3", "Sound/none_preload.wav"}) {
        bool logged = false;
        for (const std::string& line : lines)
            logged |= line.find(name) != std::string::npos;
        EXPECT_TRUE(logged) << name;
    }
}

// The mixer is a module loaded with the first sound; without it the game
// plays on silently, each call still recorded, and says so once.
TEST_F(AudioEngineTest, WithoutTheSoundModuleEverythingRunsSilentAfterOneLogLine) {
    std::vector<std::string> lines;
    engine::Log::setSink([&](std::string_view line) { lines.emplace_back(line); });
    audio.setSoundModule("libdoctor_no_such_module.so");

    audio.playBackgroundMusic("tone.mp3", true);
    const unsigned id = audio.playEffect("tone.wav");
    audio.stopEffect(id);
    audio.preloadEffect("tone.wav");
    EXPECT_TRUE(audio.isSilent());
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // The tune, the effect and its stop make three records; the preload adds none.
    EXPECT_EQ(audio.getEvents().size(), 3u);
    // Four calls needed the mixer or followed one that did, yet the missing module is reported
    // once rather than per call.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("AudioEngine: no sound module (")) << lines[0];
    EXPECT_NE(lines[0].find("libdoctor_no_such_module.so"), std::string::npos) << lines[0];

    // With the module back, the next opening sounds again.
    audio.end();
    audio.setSoundModule(AudioEngine::kSoundModule);
    audio.playBackgroundMusic("tone.mp3", true);
    EXPECT_FALSE(audio.isSilent());
}

TEST_F(AudioEngineTest, EndReleasesEverythingAndTheNextSoundOpensAgain) {
    audio.preloadBackgroundMusic("tone.mp3");
    audio.preloadEffect("tone.wav");
    audio.playBackgroundMusic("tone.mp3", true);
    // Looped, so that end() is what silences it and not the end of the file.
    const unsigned before = audio.playEffect("tone.wav", true);
    audio.end();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_FALSE(audio.isEffectPlaying(before));
    EXPECT_EQ(audio.getEvents().back().kind, Kind::End);

    const unsigned after = audio.playEffect("tone.wav", true);
    // Ids go on rising across end(), so an id kept from before the shutdown cannot match an effect
    // started after it.
    EXPECT_GT(after, before);
    EXPECT_TRUE(audio.isEffectPlaying(after));
    // Unloading a file also stops the effect still playing from it.
    audio.unloadEffect("tone.wav");
    EXPECT_FALSE(audio.isEffectPlaying(after));
}

}  // namespace
