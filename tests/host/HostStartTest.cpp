/*
 * Checks how the game starts and what it refuses. The fixture tests run the real binary as a child
 * process and judge it by exit status, printed text and the files it leaves, so they see what a
 * user of the command line sees. The option and settings tests call the two parsers directly,
 * without a process or a scene. In both, a refusal must come with a message that says what was
 * wrong.
 */
#include <SDL_image.h>

#include "HostTestSupport.h"
#include "host/HostOptions.h"

namespace host_tests {
namespace {

class HostStartTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // The folder stays empty: it just has to exist, as a missing one ends the start with
        // status 1. It lies under root, which the base SetUp creates, so that call comes first.
        content = root / "content";
        fs::create_directories(content);
    }
    std::string common() const {
        return "--headless --content " + content.string() + " --writable " + writable.string();
    }
    fs::path content;
};

TEST_F(HostStartTest, AHeadlessRunWritesItsScreenshotAndTreeAndExitsCleanly) {
    const fs::path picture = root / "s.png";
    const fs::path tree = root / "t.txt";
    const DoctorRun run = runDoctor(common() + " --frames 3 --screenshot " + picture.string() +
                                    " --dump-tree " + tree.string());
    EXPECT_EQ(run.status, 0) << run.output;
    // file_size throws when the file does not exist, so a screenshot that was not written fails
    // the test as well as an empty one.
    EXPECT_TRUE(fs::file_size(picture) > 0);
    EXPECT_NE(readFile(tree).find("Scene"), std::string::npos);
    EXPECT_NE(run.output.find("ran 3 frames"), std::string::npos) << run.output;
}

TEST_F(HostStartTest, TheScreenshotIsTheWholeFrameWithItsLetterboxBars) {
    // 768 x 1024 shows the 640 x 960 design area 1067 px wide: bars left and right.
    const fs::path picture = root / "tablet.png";
    const DoctorRun run =
        runDoctor(common() + " --frames 2 --frame-size 768x1024 --screenshot " + picture.string());
    ASSERT_EQ(run.status, 0) << run.output;
    // Decoding the file shows that it is a real picture, not just some bytes. The surface belongs
    // to the caller, hence the free below.
    SDL_Surface* image = IMG_Load(picture.c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 768);
    EXPECT_EQ(image->h, 1024);
    SDL_FreeSurface(image);
}

TEST_F(HostStartTest, AHeadlessRunWithoutALimitStopsAfterFiveSecondsOfGameTime) {
    // Even when a display seems to be there: what counts is that no window opened.
    const DoctorRun run = runDoctorWith(
        "env -u DISPLAY WAYLAND_DISPLAY=wayland-test SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy",
        common());
    EXPECT_EQ(run.status, 0) << run.output;
    // Five seconds of game time at 60 frames a second make 300 frames.
    EXPECT_NE(run.output.find("ran 300 frames"), std::string::npos) << run.output;
    EXPECT_NE(HostOptions::usage().find("stops after 5 s"), std::string::npos);
}

TEST_F(HostStartTest, StartUpProblemsEndWithOneClearLine) {
    const fs::path plainFile = root / "plain";
    // A folder cannot be created below a regular file, so a data folder at plain/data is bound to
    // fail.
    writeFile(plainFile, "");
    // A text where a number belongs spoils the settings file of the writable folder. This hits the
    // row built on common(); the nobody row uses the folder "other" so that it gets past the
    // settings to the stage check.
    writeFile(writable / HostSettings::kFileName, "{\"video\": {\"playSeconds\": \"long\"}}");
    struct Case {
        std::string args;
        int status;
        const char* message;
    };
    // Status 1 stands for a folder or settings file the game cannot start with, status 2 for an
    // option value it does not accept.
    const Case cases[] = {
        {"--headless --frames 1 --content " + (root / "none").string(), 1, "no content folder"},
        {"--headless --frames 1 --content " + content.string() + " --writable " +
             (plainFile / "data").string(),
         1, "data folder"},
        {common() + " --frames 1", 1, "host settings"},
        {"--frames many", 2, "--frames needs a whole number"},
        {"--lang fr", 2, "--lang is en or zh"},
        {"--screenshot x.bmp", 2, "--screenshot writes .png, .jpg or .jpeg files, not 'x.bmp'"},
        {"--screenshot x.gif", 2, "not 'x.gif'"},
        {"--screenshot shot", 2, "not 'shot'"},
        {"--preview nosuch", 2, "no preview named 'nosuch'"},
        {"--stage dashu:8", 2, "--stage needs PATH:N with N from 1 to 7"},
        {"--stage dashu", 2, "--stage needs PATH:N"},
        {"--headless --frames 1 --content " + content.string() + " --writable " +
             (root / "other").string() + " --stage nobody:2",
         2, "no patient has the path 'nobody'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const DoctorRun run = runDoctor(c.args);
        EXPECT_EQ(run.status, c.status);
        // Standard error is merged into the output, so the message has to come before anything
        // else the game prints on either stream.
        const std::string firstLine = run.output.substr(0, run.output.find('\n'));
        EXPECT_EQ(firstLine.rfind("doctor: ", 0), 0u) << run.output;
        EXPECT_NE(firstLine.find(c.message), std::string::npos) << run.output;
    }
}

TEST(HostOptionsTest, OptionsAndTheirErrors) {
    std::string error;
    const std::optional<HostOptions> options = HostOptions::parse(
        {"--headless", "--seconds", "1.5", "--frame-size", "480x800", "--gallery", "/g",
         "--host-settings", "/s.json", "--lang", "zh", "--seed", "15"},
        &error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->seconds, 1.5);
    EXPECT_EQ(options->frameSize, (engine::Size{480.0f, 800.0f}));
    EXPECT_EQ(options->gallery, "/g");
    EXPECT_EQ(options->hostSettings, "/s.json");
    EXPECT_EQ(options->lang, "zh");
    EXPECT_EQ(options->seed, 15);
    // No arguments at all is a valid command line, and the dereference relies on that; the frame
    // then has its default size.
    EXPECT_EQ(HostOptions::parse({}, &error)->frameSize, (engine::Size{720.0f, 1280.0f}));

    // The first entry spells out its type because the element type of the braced list is deduced
    // from it; the bare lists after it give none.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--frame-size", "720"},
                                                {"--frame-size", "10x10"},
                                                {"--seconds", "-1"},
                                                {"--seed", "1.5"},
                                                {"--gallery"},
                                                {"--bogus"}}) {
        EXPECT_FALSE(HostOptions::parse(bad, &error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(HostSettingsTest, AMissingFileMeansDefaultsABadOneIsRefused) {
    std::string error;
    const std::optional<HostSettings> defaults = HostSettings::load("/no/such/file.json", &error);
    ASSERT_TRUE(defaults);
    EXPECT_FALSE(defaults->videosNeverAvailable);
    EXPECT_TRUE(defaults->installedApps.empty());

    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("host-settings-" + std::to_string(getpid()));
    const fs::path file = dir / "s.json";
    writeFile(file,
              R"({"installedApps": ["a.b"], "onlineConfig": {"k": "v"}, "interstitialSeconds": 1,
                  "video": {"readyAfterSeconds": 0.5, "playSeconds": 4, "neverAvailable": true},
                  "supportMail": {"to": "x@example.org", "subject": "S"}})");
    const std::optional<HostSettings> read = HostSettings::load(file.string(), &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->installedApps, std::set<std::string>{"a.b"});
    EXPECT_EQ(read->onlineConfig.at("k"), "v");
    EXPECT_EQ(read->interstitialSeconds, 1.0);
    EXPECT_EQ(read->videoReadyAfterSeconds, 0.5);
    EXPECT_EQ(read->videoPlaySeconds, 4.0);
    EXPECT_TRUE(read->videosNeverAvailable);
    EXPECT_EQ(read->supportMailTo, "x@example.org");

    for (const char* bad :
         {"not json", "[1]", R"({"installedApps": "a.b"})", R"({"onlineConfig": {"k": 1}})",
          R"({"video": {"playSeconds": -1}})", R"({"video": {"neverAvailable": "yes"}})"}) {
        writeFile(file, bad);
        // Cleared so that the message of the previous round, which names the same file, cannot
        // satisfy the check below.
        error.clear();
        EXPECT_FALSE(HostSettings::load(file.string(), &error)) << bad;
        EXPECT_NE(error.find(file.string()), std::string::npos) << bad;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace host_tests
