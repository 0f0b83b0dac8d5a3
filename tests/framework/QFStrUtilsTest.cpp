/*
 * Checks splitting text into pieces and joining pieces into text, mostly through tables of input
 * and expected output. A split row also carries a budget that limits the cuts. The last step of
 * the join test feeds split's own output to join, so it depends on both functions.
 */
#include "framework/QFStrUtils.h"

#include <gtest/gtest.h>

namespace {

using Pieces = std::vector<std::string>;

TEST(QFStrUtilsTest, Split) {
    const struct {
        const char* text;
        const char* separator;
        // The most cuts allowed, with -1 for no limit. A budget of 1 turns "a|b|c" into "a" and
        // "b|c"; 0 leaves it in one piece.
        int budget;
        Pieces pieces;
    } cases[] = {
        {"a|b|c", "|", -1, {"a", "b", "c"}},
        {"a||b", "|", -1, {"a", "", "b"}},
        {"|a|", "|", -1, {"", "a", ""}},
        {"a|b|c", "|", 1, {"a", "b|c"}},
        {"a|b|c", "|", 0, {"a|b|c"}},
        {"a|b|c", "|", 5, {"a", "b", "c"}},
        {"", "|", -1, {""}},
        {"abc", "|", -1, {"abc"}},
        {"a::b:c", "::", -1, {"a", "b:c"}},
        {":::", "::", -1, {"", ":"}},
        // An empty separator splits on runs of white space.
        {"  a  b c ", "", -1, {"a", "b", "c"}},
        {"  a  b c ", "", 1, {"a", "b c "}},
        {"  a  b c ", "", 0, {"a  b c "}},
        {"a\tb\nc\vd\fe\rf", "", -1, {"a", "b", "c", "d", "e", "f"}},
        {"a  ", "", 1, {"a"}},
        {"", "", -1, {}},
        {" \t\n", "", -1, {}},
    };
    for (const auto& c : cases) {
        // The leftover entry proves that split replaces the vector's contents instead of appending
        // to them.
        Pieces out = {"stale"};
        QFStrUtils::split(c.text, out, c.separator, c.budget);
        EXPECT_EQ(out, c.pieces) << '"' << c.text << "\" on \"" << c.separator << "\" budget "
                                 << c.budget;
    }
}

TEST(QFStrUtilsTest, Join) {
    const struct {
        const char* separator;
        Pieces items;
        const char* joined;
    } cases[] = {
        {",", {}, ""},        {",", {"only"}, "only"}, {", ", {"a", "b", "c"}, "a, b, c"},
        {"-", {"", ""}, "-"}, {"", {"a", "b"}, "ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QFStrUtils::join(c.separator, c.items), c.joined);

    // The doubled bar yields an empty piece, which split must keep for join to restore both bars.
    Pieces pieces;
    QFStrUtils::split("x|y||z", pieces, "|", -1);
    EXPECT_EQ(QFStrUtils::join("|", pieces), "x|y||z") << "split and join are inverse";
}

}  // namespace
