/*
 * Feeds plist text to PlistReader and checks the Value tree that comes back, then checks how a
 * Value converts between kinds. Text goes in either through a file in the fixture's resource
 * folder or straight through parse, whose second argument is the name expected in log lines. Bad
 * input has to give a null Value and a log line. The log tests read the fixture's logLines, which
 * keeps growing until a test clears it.
 */
#include "RenderFixture.h"
#include "engine/resources/PlistReader.h"

namespace render_test {
namespace {

using engine::PlistReader;
using engine::Value;

class PlistTest : public RenderFixture {};

TEST_F(PlistTest, ReadsEveryKindOfValueAndKeepsFileOrder) {
    // The keys are out of alphabetical order on purpose, and the data element is split over
    // indented lines, so its white space has to be skipped for the bytes to spell "hello".
    writeText("St.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>zeta</key><string>Tom &amp; Jerry 你好</string>
  <key>alpha</key><integer>42</integer>
  <key>mid</key><real>0.1</real>
  <key>yes</key><true/>
  <key>no</key><false/>
  <key>list</key><array><integer>-7</integer><array/><dict/></array>
  <key>blob</key><data>
    aGVs
    bG8=
  </data>
  <key>empty</key><string></string>
</dict>
</plist>)");
    const Value table = PlistReader::readFile("St.plist");
    ASSERT_EQ(table.getType(), Value::Type::Dictionary);
    std::vector<std::string> keys;
    for (const auto& [key, value] : table.asValueMap())
        keys.push_back(key);
    // A map that sorted its keys would put "alpha" first and fail here.
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid", "yes", "no", "list", "blob",
                                              "empty"}));
    const engine::ValueMap& map = table.asValueMap();
    EXPECT_EQ(map.at("zeta").asString(), "Tom & Jerry 你好");
    EXPECT_EQ(map.at("alpha").getType(), Value::Type::Integer);
    EXPECT_EQ(map.at("mid").getType(), Value::Type::Real);
    EXPECT_TRUE(map.at("yes").asBool());
    const engine::ValueVector& list = map.at("list").asValueVector();
    // Asserted rather than expected, because the lines below index the list.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].asInt(), -7);
    EXPECT_EQ(list[1].getType(), Value::Type::Array);
    EXPECT_EQ(list[2].getType(), Value::Type::Dictionary);
    const Value::Bytes& blob = map.at("blob").asBytes();
    EXPECT_EQ(std::string(blob.begin(), blob.end()), "hello");
    EXPECT_EQ(map.at("empty").getType(), Value::Type::String);
    // Looking up a missing key gives a null Value; unlike std::map::at it does not throw.
    EXPECT_TRUE(map.at("absent").isNull());
}

TEST_F(PlistTest, ValuesReadBackAsText) {
    struct Case {
        const char* element;
        const char* text;
    };
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so integers must not pass through
    // one. Reals come back as the shortest text that still names the same double: 0.1 stays "0.1",
    // while 0.30000000000000004 needs all its digits. Numbers drop surrounding spaces and strings
    // keep them.
    const Case cases[] = {
        {"<integer>42</integer>", "42"},
        {"<integer>-7</integer>", "-7"},
        {"<integer> +12 </integer>", "12"},
        {"<integer>9007199254740993</integer>", "9007199254740993"},
        {"<real>0.1</real>", "0.1"},
        {"<real>2.5</real>", "2.5"},
        {"<real>3.0</real>", "3"},
        {"<real>-1e21</real>", "-1e+21"},
        {"<real>0.30000000000000004</real>", "0.30000000000000004"},
        {"<true/>", "true"},
        {"<false/>", "false"},
        {"<string> spaced </string>", " spaced "},
        {"<array/>", ""},
    };
    for (const Case& c : cases) {
        const Value value =
            PlistReader::parse(std::string("<plist>") + c.element + "</plist>", "inline");
        EXPECT_EQ(value.asString(), c.text) << c.element;
    }
}

TEST_F(PlistTest, ConversionsBetweenKinds) {
    EXPECT_EQ(Value("12").asInt(), 12);
    // Fractions are cut off, not rounded: 2.75 and 2.99 both give 2.
    EXPECT_EQ(Value("2.75").asInt(), 2);
    EXPECT_DOUBLE_EQ(Value("2.75").asDouble(), 2.75);
    EXPECT_EQ(Value(2.99).asInt(), 2);
    // A double beyond the 64-bit range stops at the largest value.
    EXPECT_EQ(Value(1e300).asInt64(), std::numeric_limits<std::int64_t>::max());
    EXPECT_TRUE(Value("true").asBool());
    EXPECT_TRUE(Value("1").asBool());
    EXPECT_FALSE(Value("false").asBool());
    EXPECT_FALSE(Value("abc").asBool());
    EXPECT_EQ(Value(true).asInt(), 1);
    EXPECT_EQ(Value("abc").asInt(), 0);
    EXPECT_TRUE(Value().asString().empty());
    EXPECT_TRUE(Value(7).asValueMap().empty());
}

TEST_F(PlistTest, MalformedListsGiveNullAndOneLogLine) {
    // Covers broken markup, a wrong or empty root, keys and values that do not pair up, and
    // elements whose text does not fit their kind. The twenty-digit integer is well formed but
    // exceeds the 64-bit maximum of about 9.2e18.
    const char* cases[] = {
        "",
        "plain text",
        "<plist><dict>",
        "<notplist><true/></notplist>",
        "<plist></plist>",
        "<plist><dict><key>a</key></dict></plist>",
        "<plist><dict><string>x</string></dict></plist>",
        "<plist><dict><key>a</key><key>b</key></dict></plist>",
        "<plist><integer>1.5</integer></plist>",
        "<plist><integer>12abc</integer></plist>",
        "<plist><integer>99999999999999999999</integer></plist>",
        "<plist><integer></integer></plist>",
        "<plist><real>abc</real></plist>",
        "<plist><array><foo/></array></plist>",
        "<plist><data>@@@@</data></plist>",
    };
    for (const char* text : cases) {
        // Cleared for each case so that the count below belongs to this text alone.
        logLines.clear();
        EXPECT_TRUE(PlistReader::parse(text, "bad.plist").isNull()) << text;
        ASSERT_EQ(logLines.size(), 1u) << text;
        EXPECT_NE(logLines[0].find("bad.plist"), std::string::npos) << logLines[0];
    }
    logLines.clear();
    EXPECT_TRUE(PlistReader::readFile("absent.plist").isNull());
    EXPECT_TRUE(logged("absent.plist"));
}

TEST_F(PlistTest, DeepNestingIsRefusedWithoutCrashing) {
    std::string text = "<plist>";
    // Every array is closed again, so the text is well formed and only its depth can be the reason
    // for refusing it.
    for (int i = 0; i < 5000; ++i)
        text += "<array>";
    for (int i = 0; i < 5000; ++i)
        text += "</array>";
    text += "</plist>";
    EXPECT_TRUE(PlistReader::parse(text, "deep.plist").isNull());
    EXPECT_TRUE(logged("deep.plist"));
}

}  // namespace
}  // namespace render_test
