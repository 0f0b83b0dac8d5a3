/*
 * Listens to the application's SDL events and writes the relevant ones as timed script lines.
 * attach opens the file and installs the observer, observe translates events, and finish writes
 * the last line and closes the file. The _down flag keeps presses and releases paired, and
 * _background drops repeated state changes. All script lines go through write, which does nothing
 * once the file is closed, so events arriving after finish are harmless to the recording.
 */
#include "host/InputRecorder.h"

#include <SDL.h>

#include "engine/app/Application.h"
#include "engine/scene/Director.h"

// Closes a file that finish has not closed; such a recording has no "end" line.
InputRecorder::~InputRecorder() {
    if (_file) std::fclose(_file);
}

bool InputRecorder::attach(engine::Application& app, const std::string& path, double clockEpoch) {
    _file = std::fopen(path.c_str(), "w");
    if (!_file) return false;
    _window = app.getWindow();
    std::fprintf(_file,
                 "# Recorded by doctor --record; replay with --input (and --clock %.0f if it\n"
                 "# is not the default) at the same --frame-size.\n",
                 clockEpoch);
    // The observer captures this, so the recorder must stay alive for as long as the application
    // can call it.
    app.setEventObserver(
        [this](const SDL_Event& event, double gameSeconds) { observe(event, gameSeconds); });
    return true;
}

void InputRecorder::finish(double gameSeconds) {
    if (!_file) return;
    write(gameSeconds, "end");
    std::fclose(_file);
    _file = nullptr;
}

bool InputRecorder::toDesign(int windowX, int windowY, engine::Vec2* out) const {
    // The same road as the host's input: window points -> frame pixels -> design.
    float x = static_cast<float>(windowX);
    float y = static_cast<float>(windowY);
    // Mouse events come in window points, which differ from pixels on a high-density display. With
    // a window 360 points wide and an output of 720 pixels, x = 100 becomes 200. If there is no
    // window or no renderer, or a size is zero, the coordinates go on unscaled.
    if (_window) {
        int w = 0, h = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(_window, &w, &h);
        SDL_Renderer* renderer = SDL_GetRenderer(_window);
        if (renderer && SDL_GetRendererOutputSize(renderer, &pw, &ph) == 0 && w > 0 && h > 0) {
            x *= static_cast<float>(pw) / static_cast<float>(w);
            y *= static_cast<float>(ph) / static_cast<float>(h);
        }
    }
    return engine::Director::getInstance()->convertFramePointToDesign({x, y}, out);
}

void InputRecorder::write(double gameSeconds, const std::string& command) {
    if (_file) std::fprintf(_file, "at %.6f %s\n", gameSeconds, command.c_str());
}

void InputRecorder::writePoint(double gameSeconds, const char* verb, const engine::Vec2& point) {
    char text[96];
    std::snprintf(text, sizeof text, "%s %.3f %.3f", verb, point.x, point.y);
    write(gameSeconds, text);
}

void InputRecorder::setBackground(double gameSeconds, bool background) {
    // Minimizing can arrive as several events, such as minimized and hidden; the first one writes
    // a line and the rest change nothing.
    if (background == _background) return;
    _background = background;
    write(gameSeconds, background ? "background" : "foreground");
}

void InputRecorder::observe(const SDL_Event& event, double gameSeconds) {
    engine::Vec2 p;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // A press in a letterbox bar goes nowhere, as in the host's input.
            if (event.button.button != SDL_BUTTON_LEFT || _down ||
                !toDesign(event.button.x, event.button.y, &p))
                break;
            _down = true;
            writePoint(gameSeconds, "down", p);
            break;
        case SDL_MOUSEMOTION:
            if (!_down) break;
            // The result is ignored on purpose of continuity: a drag that began inside the picture
            // goes on being recorded when it leaves it.
            toDesign(event.motion.x, event.motion.y, &p);
            writePoint(gameSeconds, "move", p);
            break;
        case SDL_MOUSEBUTTONUP:
            // A release without a recorded press is skipped, so a press that began in a bar leaves
            // no stray "up" in the script.
            if (event.button.button != SDL_BUTTON_LEFT || !_down) break;
            _down = false;
            toDesign(event.button.x, event.button.y, &p);
            writePoint(gameSeconds, "up", p);
            break;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = event.key.keysym.sym;
            // A key held down sends repeats, which would otherwise become a series of "back"
            // lines.
            if (!event.key.repeat &&
                (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK))
                write(gameSeconds, "back");
            break;
        }
        case SDL_APP_WILLENTERBACKGROUND:
            setBackground(gameSeconds, true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setBackground(gameSeconds, false);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                event.window.event == SDL_WINDOWEVENT_HIDDEN)
                setBackground(gameSeconds, true);
            else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                     event.window.event == SDL_WINDOWEVENT_SHOWN)
                setBackground(gameSeconds, false);
            break;
        default:
            break;
    }
}
