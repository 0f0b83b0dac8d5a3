/*
 * Checks that a preview can be opened from a text of the form "name" or "name:argument".
 * ScreenPreviews::build acts on the root scene that is already running, so each test starts with
 * runRootScene. On success the tests look at the root's children or its current screen; on refusal
 * they read the reason from the error string.
 */
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/PreviewLayer.h"
#include "app/QFSplashScene.h"
#include "app/ScreenPreviews.h"

namespace app_test {
namespace {

using ::testing::ElementsAre;

class ScreenPreviewsTest : public AppTest {};

TEST_F(ScreenPreviewsTest, ALayoutPreviewReplacesTheScreenAndLogsItsWidgetsTouches) {
    SceneManager* root = runRootScene();
    // Puts a screen up first, so that the single child found after the build proves a replacement
    // and not just an addition to an empty root.
    root->execute(ExecuteSplash, nullptr);
    std::string error;
    ASSERT_TRUE(ScreenPreviews::build("layout:UIFile/UIWidgets.csb", &error)) << error;

    // The splash and its hand-over timer went; the layout stands alone.
    ASSERT_EQ(root->getChildrenCount(), 1u);
    auto* preview = dynamic_cast<PreviewLayer*>(root->getChildren()[0]);
    ASSERT_NE(preview, nullptr);
    EXPECT_THAT(listed(), ElementsAre(preview));
    driver.stepSeconds(4.0);
    EXPECT_FALSE(loggedContaining("no screen of id"));

    // One tap gives both touch phases, so a "began" and an "ended" line are expected for the same
    // widget.
    ASSERT_TRUE(driver.tap("Button_Twin"));
    EXPECT_TRUE(logged("preview: Button_Twin began"));
    EXPECT_TRUE(logged("preview: Button_Twin ended"));
}

TEST_F(ScreenPreviewsTest, NamesAndArgumentsAreChecked) {
    runRootScene();
    struct Case {
        const char* spec;
        const char* error;
    };
    // Covers an unknown name, a missing argument, a file that cannot be loaded and an argument
    // that is not wanted. For "nosuch:1" the message quotes the part before the colon alone.
    const Case cases[] = {
        {"nosuch", "no preview named 'nosuch'"},
        {"nosuch:1", "no preview named 'nosuch'"},
        {"layout", "layout needs a file"},
        {"layout:UIFile/None.csb", "cannot load the layout UIFile/None.csb"},
        {"splash:2", "splash takes no argument"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec);
        std::string error;
        EXPECT_FALSE(ScreenPreviews::build(c.spec, &error));
        // Looks for a part of the message, since the text may go on, as it does with the list of
        // names checked below.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // The loop's error strings are gone by now, so the refusal is asked for once more.
    std::string error;
    ScreenPreviews::build("nosuch", &error);
    // The refusal lists every known name.
    for (const ScreenPreviews::Entry& entry : ScreenPreviews::all())
        EXPECT_NE(error.find(std::string("  ") + entry.name), std::string::npos) << entry.name;
}

TEST_F(ScreenPreviewsTest, TheSplashPreviewIsTheSplashScreen) {
    SceneManager* root = runRootScene();
    std::string error;
    ASSERT_TRUE(ScreenPreviews::build("splash", &error)) << error;
    EXPECT_NE(dynamic_cast<QFSplashScene*>(root->getCurrentScreen()), nullptr);
    // The id is set as well as the screen, as it is after root->execute(ExecuteSplash, nullptr).
    EXPECT_EQ(root->getCurrentScreenId(), ExecuteSplash);
}

}  // namespace
}  // namespace app_test
