#pragma once

#include <string>
#include <vector>

class HostOverlay;

namespace engine {
class Application;
}

// The road bot's picture gallery: every screen 1.5 s after it became
// current, every dialog once its entry animation has ended (each time it
// comes), written into one folder as "NN-<screen>[-<dialog>].png" in the
// order taken, and at the end one contact sheet of them all.
class RoadShots {
public:
    static constexpr double kScreenSeconds = 1.5;
    static constexpr const char* kContactSheet = "contact-sheet.png";

    RoadShots(engine::Application& app, const HostOverlay& overlay, std::string folder);

    // Makes the folder; false (and logged) when it cannot be made.
    bool prepare();
    // Looks at what shows before a frame at `now` game seconds and asks for
    // the pictures that are due.
    void beforeFrame(double now);
    // Whether pictures asked for are still to be written.
    bool hasPending() const { return _pending > 0; }
    // The contact sheet of the pictures written; false when it cannot be
    // written or no picture was.
    bool writeContactSheet() const;
    int failures() const { return _failures; }

private:
    struct Seen {
        std::string name;
        double since = 0.0;
        bool taken = false;
    };
    void take(const std::string& name);

    engine::Application& _app;
    const HostOverlay& _overlay;
    std::string _folder;
    Seen _screen;
    std::vector<Seen> _dialogs;  // one per row of the dialog table
    int _count = 0;
    int _pending = 0;
    int _failures = 0;
    std::vector<std::string> _written;
};
