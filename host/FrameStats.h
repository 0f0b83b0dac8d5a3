#pragma once

#include <fstream>
#include <string>

namespace engine {
class Application;
}

// Frame-time statistics of a run (`doctor --stats FILE`), for the soak: one
// line a frame with the real time its work took, a line for each frame in
// which the current screen changed (that frame built the new screen), and at
// the end the process's memory and open files:
//
//   frame 2.315
//   switch 41.870 title hall
//   end frames 5400 rss_kb 81234 peak_rss_kb 90112 open_files 14
//
// Times are in milliseconds.
class FrameStats {
public:
    // Opens FILE (replacing it) and starts listening to the application's
    // frames; false when the file cannot be written.
    bool attach(engine::Application& app, const std::string& path);
    // Writes the end line; false when the file could not be written.
    bool finish(long frames);

private:
    void onFrame(double workSeconds);

    std::ofstream _out;
    int _screen = -2;  // no frame seen yet
};
