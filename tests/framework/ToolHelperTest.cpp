/*
 * Checks the helpers for random numbers, clock seconds, angles, UTF-8 text, width fitting and JSON
 * files. Plain helpers are tested without a fixture; those that need fonts or files use
 * ToolHelperFontTest, which points the resource root at the font fixtures. The random generator
 * and the clock are shared by the whole process, so tests seed the one before drawing and restore
 * the other after use.
 */
#include "framework/ToolHelper.h"

#include <cmath>
#include <set>

#include "FrameworkFixture.h"

namespace {

using Pieces = std::vector<std::string>;

// "\xE4\xB8\xAD" is a three-byte character, "\xC3\xA4" a two-byte one and
// "\xF0\x9F\x98\x80" a four-byte one.
constexpr const char* kMixed = "a\xC3\xA4\xE4\xB8\xAD\xF0\x9F\x98\x80";

TEST(ToolHelperTest, RandomIntStaysInItsBoundsAndRepeatsWithTheSeed) {
    srand48(3);
    std::set<int> seen;
    std::vector<int> draws;
    for (int i = 0; i < 300; ++i) {
        const int value = ToolHelper::getRandom_int(10, 13);
        ASSERT_GE(value, 10);
        ASSERT_LE(value, 13);
        seen.insert(value);
        draws.push_back(value);
    }
    // Both bounds belong to the range, and 300 draws are plenty to meet all four values.
    EXPECT_EQ(seen, (std::set<int>{10, 11, 12, 13}));
    // Seeding again restarts the sequence, so the recorded draws must come back in the same order.
    srand48(3);
    for (const int expected : draws)
        ASSERT_EQ(ToolHelper::getRandom_int(10, 13), expected);
    EXPECT_EQ(ToolHelper::getRandom_int(4, 4), 4);
}

TEST(ToolHelperTest, SecondsComeFromTheClock) {
    // The fraction is there to show that the seconds are cut and not rounded: .9 still gives
    // 1700000123.
    engine::Clock::setManual(1700000123.9);
    EXPECT_EQ(ToolHelper::getSystemTickCount(), 1700000123L);
    ToolHelper::initSrand();
    // The seed cannot be read back, so the first draw after initSrand is compared with the first
    // draw after seeding by hand with the same second.
    const long first = lrand48();
    srand48(1700000123L);
    EXPECT_EQ(lrand48(), first);
    // The manual time would otherwise stay in force for later tests in this process.
    engine::Clock::setSystem();
}

TEST(ToolHelperTest, Angles) {
    // Half a turn in the game's degrees: a little over 180 with the divisor
    // 3.1415.
    const float halfTurn = 3.14159265f * 180.0f / 3.1415f;
    const struct {
        // The angle runs from the first point to the second, with y pointing up. From (1,1) to
        // (2,0) goes right and down, an eighth of a turn clockwise, hence a quarter of halfTurn.
        float x1, y1, x2, y2, degrees;
    } cases[] = {
        {0, 0, 10, 0, 0.0f},
        {0, 0, 0, -10, halfTurn / 2},  // down on screen is clockwise
        {0, 0, 0, 10, -halfTurn / 2},
        {1, 1, 2, 0, halfTurn / 4},
        {5, 5, -5, 4, halfTurn - 5.7106f},
        // Level to the left the negated zero height gives the negative turn.
        {5, 5, -5, 5, -halfTurn},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ToolHelper::calc_Angle(c.x1, c.y1, c.x2, c.y2), c.degrees, 1e-3f)
            << c.x2 << "," << c.y2;

    EXPECT_NEAR(ToolHelper::angleToRadian(180), 3.14159265f, 1e-6f);
    EXPECT_NEAR(ToolHelper::angleToRadian(-90), -1.5707963f, 1e-6f);
    EXPECT_EQ(ToolHelper::radianToAngle(3.14159265f), 180);
    EXPECT_EQ(ToolHelper::radianToAngle(1.0f), 57);
    EXPECT_EQ(ToolHelper::radianToAngle(-1.0f), -57) << "truncated towards zero";
    // Converting NaN or an out-of-range float to int is undefined in C++, so the helper has to
    // settle these first: NaN becomes 0 and a huge value stops at INT_MAX.
    EXPECT_EQ(ToolHelper::radianToAngle(NAN), 0);
    EXPECT_EQ(ToolHelper::radianToAngle(1e30f), INT_MAX);
}

TEST(ToolHelperTest, CirclePointsStartUpAndTurnClockwise) {
    const engine::Vec2 centre(100, 200);
    // Unequal radii show which one goes with which axis: at 90 degrees x moves by 10 to 110, and
    // at 0 degrees y moves by 20 to 220.
    const engine::Vec2 radii(10, 20);
    const struct {
        float degrees;
        engine::Vec2 point;
    } cases[] = {
        {0, {100, 220}}, {90, {110, 200}}, {180, {100, 180}}, {270, {90, 200}}, {-90, {90, 200}},
    };
    for (const auto& c : cases) {
        const engine::Vec2 point = ToolHelper::getCirclePoint(centre, radii, c.degrees);
        EXPECT_NEAR(point.x, c.point.x, 1e-3f) << c.degrees;
        EXPECT_NEAR(point.y, c.point.y, 1e-3f) << c.degrees;
    }
}

TEST(ToolHelperTest, Utf8Characters) {
    const struct {
        std::string text;
        Pieces characters;
    } cases[] = {
        {"", {}},
        {"abc", {"a", "b", "c"}},
        {kMixed, {"a", "\xC3\xA4", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80"}},
        {"\xF8\x81\x82\x83\x84z", {"\xF8\x81\x82\x83\x84", "z"}},  // five-byte lead
        {"\xFC\x81\x82\x83\x84\x85z", {"\xFC\x81\x82\x83\x84\x85", "z"}},
        {"\x80z", {"\x80z"}},                  // a stray continuation byte leads two
        {"a\xE4\xB8", {"a", "\xE4\xB8"}},      // a cut-off last character keeps its rest
        {"\xFE\xFFz", {"\xFE", "\xFF", "z"}},  // never UTF-8: one byte each
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToolHelper::parseUTF_8(c.text), c.characters);
}

TEST(ToolHelperTest, Utf8Substrings) {
    const std::string three = "a\xC3\xA4\xE4\xB8\xAD";
    const struct {
        // Positions count characters, not bytes, and `end` is exclusive: 1 to 3 takes the second
        // and third characters, five bytes in all. A start at or past `end` gives empty text.
        unsigned int start, end;
        std::string text;
    } cases[] = {
        {1, 3, "\xC3\xA4\xE4\xB8\xAD"},
        {0, 1, "a"},
        {0, 3, three},
        {1, 5, three},  // fewer characters than `end`: the whole text
        {2, 2, ""},
        {2, 1, ""},
        {4, 3, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToolHelper::subUTF_8(three, c.start, c.end), c.text) << c.start << ".." << c.end;
    EXPECT_EQ(ToolHelper::subUTF_8("", 0, 0), "");
}

class ToolHelperFontTest : public framework_test::FrameworkTest {
protected:
    // FrameworkTest's SetUp calls this to choose the resource root, so the override is enough to
    // make "ten.fnt" findable.
    std::string resourceFolder() const override { return "fonts"; }
};

// A character is taken while the width used before it is still below the limit, so the last one
// may stick out. At 25, "c" starts at 20 and is kept though it ends at 30; at 20 it is left out.
TEST_F(ToolHelperFontTest, FitsTheCharactersBeforeTheTextReachesTheWidth) {
    // Every ASCII character of "ten.fnt" is 10 wide, "\xE4\xB8\xAD" 20.
    const struct {
        std::string text;
        float width;
        Pieces fitting;
    } cases[] = {
        {"abcd", 25, {"a", "b", "c"}},
        {"abcd", 20, {"a", "b"}},
        {"abcd", 1000, {"a", "b", "c", "d"}},
        {"abcd", 0, {}},
        {"", 50, {}},
        {"a\xE4\xB8\xAD"
         "bc",
         35,
         {"a", "\xE4\xB8\xAD", "b"}},
        // Stray and overlong bytes count as one-byte characters here.
        {"\x80\xC1z", 1000, {"\x80", "\xC1", "z"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToolHelper::parseWithWidthUTF_8(c.text, c.width, "ten.fnt", 20), c.fitting)
            << '"' << c.text << "\" in " << c.width;
}

TEST_F(ToolHelperFontTest, MissingFontFileMeasuresWithTheSystemFont) {
    // System font metrics vary between machines, so the checks compare piece counts with each
    // other instead of naming exact pieces.
    const std::string text = "The quick brown fox";
    const Pieces narrow = ToolHelper::parseWithWidthUTF_8(text, 40, "NoSuchFont", 20);
    const Pieces wide = ToolHelper::parseWithWidthUTF_8(text, 120, "NoSuchFont", 20);
    const Pieces bigger = ToolHelper::parseWithWidthUTF_8(text, 120, "NoSuchFont", 40);
    EXPECT_FALSE(narrow.empty());
    EXPECT_LT(narrow.size(), wide.size());
    EXPECT_LT(wide.size(), text.size());
    EXPECT_LT(bigger.size(), wide.size()) << "the size counts for a system font";
    EXPECT_EQ(ToolHelper::parseWithWidthUTF_8(text, 10000, "NoSuchFont", 20).size(), text.size());
}

TEST_F(ToolHelperFontTest, ReadJsonFile) {
    const std::string folder = writable + "json/";
    std::filesystem::create_directories(folder);
    data_test::writeFile(folder + "list.json", R"([1, {"a": 2}])");
    data_test::writeFile(folder + "broken.json", "[1, ");
    // The files lie in the writable folder, outside the resource root, and are found by bare name
    // only through this search path.
    engine::FileUtils::getInstance().addSearchPath(folder);

    rapidjson::Document document;
    ASSERT_TRUE(ToolHelper::readJsonFile("list.json", document));
    ASSERT_TRUE(document.IsArray());
    EXPECT_EQ(document[1]["a"].GetInt(), 2);

    // True means that the file was found and read, not that it parsed; callers must ask
    // HasParseError themselves.
    ASSERT_TRUE(ToolHelper::readJsonFile("broken.json", document));
    EXPECT_TRUE(document.HasParseError());
    EXPECT_TRUE(document.IsNull()) << "nothing of the earlier parse is left";

    captureLog();
    rapidjson::Document untouched;
    // Made an object first, because a new document is null and could not show whether the failed
    // read had touched it.
    untouched.SetObject();
    EXPECT_FALSE(ToolHelper::readJsonFile("Config/none.json", untouched));
    EXPECT_TRUE(untouched.IsObject());
    EXPECT_TRUE(logged("Json file is not find [Config/none.json]"));
}

}  // namespace
