/*
 * Runs the doctor program with input scripts and judges it from outside, by exit status, printed
 * output and the files it leaves. Most tests go through play(), which writes the script to a file
 * and starts a headless run on the fixture layout. The tests cover how names find widgets, whether
 * equal scripts give equal bytes, how a failed step is reported and when a run ends. The last test
 * records a windowed run and replays the recording headless, and the two must end in the same
 * state.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "HostTestSupport.h"

namespace host_tests {
namespace {

// doctor playing scripts on a small layout shown by the layout preview.
class ScriptRunTest : public HostFixture {
protected:
    static std::string content() { return std::string(DOCTOR_FIXTURES) + "/host/content"; }

    // Writes `script` and runs it headless on the fixture layout, with its
    // pictures and dumps in `shots` (relative to the test folder).
    DoctorRun play(const std::string& script, const std::string& shots = "shots",
                   const std::string& extra = "") {
        // The counter gives each script its own file, so a test that plays several does not
        // overwrite the earlier ones.
        const fs::path file = root / ("script-" + std::to_string(++_scripts) + ".txt");
        writeFile(file, script);
        fs::create_directories(root / shots);
        // The extra options go last so that they can override the ones before: a second --shots
        // there replaces the folder given here, which one of the failure cases uses.
        return runDoctor("--headless --content " + content() + " --writable " + writable.string() +
                         " --preview layout:UIFile/UIScript.csb --input " + file.string() +
                         " --shots " + (root / shots).string() + " " + extra);
    }

    int _scripts = 0;
};

TEST_F(ScriptRunTest, ATapByNameReachesTheShownWidgetNotAHiddenTemplate) {
    // The first "Button_Go" in drawing order sits in a hidden template panel.
    const DoctorRun run = play("at 0.5 tap Button_Go\n+0.1 tap card_* touchable\n");
    ASSERT_EQ(run.status, 0) << run.output;
    // The two lines must follow each other directly, so nothing else was logged between the press
    // and the release.
    EXPECT_NE(run.output.find("preview: Button_Go began\npreview: Button_Go ended"),
              std::string::npos)
        << run.output;
    // card_1 matches first but takes no touches.
    EXPECT_NE(run.output.find("preview: card_2 ended"), std::string::npos) << run.output;
    // Not even a began line may name card_1: the word touchable makes the search pass over it, not
    // try it first.
    EXPECT_EQ(run.output.find("card_1"), std::string::npos) << run.output;
}

TEST_F(ScriptRunTest, TheSameScriptTwiceGivesTheSameBytes) {
    const std::string script =
        "at 0.5 tap Button_Go\n"
        "+0.2 drag Scroll_List 320 460 12\n"
        "+0.5 shot moved\n"
        "dump moved\n";
    const DoctorRun first = play(script, "one");
    const DoctorRun second = play(script, "two");
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_EQ(second.status, 0) << second.output;
    const std::string tree = readFile(root / "one/moved.txt");
    // The drag scrolled the list.
    EXPECT_EQ(tree.find("InnerContainer\" (0.0, -800.0)"), std::string::npos) << tree;
    // The check above would also pass on an empty dump, so this one makes sure that the tree is
    // really there.
    EXPECT_NE(tree.find("Panel_Row"), std::string::npos) << tree;
    EXPECT_EQ(tree, readFile(root / "two/moved.txt"));
    const std::string picture = readFile(root / "one/moved.png");
    // Two empty pictures would compare equal as well, so the first must have some size.
    EXPECT_GT(picture.size(), 100u);
    EXPECT_EQ(picture, readFile(root / "two/moved.png"));
}

TEST_F(ScriptRunTest, AFailedStepEndsTheRunWithStatusThreeAndItsLine) {
    struct Case {
        const char* script;
        const char* extra;
        const char* message;
    };
    const Case cases[] = {
        {"back\n+0.1 tap Button_Nowhere\n", "",
         "input: line 2: no node named Button_Nowhere is shown"},
        {"back\ntap Panel_Template\n", "", "input: line 2: no node named Panel_Template is shown"},
        {"back\n\ndrag Button_Go Nowhere 4\n", "", "input: line 3: no node named Nowhere is shown"},
        {"wait node Button_Never 0.5\n", "", "input: line 1: waited 0.5 s for node Button_Never"},
        {"# wait\nwait gone Button_Go 0.2\n", "",
         "input: line 2: waited 0.2 s for node Button_Go to go"},
        {"wait screen hall 0.3\n", "", "input: line 1: waited 0.3 s for screen hall"},
        {"back\nback\nfly 1 2\n", "", "input: line 3: unknown command 'fly'"},
        {"back\nshot blocked\n", "", "input: line 2: could not write "},
        {"back\nshot x\n", "--shots /proc/no/such/folder",
         "input: line 2: cannot make the folder /proc/no/such/folder"},
    };
    // A folder where the picture should go.
    fs::create_directories(root / "shots/blocked.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const DoctorRun run = play(c.script, "shots", c.extra);
        EXPECT_EQ(run.status, 3) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // A run that reaches its normal end prints how many frames it ran. The missing line shows
        // that the failed step stopped it.
        EXPECT_EQ(run.output.find("ran "), std::string::npos) << "not at once: " << run.output;
    }
    // Pictures need a folder.
    writeFile(root / "shot.txt", "back\nshot x\n");
    // Started directly because play() always passes --shots.
    const DoctorRun run = runDoctor("--headless --content " + content() + " --writable " +
                                    writable.string() + " --input " + (root / "shot.txt").string());
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_NE(run.output.find("input: line 2: shot and dump need a folder"), std::string::npos)
        << run.output;
}

TEST_F(ScriptRunTest, TheScriptsEndEndsTheRunUnlessALimitIsGiven) {
    // The back key sent at 0.5 s is still delivered: one frame more.
    const DoctorRun ended = play("at 0.5 back\nend\nat 9 back\n");
    EXPECT_EQ(ended.status, 0) << ended.output;
    EXPECT_NE(ended.output.find("ran 31 frames"), std::string::npos) << ended.output;
    // With --frames the limit decides alone: this script is done after about 30 frames, but the
    // run goes on to 90.
    const DoctorRun limited = play("at 0.5 back\n", "shots", "--frames 90");
    EXPECT_EQ(limited.status, 0) << limited.output;
    EXPECT_NE(limited.output.find("ran 90 frames"), std::string::npos) << limited.output;
}

TEST_F(ScriptRunTest, AnUnknownPreviewListsTheKnownOnes) {
    const DoctorRun run = runDoctor("--headless --preview nosuch:3");
    // Status 2 is for a bad command line, unlike the 3 of a failed script.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("no preview named 'nosuch'"), std::string::npos) << run.output;
    for (const char* name : {"  splash", "  layout:FILE", "  empty"})
        EXPECT_NE(run.output.find(name), std::string::npos) << name;
}

TEST_F(ScriptRunTest, ARecordedWindowedRunReplaysHeadlessToTheSameEndState) {
    // The windowed run needs a virtual X display, so the test is skipped where that tool is not
    // installed.
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "no xvfb-run";
    const std::string script =
        "at 0.3 tap Button_Go\n"
        "+0.2 drag Scroll_List 320 400 10\n"
        "+0.1 back\n"
        "+0.2 down 500 300\n+0.1 move 480 320\n+0.1 up 470 330\n"
        "+0.3 end\n";
    writeFile(root / "by-hand.txt", script);
    // Both runs share content, frame size and layout, so only the display and the source of the
    // input differ.
    const std::string common =
        " --content " + content() + " --frame-size 320x480 --preview layout:UIFile/UIScript.csb";
    // A screen big enough to show the frame unscaled. The system's software GL
    // driver keeps allocations it never frees (unloaded before a sanitized
    // build's leak check), so that check is off for the windowed run only.
    const DoctorRun windowed = runDoctorWith(
        "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "
        "xvfb-run -a -s '-screen 0 1024x768x24'",
        common + " --writable " + (root / "w1").string() + " --input " +
            (root / "by-hand.txt").string() + " --record " + (root / "recorded.txt").string() +
            " --dump-tree " + (root / "window.txt").string());
    ASSERT_EQ(windowed.status, 0) << windowed.output;
    // A run that fell back to headless would make the comparison below prove nothing.
    ASSERT_EQ(windowed.output.find("running headless"), std::string::npos) << windowed.output;
    const std::string recorded = readFile(root / "recorded.txt");
    // The space in front matches a command that follows its time on the line.
    for (const char* line : {" down ", " move ", " up ", " back\n", " end\n"})
        EXPECT_NE(recorded.find(line), std::string::npos) << line << "\n" << recorded;

    // The replay gets a writable folder of its own, so nothing saved by the first run can affect
    // it.
    const DoctorRun replayed = runDoctor(
        "--headless" + common + " --writable " + (root / "w2").string() + " --input " +
        (root / "recorded.txt").string() + " --dump-tree " + (root / "replay.txt").string());
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    const std::string endState = readFile(root / "window.txt");
    // Guards the comparison below against two empty dumps.
    EXPECT_NE(endState.find("InnerContainer"), std::string::npos);
    EXPECT_EQ(endState, readFile(root / "replay.txt"));
    // The same frames ran, with the same touches on the same widgets.
    auto tail = [](const std::string& output, const char* from) {
        // Keeps only the lines that begin with the given text, in their order, so that other
        // output may differ between a windowed and a headless run.
        std::string lines;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);)
            if (line.rfind(from, 0) == 0) lines += line + "\n";
        return lines;
    };
    EXPECT_EQ(tail(windowed.output, "preview: "), tail(replayed.output, "preview: "));
    EXPECT_EQ(tail(windowed.output, "doctor: ran"), tail(replayed.output, "doctor: ran"));
}

}  // namespace
}  // namespace host_tests
