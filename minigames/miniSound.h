#pragma once

#include <string>

#include "engine/base/Ref.h"

// The mini-games' music and effects, named by a bare name and found as
// "MiniGames/<name>.wav". Everything obeys miniGameShared's sound switch at
// the moment of playing. There is one music stream in the engine: starting
// or stopping the mini-game tune stops the host's tune too.
class miniSound : public engine::Ref {
public:
    static constexpr const char* kMusic = "mini_music_bg1";

    // The first call sets both volumes to full and preloads the tune.
    static miniSound* getInstance();
    // Drops the instance (tests start afresh).
    static void destroyInstance();

    static std::string soundPath(const std::string& name);

    // Stops any tune, then loops the one mini-game tune (whatever the type)
    // when the switch is on.
    void playSoundBackground(int type);
    // Stops the tune and frees its data.
    void stopSoundBackground();
    void pauseSoundBackground();
    void resumeSoundBackground();
    bool isPlaySound() const { return _isPlaySound; }
    int getMusicType() const { return _musicType; }

    // Once, when the switch is on.
    void playGameSound(const std::string& name);
    void playEffectSound(const std::string& path);
    // The effect id, or 0 when nothing played.
    unsigned playGameSoundLoop(const std::string& name, bool loop);
    // Id 0 is ignored.
    void stopTagGameSound(unsigned id);
    void stopSoundEffect();
    void preloadBgMusic(const std::string& name);
    void preloadSoundEffect(const std::string& name);

private:
    miniSound();

    bool _isPlaySound = false;
    int _musicType = 0;
};
