/*
 * Pins down the translation from the indented layout description to its JSON document, and the
 * error text for malformed input. The first test compares the whole output exactly, so key order,
 * number format and the final newline all count. The second feeds one fault at a time and expects
 * a ContentError that names the source and line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/compiler/ContentError.h"
#include "content/compiler/LayoutText.h"

TEST(LayoutText, DescriptionBecomesTheLayoutDocument) {
    // Indentation makes the tree: caption, at four spaces, is a child of logo, while ok, back at
    // two, is logo's sibling. A dotted key such as picture.frame opens a nested object. Values
    // become numbers, booleans or arrays where they read as such, and 1.0.0 stays a string because
    // it is no number.
    const std::string text =
        "# a comment\n"
        "sheet ImgRes/a.plist\n"
        "Node Scene size=640,960\n"
        "  Sprite logo picture.frame=logo.png layout.percentX=0.5 layout.stretchWidth=true\n"
        "    Text caption text=\"two words\" fontSize=24 visible=false\n"
        "  Button ok normal=ok.png version=1.0.0\n";
    EXPECT_EQ(LayoutText::parse(text, "a.layout").text(),
              "{\"format\":\"doctor-layout\",\"version\":1,\"sheets\":[\"ImgRes/a.plist\"],"
              "\"root\":{\"kind\":\"Node\",\"name\":\"Scene\",\"size\":[640,960],\"children\":["
              "{\"kind\":\"Sprite\",\"name\":\"logo\",\"picture\":{\"frame\":\"logo.png\"},"
              "\"layout\":{\"percentX\":0.5,\"stretchWidth\":true},\"children\":["
              "{\"kind\":\"Text\",\"name\":\"caption\",\"text\":\"two words\",\"fontSize\":24,"
              "\"visible\":false}]},"
              "{\"kind\":\"Button\",\"name\":\"ok\",\"normal\":\"ok.png\",\"version\":\"1.0.0\"}]}}"
              "\n");
}

TEST(LayoutText, FaultsNameTheirLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // One space is no whole step, and four spaces under the root skip a step. The last case has no
    // line number because no single line is at fault.
    const std::vector<Case> cases = {
        {"Node a\n Sprite b\n", "x.layout:2: indent by two spaces"},
        {"Node a\n    Sprite b\n", "x.layout:2: a child is indented one step"},
        {"Node a\nNode b\n", "x.layout:2: the file has one root"},
        {"Node a\n  Sprite b position\n", "x.layout:2: expected key=value"},
        {"Node a text=\"open\n", "x.layout:1: unclosed quote"},
        {"Node a\nsheet x.plist\n", "x.layout:2: a sheet line comes before the tree"},
        {"Node\n", "x.layout:1: a node needs a kind and a name"},
        {"# only a comment\n", "x.layout: holds no node"},
    };
    for (const auto& each : cases) {
        try {
            LayoutText::parse(each.text, "x.layout");
            // Reached only if parse returned without throwing.
            ADD_FAILURE() << "accepted: " << each.text;
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(each.expected), std::string::npos)
                << error.what();
        }
    }
}
