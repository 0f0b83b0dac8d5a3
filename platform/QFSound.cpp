/*
 * Puts the player's switches between the game and the audio engine. Starting the tune or an effect
 * asks the game data first, while stopping, pausing and resuming go straight to the engine. The
 * playing flag follows the calls made here, not the engine's own state.
 */
#include "platform/QFSound.h"

#include "data/QFGameDatas.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Singleton.h"

namespace {

engine::AudioEngine& audio() {
    return engine::AudioEngine::getInstance();
}

}  // namespace

QFSound* QFSound::getInstance() {
    return engine::Singleton<QFSound>::get([] { return new QFSound(); });
}

void QFSound::destroyInstance() {
    engine::Singleton<QFSound>::destroy();
}

QFSound::QFSound() {
    audio().setBackgroundMusicVolume(1.0f);
    audio().setEffectsVolume(1.0f);
}

QFSound::~QFSound() {
    audio().end();
}

void QFSound::playSoundBackground(int type) {
    if (_playing) stopSoundBackground();
    // The type is recorded before the switch is read, so it is kept even when no tune starts.
    _bgMusicType = type;
    if (!QFGameDatas::getInstance()->getIsMusic()) return;
    audio().playBackgroundMusic(kTuneFile, true);
    _playing = true;
}

void QFSound::stopSoundBackground() {
    audio().stopBackgroundMusic();
    _playing = false;
}

void QFSound::pauseSoundBackground() {
    audio().pauseBackgroundMusic();
    _playing = false;
}

void QFSound::resumeSoundBackground() {
    audio().resumeBackgroundMusic();
    _playing = true;
}

void QFSound::playEffectSound(const std::string& file) {
    // The effect's id is dropped, so a sound started this way can only be ended by stopping all
    // effects.
    if (QFGameDatas::getInstance()->getIsSound()) audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void QFSound::playGameSound(const std::string& name) {
    playEffectSound(effectFile(name));
}

unsigned QFSound::playGameSoundLoop(const std::string& name, bool loop) {
    if (!QFGameDatas::getInstance()->getIsSound()) return 0;
    return audio().playEffect(effectFile(name), loop, 1.0f, 0.0f, 1.0f);
}

void QFSound::stopTagGameSound(unsigned id) {
    // Accepts the 0 that playGameSoundLoop returns for a muted effect, so callers need no test.
    if (id != 0) audio().stopEffect(id);
}

void QFSound::stopSoundEffect() {
    audio().stopAllEffects();
}

void QFSound::preloadBgMusic(const std::string& name) {
    audio().preloadBackgroundMusic(effectFile(name));
}

void QFSound::preloadSoundEffect(const std::string& name) {
    audio().preloadEffect(effectFile(name));
}
