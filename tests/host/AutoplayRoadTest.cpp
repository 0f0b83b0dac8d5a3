/*
 * Runs the doctor program headless with its road bot and judges each run by exit status, log
 * output and the progress record it saves. The record in the writable folder is the link between
 * test and program: a test may write it before the launch to set the starting point and reads it
 * afterwards to see what was played. Other cases cover a stage that is not open and arguments that
 * are refused before play. Status 0 is a finished road, 4 a stuck bot and 2 bad arguments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostTestSupport.h"
#include "tests/data/StoreArchive.h"

namespace host_tests {
namespace {

// doctor's road bot from the launch: title, hall, a patient's stages, the
// operations and results, back to the hall; judged by the saved progress.
class AutoplayRoadTest : public HostFixture {
protected:
    // Passes the fixture's writable folder, the same one savedStages reads, so that the checks see
    // the record of this very run.
    DoctorRun road(const std::string& args) {
        return runDoctor("--headless --writable " + writable.string() + " --autoplay road " + args);
    }
    // The progress record's stages: "id,finished,next" per patient.
    std::string savedStages() const {
        const std::string text = data_test::archiveText((writable / "gdt.xml").string());
        const std::size_t start = text.find("<stage_datas>");
        const std::size_t end = text.find("</stage_datas>");
        // Returning the whole text makes a failed comparison print the record as it was found.
        if (start == std::string::npos || end == std::string::npos) return text;
        // 13 is the length of the opening tag "<stage_datas>", so the result holds only the text
        // between the tags.
        return text.substr(start + 13, end - start - 13);
    }
};

TEST_F(AutoplayRoadTest, TheFirstTwoStagesOfOnePatientArePlayedSavedAndPictured) {
    const fs::path shots = root / "shots";
    // Stages on the command line count from 1, while the record counts from 0: playing 1-2 leaves
    // 1 as the finished index and 2 as the next.
    const DoctorRun run = road("--patients gw --stages 1-2 --shots " + shots.string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("autoplay: gw stage 1 done\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("autoplay: road done (2 stages in "), std::string::npos)
        << run.output;
    // Patient 4 (gw) finished stage index 1 and goes on with 2; nobody else moved.
    EXPECT_EQ(savedStages(), "1,-1,0;2,-1,0;3,-1,0;4,1,2;5,-1,0;6,-1,0");

    // Every screen and dialog on the way, numbered in the order they came.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(shots))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order. The two-digit prefixes sort by number, and
    // "contact-sheet.png" comes last because letters sort after digits.
    std::sort(names.begin(), names.end());
    // An assertion and not an expectation, since the accesses below would be invalid on an empty
    // list.
    ASSERT_GE(names.size(), 10u);
    EXPECT_EQ(names.front(), "01-splash.png");
    EXPECT_EQ(names[1], "02-title.png");
    EXPECT_EQ(names.back(), "contact-sheet.png");
    int results = 0, notices = 0;
    // Stops before the last name, as the contact sheet carries no number. Index 0 must be picture
    // 01, so a gap or a repeated number fails.
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        EXPECT_EQ(std::stoi(names[i].substr(0, 2)), static_cast<int>(i) + 1) << names[i];
        results += names[i].ends_with("-operation-result.png");
        notices += names[i].ends_with("-stages-notice.png");
        EXPECT_GT(fs::file_size(shots / names[i]), 10000u) << names[i];
    }
    // One result screen for each of the two stages played.
    EXPECT_EQ(results, 2);
    EXPECT_EQ(notices, 1);
}

// Stage 6 of the first patient offers a locked instrument; five stages are
// behind the player.
class AutoplayUnlockTest : public AutoplayRoadTest {
protected:
    // The record must be in place before the launch. Its "1,4,5" says that patient 1 finished
    // index 4, the fifth stage, and goes on with index 5, which is stage 6 on the command line.
    DoctorRun playStageSixWith(int gems) {
        data_test::writeArchive(
            (writable / "gdt.xml").string(),
            data_test::storeText("    <gems>" + std::to_string(gems) +
                                 "</gems>\n    <stage_datas>1,4,5;2,-1,0;3,-1,0;4,-1,0;5,-1,0;6,"
                                 "-1,0</stage_datas>\n"));
        return road("--patients dashu --stages 6-6");
    }
};

TEST_F(AutoplayUnlockTest, TooFewGemsWinTheInstrumentOnTheSlotMachine) {
    const DoctorRun run = playStageSixWith(0);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("host: trackEvent(\"click_winProp\""), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(" success\n"), std::string::npos) << "a mini-game won\n"
                                                                << run.output;
    // Winning the instrument lets the stage finish: patient 1 moves from "1,4,5" to "1,5,6" and
    // the others stay put.
    EXPECT_EQ(savedStages(), "1,5,6;2,-1,0;3,-1,0;4,-1,0;5,-1,0;6,-1,0");
}

TEST_F(AutoplayUnlockTest, EnoughGemsBuyTheInstrument) {
    const DoctorRun run = playStageSixWith(450);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("host: trackEvent(\"click_buyProp\""), std::string::npos)
        << run.output;
    // The purchase must replace the slot machine, so its event may not appear anywhere in the log.
    EXPECT_EQ(run.output.find("click_winProp"), std::string::npos) << run.output;
    EXPECT_EQ(savedStages(), "1,5,6;2,-1,0;3,-1,0;4,-1,0;5,-1,0;6,-1,0");
}

TEST_F(AutoplayRoadTest, AStageThatIsNotOpenYetLeavesTheBotStuck) {
    // On a fresh record stage 3 waits for stages 1 and 2.
    const DoctorRun run = road("--patients gw --stages 3-3");
    EXPECT_EQ(run.status, 4) << run.output;
    EXPECT_NE(run.output.find("autoplay: stuck on stages after 30 s"), std::string::npos)
        << run.output;
}

TEST_F(AutoplayRoadTest, LimitsNeedTheRoad) {
    struct Case {
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"--autoplay road --patients nobody", "--patients: no patient 'nobody'"},
        {"--autoplay road --patients", "--patients needs one or more patients"},
        {"--autoplay road --stages 3-2", "--stages needs A-B with 1 <= A <= B <= 7"},
        {"--autoplay road --stages 0-7", "--stages needs A-B"},
        {"--stages 1-2", "--patients and --stages go with --autoplay road"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // Calls runDoctor directly because road() would add "--autoplay road" itself, and the last
        // case depends on its absence.
        const DoctorRun run = runDoctor(std::string("--headless ") + c.args);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

}  // namespace
}  // namespace host_tests
