/*
 * Routes the game's music and effect calls to a sound backend that is opened when a call first
 * needs sound. The Mixer holds the backend, the loaded data by full path and the effect id each
 * channel carries; the volumes, the id counter and the record of calls sit in AudioEngine and
 * outlast a close. The state goes from Closed to Open or Silent, and `end` brings it back to
 * Closed. Playback reaches the backend only in Open; in Silent, play calls still look up the file,
 * update the bookkeeping and are recorded.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/SharedModule.h"
#include "engine/base/Singleton.h"
#include "engine/files/FileUtils.h"

namespace engine {
namespace {

using CreateBackend = AudioBackend* (*)();

// The backend of the sound module, or null (and one log line) without it.
std::unique_ptr<AudioBackend> loadBackend(const std::string& moduleName) {
    SharedModule module(moduleName);
    auto create = reinterpret_cast<CreateBackend>(module.symbol("doctor_create_audio_backend"));
    if (!create) {
        log("AudioEngine: no sound module (%s); running silent", module.getError().c_str());
        return nullptr;
    }
    return std::unique_ptr<AudioBackend>(create());
}

// The data loaded from `fullPath`, from `cache` or else by `load` and then
// kept there; null (and a log line naming the `kind`) when it does not load.
template <typename Load>
void* loadCached(std::unordered_map<std::string, void*>& cache, const std::string& fullPath,
                 Load load, const AudioBackend& backend, const char* kind) {
    auto found = cache.find(fullPath);
    if (found != cache.end()) return found->second;
    void* data = load(fullPath);
    // A failure is not cached, so the next call for this path tries the file again.
    if (!data) {
        log("AudioEngine: can't load %s %s (%s)", kind, fullPath.c_str(),
            backend.lastError().c_str());
        return nullptr;
    }
    cache.emplace(fullPath, data);
    return data;
}

}  // namespace

// The device and everything loaded through it. In Silent the backend is either null (no module) or
// present without an open device, so test for Open before playing or loading anything.
struct AudioEngine::Mixer {
    enum class State { Closed, Open, Silent };
    struct Channel {
        // An effect that ends by itself leaves its id here until the next one overwrites it; 0
        // marks a channel that was stopped or not used yet.
        unsigned id = 0;  // the effect started last on this channel
        float gain = 1.0f;
    };

    State state = State::Closed;
    std::string moduleName = kSoundModule;
    std::unique_ptr<AudioBackend> backend;  // while open
    bool mp3 = false;
    // Music and effect data by full path.
    std::unordered_map<std::string, void*> music;
    std::unordered_map<std::string, void*> chunks;
    std::string currentMusic;  // full path of the music started last, "" when stopped
    bool musicPaused = false;
    std::vector<Channel> channels;

    ~Mixer() { close(); }

    void open(float musicVolume, float effectsVolume) {
        backend = loadBackend(moduleName);
        if (!backend) {
            state = State::Silent;
            return;
        }
        mp3 = backend->startDecoders();
        if (!mp3) log("AudioEngine: no MP3 decoder (%s)", backend->lastError().c_str());

        bool opened = backend->openDevice(false);
        if (!opened) {
            log("AudioEngine: no audio device (%s), trying the dummy driver",
                backend->lastError().c_str());
            opened = backend->openDevice(true);
        }
        if (!opened) {
            log("AudioEngine: running silent (%s)", backend->lastError().c_str());
            state = State::Silent;
            return;
        }
        state = State::Open;
        // The backend answers with the number of channels it really has, which may differ from
        // kChannels, so the row is sized by that answer.
        channels.assign(static_cast<std::size_t>(backend->allocateChannels(kChannels)), Channel{});
        backend->setMusicVolume(musicVolume);
        for (std::size_t i = 0; i < channels.size(); ++i)
            backend->setChannelVolume(static_cast<int>(i), effectsVolume);
    }

    // The order matters: playback halts before the data it reads is freed, and the data is freed
    // while the backend that made it still exists. The maps must be emptied as well, or loadCached
    // would hand out dead handles after the next opening.
    void close() {
        if (state == State::Open) {
            backend->haltChannel(-1);
            backend->haltMusic();
            for (auto& [path, data] : music)
                backend->freeMusic(data);
            for (auto& [path, data] : chunks)
                backend->freeEffect(data);
            backend->closeDevice();
        }
        // Outside the Open branch because a backend whose device failed to open has had its
        // decoders started too.
        if (backend) backend->stopDecoders();
        backend.reset();
        music.clear();
        chunks.clear();
        channels.clear();
        currentMusic.clear();
        musicPaused = false;
        state = State::Closed;
    }

    void* loadMusic(const std::string& fullPath) {
        return loadCached(
            music, fullPath, [this](const std::string& file) { return backend->loadMusic(file); },
            *backend, "music");
    }

    void freeMusic(const std::string& fullPath) {
        auto found = music.find(fullPath);
        if (found == music.end()) return;
        backend->freeMusic(found->second);
        music.erase(found);
    }

    void* loadChunk(const std::string& fullPath) {
        return loadCached(
            chunks, fullPath, [this](const std::string& file) { return backend->loadEffect(file); },
            *backend, "effect");
    }

    // The channel that plays effect `id`, or -1.
    int channelOf(unsigned id) const {
        // Stopped and unused channels carry id 0, so a search for 0 would match one of them.
        if (id == 0) return -1;
        for (std::size_t i = 0; i < channels.size(); ++i) {
            if (channels[i].id == id) return static_cast<int>(i);
        }
        return -1;
    }

    // A paused channel counts as busy, since the backend reports it as playing; a new sound
    // therefore can't take the place of a paused one.
    int freeChannel() const {
        for (std::size_t i = 0; i < channels.size(); ++i) {
            if (!backend->isChannelPlaying(static_cast<int>(i))) return static_cast<int>(i);
        }
        return -1;
    }
};

AudioEngine& AudioEngine::getInstance() {
    return *Singleton<AudioEngine>::getUntilExit([] { return new AudioEngine(); });
}

AudioEngine::AudioEngine() : _mixer(std::make_unique<Mixer>()) {}

// Defined here, where Mixer is a complete type; the unique_ptr could not delete it from the
// header's forward declaration.
AudioEngine::~AudioEngine() = default;

// Only Closed leads to an attempt to open. Silent lasts until `end`, so a machine without sound is
// not probed again for each effect.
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
        // Halting comes first, as the data freed next may be what is playing. Playing the same
        // path again keeps its cached data. When no music is current the path is "", for which
        // freeMusic finds nothing.
        mixer.backend->haltMusic();
        if (mixer.currentMusic != fullPath) mixer.freeMusic(mixer.currentMusic);
        // Cleared before the load, so that a failure below leaves no music marked as current.
        mixer.currentMusic.clear();
        void* data = mixer.loadMusic(fullPath);
        if (!data) return;
        // Once is 1: 0 would mean "no times" to some mixer versions.
        if (!mixer.backend->playMusic(data, loop ? -1 : 1)) {
            log("AudioEngine: can't play music %s (%s)", path.c_str(),
                mixer.backend->lastError().c_str());
            return;
        }
    }
    // Reached after a real start and also in silent mode, where these two fields alone decide
    // isBackgroundMusicPlaying.
    mixer.currentMusic = fullPath;
    mixer.musicPaused = false;
    record({AudioEvent::Kind::MusicPlay, path, loop, 0});
}

void AudioEngine::stopBackgroundMusic() {
    Mixer& mixer = *_mixer;
    if (mixer.state == Mixer::State::Open) {
        mixer.backend->haltMusic();
        mixer.freeMusic(mixer.currentMusic);
    }
    mixer.currentMusic.clear();
    mixer.musicPaused = false;
    record({AudioEvent::Kind::MusicStop, {}, false, 0});
}

void AudioEngine::pauseBackgroundMusic() {
    if (_mixer->state == Mixer::State::Open) _mixer->backend->pauseMusic();
    _mixer->musicPaused = true;
    record({AudioEvent::Kind::MusicPause, {}, false, 0});
}

void AudioEngine::resumeBackgroundMusic() {
    if (_mixer->state == Mixer::State::Open) _mixer->backend->resumeMusic();
    _mixer->musicPaused = false;
    record({AudioEvent::Kind::MusicResume, {}, false, 0});
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    switch (_mixer->state) {
        case Mixer::State::Open:
            return _mixer->backend->isMusicSounding();
        case Mixer::State::Silent:
            return !_mixer->currentMusic.empty() && !_mixer->musicPaused;
        case Mixer::State::Closed:
            break;
    }
    return false;
}

// Each failure returns 0 before the id counter moves and before anything is recorded. In silent
// mode `channel` stays -1, yet the caller still gets a fresh id and the call is recorded.
unsigned AudioEngine::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan,
                                 float gain) {
    const std::string fullPath = resolve(path);
    if (fullPath.empty()) return 0;
    Mixer& mixer = *_mixer;
    int channel = -1;
    if (ensureOpen()) {
        void* data = mixer.loadChunk(fullPath);
        if (!data) return 0;
        channel = mixer.freeChannel();
        if (channel < 0) {
            log("AudioEngine: no free channel for %s", path.c_str());
            return 0;
        }
        // Volume and panning before the first sample; a channel keeps both
        // from its previous sound otherwise.
        mixer.backend->setChannelVolume(channel, gain * _effectsVolume);
        mixer.backend->setChannelPanning(channel, 1.0f - pan, 1.0f + pan);
        if (!mixer.backend->playEffect(channel, data, loop ? -1 : 0)) {
            log("AudioEngine: can't play effect %s (%s)", path.c_str(),
                mixer.backend->lastError().c_str());
            return 0;
        }
    }
    const unsigned id = ++_lastEffectId;
    // Overwriting the id retires the channel's earlier effect: stopEffect with the old id no
    // longer finds a channel.
    if (channel >= 0) mixer.channels[static_cast<std::size_t>(channel)] = {id, gain};
    record({AudioEvent::Kind::EffectPlay, path, loop, id});
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    // Recorded ahead of the checks, so calls with unknown or finished ids, and those in silent
    // mode, show up in the record too.
    record({AudioEvent::Kind::EffectStop, {}, false, id});
    if (_mixer->state != Mixer::State::Open) return;
    const int channel = _mixer->channelOf(id);
    if (channel < 0) return;
    _mixer->backend->haltChannel(channel);
    _mixer->channels[static_cast<std::size_t>(channel)].id = 0;
}

void AudioEngine::stopAllEffects() {
    record({AudioEvent::Kind::EffectsStopAll, {}, false, 0});
    if (_mixer->state != Mixer::State::Open) return;
    _mixer->backend->haltChannel(-1);
    for (Mixer::Channel& channel : _mixer->channels)
        channel.id = 0;
}

void AudioEngine::pauseAllEffects() {
    record({AudioEvent::Kind::EffectsPauseAll, {}, false, 0});
    if (_mixer->state == Mixer::State::Open) _mixer->backend->pauseChannel(-1);
}

void AudioEngine::resumeAllEffects() {
    record({AudioEvent::Kind::EffectsResumeAll, {}, false, 0});
    if (_mixer->state == Mixer::State::Open) _mixer->backend->resumeChannel(-1);
}

bool AudioEngine::isEffectPlaying(unsigned id) const {
    if (_mixer->state != Mixer::State::Open) return false;
    const int channel = _mixer->channelOf(id);
    // Finding the id is not enough, because a finished effect keeps it on the channel; the backend
    // has to confirm that it still plays.
    return channel >= 0 && _mixer->backend->isChannelPlaying(channel);
}

void AudioEngine::preloadEffect(const std::string& path) {
    const std::string fullPath = resolve(path);
    if (!fullPath.empty() && ensureOpen()) _mixer->loadChunk(fullPath);
}

// Does not open the device, since without an open one no effect data is loaded. A file that can't
// be found gives "", which matches no entry because the loading methods turn empty paths away.
void AudioEngine::unloadEffect(const std::string& path) {
    Mixer& mixer = *_mixer;
    if (mixer.state != Mixer::State::Open) return;
    auto found = mixer.chunks.find(FileUtils::getInstance().fullPathForFilename(path));
    if (found == mixer.chunks.end()) return;
    for (std::size_t i = 0; i < mixer.channels.size(); ++i) {
        const int channel = static_cast<int>(i);
        // Both tests are needed: channelEffect still names an effect that has already ended. The
        // halt must come before the free below, as a sounding channel reads that data.
        if (mixer.backend->isChannelPlaying(channel) &&
            mixer.backend->channelEffect(channel) == found->second) {
            mixer.backend->haltChannel(channel);
            mixer.channels[i].id = 0;
        }
    }
    mixer.backend->freeEffect(found->second);
    mixer.chunks.erase(found);
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (_mixer->state == Mixer::State::Open) _mixer->backend->setMusicVolume(_musicVolume);
}

// The volume is stored even while the device is closed, and `open` passes it on later. On an open
// device each channel's own gain is applied again: gain 0.5 at volume 0.8 gives 0.4.
void AudioEngine::setEffectsVolume(float volume) {
    _effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    if (_mixer->state != Mixer::State::Open) return;
    for (std::size_t i = 0; i < _mixer->channels.size(); ++i) {
        _mixer->backend->setChannelVolume(static_cast<int>(i),
                                          _mixer->channels[i].gain * _effectsVolume);
    }
}

// This is also the way out of silent mode: the state returns to Closed, so the next call that
// needs sound tries the module and the device afresh.
void AudioEngine::end() {
    record({AudioEvent::Kind::End, {}, false, 0});
    _mixer->close();
}

bool AudioEngine::isSilent() const {
    return _mixer->state == Mixer::State::Silent;
}

void AudioEngine::setSoundModule(const std::string& fileName) {
    _mixer->moduleName = fileName;
}

bool AudioEngine::hasMp3Decoder() const {
    return _mixer->mp3;
}

std::vector<AudioEvent> AudioEngine::getEvents() const {
    return {_events.begin(), _events.end()};
}

}  // namespace engine
