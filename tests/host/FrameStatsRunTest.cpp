#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "HostTestSupport.h"

namespace host_tests {
namespace {

// doctor --stats on the shipped game: a line for every frame run, the
// splash handing over to the title as a screen switch, and the process's
// memory and open files at the end.
TEST(FrameStatsRunTest, EveryFrameTheScreenSwitchAndTheEndAreWritten) {
    const fs::path root = fs::temp_directory_path() / ("frame-stats-" + std::to_string(getpid()));
    fs::remove_all(root);
    const fs::path stats = root / "stats.txt";
    const DoctorRun run = runDoctor("--headless --seconds 5 --writable " +
                                    (root / "data").string() + " --stats " + stats.string());
    ASSERT_EQ(run.status, 0) << run.output;

    long frames = 0, switches = 0, ran = 0;
    std::string end;
    std::istringstream lines(readFile(stats));
    for (std::string line; std::getline(lines, line);) {
        double ms = -1;
        if (std::sscanf(line.c_str(), "frame %lf", &ms) == 1) {
            EXPECT_GE(ms, 0.0) << line;
            ++frames;
        } else if (line.starts_with("switch ")) {
            EXPECT_NE(line.find(" splash title"), std::string::npos) << line;
            ++switches;
        } else {
            EXPECT_TRUE(line.starts_with("end ")) << line;
            EXPECT_TRUE(end.empty()) << "a second end line: " << line;
            end = line;
        }
    }
    ASSERT_EQ(std::sscanf(run.output.substr(run.output.find("doctor: ran")).c_str(),
                          "doctor: ran %ld frames", &ran),
              1)
        << run.output;
    EXPECT_EQ(frames, ran);
    EXPECT_EQ(switches, 1);
    long endFrames = 0, rss = 0, peak = 0, files = 0;
    ASSERT_EQ(std::sscanf(end.c_str(), "end frames %ld rss_kb %ld peak_rss_kb %ld open_files %ld",
                          &endFrames, &rss, &peak, &files),
              4)
        << end;
    EXPECT_EQ(endFrames, ran);
    EXPECT_GT(rss, 1000);
    EXPECT_GE(peak, rss);
    // At least the standard streams, the statistics and the save folder's lock.
    EXPECT_GE(files, 4);
    fs::remove_all(root);
}

}  // namespace
}  // namespace host_tests
