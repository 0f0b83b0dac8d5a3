#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEvent.h"

namespace engine {

// Background music (one stream) and sound effects on SDL2_mixer; MP3 and WAV
// files, found through the FileUtils search paths. The mixer lives in the
// sound module (see AudioBackend), loaded with the device on first use: the
// system's audio device, else SDL's dummy driver, else (also without the
// module) a silent mode in which nothing sounds but every call is still
// checked and recorded. Effects
// get ids that are never 0 and never reused, so stopping an old id cannot stop
// a newer sound on the same channel. Nothing is paused or resumed on its own
// when the app goes to the background: the game decides. Main thread only.
class AudioEngine {
public:
    static constexpr int kChannels = 32;
    // The sound module's file, beside the binary or in a "lib" folder there.
    static constexpr const char* kSoundModule = "libdoctor_audio.so";
    // How many recent calls `getEvents` keeps.
    static constexpr std::size_t kEventLimit = 256;

    static AudioEngine& getInstance();

    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Loads a music file ahead of `playBackgroundMusic`.
    void preloadBackgroundMusic(const std::string& path);
    // Replaces whatever music plays. A missing or unreadable file logs a line
    // and plays nothing.
    void playBackgroundMusic(const std::string& path, bool loop);
    // Stops the music and frees its data.
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // Playing and not paused.
    bool isBackgroundMusicPlaying() const;

    // Plays an effect; the id, or 0 when nothing plays (missing file, all
    // channels busy). Pitch is ignored; pan -1 (left) .. 1 (right) sets the
    // left and right gains; gain 0 .. 1 scales the effects volume.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f);
    // Unknown, finished and already stopped ids are ignored.
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    // Whether that effect still sounds (or is paused); false in silent mode.
    bool isEffectPlaying(unsigned id) const;
    void preloadEffect(const std::string& path);
    // Stops the effect's channels and frees its data.
    void unloadEffect(const std::string& path);

    // 0 .. 1, kept across `end`.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return _musicVolume; }
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return _effectsVolume; }

    // Stops everything, frees all sound data and closes the device. The next
    // call that needs sound opens it again.
    void end();

    // True once the device is open in silent mode (no device or no module).
    bool isSilent() const;
    // Another file for the sound module, used from the next opening of the
    // device (after `end`); for tests of a missing module.
    void setSoundModule(const std::string& fileName);
    // Whether MP3 files can be decoded (known once the device is open).
    bool hasMp3Decoder() const;

    // The most recent calls, oldest first.
    std::vector<AudioEvent> getEvents() const;
    void clearEvents() { _events.clear(); }

private:
    struct Mixer;

    AudioEngine();
    // Opens the device if needed; false in silent mode.
    bool ensureOpen();
    void record(AudioEvent event);
    std::string resolve(const std::string& path) const;

    std::unique_ptr<Mixer> _mixer;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
    unsigned _lastEffectId = 0;
    std::deque<AudioEvent> _events;
};

}  // namespace engine
