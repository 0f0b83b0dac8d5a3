/*
 * Checks that the pack checker accepts the compiled pack and reports each kind of damage. Every
 * case breaks a copy of the pack in one way, runs the checker on it and looks for the expected
 * wording among all reported problems. The damage is done by editing text, deleting a file or
 * laying a fixture over one. The breaking step reports whether it changed anything, so a case
 * whose target text or file has gone from the content fails instead of testing an intact pack.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "content/check/PackCheck.h"
#include "tests/content/ContentTestSupport.h"

namespace fs = std::filesystem;
using content_test::editFile;

namespace {

// Read from the source tree and not from the copied pack, so no breakage can alter the list the
// pack is checked against.
const fs::path kManifest = DOCTOR_CONTENT_SOURCES "/check/required.tsv";

// A copy of the compiled pack that one case may break.
class PackCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = content_test::makeTempDir();
        ASSERT_FALSE(scratch.empty());
        pack = scratch / "pack";
        // A full recursive copy, because the cases edit and delete files and the compiled pack is
        // shared with other tests.
        fs::copy(DOCTOR_CONTENT_DIR, pack, fs::copy_options::recursive);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
    }

    fs::path scratch, pack;
};

// Relative to the pack root, since fixture() joins it to the folder it is given.
const std::string kBars = "ImgRes/UIFile/Prop/";

// Puts a small broken layout of tests/fixtures/content over a file of the pack.
std::function<bool(const fs::path&)> fixture(const std::string& name, const std::string& over) {
    // Captures both strings by value because the returned function runs after fixture() has
    // returned. The target is replaced whole, and copy_file returns true once it has copied.
    return [name, over](const fs::path& p) {
        return fs::copy_file(fs::path(DOCTOR_FIXTURES) / "content" / name, p / over,
                             fs::copy_options::overwrite_existing);
    };
}

// Matches any part of any problem, so a case need not list the other problems its damage causes.
bool mentions(const std::vector<std::string>& problems, const std::string& text) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(text) != std::string::npos; });
}

}  // namespace

TEST_F(PackCheckTest, CompiledPackIsSound) {
    // The control for the cases below: since the untouched pack gives no problems, whatever they
    // report comes from their own damage.
    const auto problems = PackCheck::run(pack, kManifest);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(PackCheckTest, BrokenPacksFail) {
    // The function gets the root of the pack copy and returns false when it found nothing to
    // break.
    struct Breakage {
        const char* what;
        std::function<bool(const fs::path&)> breakIt;
        const char* expected;
    };
    const std::vector<Breakage> cases = {
        {"missing frame",
         [](const fs::path& p) {
             // Renaming the key leaves the property list well formed and only takes the name away
             // from whoever refers to it.
             return editFile(p / "ImgRes/UIHall.plist", "<key>hall_rw_gw_3.png</key>",
                             "<key>hall_rw_gw_3_old.png</key>");
         },
         "frame hall_rw_gw_3.png: in no sprite sheet"},
        {"mini-game frame missing from the game's own sheet",
         [](const fs::path& p) {
             // The expected text names one sheet, unlike the case above: a mini-game's frame has
             // to be in that game's own sheet.
             return editFile(p / "ImgRes/MiniGames/miniKrakout.plist",
                             "<key>mini_kk_ball_0.png</key>", "<key>mini_kk_ball_1.png</key>");
         },
         "frame mini_kk_ball_0.png: not in ImgRes/MiniGames/miniKrakout.plist"},
        {"find-the-difference pair naming a frame its sheet lacks",
         [](const fs::path& p) {
             // Changes the data and leaves the sheet alone, so the pair points at a picture that
             // does not exist.
             return editFile(p / "Config/MiniGames/mgDatas.dat", "mini_fd_pic07_b.png",
                             "mini_fd_pic77_b.png");
         },
         "find_diff level 6: img_b mini_fd_pic77_b.png is not a frame of "
         "ImgRes/MiniGames/miniFindDiff.plist"},
        {"find-the-difference level left with a pair of no columns",
         [](const fs::path& p) {
             // Level 3 has two pairs with four columns, and both must go. The first edit sets the
             // columns of one to 0; editFile replaces only the first match, so the second edit
             // then finds the other pair and moves it to level 4. Both edits have to succeed for
             // the case to count.
             return editFile(p / "Config/MiniGames/mgDatas.dat", "<level>3</level><cols>4</cols>",
                             "<level>3</level><cols>0</cols>") &&
                    editFile(p / "Config/MiniGames/mgDatas.dat", "<level>3</level><cols>4</cols>",
                             "<level>4</level><cols>4</cols>");
         },
         "find_diff has no usable pair for level 3"},
        {"frame outside its texture",
         [](const fs::path& p) {
             // Puts 9999 in front of the digits already there, so an x of 2 becomes 99992, far
             // beyond the width of the texture. The search text includes the line break and six
             // spaces, so it depends on how the sheet is indented.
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
             // The quotes are part of the search, so only a complete id matches and not a longer
             // one that contains it.
             return editFile(p / "Config/Prop_rz_5.json", "\"dj_tzq\"", "\"dj_tzz\"");
         },
         "Config/Prop_rz_5.json: dj_tzz is not an instrument"},
        {"patient id out of range",
         [](const fs::path& p) {
             // Patient ids run from 1 to 6, which makes 7 the first one out of range.
             return editFile(p / "Config/role.dat", "<role_id>6</role_id>", "<role_id>7</role_id>");
         },
         "role_id 7"},
        {"notice text the font cannot draw",
         [](const fs::path& p) {
             // The three escaped bytes form one UTF-8 character, added before the existing text so
             // that the rest of the notice stays as it was.
             return editFile(p / "Config/Rc_en.plist", "<string>Gloop",
                             "<string>\xE2\x98\x83 Gloop");
         },
         "Rc_en.plist: role_gw uses a character its font lacks"},
        {"particle without its texture",
         [](const fs::path& p) { return fs::remove(p / "ImgRes/Particle/start_star.png"); },
         "Particle/Start2.plist: its texture start_star.png is missing"},
        {"tool-bar panel misnamed", fixture("bar_misnamed_panel.csb", kBars + "UIProp_dashu_1.csb"),
         "UIFile/Prop/UIProp_dashu_1.csb: R1 panel dj_niez is not an instrument"},
        {"stage whose last instrument cannot end it",
         fixture("bar_ends_on_splint.csb", kBars + "UIProp_cs_2.csb"),
         "UIFile/Prop/UIProp_cs_2.csb: R11 last instrument dj_jiaban cannot end the bar"},
        {"panel without its working point",
         fixture("bar_misnamed_panel.csb", kBars + "UIProp_dashu_1.csb"),
         "UIProp_dashu_1.csb: dj_langtou has no Panel_Pos child"},
        {"layout frame from a sheet it does not load",
         [](const fs::path& p) {
             // Swaps the frame name inside the layout while its list of sheets stays the same, so
             // the new name cannot be resolved from them.
             return editFile(p / "ImgRes/UIFile/Prop/UIProp_rz_4.csb", "icon_zsq.png",
                             "sym_wound_1.png");
         },
         "UIProp_rz_4.csb: frame sym_wound_1.png is in no sheet the layout loads"},
        {"target that takes the touch",
         [](const fs::path& p) {
             // Only the first match is changed, which is the target named in the expected problem.
             return editFile(p / "ImgRes/UIFile/RERirov/nidus_tzq_player_5.csb",
                             "\"touchEnabled\":false", "\"touchEnabled\":true");
         },
         "nidus_tzq_player_5.csb: target listen_1 must not take touches"},
        {"missing symptom group",
         [](const fs::path& p) {
             // remove returns false when the file was not there, so a renamed layout makes the
             // case fail at the breaking step.
             return fs::remove(p / "ImgRes/UIFile/RERirov/nidus_jgq_gw_5.csb");
         },
         "R4 dj_jgq needs its symptom group UIFile/RERirov/nidus_jgq_gw_5.csb"},
        {"missing finish layout",
         [](const fs::path& p) {
             return fs::remove(p / "ImgRes/UIFile/RERirov/nidus_hxqui_rzr.csb");
         },
         "R4 dj_hxq needs its finish layout UIFile/RERirov/nidus_hxqui_rzr.csb"},
        {"animation without a timeline",
         [](const fs::path& p) {
             // Renaming the key keeps the document readable but leaves the layout with no timeline
             // to find.
             return editFile(p / "ImgRes/UIFile/Animate/Animate_jgq.csb", "\"timeline\"",
                             "\"unused\"");
         },
         "Animate_jgq.csb: R18 has no timeline"},
        {"tweezers without their object's picture",
         [](const fs::path& p) { return fs::remove(p / "ImgRes/thorn_2.png"); },
         "R17 target thorn_2 has no picture thorn_2.png"},
    };
    for (const auto& broken : cases) {
        SetUp();
        // Stops here if nothing was broken, since the check after it would then judge an intact
        // pack.
        ASSERT_TRUE(broken.breakIt(pack)) << broken.what;
        const auto problems = PackCheck::run(pack, kManifest);
        // On failure only the first problem is printed, though all of them were searched.
        EXPECT_TRUE(mentions(problems, broken.expected))
            << broken.what << ": expected \"" << broken.expected << "\", got "
            << (problems.empty() ? std::string("nothing") : problems.front());
        TearDown();
    }
}
