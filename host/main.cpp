// The desktop host: stands in for the phone's host activity and runs the game
// in a window or headless.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/AppDelegate.h"
#include "app/ScreenPreviews.h"
#include "engine/app/Application.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/bridge/HostBridge.h"
#include "engine/device/Device.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDump.h"
#include "host/AutoplayRun.h"
#include "host/DesktopHost.h"
#include "host/FrameStats.h"
#include "host/HostOptions.h"
#include "host/InputRecorder.h"
#include "host/InputScript.h"
#include "host/ScriptPlayer.h"
#include "host/ServiceDemo.h"
#include "host/StageJump.h"
#include "platform/QFPlatforms.h"
#include "platform/QFRecommendControl.h"
#include "platform/QFServiceEndpoints.h"

namespace {

namespace fs = std::filesystem;

// Follows the /proc/self/exe link to the running binary, so the default content folder does not
// depend on the working directory. If the link cannot be read the answer is ".", which does.
std::string executableDirectory() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

// Tests the folder by really writing in it, since permissions alone do not tell whether a file can
// be created. `*error` is set only when the result is false.
bool writableFolderUsable(const std::string& folder, std::string* error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The outcome of create_directories is not looked at; this test decides. A folder that already
    // exists passes, a regular file of that name fails.
    if (!fs::is_directory(folder, ec)) {
        *error = "cannot create the data folder " + folder;
        return false;
    }
    const fs::path probe = fs::path(folder) / ".write-test";
    {
        // The inner block ends the stream's life, so the probe is closed before it is removed.
        std::ofstream out(probe);
        if (!out) {
            *error = "cannot write in the data folder " + folder;
            return false;
        }
    }
    // A probe that cannot be removed does not count against the folder, so `ec` is not read again.
    fs::remove(probe, ec);
    return true;
}

// Replaces an existing file. A failed open puts the stream in a failed state and makes the output
// a no-op, so the one test at the end covers opening and writing.
bool writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

// Returns 2 for arguments that cannot be used, 1 when a file, a folder or the start fails, and the
// status of a script, demo or bot that failed. Once app.start has succeeded, app.shutdown() comes
// before every return; a new early exit has to keep to that.
int main(int argc, char** argv) {
    std::string error;
    const std::optional<HostOptions> parsed =
        HostOptions::parse(std::vector<std::string>(argv + 1, argv + argc), &error);
    if (!parsed) {
        std::fprintf(stderr, "doctor: %s\n%s", error.c_str(), HostOptions::usage().c_str());
        return 2;
    }
    const HostOptions& options = *parsed;
    if (options.help) {
        std::fputs(HostOptions::usage().c_str(), stdout);
        return 0;
    }
    // Opened ahead of the other steps, because from here on some failures, such as a script that
    // does not load, are reported through engine::log and not on stderr.
    if (!options.logFile.empty() && !engine::Log::openFile(options.logFile)) {
        std::fprintf(stderr, "doctor: cannot open the log file %s\n", options.logFile.c_str());
        return 1;
    }

    // Checked before anything is built, so a bad script or stage costs nothing.
    std::optional<InputScript> script;
    if (!options.input.empty()) {
        script = InputScript::load(options.input, &error);
        if (!script) {
            engine::log("input: %s", error.c_str());
            return ScriptPlayer::kFailed;
        }
    }
    // Tested by presence further down, not by value, so patient index 0 is a jump like the others.
    std::optional<int> stagePatient;
    if (!options.stagePath.empty()) {
        stagePatient = StageJump::patientIndex(options.stagePath);
        if (!stagePatient) {
            std::fprintf(stderr, "doctor: --stage: no patient has the path '%s' (known: %s)\n",
                         options.stagePath.c_str(), StageJump::knownPaths().c_str());
            return 2;
        }
    }
    // A binary in /opt/doctor/bin gives /opt/doctor/bin/../content, which fs::canonical below
    // turns into /opt/doctor/content.
    const std::string content =
        options.content.empty() ? executableDirectory() + "/../content" : options.content;
    std::error_code ec;
    if (!fs::is_directory(content, ec)) {
        std::fprintf(stderr, "doctor: no content folder at %s (build it, or pass --content)\n",
                     content.c_str());
        return 1;
    }
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // fs::canonical needs an existing path, which the check above has established.
    files.setResourceRoot(fs::canonical(content, ec).string());
    // Checked before the engine hears of it, so a bad folder gives one line.
    const std::string writable =
        options.writable.empty() ? files.getWritablePath() : options.writable;
    if (!writableFolderUsable(writable, &error)) {
        std::fprintf(stderr, "doctor: %s\n", error.c_str());
        return 1;
    }
    // Has to come before the lock, which takes the folder set here, and before the settings path,
    // which is built from getWritablePath().
    files.setWritablePath(writable);
    // Before anything opens a store: a second game would delete the first
    // one's saves in flight.
    if (!files.lockWritablePath(&error)) {
        std::fprintf(stderr, "doctor: %s\n", error.c_str());
        return 1;
    }
    // The default file lies in the writable folder and so follows the option that moves it. The
    // name is appended without a separator, so getWritablePath() has to end in one.
    const std::string settingsFile = options.hostSettings.empty()
                                         ? files.getWritablePath() + HostSettings::kFileName
                                         : options.hostSettings;
    std::optional<HostSettings> settings = HostSettings::load(settingsFile, &error);
    if (!settings) {
        std::fprintf(stderr, "doctor: %s\n", error.c_str());
        return 1;
    }
    // Declared before `app`, which gets a pointer to its overlay: locals are destroyed in reverse
    // order, so the host outlives the application. `settings` is moved from here and must not be
    // read afterwards.
    DesktopHost host(
        engine::HostBridge::getInstance(),
        {files.getWritablePath(),
         options.gallery.empty() ? HostGallery::defaultFolder() : options.gallery,
         std::move(*settings), DesktopHost::buildPackageName(), DesktopHost::buildVersion()});

    // Another value, or none, sets no override.
    if (options.lang == "zh")
        engine::Device::setLanguageOverride(engine::Device::Language::Chinese);
    else if (options.lang == "en")
        engine::Device::setLanguageOverride(engine::Device::Language::English);

    if (!options.promoServer.empty())
        QFRecommendControl::getInstance()->setServerHost(options.promoServer);

    // A manual clock makes frames, the random seed and time stamps repeat.
    const std::optional<double> clock = options.manualClock();
    // Set before the game and the application are constructed, so that no reading of theirs can
    // come from the real clock.
    if (clock) engine::Clock::setManual(*clock);

    QFPlatforms::setHouseAdsOverride(options.houseAds);
    if (!options.services.empty())
        QFServiceEndpoints::current() = QFServiceEndpoints::underOneServer(options.services);

    // `app` is built on `game`, so this order of declaration also keeps the game alive until the
    // application is gone.
    AppDelegate game;
    engine::Application app(game);
    app.setOverlay(&host.getOverlay());
    // A tapped ad in a headless run must not start a browser.
    host.getStorePages().setBrowserAllowed(!options.headless);
    engine::Application::Options run;
    run.headless = options.headless;
    run.frames = options.frames;
    run.seconds = options.seconds;
    // A script, a demo or a bot ends the run itself.
    if (!script && options.demo.empty() && options.autoplay.empty())
        run.headlessSeconds = HostOptions::kDefaultHeadlessSeconds;
    run.realtime = options.realtime;
    // A demo gives a server's answers game time to arrive: its frames are all
    // drawn, so that time keeps its length in real time.
    run.drawEveryFrame = !options.demo.empty();
    // Asks whether a manual clock was given, not for its value: one that starts at 0.0 counts too.
    run.fixedStep = clock.has_value();
    run.frameSize = options.frameSize;
    if (!app.start(run)) {
        std::fprintf(stderr, "doctor: the game could not start (see the log)\n");
        return 1;
    }
    // After the launch, which seeds from the time: a seeded run repeats its draws.
    if (options.seed) srand48(*options.seed);
    // The name of a preview is first tested by building it, which takes a started engine. That is
    // why this argument error shows up so late and needs a shutdown.
    if (!options.preview.empty() && !ScreenPreviews::build(options.preview, &error)) {
        std::fprintf(stderr, "doctor: --preview %s: %s\n", options.preview.c_str(), error.c_str());
        app.shutdown();
        return 2;
    }
    // The path was resolved before the launch; only the opening has to wait for the running game.
    if (stagePatient) StageJump::open(*stagePatient, options.stageIndex);
    // Kept at function level, as are the bot and the demo below, because their status is read
    // after the run.
    std::optional<ScriptPlayer> player;
    if (script) {
        // The second value is true when neither a time nor a frame limit was given. No default
        // headless limit was set for a script either, so then only the script bounds the run.
        player.emplace(app, std::move(*script),
                       ScriptPlayer::Config{options.shots, !options.seconds && !options.frames,
                                            &host.getOverlay()});
        if (!player->attach()) {
            app.shutdown();
            return ScriptPlayer::kFailed;
        }
    }
    std::optional<AutoplayRun> autoplay;
    if (!options.autoplay.empty()) {
        autoplay.emplace(app, host.getOverlay(),
                         AutoplayRun::Config{options.autoplay, options.patients, options.firstStage,
                                             options.lastStage, options.shots});
        if (!autoplay->attach()) {
            app.shutdown();
            return 1;
        }
    }
    std::optional<ServiceDemo> demo;
    if (!options.demo.empty()) demo.emplace(options.demo, host.getSharing()).attach(app);
    // Exists even when nothing is recorded, since finish() is called after the run in either case.
    InputRecorder recorder;
    if (!options.record.empty() && !recorder.attach(app, options.record, clock.value_or(0.0))) {
        std::fprintf(stderr, "doctor: cannot write the recording %s\n", options.record.c_str());
        app.shutdown();
        return 1;
    }
    FrameStats stats;
    if (!options.stats.empty() && !stats.attach(app, options.stats)) {
        std::fprintf(stderr, "doctor: cannot write the statistics %s\n", options.stats.c_str());
        app.shutdown();
        return 1;
    }
    // Returns when the run is over, but the engine stays up until shutdown(), so the steps below
    // can still draw frames and read the scene.
    const long frames = app.run();
    recorder.finish(app.getGameSeconds());
    if (!options.stats.empty() && !stats.finish(frames))
        std::fprintf(stderr, "doctor: could not write %s\n", options.stats.c_str());
    // Failed runs leave here, demo first, then script, then bot, before the final screenshot and
    // the tree dump are made.
    if (demo && demo->status() != 0) {
        engine::log("demo: stopped after %.1f s of game time", app.getGameSeconds());
        app.shutdown();
        return ServiceDemo::kFailed;
    }
    if (player && player->status() != 0) {
        app.shutdown();
        return player->status();  // logged where it failed
    }
    if (autoplay && autoplay->status() != 0) {
        app.shutdown();
        return autoplay->status();  // logged where it ended
    }

    int status = 0;
    // Set by the callback, which holds it by reference and reports during the still frames below.
    // It starts as false, so a callback that never comes counts as a failure too.
    bool written = false;
    if (!options.screenshot.empty()) {
        app.requestScreenshot(options.screenshot,
                              [&](bool ok, const std::string&) { written = ok; });
    }
    // Captures are written at the end of the next frame and reported on the one after.
    if (!options.screenshot.empty() || (player && player->hasPendingShots()) ||
        (autoplay && autoplay->hasPendingShots())) {
        app.drawStillFrame();
        app.drawStillFrame();
    }
    // Asked after the still frames, when the last captures have been reported.
    if (autoplay && !autoplay->finishShots()) status = 1;
    // Checked a second time: a capture that was pending when the run ended can fail during the two
    // still frames.
    if (player && player->status() != 0) {
        app.shutdown();
        return player->status();
    }
    if (!options.screenshot.empty() && !written) {
        std::fprintf(stderr, "doctor: could not write %s\n", options.screenshot.c_str());
        status = 1;
    }
    if (!options.dumpTree.empty()) {
        // The scene is borrowed from the director, so it is dumped before shutdown().
        const engine::Node* scene = engine::Director::getInstance()->getRunningScene();
        if (!writeText(options.dumpTree, engine::dumpTree(scene))) {
            std::fprintf(stderr, "doctor: could not write %s\n", options.dumpTree.c_str());
            status = 1;
        }
    }
    // A bot's run ends with its verdict.
    if (!autoplay) engine::log("doctor: ran %ld frames", frames);
    // `status` is 1 here when the run itself succeeded but one of its outputs could not be made.
    app.shutdown();
    return status;
}
