/*
 * Applies the include checks to the real source tree, then to a small invented one where the
 * expected findings are known. The first tests pass when nothing is found, which alone would not
 * show that the checks can fail; the invented tree supplies that proof, using the same floor plan
 * file. A last test feeds the rules parser a faulty row directly from a string.
 */
#include "IncludeCheck.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <utility>

namespace {

namespace fs = std::filesystem;
using architecture_tests::IncludeCheck;
using architecture_tests::IncludeFinding;
using architecture_tests::IncludeRules;

// The fixtures sit in tests/fixtures, two folders below the source root.
fs::path sourceRoot() {
    // Each parent_path drops one component: root/tests/fixtures becomes root/tests, then root. The
    // macro must not end in a slash, since the first call would then remove only the slash.
    return fs::path(DOCTOR_FIXTURES).parent_path().parent_path();
}

IncludeRules floorPlan() {
    return IncludeRules::load(sourceRoot() / "tests" / "architecture" / "allowed-includes.tsv");
}

// Reports each finding as a failure at the offending file and line, not at this helper, so one run
// shows them all with places an editor can open.
void expectNone(const std::vector<IncludeFinding>& findings) {
    for (const IncludeFinding& finding : findings)
        ADD_FAILURE_AT((sourceRoot() / finding.file).c_str(), finding.line) << finding.message;
}

TEST(IncludeCheckTest, TheFloorPlanReadsCleanly) {
    const IncludeRules rules = floorPlan();
    // Every faulty row becomes a failure of its own, with the parser's message as its text.
    for (const std::string& error : rules.errors())
        ADD_FAILURE() << error;
}

TEST(IncludeCheckTest, EveryIncludeOfTheEngineAndTheGameIsAnAllowedEdge) {
    expectNone(IncludeCheck(sourceRoot()).edgesRefusedBy(floorPlan()));
}

TEST(IncludeCheckTest, SdlAndCurlAreNamedOnlyInEngineHostBenchAndTests) {
    expectNone(IncludeCheck(sourceRoot()).platformHeadersOutsideTheirFolders());
}

TEST(IncludeCheckTest, NoEngineHeaderBringsSdlOrCurlIntoGameCode) {
    expectNone(IncludeCheck(sourceRoot()).platformHeadersReachedFromGameCode());
}

// A made-up source tree, so that each kind of misplaced include is shown to be
// caught, with its file and line, by the floor plan as it stands.
class MisplacedIncludeTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "floorplan-XXXXXX").string();
        // mkdtemp replaces the six X characters in place and creates the folder, so it needs a
        // writable string, and the pattern holds the real path afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _root = pattern;
    }
    void TearDown() override {
        std::error_code error;
        // The overload with an error code does not throw for a file system error, so a failed
        // cleanup does not fail the test.
        fs::remove_all(_root, error);
    }
    void write(const std::string& path, const std::string& text) {
        // Creates the folders on the way, so a test can write its files in any order.
        fs::create_directories((_root / path).parent_path());
        std::ofstream(_root / path) << text;
    }

    fs::path _root;
};

using Places = std::vector<std::pair<std::string, int>>;

// Leaves out the messages, so that a change of wording does not break the comparison of places.
Places placesOf(const std::vector<IncludeFinding>& findings) {
    Places places;
    for (const IncludeFinding& finding : findings)
        places.emplace_back(finding.file, finding.line);
    return places;
}

TEST_F(MisplacedIncludeTest, EachIsFoundAtItsFileAndLine) {
    // Allowed: the layer registry exception, an entry point, the engine.
    write("framework/BaseLayer.cpp", "#include \"app/LayerManager.h\"\n");
    // The headers named in these texts need not exist: an edge is judged by the two paths alone.
    // Only the chain search needs the engine headers to be there.
    write("screens/UIHall.cpp",
          "#include \"minigames/miniGameShared.h\"\n#include \"engine/nodes/Node.h\"\n");
    write("engine/nodes/Node.h", "#pragma once\n#include <string>\n");
    write("host/Window.cpp", "#include <SDL.h>\n");
    // Refused: the exception is for one file only, screens and mini-games do
    // not meet directly, the engine reaches no game code.
    write("framework/BaseNode.cpp", "// touch routing\n#include \"app/LayerManager.h\"\n");
    write("screens/UIResult.cpp", "#include <vector>\n  #  include \"minigames/miniGameDart.h\"\n");
    write("engine/scene/Scene.cpp",
          "#include \"engine/nodes/Node.h\"\n#include \"data/QFGameDatas.h\"\n");
    // SDL named in game code, directly and through engine headers.
    write("data/QFStore.cpp", "#include \"data/QFStore.h\"\n\n#include <SDL_image.h>\n");
    write("platform/QFNet.cpp", "#include <curl/curl.h>\n");
    write("app/Start.cpp",
          "#include \"engine/nodes/Node.h\"\n#include \"engine/nodes/Sprite.h\"\n");
    write("engine/nodes/Sprite.h", "#pragma once\n#include \"engine/resources/Texture2D.h\"\n");
    write("engine/resources/Texture2D.h", "#pragma once\n#include <SDL.h>\n");
    // A build tree's generated sources are not looked at.
    write("build-x/CMakeCache.txt", "");
    // If this folder were read, its SDL include would show up among the misplaced platform
    // headers, since build-x is not one of the folders allowed to name them.
    write("build-x/gen/moc.cpp", "#include <SDL.h>\n#include \"racing/x.h\"\n");

    const IncludeCheck check(_root);
    // The expected places are sorted by path, because the findings follow the order of the
    // checker's map and the vectors are compared element by element.
    EXPECT_EQ(placesOf(check.edgesRefusedBy(floorPlan())), (Places{{"engine/scene/Scene.cpp", 2},
                                                                   {"framework/BaseNode.cpp", 2},
                                                                   {"screens/UIResult.cpp", 2}}));
    EXPECT_EQ(placesOf(check.platformHeadersOutsideTheirFolders()),
              (Places{{"data/QFStore.cpp", 3}, {"platform/QFNet.cpp", 1}}));

    const std::vector<IncludeFinding> reached = check.platformHeadersReachedFromGameCode();
    // Asserted, not just expected, because reached[0] is read next.
    ASSERT_EQ(placesOf(reached), (Places{{"app/Start.cpp", 2}}));
    EXPECT_NE(
        reached[0].message.find("engine/nodes/Sprite.h -> engine/resources/Texture2D.h -> <SDL.h>"),
        std::string::npos)
        << reached[0].message;
}

TEST(IncludeRulesTest, ARowWithoutItsReasonIsAnError) {
    const IncludeRules rules =
        IncludeRules::parse("# comment\napp/\tengine/\tfine\ndata/\tapp/\n", "t.tsv");
    ASSERT_EQ(rules.errors().size(), 1u);
    EXPECT_EQ(rules.errors()[0].rfind("t.tsv:3:", 0), 0u) << rules.errors()[0];
    EXPECT_TRUE(rules.allows("app/AppDelegate.cpp", "engine/base/Log.h"));
    // The faulty row grants nothing: its edge from data/ to app/ stays refused.
    EXPECT_FALSE(rules.allows("data/Store.cpp", "app/SceneManager.h"));
}

}  // namespace
