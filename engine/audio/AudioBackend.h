#pragma once

#include <string>

namespace engine {

// What the audio engine asks of a sound library: one music stream and a row
// of effect channels. The mixer module implements it (loaded when the first
// sound is wanted), so the game starts without the sound libraries mapped.
// Music and effects are opaque handles; channels count from 0, and -1 means
// every channel where noted. Main thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts the decoders; whether MP3 files can be read.
    virtual bool startDecoders() = 0;
    // Stops the decoders again.
    virtual void stopDecoders() = 0;
    // Opens the audio device, on SDL's dummy driver when `dummyDriver`; false
    // (and nothing left open) when it cannot.
    virtual bool openDevice(bool dummyDriver) = 0;
    virtual void closeDevice() = 0;
    // The library's message for the last failure.
    virtual std::string lastError() const = 0;

    // Null when the file does not load.
    virtual void* loadMusic(const std::string& fullPath) = 0;
    virtual void freeMusic(void* music) = 0;
    // `loops` -1 repeats for ever; false when it does not start.
    virtual bool playMusic(void* music, int loops) = 0;
    virtual void haltMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Playing and not paused.
    virtual bool isMusicSounding() const = 0;
    // 0 .. 1.
    virtual void setMusicVolume(float volume) = 0;

    // Null when the file does not load.
    virtual void* loadEffect(const std::string& fullPath) = 0;
    virtual void freeEffect(void* effect) = 0;
    // Asks for `count` channels; how many there are.
    virtual int allocateChannels(int count) = 0;
    // 0 .. 1.
    virtual void setChannelVolume(int channel, float volume) = 0;
    // Left and right gains, 0 .. 1.
    virtual void setChannelPanning(int channel, float left, float right) = 0;
    // `loops` -1 repeats for ever, 0 plays once; false when it does not start.
    virtual bool playEffect(int channel, void* effect, int loops) = 0;
    virtual void haltChannel(int channel) = 0;
    virtual void pauseChannel(int channel) = 0;
    virtual void resumeChannel(int channel) = 0;
    // Sounding or paused.
    virtual bool isChannelPlaying(int channel) const = 0;
    // The effect the channel plays last, or null.
    virtual void* channelEffect(int channel) const = 0;
};

}  // namespace engine
