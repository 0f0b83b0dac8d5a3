#pragma once

#include <string>

#include "engine/base/Ref.h"

// The game's one entry to the audio engine: the looping background tune and
// short effects named by a bare name ("btn_click" plays "btn_click.mp3" found
// through the search paths). The player's music and sound switches are read at
// the moment of playing, so callers never test them. Main thread only.
class QFSound : public engine::Ref {
public:
    // The tune, whatever type is asked for.
    static constexpr const char* kTuneFile = "Sound/bg_music.mp3";

    // The first call sets both audio volumes to full.
    static QFSound* getInstance();
    // Drops the instance, ending the audio engine (tests start afresh).
    static void destroyInstance();

    // Restarts the tune from its beginning when the music switch is on; stops
    // a running one either way.
    void playSoundBackground(int type);
    void stopSoundBackground();
    void pauseSoundBackground();
    // Resumes without looking at the switch.
    void resumeSoundBackground();
    // Started or resumed here and not stopped or paused since.
    bool isPlaySound() const { return _playing; }
    int getBgMusicType() const { return _bgMusicType; }

    // Plays `file` once when the sound switch is on.
    void playEffectSound(const std::string& file);
    void playGameSound(const std::string& name);
    // The effect id to stop it with, or 0 when the sound switch is off.
    unsigned playGameSoundLoop(const std::string& name, bool loop);
    // Id 0 does nothing.
    void stopTagGameSound(unsigned id);
    void stopSoundEffect();
    void preloadBgMusic(const std::string& name);
    void preloadSoundEffect(const std::string& name);

    // The effect file of a bare effect name.
    static std::string effectFile(const std::string& name) { return name + ".mp3"; }

private:
    QFSound();
    ~QFSound() override;

    bool _playing = false;
    int _bgMusicType = 0;
};
