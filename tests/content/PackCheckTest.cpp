#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "content/check/PackCheck.h"
#include "tests/content/ContentTestSupport.h"

namespace fs = std::filesystem;
using content_test::editFile;

namespace {

const fs::path kManifest = DOCTOR_CONTENT_SOURCES "/check/required.tsv";

// A copy of the compiled pack that one case may break.
class PackCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = content_test::makeTempDir();
        ASSERT_FALSE(scratch.empty());
        pack = scratch / "pack";
        fs::copy(DOCTOR_CONTENT_DIR, pack, fs::copy_options::recursive);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
    }

    fs::path scratch, pack;
};

bool mentions(const std::vector<std::string>& problems, const std::string& text) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(text) != std::string::npos; });
}

}  // namespace

TEST_F(PackCheckTest, CompiledPackIsSound) {
    const auto problems = PackCheck::run(pack, kManifest);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(PackCheckTest, BrokenPacksFail) {
    struct Breakage {
        const char* what;
        std::function<bool(const fs::path&)> breakIt;
        const char* expected;
    };
    const std::vector<Breakage> cases = {
        {"missing frame",
         [](const fs::path& p) {
             return editFile(p / "ImgRes/UIHall.plist", "<key>hall_rw_gw_3.png</key>",
                             "<key>hall_rw_gw_3_old.png</key>");
         },
         "frame hall_rw_gw_3.png: in no sprite sheet"},
        {"frame outside its texture",
         [](const fs::path& p) {
             return editFile(p / "ImgRes/public.plist", "<key>x</key>\n      <integer>",
                             "<key>x</key>\n      <integer>9999");
         },
         "lies outside its texture"},
        {"missing common sound",
         [](const fs::path& p) { return fs::remove(p / "Sound/btn_click.mp3"); },
         "Sound/btn_click.mp3: missing"},
        {"instrument sound the catalogue names but the pack lacks",
         [](const fs::path& p) { return fs::remove(p / "Sound/sound_dj_jgq.mp3"); },
         "Sound/sound_dj_jgq.mp3: missing"},
        {"help list naming an unknown instrument",
         [](const fs::path& p) {
             return editFile(p / "Config/Prop_rz_5.json", "\"dj_tzq\"", "\"dj_tzz\"");
         },
         "Config/Prop_rz_5.json: dj_tzz is not an instrument"},
        {"patient id out of range",
         [](const fs::path& p) {
             return editFile(p / "Config/role.dat", "<role_id>6</role_id>", "<role_id>7</role_id>");
         },
         "role_id 7"},
        {"notice text the font cannot draw",
         [](const fs::path& p) {
             return editFile(p / "Config/Rc_en.plist", "<string>Gloop",
                             "<string>\xE2\x98\x83 Gloop");
         },
         "Rc_en.plist: role_gw uses a character its font lacks"},
        {"particle without its texture",
         [](const fs::path& p) { return fs::remove(p / "ImgRes/Particle/start_star.png"); },
         "Particle/Start2.plist: its texture start_star.png is missing"},
    };
    for (const auto& broken : cases) {
        SetUp();
        ASSERT_TRUE(broken.breakIt(pack)) << broken.what;
        const auto problems = PackCheck::run(pack, kManifest);
        EXPECT_TRUE(mentions(problems, broken.expected))
            << broken.what << ": expected \"" << broken.expected << "\", got "
            << (problems.empty() ? std::string("nothing") : problems.front());
        TearDown();
    }
}
