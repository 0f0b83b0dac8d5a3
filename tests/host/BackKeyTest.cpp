#include <functional>

#include "HostTestSupport.h"
#include "engine/app/SdlInput.h"
#include "engine/bridge/SharePackage.h"
#include "engine/bridge/VideoAdPackage.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/KeyCode.h"

namespace host_tests {
namespace {

using Result = engine::SharePackage::Result;

// The back key arriving from the window while the host's dialogs are up, and
// what the game hears of it.
class BackKeyTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        HostSettings settings;
        settings.videoReadyAfterSeconds = 1.0;
        settings.videoPlaySeconds = 3.0;
        install(settings);
        input = std::make_unique<engine::SdlInput>(nullptr, &host->getOverlay());
        auto* listener = engine::EventListenerKeyboard::create();
        listener->onKeyPressed = [this](int key) {
            gameKeys.push_back("down " + std::to_string(key));
        };
        listener->onKeyReleased = [this](int key) {
            gameKeys.push_back("up " + std::to_string(key));
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    }

    void key(Uint32 type, SDL_Keycode code, bool repeat = false) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = code;
        event.key.repeat = repeat ? 1 : 0;
        input->handle(event, nullptr);
    }
    void back(SDL_Keycode code = SDLK_ESCAPE) {
        key(SDL_KEYDOWN, code);
        key(SDL_KEYUP, code);
    }
    std::vector<std::string> takeGameKeys() { return std::exchange(gameKeys, {}); }

    const std::vector<std::string> kGameBack{"down " + std::to_string(engine::kKeyBack),
                                             "up " + std::to_string(engine::kKeyBack)};
    std::unique_ptr<engine::SdlInput> input;
    std::vector<std::string> gameKeys;
    std::vector<std::pair<int, Result>> shareResults;
};

TEST_F(BackKeyTest, TheHostsDialogsTakeTheBackKeyAndOnlyTheVideoIgnoresIt) {
    // A banner and a toast are no dialogs: the game keeps its back key.
    host->getAds().setBannerVisible(true);
    host->getSharing().showToast("saved");
    back(SDLK_ESCAPE);
    back(SDLK_BACKSPACE);
    EXPECT_EQ(takeGameKeys(),
              (std::vector<std::string>{kGameBack[0], kGameBack[1], kGameBack[0], kGameBack[1]}));

    engine::VideoAdPackage::getInstance()->start(nullptr);
    stepSeconds(1.1);
    struct Dialog {
        const char* name;
        std::function<void()> open;
        std::function<bool()> showing;
        bool closesOnBack;
    };
    const Dialog dialogs[] = {
        {"interstitial", [&] { host->getAds().showInterstitial(); },
         [&] { return host->getAds().isInterstitialShowing(); }, true},
        {"share menu",
         [&] {
             engine::SharePackage::getInstance()->showShareMenu(
                 10, {},
                 [&](int service, Result result) { shareResults.emplace_back(service, result); });
         },
         [&] { return host->getSharing().isMenuShowing(); }, true},
        {"rewarded video",
         [&] {
             ASSERT_TRUE(engine::VideoAdPackage::getInstance()->playVunglePlacement("Vungle1"));
         },
         [&] { return host->getVideos().isPlaying(); }, false},
    };
    for (const Dialog& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        dialog.open();
        ASSERT_TRUE(dialog.showing());
        back(SDLK_ESCAPE);
        EXPECT_TRUE(takeGameKeys().empty());
        EXPECT_EQ(dialog.showing(), !dialog.closesOnBack);
        // Once it is gone by itself or by the key, the key is the game's again.
        stepSeconds(3.1);
        EXPECT_FALSE(dialog.showing());
        back(SDLK_BACKSPACE);
        EXPECT_EQ(takeGameKeys(), kGameBack);
    }
    // Leaving the share menu by the back key is a cancel, reported once.
    EXPECT_EQ(shareResults, (std::vector<std::pair<int, Result>>{{10, Result::Cancelled}}));
}

TEST_F(BackKeyTest, TheReleaseGoesWhereThePressWent) {
    // Pressed on the interstitial, which closes at once: the release is not a
    // game release without its press, and a held key's repeats change nothing.
    host->getAds().showInterstitial();
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    EXPECT_FALSE(host->getAds().isInterstitialShowing());
    key(SDL_KEYDOWN, SDLK_ESCAPE, true);
    key(SDL_KEYUP, SDLK_ESCAPE);
    EXPECT_TRUE(takeGameKeys().empty());

    // Pressed in the game before a dialog came up: the game gets its release
    // and the dialog stays.
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    host->getAds().showInterstitial();
    key(SDL_KEYUP, SDLK_ESCAPE);
    EXPECT_EQ(takeGameKeys(), kGameBack);
    EXPECT_TRUE(host->getAds().isInterstitialShowing());
}

}  // namespace
}  // namespace host_tests
