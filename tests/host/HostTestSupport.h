#pragma once

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/bridge/HostBridge.h"
#include "host/DesktopHost.h"
#include "support/SceneFixture.h"

namespace host_tests {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

struct DoctorRun {
    int status = -1;
    std::string output;  // standard error and standard output together
};

// Runs `prefix` doctor `args` through the shell (`prefix` sets the
// environment or wraps the binary).
inline DoctorRun runDoctorWith(const std::string& prefix, const std::string& args) {
    const std::string command =
        prefix + " " + std::string(DOCTOR_BIN_DIR) + "/doctor " + args + " 2>&1";
    DoctorRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        run.output += buffer;
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Runs the game binary with `args` (headless, on SDL's dummy drivers).
inline DoctorRun runDoctor(const std::string& args) {
    return runDoctorWith("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy", args);
}

// A running scene, a fresh temporary writable folder and gallery, the desktop
// host installed on the bridge, and the log lines written during the test.
class HostFixture : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        std::string pattern = (fs::temp_directory_path() / "host-XXXXXX").string();
        root = mkdtemp(pattern.data()) ? pattern : std::string();
        writable = root / "writable";
        gallery = root / "gallery";
        fs::create_directories(writable);
        engine::Log::setSink([this](std::string_view line) { logLines.emplace_back(line); });
    }

    void TearDown() override {
        host.reset();
        engine::Log::setSink(nullptr);
        SceneFixture::TearDown();
        std::error_code error;
        fs::remove_all(root, error);
    }

    // Installs the host with `settings`.
    DesktopHost& install(HostSettings settings = {}) {
        host = std::make_unique<DesktopHost>(
            engine::HostBridge::getInstance(),
            DesktopHost::Config{writable.string(), gallery.string(), std::move(settings),
                                "com.example.game", "2.5.1"});
        return *host;
    }

    bool logged(const std::string& text) const {
        for (const std::string& line : logLines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    // A tap at `at` (design units) as the window would deliver it: the
    // overlay is asked first.
    bool tap(const engine::Vec2& at) {
        HostOverlay& overlay = host->getOverlay();
        if (!overlay.pressBegan(at)) return false;
        overlay.pressEnded(at);
        return true;
    }

    fs::path root;
    fs::path writable;
    fs::path gallery;
    std::unique_ptr<DesktopHost> host;
    std::vector<std::string> logLines;
};

}  // namespace host_tests
