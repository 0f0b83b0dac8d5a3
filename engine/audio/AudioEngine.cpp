#include "engine/audio/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/files/FileUtils.h"

namespace engine {
namespace {

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

Uint8 panGain(float side) {
    return static_cast<Uint8>(std::lround(std::clamp(side, 0.0f, 1.0f) * 255.0f));
}

// The SDL audio subsystem and the mixer on the current driver; false (and
// everything closed again) when either fails.
bool openMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// The data loaded from `fullPath`, from `cache` or else by `load` and then
// kept there; null (and a log line naming the `kind`) when it does not load.
template <typename Data, typename Load>
Data* loadCached(std::unordered_map<std::string, Data*>& cache, const std::string& fullPath,
                 Load load, const char* kind) {
    auto found = cache.find(fullPath);
    if (found != cache.end()) return found->second;
    Data* data = load(fullPath.c_str());
    if (!data) {
        log("AudioEngine: can't load %s %s (%s)", kind, fullPath.c_str(), Mix_GetError());
        return nullptr;
    }
    cache.emplace(fullPath, data);
    return data;
}

}  // namespace

struct AudioEngine::Mixer {
    enum class State { Closed, Open, Silent };
    struct Channel {
        unsigned id = 0;  // the effect started last on this channel
        float gain = 1.0f;
    };

    State state = State::Closed;
    bool mp3 = false;
    // Music and effect data by full path.
    std::unordered_map<std::string, Mix_Music*> music;
    std::unordered_map<std::string, Mix_Chunk*> chunks;
    std::string currentMusic;  // full path of the music started last, "" when stopped
    bool musicPaused = false;
    std::vector<Channel> channels;

    ~Mixer() { close(); }

    void open(float musicVolume, float effectsVolume) {
        const int decoders = Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        mp3 = (decoders & MIX_INIT_MP3) != 0;
        if (!mp3) log("AudioEngine: no MP3 decoder (%s)", Mix_GetError());

        bool opened = openMixer();
        if (!opened) {
            log("AudioEngine: no audio device (%s), trying the dummy driver", Mix_GetError());
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            opened = openMixer();
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        }
        if (!opened) {
            log("AudioEngine: running silent (%s)", Mix_GetError());
            state = State::Silent;
            return;
        }
        state = State::Open;
        channels.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), Channel{});
        Mix_VolumeMusic(mixerVolume(musicVolume));
        for (std::size_t i = 0; i < channels.size(); ++i) {
            Mix_Volume(static_cast<int>(i), mixerVolume(effectsVolume));
        }
    }

    void close() {
        if (state == State::Open) {
            Mix_HaltChannel(-1);
            Mix_HaltMusic();
            for (auto& [path, data] : music)
                Mix_FreeMusic(data);
            for (auto& [path, data] : chunks)
                Mix_FreeChunk(data);
            Mix_CloseAudio();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        if (state != State::Closed) Mix_Quit();
        music.clear();
        chunks.clear();
        channels.clear();
        currentMusic.clear();
        musicPaused = false;
        state = State::Closed;
    }

    Mix_Music* loadMusic(const std::string& fullPath) {
        return loadCached(music, fullPath, Mix_LoadMUS, "music");
    }

    void freeMusic(const std::string& fullPath) {
        auto found = music.find(fullPath);
        if (found == music.end()) return;
        Mix_FreeMusic(found->second);
        music.erase(found);
    }

    Mix_Chunk* loadChunk(const std::string& fullPath) {
        return loadCached(
            chunks, fullPath, [](const char* file) { return Mix_LoadWAV(file); }, "effect");
    }

    // The channel that plays effect `id`, or -1.
    int channelOf(unsigned id) const {
        if (id == 0) return -1;
        for (std::size_t i = 0; i < channels.size(); ++i) {
            if (channels[i].id == id) return static_cast<int>(i);
        }
        return -1;
    }

    int freeChannel() const {
        for (std::size_t i = 0; i < channels.size(); ++i) {
            if (!Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
        }
        return -1;
    }
};

AudioEngine& AudioEngine::getInstance() {
    return *Singleton<AudioEngine>::getUntilExit([] { return new AudioEngine(); });
}

AudioEngine::AudioEngine() : _mixer(std::make_unique<Mixer>()) {}

AudioEngine::~AudioEngine() = default;

bool AudioEngine::ensureOpen() {
    if (_mixer->state == Mixer::State::Closed) _mixer->open(_musicVolume, _effectsVolume);
    return _mixer->state == Mixer::State::Open;
}

void AudioEngine::record(AudioEvent event) {
    _events.push_back(std::move(event));
    if (_events.size() > kEventLimit) _events.pop_front();
}

std::string AudioEngine::resolve(const std::string& path) const {
    std::string fullPath = FileUtils::getInstance().fullPathForFilename(path);
    if (fullPath.empty()) log("AudioEngine: can't find file (%s)", path.c_str());
    return fullPath;
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    const std::string fullPath = resolve(path);
    if (!fullPath.empty() && ensureOpen()) _mixer->loadMusic(fullPath);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    const std::string fullPath = resolve(path);
    if (fullPath.empty()) return;
    Mixer& mixer = *_mixer;
    if (ensureOpen()) {
        Mix_HaltMusic();
        if (mixer.currentMusic != fullPath) mixer.freeMusic(mixer.currentMusic);
        mixer.currentMusic.clear();
        Mix_Music* data = mixer.loadMusic(fullPath);
        if (!data) return;
        // Once is 1: 0 would mean "no times" to some mixer versions.
        if (Mix_PlayMusic(data, loop ? -1 : 1) != 0) {
            log("AudioEngine: can't play music %s (%s)", path.c_str(), Mix_GetError());
            return;
        }
    }
    mixer.currentMusic = fullPath;
    mixer.musicPaused = false;
    record({AudioEvent::Kind::MusicPlay, path, loop, 0});
}

void AudioEngine::stopBackgroundMusic() {
    Mixer& mixer = *_mixer;
    if (mixer.state == Mixer::State::Open) {
        Mix_HaltMusic();
        mixer.freeMusic(mixer.currentMusic);
    }
    mixer.currentMusic.clear();
    mixer.musicPaused = false;
    record({AudioEvent::Kind::MusicStop, {}, false, 0});
}

void AudioEngine::pauseBackgroundMusic() {
    if (_mixer->state == Mixer::State::Open) Mix_PauseMusic();
    _mixer->musicPaused = true;
    record({AudioEvent::Kind::MusicPause, {}, false, 0});
}

void AudioEngine::resumeBackgroundMusic() {
    if (_mixer->state == Mixer::State::Open) Mix_ResumeMusic();
    _mixer->musicPaused = false;
    record({AudioEvent::Kind::MusicResume, {}, false, 0});
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    switch (_mixer->state) {
        case Mixer::State::Open:
            return Mix_PlayingMusic() && !Mix_PausedMusic();
        case Mixer::State::Silent:
            return !_mixer->currentMusic.empty() && !_mixer->musicPaused;
        case Mixer::State::Closed:
            break;
    }
    return false;
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan,
                                 float gain) {
    const std::string fullPath = resolve(path);
    if (fullPath.empty()) return 0;
    Mixer& mixer = *_mixer;
    int channel = -1;
    if (ensureOpen()) {
        Mix_Chunk* data = mixer.loadChunk(fullPath);
        if (!data) return 0;
        channel = mixer.freeChannel();
        if (channel < 0) {
            log("AudioEngine: no free channel for %s", path.c_str());
            return 0;
        }
        // Volume and panning before the first sample; a channel keeps both
        // from its previous sound otherwise.
        Mix_Volume(channel, mixerVolume(gain * _effectsVolume));
        Mix_SetPanning(channel, panGain(1.0f - pan), panGain(1.0f + pan));
        if (Mix_PlayChannel(channel, data, loop ? -1 : 0) < 0) {
            log("AudioEngine: can't play effect %s (%s)", path.c_str(), Mix_GetError());
            return 0;
        }
    }
    const unsigned id = ++_lastEffectId;
    if (channel >= 0) mixer.channels[static_cast<std::size_t>(channel)] = {id, gain};
    record({AudioEvent::Kind::EffectPlay, path, loop, id});
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    record({AudioEvent::Kind::EffectStop, {}, false, id});
    if (_mixer->state != Mixer::State::Open) return;
    const int channel = _mixer->channelOf(id);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    _mixer->channels[static_cast<std::size_t>(channel)].id = 0;
}

void AudioEngine::stopAllEffects() {
    record({AudioEvent::Kind::EffectsStopAll, {}, false, 0});
    if (_mixer->state != Mixer::State::Open) return;
    Mix_HaltChannel(-1);
    for (Mixer::Channel& channel : _mixer->channels)
        channel.id = 0;
}

void AudioEngine::pauseAllEffects() {
    record({AudioEvent::Kind::EffectsPauseAll, {}, false, 0});
    if (_mixer->state == Mixer::State::Open) Mix_Pause(-1);
}

void AudioEngine::resumeAllEffects() {
    record({AudioEvent::Kind::EffectsResumeAll, {}, false, 0});
    if (_mixer->state == Mixer::State::Open) Mix_Resume(-1);
}

bool AudioEngine::isEffectPlaying(unsigned id) const {
    if (_mixer->state != Mixer::State::Open) return false;
    const int channel = _mixer->channelOf(id);
    return channel >= 0 && Mix_Playing(channel);
}

void AudioEngine::preloadEffect(const std::string& path) {
    const std::string fullPath = resolve(path);
    if (!fullPath.empty() && ensureOpen()) _mixer->loadChunk(fullPath);
}

void AudioEngine::unloadEffect(const std::string& path) {
    Mixer& mixer = *_mixer;
    if (mixer.state != Mixer::State::Open) return;
    auto found = mixer.chunks.find(FileUtils::getInstance().fullPathForFilename(path));
    if (found == mixer.chunks.end()) return;
    for (std::size_t i = 0; i < mixer.channels.size(); ++i) {
        const int channel = static_cast<int>(i);
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == found->second) {
            Mix_HaltChannel(channel);
            mixer.channels[i].id = 0;
        }
    }
    Mix_FreeChunk(found->second);
    mixer.chunks.erase(found);
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (_mixer->state == Mixer::State::Open) Mix_VolumeMusic(mixerVolume(_musicVolume));
}

void AudioEngine::setEffectsVolume(float volume) {
    _effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    if (_mixer->state != Mixer::State::Open) return;
    for (std::size_t i = 0; i < _mixer->channels.size(); ++i) {
        Mix_Volume(static_cast<int>(i), mixerVolume(_mixer->channels[i].gain * _effectsVolume));
    }
}

void AudioEngine::end() {
    record({AudioEvent::Kind::End, {}, false, 0});
    _mixer->close();
}

bool AudioEngine::isSilent() const {
    return _mixer->state == Mixer::State::Silent;
}

bool AudioEngine::hasMp3Decoder() const {
    return _mixer->mp3;
}

std::vector<AudioEvent> AudioEngine::getEvents() const {
    return {_events.begin(), _events.end()};
}

}  // namespace engine
