#include <gtest/gtest.h>

#include <string>

#include "HostTestSupport.h"

namespace host_tests {
namespace {

// doctor playing a mini-game with its bot, or leaving it alone, through the
// host's input road; the verdict is the run's last log line.
class AutoplayMiniGameTest : public HostFixture {
protected:
    DoctorRun doctor(const std::string& args) {
        return runDoctor("--headless --writable " + writable.string() + " " + args);
    }
    static std::string lastLine(const std::string& output) {
        std::string text = output;
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text.substr(text.rfind('\n') + 1);
    }

    // A run that ends well with the verdict between `start` and `end`.
    void expectVerdict(const std::string& args, const std::string& start, const std::string& end) {
        SCOPED_TRACE(args);
        const DoctorRun run = doctor(args);
        EXPECT_EQ(run.status, 0) << run.output;
        const std::string last = lastLine(run.output);
        EXPECT_TRUE(last.starts_with(start)) << run.output;
        EXPECT_TRUE(last.ends_with(end)) << run.output;
        // The game-over screen was confirmed through the input.
        EXPECT_NE(run.output.find("preview: mini-games answered -1"), std::string::npos)
            << run.output;
    }
};

// Each a whole minute of play: one test each, so they run side by side.
TEST_F(AutoplayMiniGameTest, TheJewelsBotWins) {
    expectVerdict("--preview minigame:0 --seed 3 --autoplay minigame:win", "minigame 0: score ",
                  " target 3900 success");
}

TEST_F(AutoplayMiniGameTest, AnIdlePlayerLoses) {
    expectVerdict("--preview minigame:0 --seed 3 --autoplay minigame:lose",
                  "minigame 0: score ", " target 3900 failed");
}

TEST_F(AutoplayMiniGameTest, TheHamsterBotWins) {
    expectVerdict("--preview minigame:1 --seed 24 --autoplay minigame:win", "minigame 1: score ",
                  " target 900 success");
}

TEST_F(AutoplayMiniGameTest, TheBrickBreakerBotWins) {
    expectVerdict("--preview minigame:6 --seed 15 --autoplay minigame:win", "minigame 6: score ",
                  " target 900 success");
}

TEST_F(AutoplayMiniGameTest, NothingToPlayIsReportedAsStuck) {
    const DoctorRun run = doctor("--preview empty --autoplay minigame:win");
    EXPECT_EQ(run.status, 4) << run.output;
    EXPECT_NE(run.output.find("autoplay: no mini-game is open"), std::string::npos) << run.output;
    const DoctorRun both = doctor("--preview minigame:1 --autoplay minigame:win --input x.txt");
    EXPECT_EQ(both.status, 2) << both.output;
}

TEST_F(AutoplayMiniGameTest, AScriptWinsTheUnlockDialogsSlotMachine) {
    const fs::path script = root / "unlock.txt";
    writeFile(script,
              "at 1.5 tap Button_Win\nwait node mini_btn_start 3\nautoplay minigame\n+1 end\n");
    const DoctorRun run = doctor("--preview xunwen:jgq --seed 3 --input " + script.string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(" success\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("preview: unlock dialog call-back (unlocked)"), std::string::npos)
        << run.output;

    // With nothing open the command fails like any other step.
    writeFile(script, "autoplay minigame\n");
    const DoctorRun none = doctor("--preview empty --input " + script.string());
    EXPECT_EQ(none.status, 3) << none.output;
    EXPECT_NE(none.output.find("input: line 1: autoplay minigame: no mini-game is open"),
              std::string::npos)
        << none.output;
}

}  // namespace
}  // namespace host_tests
