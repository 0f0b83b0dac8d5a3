#include <gtest/gtest.h>

#include "AppFixture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/KeyCode.h"

namespace app_test {
namespace {

using ::testing::ElementsAre;

class ScreenLayersTest : public AppTest {
protected:
    ProbeLayer* make(const std::string& name, std::vector<std::string> dialogs = {},
                     std::vector<std::string> layouts = {}) {
        return ProbeLayer::create({name, &journal, std::move(layouts), std::move(dialogs)});
    }

    Journal journal;
};

TEST_F(ScreenLayersTest, AScreenIsBuiltBeforeItIsListedAndLeavesTheListWhenCleanedUp) {
    SceneManager* root = runRootScene();
    ProbeLayer* screen = make("screen");
    ASSERT_NE(screen, nullptr);
    EXPECT_THAT(journal,
                ElementsAre("create screen"));  // not yet listed while building
    EXPECT_THAT(listed(), ElementsAre(screen));
    EXPECT_EQ(screen->getContentSize().width, 640.0f);

    root->addChild(screen);
    driver.stepFrames(2);  // the creation reference is dropped; the list and the tree hold it
    EXPECT_EQ(screen->getReferenceCount(), 2u);

    screen->removeFromParent();
    EXPECT_THAT(journal, ElementsAre("create screen", "destroy screen", "free screen"));
    EXPECT_TRUE(listed().empty());
}

TEST_F(ScreenLayersTest, RemovingAScreenDestroysItsDialogsFirstAndUnlistsAll) {
    SceneManager* root = runRootScene();
    ProbeLayer* screen = make("screen", {"notice", "unlock"});
    ASSERT_NE(screen, nullptr);
    root->addChild(screen);
    ASSERT_EQ(listed().size(),
              3u);  // the dialogs were listed inside onCreate, before the screen
    EXPECT_EQ(listed().back(), screen);
    journal.clear();

    screen->removeFromParent();
    // Both dialogs are gone from the list before the screen's own onDestroy.
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(journal[0], "destroy notice");
    EXPECT_EQ(journal[1], "destroy unlock");
    EXPECT_EQ(journal[2], "destroy screen");
    EXPECT_TRUE(listed().empty());
}

TEST_F(ScreenLayersTest, TheBackKeyReachesTheNewestLiveLayerOnly) {
    SceneManager* root = runRootScene();
    ProbeLayer* screen = make("screen");
    root->addChild(screen);
    ProbeLayer* dialog = make("dialog");
    screen->addChild(dialog);
    journal.clear();

    driver.pressBack();
    EXPECT_THAT(journal, ElementsAre("back dialog"));

    dialog->removeFromParent();
    journal.clear();
    driver.pressBack();
    EXPECT_THAT(journal, ElementsAre("back screen"));

    // Other keys are not the back key.
    journal.clear();
    director->getEventDispatcher()->dispatchKeyReleased(engine::kKeyBack + 1);
    EXPECT_TRUE(journal.empty());

    // An overlay that takes the back key over switches the global listener off.
    root->getKeyboard()->setEnabled(false);
    driver.pressBack();
    EXPECT_TRUE(journal.empty());
    root->getKeyboard()->setEnabled(true);

    screen->removeFromParent();
    journal.clear();
    driver.pressBack();  // no live layer: nothing happens
    EXPECT_TRUE(journal.empty());
}

// A layer that closes itself on the back key, as most dialogs do.
class ClosingDialog : public BaseLayer {
public:
    static ClosingDialog* create(void* data) { return createLayer<ClosingDialog>(data); }
    void backKeyPressed() override { removeFromParent(); }

private:
    ClosingDialog() = default;
    friend class BaseLayer;
};

TEST_F(ScreenLayersTest, ALayerMayRemoveItselfFromItsBackKeyHandler) {
    SceneManager* root = runRootScene();
    ProbeLayer* screen = make("screen");
    root->addChild(screen);
    screen->addChild(ClosingDialog::create(nullptr));
    driver.stepFrames(1);  // the dialog is now held only by its parent and the list
    journal.clear();

    driver.pressBack();
    EXPECT_THAT(listed(), ElementsAre(screen));
    driver.pressBack();
    EXPECT_THAT(journal, ElementsAre("back screen"));
}

TEST_F(ScreenLayersTest, ALayerNeverCleanedUpStaysListedAliveAndGetsTheBackKey) {
    runRootScene();
    ProbeLayer* orphan = make("orphan");
    driver.stepFrames(2);  // its creation reference is gone; only the list holds it
    EXPECT_THAT(listed(), ElementsAre(orphan));
    journal.clear();
    driver.pressBack();
    EXPECT_THAT(journal, ElementsAre("back orphan"));

    LayerManager::destroyInstance();  // the list's reference was the last one
    EXPECT_THAT(journal, ElementsAre("back orphan", "free orphan"));
    EXPECT_TRUE(listed().empty());  // a fresh manager
}

TEST_F(ScreenLayersTest, RemovingAnUnlistedLayerDoesNothing) {
    runRootScene();
    ProbeLayer* screen = make("screen");
    ProbeLayer* other = make("other");
    LayerManager::getInstance()->removeLayer(other);
    LayerManager::getInstance()->removeLayer(other);  // not listed any more
    EXPECT_THAT(listed(), ElementsAre(screen));
}

// A screen whose notification handler removes another screen and opens a
// new one while the broadcast runs.
class MeddlingScreen : public BaseLayer {
public:
    static MeddlingScreen* create(void* data) { return createLayer<MeddlingScreen>(data); }
    void onNotify(unsigned int, void*) override {
        victim->removeFromParent();
        latecomer = ProbeLayer::create({"latecomer", journal, {}, {}});
        getParent()->addChild(latecomer);
    }

    ProbeLayer* victim = nullptr;
    ProbeLayer* latecomer = nullptr;
    Journal* journal = nullptr;

private:
    MeddlingScreen() = default;
    friend class BaseLayer;
};

TEST_F(ScreenLayersTest, ABroadcastReachesEveryLayerListedWhenItStartedOldestFirst) {
    SceneManager* root = runRootScene();
    ProbeLayer* first = make("first");
    root->addChild(first);
    MeddlingScreen* meddler = MeddlingScreen::create(nullptr);
    root->addChild(meddler);
    ProbeLayer* last = make("last");
    root->addChild(last);
    meddler->victim = last;
    meddler->journal = &journal;
    driver.stepFrames(1);
    journal.clear();

    root->sendNotify(7, nullptr);
    // "last" was removed by the meddler before its turn, yet the broadcast's
    // own copy keeps it alive and it still gets the call; the latecomer does not.
    EXPECT_THAT(journal, ElementsAre("notify 7 first", "destroy last", "create latecomer",
                                     "notify 7 last", "free last"));
    EXPECT_THAT(listed(), ElementsAre(first, meddler, meddler->latecomer));
}

TEST_F(ScreenLayersTest, AScreenWhoseLayoutIsMissingIsNotCreatedAndLeavesNothingListed) {
    SceneManager* root = runRootScene();
    ProbeLayer* broken = make("broken", {"dialog"}, {"UIFile/Missing.csb"});
    EXPECT_EQ(broken, nullptr);
    EXPECT_TRUE(logged("can't find file(UIFile/Missing.csb)"));
    // The dialog it opened before failing was torn down with it, and both
    // are freed once the frame's pending releases run; the half-built screen's
    // own onDestroy never runs.
    EXPECT_TRUE(listed().empty());
    driver.stepFrames(1);
    EXPECT_THAT(journal, ElementsAre("create broken", "create dialog", "destroy dialog",
                                     "free broken", "free dialog"));
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace app_test
