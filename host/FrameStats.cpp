/*
 * Writes a run's timing file as the frames go by. attach opens the file and registers onFrame with
 * the application, onFrame adds one or two lines a frame, and finish closes the report with
 * figures read from Linux's /proc. The application's observer holds this object, so it must stay
 * where it is while frames still run.
 */
#include "host/FrameStats.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/SceneManager.h"
#include "engine/app/Application.h"
#include "host/InputScript.h"

namespace {

// A "Name:   1234 kB" line of /proc/self/status, or -1.
long statusKilobytes(const char* name) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(name) + ":";
    // strtol skips the blanks after the colon and stops at the unit, so "VmRSS:   1234 kB" gives
    // 1234.
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(prefix)) return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    return -1;
}

long openFiles() {
    std::error_code error;
    long count = 0;
    for (std::filesystem::directory_iterator it("/proc/self/fd", error), end; !error && it != end;
         it.increment(error))
        ++count;
    // The listing's own descriptor is counted too.
    return error ? -1 : count - 1;
}

}  // namespace

bool FrameStats::attach(engine::Application& app, const std::string& path) {
    _out.open(path, std::ios::trunc);
    if (!_out) return false;
    app.setFrameTimeObserver([this](double workSeconds) { onFrame(workSeconds); });
    return true;
}

void FrameStats::onFrame(double workSeconds) {
    char line[96];
    const int screen = SceneManager::getInstance()->getCurrentScreenId();
    // The first frame has no screen to compare with and only stores its own. In a later frame that
    // changes the screen, the switch line comes just before the frame line and carries the same
    // time.
    if (_screen != -2 && screen != _screen) {
        std::snprintf(line, sizeof line, "switch %.3f %s %s\n", workSeconds * 1000.0,
                      InputScript::screenName(_screen).c_str(),
                      InputScript::screenName(screen).c_str());
        _out << line;
    }
    _screen = screen;
    std::snprintf(line, sizeof line, "frame %.3f\n", workSeconds * 1000.0);
    _out << line;
}

bool FrameStats::finish(long frames) {
    _out << "end frames " << frames << " rss_kb " << statusKilobytes("VmRSS") << " peak_rss_kb "
         << statusKilobytes("VmHWM") << " open_files " << openFiles() << '\n';
    // Flushing before the test brings out write errors that were still waiting in the buffer.
    _out.flush();
    return static_cast<bool>(_out);
}
