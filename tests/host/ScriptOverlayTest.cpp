/*
 * Plays input scripts in a real application loop, inside the test process, while the host's
 * overlay lies over the game. The delegate shows a layout with a button, and the log lines that
 * the preview writes tell whether a touch reached it. Each play parses a script, attaches a player
 * to the application and runs the loop until it returns. With an interstitial open, the same tap
 * or back key must close it and leave the game alone.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "HostTestSupport.h"
#include "app/LayerManager.h"
#include "app/PreviewLayer.h"
#include "app/SceneManager.h"
#include "engine/app/AppDelegate.h"
#include "engine/app/Application.h"
#include "engine/files/FileUtils.h"
#include "host/InputScript.h"
#include "host/ScriptPlayer.h"

namespace host_tests {
namespace {

// Launches the fixture layout on an otherwise empty screen, as the layout
// preview does.
class LayoutDelegate : public engine::AppDelegate {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize({640.0f, 960.0f});
        director->runWithScene(SceneManager::getInstance()->scene());
        // A layout that cannot be shown makes the launch fail, so the fixture stops at app.start()
        // and not at a later missing tap.
        return PreviewLayer::show("UIFile/UIScript.csb") != nullptr;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// A script played by a real application loop with the desktop host's
// overlay over the game: its taps are SDL events handled by the host's input.
class ScriptOverlayTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // The resource root, the host and its overlay are all in place before app.start(), because
        // the delegate opens its layout from that root.
        engine::FileUtils::getInstance().setResourceRoot(std::string(DOCTOR_FIXTURES) +
                                                         "/host/content");
        install();
        app.setOverlay(&host->getOverlay());
        engine::Application::Options options;
        options.headless = true;
        options.fixedStep = true;
        options.frameSize = {640.0f, 960.0f};
        ASSERT_TRUE(app.start(options));
    }
    void TearDown() override {
        // The application goes first, while the host whose overlay it points to still exists; the
        // base fixture ends last.
        app.shutdown();
        LayerManager::destroyInstance();
        HostFixture::TearDown();
    }

    // Runs one script to its end and returns the player's status, 0 when every step worked. It can
    // be called again in the same test, and the next script then meets the state that the last one
    // left.
    int play(const std::string& text) {
        std::string error;
        std::optional<InputScript> script = InputScript::parse(text, &error);
        EXPECT_TRUE(script) << error;
        ScriptPlayer player(app, std::move(*script), {});
        EXPECT_TRUE(player.attach());
        app.run();
        return player.status();
    }

    int count(const std::string& line) const {
        // Only whole lines count; a longer line that contains the text does not.
        return static_cast<int>(std::count(logLines.begin(), logLines.end(), line));
    }

    // Declared before app, which is constructed from it: members are built in the order of
    // declaration.
    LayoutDelegate delegate;
    engine::Application app{delegate};
};

TEST_F(ScriptOverlayTest, TheInterstitialInFrontTakesTheTapThatWasAimedAtTheGame) {
    host->getAds().showInterstitial();
    ASSERT_TRUE(host->getAds().isInterstitialShowing());
    EXPECT_EQ(play("at 0.1 tap Button_Go\n"), 0);
    // The tap closed the interstitial and never reached the button.
    EXPECT_FALSE(host->getAds().isInterstitialShowing());
    EXPECT_EQ(count("preview: Button_Go began"), 0);

    // The same script again, now with nothing in front. It proves that the first tap was aimed at
    // the button and was stopped by the interstitial alone.
    EXPECT_EQ(play("at 0.1 tap Button_Go\n"), 0);
    EXPECT_EQ(count("preview: Button_Go began"), 1);
    EXPECT_EQ(count("preview: Button_Go ended"), 1);
}

TEST_F(ScriptOverlayTest, TheBackKeyGoesToTheInterstitialFirst) {
    host->getAds().showInterstitial();
    EXPECT_EQ(play("at 0.1 back\n"), 0);
    EXPECT_FALSE(host->getAds().isInterstitialShowing());
}

}  // namespace
}  // namespace host_tests
