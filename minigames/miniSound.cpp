/*
 * Plays the mini-games' tune and effects through the engine's audio, asking the sound switch each
 * time a tune or an effect is started. The playing flag follows start, stop, pause and resume, and
 * it decides whether a new tune first stops the old one. Only the loop call hands back an effect
 * id, and that id is what stops a single effect later.
 */
#include "minigames/miniSound.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "minigames/miniGameShared.h"

namespace {

engine::AudioEngine& audio() {
    return engine::AudioEngine::getInstance();
}

bool soundOn() {
    return miniGameShared::getInstance()->getIsSound();
}

}  // namespace

miniSound* miniSound::getInstance() {
    return engine::Singleton<miniSound>::get([] { return new miniSound(); });
}

void miniSound::destroyInstance() {
    engine::Singleton<miniSound>::destroy();
}

miniSound::miniSound() {
    audio().setBackgroundMusicVolume(1.0f);
    audio().setEffectsVolume(1.0f);
    preloadBgMusic(kMusic);
}

std::string miniSound::soundPath(const std::string& name) {
    return engine::formatString("MiniGames/%s.wav", name.c_str());
}

void miniSound::playSoundBackground(int type) {
    if (_isPlaySound) stopSoundBackground();
    // Stored before the switch is looked at, so the type is remembered even when nothing plays.
    _musicType = type;
    if (!soundOn()) return;
    audio().playBackgroundMusic(soundPath(kMusic), true);
    _isPlaySound = true;
}

void miniSound::stopSoundBackground() {
    audio().stopBackgroundMusic();
    _isPlaySound = false;
}

void miniSound::pauseSoundBackground() {
    audio().pauseBackgroundMusic();
    // A paused tune counts as not playing, so a later start skips the stop.
    _isPlaySound = false;
}

void miniSound::resumeSoundBackground() {
    audio().resumeBackgroundMusic();
    _isPlaySound = true;
}

void miniSound::playGameSound(const std::string& name) {
    playEffectSound(soundPath(name));
}

void miniSound::playEffectSound(const std::string& path) {
    if (soundOn()) audio().playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

unsigned miniSound::playGameSoundLoop(const std::string& name, bool loop) {
    // 0 doubles as the "nothing played" id, which stopTagGameSound ignores.
    if (!soundOn()) return 0;
    return audio().playEffect(soundPath(name), loop, 1.0f, 0.0f, 1.0f);
}

void miniSound::stopTagGameSound(unsigned id) {
    if (id != 0) audio().stopEffect(id);
}

void miniSound::stopSoundEffect() {
    audio().stopAllEffects();
}

void miniSound::preloadBgMusic(const std::string& name) {
    audio().preloadBackgroundMusic(soundPath(name));
}

void miniSound::preloadSoundEffect(const std::string& name) {
    audio().preloadEffect(soundPath(name));
}
