// Launch cost of the game binary: `doctor --headless` from process start to
// the first frame of the screen after the splash (3 s of game time), against
// a minimal SDL program (this binary, run with --sdl-baseline) that starts the
// same SDL subsystems, draws one frame with the same software renderer and
// quits. Beside it, `doctor --help`: the start of the process up to `main`
// (the loading of its libraries), which returns at once.
#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/RatioReporter.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string binaryFolder() {
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error).parent_path().string();
}

// The minimal program: what the game's headless start needs from SDL.
int sdlBaseline() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    SDL_Quit();
    return 0;
}

// Runs `args` to its end with its output discarded; false when it failed.
bool runProcess(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

void runLaunches(benchmark::State& state, const std::vector<std::string>& args) {
    for (auto _ : state) {
        if (!runProcess(args)) {
            state.SkipWithError(("could not run " + args[0]).c_str());
            return;
        }
    }
}

void BM_LaunchDoctor(benchmark::State& state) {
    const fs::path writable =
        fs::temp_directory_path() / ("bench-launch-" + std::to_string(getpid()));
    // The splash hands over after 3 s; the next screen's first frame follows.
    runLaunches(state, {binaryFolder() + "/doctor", "--headless", "--seconds", "3.05", "--writable",
                        writable.string()});
    std::error_code error;
    fs::remove_all(writable, error);
}

void BM_LaunchToMain(benchmark::State& state) {
    runLaunches(state, {binaryFolder() + "/doctor", "--help"});
}

void BM_LaunchSdl(benchmark::State& state) {
    runLaunches(state, {binaryFolder() + "/bench_launch", "--sdl-baseline"});
}

// Both sides alike: five launches an iteration, timed by the wall clock.
void launches(benchmark::internal::Benchmark* b) {
    bench_support::medianOfFive(b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5));
}
BENCHMARK(BM_LaunchDoctor)->Apply(launches);
BENCHMARK(BM_LaunchSdl)->Apply(launches);
BENCHMARK(BM_LaunchToMain)->Apply(launches);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--sdl-baseline") == 0) return sdlBaseline();
    // Both sides start without a display or sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return bench_support::runWithRatios(argc, argv, [](const bench_support::RatioReporter& r) {
        r.printRatio("launch_vs_sdl", "BM_LaunchDoctor", "BM_LaunchSdl");
        r.printFigure("launch_to_main", "BM_LaunchToMain", benchmark::kMillisecond);
        r.printFigure("launch", "BM_LaunchDoctor", benchmark::kMillisecond);
        r.printFigure("launch_sdl", "BM_LaunchSdl", benchmark::kMillisecond);
    });
}
