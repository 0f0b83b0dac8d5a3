#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "HostTestSupport.h"
#include "support/HostilePictures.h"

namespace host_tests {
namespace {

using testing_support::HostilePictures;

// The game binary started in the background with `args` (headless, on SDL's
// dummy drivers), its output going to `log`.
pid_t startDoctor(const std::string& args, const fs::path& log) {
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy exec " +
                                std::string(DOCTOR_BIN_DIR) + "/doctor " + args + " > " +
                                log.string() + " 2>&1";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// Whether process `pid` holds a flock on `folder` (from /proc/locks, which
// lists holder and inode without disturbing the lock).
bool holdsFolderLock(pid_t pid, const fs::path& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return false;
    std::ifstream locks("/proc/locks");
    const std::string inode = ":" + std::to_string(info.st_ino);
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, holder, device;
        fields >> number >> kind >> mode >> access >> holder >> device;
        if (kind == "FLOCK" && holder == std::to_string(pid) && device.size() > inode.size() &&
            device.compare(device.size() - inode.size(), inode.size(), inode) == 0)
            return true;
    }
    return false;
}

class HostileStartTest : public HostFixture {};

// A downloaded update sits ahead of the shipped content, so a hostile sheet
// there is what every later launch loads first.
TEST_F(HostileStartTest, AHostileSplashPictureIsLoggedAndTheGameGoesOnToTheNextScreen) {
    const std::pair<const char*, std::string> pictures[] = {
        {"23200 x 23200", HostilePictures::hugePng(23200, 23200)},
        {"a chunk past the end", HostilePictures::longChunkPng()},
    };
    const fs::path update = writable / "download" / "ImgRes";
    fs::create_directories(update);
    fs::copy_file(fs::path(DOCTOR_BIN_DIR) / ".." / "content" / "ImgRes" / "UIQFSplash.plist",
                  update / "UIQFSplash.plist");
    const fs::path splash = update / "UIQFSplash.png";
    for (const auto& [what, bytes] : pictures) {
        SCOPED_TRACE(what);
        HostilePictures::write(splash.string(), bytes);
        const fs::path tree = root / "tree.txt";
        const DoctorRun run = runDoctor("--headless --seconds 4 --writable " + writable.string() +
                                        " --dump-tree " + tree.string());
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("bad picture " + splash.string()), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find("ran 240 frames"), std::string::npos) << run.output;
        // The splash handed over after its three seconds.
        const std::string dumped = readFile(tree);
        EXPECT_NE(dumped.find("SceneManager"), std::string::npos) << dumped;
        EXPECT_EQ(dumped.find("QFSplashScene"), std::string::npos) << dumped;
    }
}

TEST_F(HostileStartTest, ASecondGameOnTheSameDataFolderExitsAtOnceAndTheFirstRunsOn) {
    const std::string args = "--headless --writable " + writable.string();
    // Ten seconds at the real-time pace: long enough for the second game.
    const pid_t first = startDoctor(args + " --frames 600 --realtime", root / "first.log");
    ASSERT_GT(first, 0);
    // Up once it holds the lock, or (without one) once its update folder is set.
    auto up = [&] {
        return holdsFolderLock(first, writable) ||
               readFile(root / "first.log").find("initDownloadDir end") != std::string::npos;
    };
    for (int i = 0; i < 400 && !up(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(holdsFolderLock(first, writable)) << readFile(root / "first.log");
    // A save of the first game in flight: a second game must not take it for
    // a dead process's leftover.
    const fs::path inFlight = writable / ("gdt.xml.tmp" + std::to_string(first) + "-0");
    writeFile(inFlight, "half a save");

    const DoctorRun second = runDoctor(args + " --frames 1");
    EXPECT_EQ(second.status, 1) << second.output;
    EXPECT_EQ(
        second.output.rfind(
            "doctor: another game is already running on the data folder " + writable.string(), 0),
        0u)
        << second.output;
    EXPECT_TRUE(fs::exists(inFlight));

    int status = -1;
    EXPECT_EQ(::waitpid(first, &status, WNOHANG), 0) << "the first game stopped early";
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile(root / "first.log");
    EXPECT_NE(readFile(root / "first.log").find("ran 600 frames"), std::string::npos);
}

}  // namespace
}  // namespace host_tests
