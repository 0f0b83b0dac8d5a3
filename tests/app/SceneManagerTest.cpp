/*
 * Checks how the root scene swaps screens: a splash is put up through execute, then replaced,
 * timed out or cleared, and the tests look at what is left. They compare three views of the same
 * state: the root's children, its current screen with its id, and the list of live layers from
 * listed(). Where the order of teardown matters, probe layers write their events into a journal
 * shared with the fixture. Each test calls runRootScene before it asks for a screen, and time
 * passes by stepping the driver.
 */
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/QFSplashScene.h"
#include "engine/base/Clock.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"

namespace app_test {
namespace {

using ::testing::ElementsAre;

class SceneManagerTest : public AppTest {
protected:
    // The texture cache is reached through getInstance and is not owned by the fixture, so
    // pictures loaded by a test are dropped here, ahead of the base class's teardown.
    void TearDown() override {
        engine::TextureCache::getInstance().removeAllTextures();
        AppTest::TearDown();
    }

    // execute builds the screen before it returns, so the current screen can be read at once. The
    // result is null both when no screen was built and when the current one is of another class,
    // so callers check it before use.
    QFSplashScene* showSplash(SceneManager* root) {
        root->execute(ExecuteSplash, nullptr);
        return dynamic_cast<QFSplashScene*>(root->getCurrentScreen());
    }

    // Probe layers are given a pointer to this. As a member it outlives TearDown, whereas a local
    // of a test body would be gone while layers still alive could write to it.
    Journal journal;
};

TEST_F(SceneManagerTest, TheSplashAsksForTheTitleScreenThreeSecondsAfterItWasBuilt) {
    SceneManager* root = runRootScene();
    QFSplashScene* splash = showSplash(root);
    ASSERT_NE(splash, nullptr);
    EXPECT_THAT(root->getChildren(), ElementsAre(splash));
    EXPECT_THAT(listed(), ElementsAre(splash));
    EXPECT_NE(driver.find(splash, "splash_logo"),
              nullptr);  // its layout is its child

    // Whatever the player does meanwhile changes nothing.
    const double built = engine::Clock::now();
    // Measured from just after the splash was built, so the checks at 2.9 and 3.1 seconds bracket
    // the three-second hand-over from both sides.
    const auto elapsed = [&] { return engine::Clock::now() - built; };
    while (elapsed() < 2.5) {
        EXPECT_TRUE(driver.tap(engine::Vec2{320.0f, 480.0f}));
        driver.pressBack();
        EXPECT_TRUE(driver.drag("splash_logo", engine::Vec2{10.0f, 10.0f}, 10));
    }
    // The input loop ends at about 2.5 seconds, which leaves a quiet stretch before the last look
    // at the splash.
    driver.stepUntil([&] { return elapsed() >= 2.9; }, 1.0);
    ASSERT_EQ(root->getCurrentScreen(), splash);
    EXPECT_EQ(root->getCurrentScreenId(), ExecuteSplash);
    EXPECT_FALSE(loggedContaining("no screen of id"));

    driver.stepUntil([&] { return elapsed() >= 3.1; }, 1.0);
    // The title is asked for; without its layout in these fixtures the root
    // layer stays empty.
    EXPECT_EQ(root->getCurrentScreen(), nullptr);
    EXPECT_EQ(root->getCurrentScreenId(), SceneManager::kNoScreen);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_TRUE(listed().empty());
    // Id 1 has a screen class whose build failed, which is logged differently from an id that has
    // no class at all.
    EXPECT_TRUE(logged("SceneManager: screen 1 could not be built"));
}

TEST_F(SceneManagerTest, AnIdWithoutAScreenClassEmptiesTheRootAndLeavesNoCurrentScreen) {
    SceneManager* root = runRootScene();
    // Id 1 is left out because it does have a class; its failure is covered by the splash test
    // above. The list takes in a negative id and one far beyond the others.
    for (const int id : {2, 3, 4, 5, -1, 1000}) {
        // A fresh splash on every pass gives the bad id something to remove; otherwise every pass
        // after the first would start from an empty root and prove nothing.
        ASSERT_NE(showSplash(root), nullptr);
        root->execute(static_cast<ExecuteType>(id), nullptr);
        EXPECT_EQ(root->getCurrentScreen(), nullptr) << id;
        EXPECT_EQ(root->getCurrentScreenId(), SceneManager::kNoScreen) << id;
        EXPECT_EQ(root->getChildrenCount(), 0u) << id;
        EXPECT_TRUE(listed().empty()) << id;
        EXPECT_TRUE(logged("SceneManager: no screen of id " + std::to_string(id))) << id;
        driver.stepFrames(1);  // the replaced splash is freed: nothing refers to it
    }
}

TEST_F(SceneManagerTest, AScreenChangeTakesOpenDialogsAwayWithTheirScreenDialogsFirst) {
    SceneManager* root = runRootScene();
    // A screen with a dialog open, and a second dialog opened later by the
    // player, over it.
    ProbeLayer* screen = ProbeLayer::create({"screen", &journal, {}, {"notice"}});
    // Added straight to the root, not through execute, so the change of screen has to clear
    // children that the root never recorded as its current screen.
    root->addChild(screen);
    screen->addChild(ProbeLayer::create({"unlock", &journal, {}, {}}));
    // Drops the "create" entries, so that index 0 below is the first thing the screen change
    // destroys.
    journal.clear();

    QFSplashScene* splash = showSplash(root);
    ASSERT_NE(splash, nullptr);
    // Guards the three indexed reads. More entries may follow, since a layer also writes one when
    // it is freed.
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(journal[0], "destroy notice");
    EXPECT_EQ(journal[1], "destroy unlock");
    EXPECT_EQ(journal[2], "destroy screen");
    EXPECT_THAT(listed(), ElementsAre(splash));
    EXPECT_THAT(root->getChildren(), ElementsAre(splash));
}

TEST_F(SceneManagerTest, ReplacingTheCurrentScreenDropsItsImagesAndItsDialogs) {
    SceneManager* root = runRootScene();
    QFSplashScene* first = showSplash(root);
    ASSERT_NE(first, nullptr);
    first->addChild(ProbeLayer::create({"dialog", &journal, {}, {}}));
    // The first splash's picture, kept alive here so a reload cannot reuse it.
    const engine::RefPtr<engine::Texture2D> oldLogo(
        engine::TextureCache::getInstance().getTextureForKey("ImgRes/splash_logo.png"));
    ASSERT_TRUE(oldLogo);

    QFSplashScene* second = showSplash(root);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // No frame has been stepped since the dialog was created, so its creation reference is still
    // pending and no "free dialog" entry is there yet. A stepFrames call before this line would
    // break the exact match.
    EXPECT_THAT(journal, ElementsAre("create dialog", "destroy dialog"));
    EXPECT_THAT(listed(), ElementsAre(second));
    // The old screen's pictures went; the new one loaded its own afresh.
    const engine::Texture2D* newLogo =
        engine::TextureCache::getInstance().getTextureForKey("ImgRes/splash_logo.png");
    EXPECT_NE(newLogo, nullptr);
    // Comparing addresses is meaningful only because oldLogo still holds the first texture, so its
    // memory cannot have been given to the new one.
    EXPECT_NE(newLogo, oldLogo.get());
}

TEST_F(SceneManagerTest, ASplashWithoutItsLayoutIsNotShownAndLeavesNothingBehind) {
    // This folder has no splash layout.
    engine::FileUtils::getInstance().setResourceRoot(fixture(""));
    SceneManager* root = runRootScene();
    root->execute(ExecuteSplash, nullptr);
    EXPECT_TRUE(logged("can't find file(UIFile/UIQFSplash.csb)"));
    EXPECT_EQ(root->getCurrentScreen(), nullptr);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_TRUE(listed().empty());
    // Four seconds is well past the three after which a splash that was built would hand over.
    driver.stepSeconds(4.0);  // and no hand-over timer runs
    EXPECT_FALSE(loggedContaining("no screen of id"));
}

TEST_F(SceneManagerTest, OnlyTheNoEffectClearsTheRootLayer) {
    SceneManager* root = runRootScene();
    ASSERT_NE(showSplash(root), nullptr);
    // An effect that is not handled returns false and leaves the splash in place, so the child
    // count stays 1; EffectNone below returns true and takes it to 0.
    EXPECT_FALSE(root->createEffect(static_cast<ExecuteEffect>(1)));
    EXPECT_EQ(root->getChildrenCount(), 1u);
    EXPECT_TRUE(root->createEffect(EffectNone));
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_EQ(root->getCurrentScreenId(), SceneManager::kNoScreen);
    EXPECT_TRUE(listed().empty());
}

}  // namespace
}  // namespace app_test
