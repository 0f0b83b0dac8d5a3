/*
 * Turns script text into commands and checks the result, without playing anything. One test parses
 * a long valid script and compares kinds, timings and arguments with the commands by position. The
 * other plants one faulty line at a time among good ones and expects the whole script to be
 * refused, with an error that names the line and the reason. Loading from a path that does not
 * exist ends in the same kind of refusal, with the path in the message.
 */
#include <gtest/gtest.h>

#include "host/InputScript.h"

namespace host_tests {
namespace {

using Kind = InputScript::Kind;
using Timing = InputScript::Timing;

TEST(InputScriptTest, EveryCommandWithItsTiming) {
    std::string error;
    const std::optional<InputScript> script = InputScript::parse(
        "# a comment line\n"
        "at 1.5 tap 320 480   # after a command\n"
        "+0.25 tap Button_Play\n"
        "tap hall_rw_* touchable\n"
        "down 1 2\nmove 3 4\nup 5 6\n"
        "drag dj_tzq 100 200 12\n"
        "drag dj_tzq nidus_1 8\n"
        "\n"
        "back\nbackground\nforeground\n"
        "tilt 0.1 -0.2 -1\n"
        "wait screen hall 3\nwait screen 4 2\nwait screen none 1\n"
        "wait node UIHall 2.5\nwait gone splash_logo 5\n"
        "shot hall-1\ndump hall-1\nend\n",
        &error);
    ASSERT_TRUE(script) << error;
    const auto& c = script->commands();
    // Listed in the order of the script text above. The indexes into c further down rely on that
    // order, so a command added to the script shifts them too.
    const std::vector<Kind> kinds = {
        Kind::TapAt,      Kind::TapNode,     Kind::TapNode,    Kind::Down,       Kind::Move,
        Kind::Up,         Kind::DragToPoint, Kind::DragToNode, Kind::Back,       Kind::Background,
        Kind::Foreground, Kind::Tilt,        Kind::WaitScreen, Kind::WaitScreen, Kind::WaitScreen,
        Kind::WaitNode,   Kind::WaitGone,    Kind::Shot,       Kind::Dump,       Kind::End};
    // This must stop the test: the loop and the fixed indexes below would read past the end of a
    // shorter list.
    ASSERT_EQ(c.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(c[i].kind, kinds[i]) << "command " << i;

    EXPECT_EQ(c[0].line, 2);
    // The three ways to time a command: "at 1.5" gives At with 1.5, "+0.25" gives After with 0.25,
    // and no prefix gives Next.
    EXPECT_EQ(c[0].timing, Timing::At);
    EXPECT_EQ(c[0].time, 1.5);
    EXPECT_EQ(c[0].point, (engine::Vec2{320.0f, 480.0f}));
    EXPECT_EQ(c[1].timing, Timing::After);
    EXPECT_EQ(c[1].time, 0.25);
    EXPECT_EQ(c[1].name, "Button_Play");
    EXPECT_FALSE(c[1].touchable);
    EXPECT_EQ(c[2].timing, Timing::Next);
    EXPECT_EQ(c[2].name, "hall_rw_*");
    EXPECT_TRUE(c[2].touchable);
    EXPECT_EQ(c[6].point, (engine::Vec2{100.0f, 200.0f}));
    EXPECT_EQ(c[6].frames, 12);
    EXPECT_EQ(c[7].target, "nidus_1");
    EXPECT_EQ(c[8].line, 11);  // blank lines count
    EXPECT_EQ(c[11].tilt[1], -0.2);
    // A screen is named or numbered: hall becomes 2, the number 4 stays as it is, and none becomes
    // -1.
    EXPECT_EQ(c[12].screen, 2);
    EXPECT_EQ(c[13].screen, 4);
    EXPECT_EQ(c[14].screen, -1);
    EXPECT_EQ(c[16].seconds, 5.0);
    EXPECT_EQ(c[17].name, "hall-1");
}

TEST(InputScriptTest, ABadLineIsRefusedWithItsNumber) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Each expected text is a fragment of the message. The number checks go beyond syntax: "nan"
    // is no coordinate, and a drag of 0 or 1.5 frames is refused.
    const Case cases[] = {
        {"jump 1 2", "unknown command 'jump'"},
        {"tap 1 2 3", "tap takes X Y, or NAME [touchable]"},
        {"tap Button_A shown", "tap takes X Y, or NAME [touchable]"},
        {"down 1", "down takes X Y"},
        {"move x 2", "move takes X Y"},
        {"up 1 nan", "up takes X Y"},
        {"drag a 1 2 0", "FRAMES a whole number"},
        {"drag a b 1.5", "FRAMES a whole number"},
        {"drag a", "drag takes"},
        {"back now", "back takes nothing"},
        {"tilt 1 2", "tilt takes X Y Z"},
        {"wait screen lobby 3", "no screen named 'lobby'"},
        {"wait node A", "wait takes"},
        {"wait node A -1", "wait takes"},
        {"wait for A 2", "wait for what"},
        {"shot", "shot takes a NAME"},
        {"shot ../up", "no folders"},
        {"dump a b", "dump takes a NAME"},
        {"at tap 1 2", "at takes a time"},
        {"at -1 back", "at takes a time"},
        {"at 1", "at takes a time"},
        {"+x back", "+T takes a time"},
        {"+1", "+T takes a time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        const std::optional<InputScript> script =
            InputScript::parse(std::string("back\n\n") + c.line + "\nback\n", &error);
        EXPECT_FALSE(script);
        // rfind with position 0 matches only at the start, so the line number must come first in
        // the message.
        EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(InputScript::load("/no/such/script.txt", &error));
    EXPECT_NE(error.find("cannot read /no/such/script.txt"), std::string::npos);
}

}  // namespace
}  // namespace host_tests
