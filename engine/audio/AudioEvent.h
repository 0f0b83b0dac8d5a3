#pragma once

#include <string>

namespace engine {

// One entry of the audio engine's record of calls, for tests ("the music
// started looping", "effect 3 was stopped"). `path` is the name as the caller
// gave it.
struct AudioEvent {
    enum class Kind {
        MusicPlay,
        MusicStop,
        MusicPause,
        MusicResume,
        EffectPlay,
        EffectStop,
        EffectsStopAll,
        EffectsPauseAll,
        EffectsResumeAll,
        End,
    };

    Kind kind;
    std::string path;   // MusicPlay and EffectPlay
    bool loop = false;  // MusicPlay and EffectPlay
    unsigned id = 0;    // EffectPlay and EffectStop

    bool operator==(const AudioEvent&) const = default;
};

}  // namespace engine
