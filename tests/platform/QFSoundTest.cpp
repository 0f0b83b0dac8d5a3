/*
 * Checks the sound class by what reaches the audio engine underneath. A test calls the class, then
 * takes the engine's recorded events and compares them with the exact sequence it expects, so an
 * extra or missing start or stop shows up. The music and sound switches live in the game data and
 * are set by each test before it plays anything. Engine, game data and sound class are shared
 * instances, so the record is cleared around every test.
 */
#include "platform/QFSound.h"

#include <gtest/gtest.h>

#include <vector>

#include "PlatformTestSupport.h"
#include "engine/audio/AudioEngine.h"

namespace {

using engine::AudioEngine;
using engine::AudioEvent;
using Kind = engine::AudioEvent::Kind;

// Runs on SDL's dummy audio driver, so the tune and the effects really play;
// the audio engine's record tells what was started, looped and stopped.
class QFSoundTest : public platform_test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // The recorded effect paths carry no folder, so the files are found through this search
        // path.
        engine::FileUtils::getInstance().addSearchPath("Sound");
        // Ending the engine is itself recorded as an event, so the clearing has to come second.
        audio.end();
        audio.clearEvents();
    }
    void TearDown() override {
        PlatformTest::TearDown();
        audio.clearEvents();
    }

    // The record since the last call.
    std::vector<AudioEvent> events() {
        // Copied before clearing, which empties the engine's own record.
        std::vector<AudioEvent> recorded = audio.getEvents();
        audio.clearEvents();
        return recorded;
    }

    AudioEngine& audio = AudioEngine::getInstance();
    QFGameDatas* progress = QFGameDatas::getInstance();
};

TEST_F(QFSoundTest, TheTuneLoopsRestartsAndFollowsTheMusicSwitch) {
    QFSound* sound = QFSound::getInstance();
    progress->setIsMusic(true);
    sound->playSoundBackground(0);
    EXPECT_TRUE(sound->isPlaySound());
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(events(), (std::vector<AudioEvent>{{Kind::MusicPlay, QFSound::kTuneFile, true, 0}}));

    // Another type is the same tune, restarted.
    sound->playSoundBackground(3);
    EXPECT_EQ(sound->getBgMusicType(), 3);
    // The stop comes before the new start, even though the file is the same; the type is stored
    // but does not choose another tune.
    EXPECT_EQ(events(), (std::vector<AudioEvent>{{Kind::MusicStop, "", false, 0},
                                                 {Kind::MusicPlay, QFSound::kTuneFile, true, 0}}));

    sound->pauseSoundBackground();
    EXPECT_FALSE(sound->isPlaySound());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    sound->resumeSoundBackground();
    EXPECT_TRUE(sound->isPlaySound());
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // Drops what pausing and resuming recorded, so the next comparison sees the effect of the
    // switch alone.
    events();

    // With the music switch off the running tune stops and none starts.
    progress->setIsMusic(false);
    sound->playSoundBackground(0);
    EXPECT_FALSE(sound->isPlaySound());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(events(), (std::vector<AudioEvent>{{Kind::MusicStop, "", false, 0}}));
    // Resuming does not look at the switch.
    sound->resumeSoundBackground();
    EXPECT_TRUE(sound->isPlaySound());
}

TEST_F(QFSoundTest, EffectsFollowTheSoundSwitchAndStopByIdOrAll) {
    QFSound* sound = QFSound::getInstance();
    progress->setIsSound(true);
    progress->setIsMusic(false);  // the music switch does not gate effects
    sound->playGameSound("btn_click");
    const unsigned looping = sound->playGameSoundLoop("sound_dj_tzq", true);
    // An id of 0 means that no effect was started. It is also what the call returns with the sound
    // switch off, and stopping 0 does nothing.
    ASSERT_NE(looping, 0u);
    EXPECT_TRUE(audio.isEffectPlaying(looping));
    std::vector<AudioEvent> played = events();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].kind, Kind::EffectPlay);
    // playGameSound takes a name and adds .mp3, whereas playEffectSound further down is given the
    // complete file name.
    EXPECT_EQ(played[0].path, "btn_click.mp3");
    EXPECT_FALSE(played[0].loop);
    // This event can be compared whole because its id is known. The click's id was not returned,
    // so its fields are checked one by one.
    EXPECT_EQ(played[1], (AudioEvent{Kind::EffectPlay, "sound_dj_tzq.mp3", true, looping}));

    sound->stopTagGameSound(0);
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(audio.isEffectPlaying(looping));
    sound->stopTagGameSound(looping);
    EXPECT_FALSE(audio.isEffectPlaying(looping));
    const unsigned again = sound->playGameSoundLoop("sound_dj_tzq", true);
    sound->stopSoundEffect();
    EXPECT_FALSE(audio.isEffectPlaying(again));
    EXPECT_EQ(events(),
              (std::vector<AudioEvent>{{Kind::EffectStop, "", false, looping},
                                       {Kind::EffectPlay, "sound_dj_tzq.mp3", true, again},
                                       {Kind::EffectsStopAll, "", false, 0}}));

    // Both switches are turned round, which shows that music being on does not let effects
    // through.
    progress->setIsSound(false);
    progress->setIsMusic(true);
    sound->playGameSound("btn_click");
    sound->playEffectSound("btn_click.mp3");
    EXPECT_EQ(sound->playGameSoundLoop("sound_dj_tzq", true), 0u);
    EXPECT_TRUE(events().empty());
}

TEST_F(QFSoundTest, TheFirstUseSetsFullVolumesAndTheEndReleasesAllAudio) {
    // Values other than 1 make it visible that the first getInstance sets the volumes. That needs
    // a start without a living QFSound instance.
    audio.setBackgroundMusicVolume(0.2f);
    audio.setEffectsVolume(0.3f);
    QFSound::getInstance();
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(audio.getEffectsVolume(), 1.0f);
    QFSound::getInstance()->playGameSound("btn_click");
    // Discards the click, so that the end is the only event left to compare.
    events();
    QFSound::destroyInstance();
    EXPECT_EQ(events(), (std::vector<AudioEvent>{{Kind::End, "", false, 0}}));
}

}  // namespace
