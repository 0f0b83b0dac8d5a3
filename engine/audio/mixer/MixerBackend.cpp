// The sound module: the audio backend on SDL2_mixer, built as its own shared
// library so the mixer and its decoders are mapped only once a sound plays.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"

namespace engine {
namespace {

// Clamps before scaling, so 0.5 gives 64 when MIX_MAX_VOLUME is 128, and 1.7 gives 128. The lower
// bound matters because SDL_mixer takes a negative volume as a query and leaves the level
// unchanged.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Clamping keeps the cast to Uint8 from wrapping. A gain of 0.5 becomes 127.5 and rounds to 128.
Uint8 panGain(float gain) {
    return static_cast<Uint8>(std::lround(std::clamp(gain, 0.0f, 1.0f) * 255.0f));
}

class MixerBackend : public AudioBackend {
public:
    bool startDecoders() override {
        // Mix_Init returns a mask of the decoders it has, and MP3 alone decides the result, so a
        // missing OGG decoder does not fail the start.
        return (Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG) & MIX_INIT_MP3) != 0;
    }
    void stopDecoders() override { Mix_Quit(); }

    bool openDevice(bool dummyDriver) override {
        // SDL picks its driver while the audio subsystem starts, so the hint must be set first.
        // Override priority also beats a driver named in the environment.
        if (dummyDriver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        bool opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (opened && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            // Undoes the subsystem start, so a failed open leaves nothing for closeDevice to
            // balance.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            opened = false;
        }
        // Reached on success and failure alike, so a later open without the dummy driver is not
        // bound to it.
        if (dummyDriver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        return opened;
    }

    void closeDevice() override {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::string lastError() const override { return Mix_GetError(); }

    void* loadMusic(const std::string& fullPath) override { return Mix_LoadMUS(fullPath.c_str()); }
    void freeMusic(void* music) override { Mix_FreeMusic(static_cast<Mix_Music*>(music)); }
    bool playMusic(void* music, int loops) override {
        return Mix_PlayMusic(static_cast<Mix_Music*>(music), loops) == 0;
    }
    void haltMusic() override { Mix_HaltMusic(); }
    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }
    // Mix_PlayingMusic stays true for paused music, hence the second test.
    bool isMusicSounding() const override { return Mix_PlayingMusic() && !Mix_PausedMusic(); }
    void setMusicVolume(float volume) override { Mix_VolumeMusic(mixerVolume(volume)); }

    void* loadEffect(const std::string& fullPath) override { return Mix_LoadWAV(fullPath.c_str()); }
    void freeEffect(void* effect) override { Mix_FreeChunk(static_cast<Mix_Chunk*>(effect)); }
    int allocateChannels(int count) override { return Mix_AllocateChannels(count); }
    void setChannelVolume(int channel, float volume) override {
        Mix_Volume(channel, mixerVolume(volume));
    }
    void setChannelPanning(int channel, float left, float right) override {
        Mix_SetPanning(channel, panGain(left), panGain(right));
    }
    bool playEffect(int channel, void* effect, int loops) override {
        // The return value is the channel used, and channel 0 is a success, so only negative
        // values mean failure.
        return Mix_PlayChannel(channel, static_cast<Mix_Chunk*>(effect), loops) >= 0;
    }
    void haltChannel(int channel) override { Mix_HaltChannel(channel); }
    void pauseChannel(int channel) override { Mix_Pause(channel); }
    void resumeChannel(int channel) override { Mix_Resume(channel); }
    // Paused channels count as playing here, unlike isMusicSounding.
    bool isChannelPlaying(int channel) const override { return Mix_Playing(channel) != 0; }
    // SDL_mixer keeps the last chunk after it stops, so a non-null result does not prove that the
    // channel is sounding.
    void* channelEffect(int channel) const override { return Mix_GetChunk(channel); }
};

}  // namespace
}  // namespace engine

// The module's one entry point: a new backend the caller owns.
extern "C" __attribute__((visibility("default"))) engine::AudioBackend*
doctor_create_audio_backend() {
    return new engine::MixerBackend();
}
