#pragma once

#include <cstdio>
#include <string>

#include "engine/math/Vec2.h"

union SDL_Event;
struct SDL_Window;

namespace engine {
class Application;
}

// Writes the touches, keys and background changes of a run, as the host's
// input reads them from the window, in the input-script format ("at T down X
// Y", design units, y up), ending with "at T end" at the time the run ended,
// so `--input` replays a run played by hand. Recorded runs step frames
// exactly (a manual clock), so the replay lands every event in the same frame.
class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Opens `path` and installs itself as the application's event observer;
    // false when the file cannot be written. `clockEpoch` goes in the header.
    bool attach(engine::Application& app, const std::string& path, double clockEpoch);
    // Writes the closing "end" at `gameSeconds` and closes the file.
    void finish(double gameSeconds);
    void observe(const SDL_Event& event, double gameSeconds);

private:
    bool toDesign(int windowX, int windowY, engine::Vec2* out) const;
    void write(double gameSeconds, const std::string& command);
    void writePoint(double gameSeconds, const char* verb, const engine::Vec2& point);
    void setBackground(double gameSeconds, bool background);

    std::FILE* _file = nullptr;
    SDL_Window* _window = nullptr;
    bool _down = false;
    bool _background = false;
};
