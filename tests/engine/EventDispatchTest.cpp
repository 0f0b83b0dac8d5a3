/*
 * Checks who hears touches, keys and acceleration readings, in which order, and what happens when
 * listeners or nodes change in between. Listeners are tied to nodes, so the position of a node in
 * the scene graph decides the order, and its state decides whether it hears anything. The
 * callbacks append labels to the fixture's shared log; a test sends events to the dispatcher, then
 * takes the log and compares it. Several tests remove or destroy nodes inside a callback and empty
 * the autorelease pool first, because pending references would otherwise keep the nodes alive and
 * hide the case.
 */
#include "engine/events/EventDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerAcceleration.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/KeyCode.h"
#include "engine/events/Touch.h"
#include "engine/scene/Node.h"
#include "support/TouchLogFixture.h"

using engine::EventListenerAcceleration;
using engine::EventListenerKeyboard;
using engine::EventListenerTouchOneByOne;
using engine::Node;
using engine::RefPtr;
using engine::Touch;
using engine::Vec2;
using Log = std::vector<std::string>;

namespace {

// Sets a flag when destroyed, to tell when a callback really freed its node.
class MortalNode : public Node {
public:
    // The new node is autoreleased, so it dies only when its parent lets go of it and the pool has
    // been cleared as well.
    static MortalNode* create(bool* destroyed) {
        return engine::autoreleased(new MortalNode(destroyed));
    }
    ~MortalNode() override { *_destroyed = true; }

private:
    explicit MortalNode(bool* destroyed) : _destroyed(destroyed) {}
    // Not owned. It points to a local of the test, which must outlive the node.
    bool* _destroyed;
};

class EventDispatchTest : public testing_support::TouchLogFixture {
protected:
    // The parent keeps the node alive; the returned pointer is only for use while it does.
    Node* child(Node* parent, int z = 0) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    // The label is captured by value, since the callbacks run long after the argument is gone. The
    // entries carry the key code, as in "a:up6" for a released back key.
    EventListenerKeyboard* listenKeys(Node* node, const std::string& label) {
        auto* listener = EventListenerKeyboard::create();
        listener->onKeyPressed = [this, label](int key) {
            log.push_back(label + ":down" + std::to_string(key));
        };
        listener->onKeyReleased = [this, label](int key) {
            log.push_back(label + ":up" + std::to_string(key));
        };
        events().addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }
};

TEST_F(EventDispatchTest, TheFrontMostNodeInDrawingOrderHearsFirstForTouchesAndKeys) {
    // Each case registers a touch and a key listener under every label; the
    // expected order is front-most first.
    struct Case {
        const char* what;
        // Builds its nodes below a root of its own, so that one case can be removed as a whole
        // before the next.
        std::function<void(Node* root)> build;
        Log order;
    };
    // The touch listener does not claim, so the touch goes on to the next one behind and the log
    // shows the full order.
    auto both = [this](Node* node, const std::string& label) {
        listenTouch(node, label, false);
        listenKeys(node, label);
    };
    const Case cases[] = {
        {"a later sibling is in front",
         [&](Node* root) {
             both(child(root), "a");
             both(child(root), "b");
         },
         {"b", "a"}},
        {"higher z is in front whatever the arrival",
         [&](Node* root) {
             both(child(root, 2), "a");
             both(child(root, 1), "b");
         },
         {"a", "b"}},
        {"children are in front of their parent, negative z behind it",
         [&](Node* root) {
             Node* parent = child(root);
             both(child(parent, 0), "front");
             both(child(parent, -1), "back");
             both(parent, "parent");
         },
         {"front", "parent", "back"}},
        {"of two listeners on one node the later is first",
         [&](Node* root) {
             Node* node = child(root);
             both(node, "first");
             both(node, "second");
         },
         {"second", "first"}},
        {"a z change re-orders at once",
         [&](Node* root) {
             Node* a = child(root);
             both(a, "a");
             both(child(root), "b");
             // Changed after both nodes have registered: the order must follow the current z and
             // not the one at registration.
             a->setLocalZOrder(1);
         },
         {"a", "b"}},
        {"a high overlay beats a deep screen button",
         [&](Node* root) {
             // The overlay and rootLayer are siblings, and z 999 against 0 settles their order
             // first. How deep the button sits below rootLayer does not matter.
             both(child(root, 999), "overlay");
             Node* rootLayer = child(root);
             Node* screen = child(rootLayer);
             both(child(screen), "button");
             both(screen, "screen");
             both(rootLayer, "rootLayer");
         },
         {"overlay", "button", "screen", "rootLayer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* root = child(scene);
        c.build(root);
        events().dispatchTouchBegan(1, {5, 5});
        // Nobody claimed the touch, so this adds nothing to the log. It lifts the finger so that
        // the next case starts without one down.
        events().dispatchTouchEnded(1, {5, 5});
        Log touches;
        for (const std::string& label : c.order)
            touches.push_back(label + ":began");
        EXPECT_EQ(take(), touches);
        // Unlike a touch, a key has no claim, so each listener on stage hears it.
        events().dispatchKeyReleased(engine::kKeyBack);
        Log keys;
        for (const std::string& label : c.order)
            keys.push_back(label + ":up6");
        EXPECT_EQ(take(), keys);  // nothing swallows a key
        root->removeFromParent();
    }
}

TEST_F(EventDispatchTest, ClaimsAndSwallowingDecideWhoHearsTheTouch) {
    struct Case {
        const char* what;
        // A listener claims a touch by returning true from its began callback; only claimers hear
        // the moves and the end.
        bool frontClaims;
        bool frontSwallows;
        bool backClaims;
        Log expected;
    };
    // Swallowing works only together with a claim. In the first case the back listener would claim
    // but does not even hear the began; in the fourth the front one declines, so its swallowing
    // has no effect and the back one gets the whole touch.
    const Case cases[] = {
        {"a swallowing claim hides the touch from behind",
         true,
         true,
         true,
         {"front:began", "front:moved", "front:ended"}},
        {"a plain claim lets the one behind claim too",
         true,
         false,
         true,
         {"front:began", "back:began", "front:moved", "back:moved", "front:ended", "back:ended"}},
        {"a plain claim alone",
         true,
         false,
         false,
         {"front:began", "back:began", "front:moved", "front:ended"}},
        {"swallowing means nothing without a claim",
         false,
         true,
         true,
         {"front:began", "back:began", "back:moved", "back:ended"}},
        {"nobody claims", false, false, false, {"front:began", "back:began"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* root = child(scene);
        listenTouch(child(root), "back", c.backClaims);
        // Added after "back" under the same root with equal z, so it is in front.
        listenTouch(child(root), "front", c.frontClaims, c.frontSwallows);
        tap();
        EXPECT_EQ(take(), c.expected);
        root->removeFromParent();
    }
}

TEST_F(EventDispatchTest, AClaimedTouchFollowsTheFingerAfterItsNodeIsHidden) {
    // Like a widget: hit-tests (visibility and bounds) at began only, and hides
    // itself while a stand-in is dragged.
    Node* behind = child(scene);
    listenTouch(behind, "behind", true);
    Node* panel = child(scene);
    panel->setContentSize({100, 100});
    // Holds copies, so each entry keeps the locations and the id as they were at that call.
    std::vector<Touch> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [&](Touch* touch) {
        if (!panel->isVisible() || !panel->getBoundingBox().containsPoint(touch->getLocation()))
            return false;
        // Hides the owner during its own began. The later events must reach it all the same, as
        // the claim and not visibility decides from here on.
        panel->setVisible(false);
        seen.push_back(*touch);
        return true;
    };
    listener->onTouchMoved = [&](Touch* touch) { seen.push_back(*touch); };
    listener->onTouchEnded = [&](Touch* touch) { seen.push_back(*touch); };
    events().addEventListenerWithSceneGraphPriority(listener, panel);

    events().dispatchTouchBegan(3, {50, 50});
    // Far outside the panel's 100 x 100 area, to show that moves are not hit-tested.
    events().dispatchTouchMoved(3, {500, 500});
    events().dispatchTouchEnded(3, {600, 600});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].getLocation(), Vec2(500, 500));
    // The previous location is that of the event before, 50 then 500, while the start location
    // stays at 50 for the whole touch.
    EXPECT_EQ(seen[1].getPreviousLocation(), Vec2(50, 50));
    EXPECT_EQ(seen[2].getLocation(), Vec2(600, 600));
    EXPECT_EQ(seen[2].getPreviousLocation(), Vec2(500, 500));
    EXPECT_EQ(seen[2].getStartLocation(), Vec2(50, 50));
    EXPECT_EQ(seen[2].getId(), 3);
    // The listener behind stayed silent because the panel swallowed the touch.
    EXPECT_TRUE(log.empty());

    events().dispatchTouchBegan(3, {50, 50});  // hidden now: the owner declines
    EXPECT_EQ(take(), Log{"behind:began"});
}

TEST_F(EventDispatchTest, OneFingerAtATimeAndTheCallerChoosesEndedOrCancelled) {
    listenTouch(child(scene), "l", true);
    events().dispatchTouchBegan(1, {0, 0});
    // A second finger is ignored while the first is down.
    events().dispatchTouchBegan(2, {0, 0});
    // The second finger's began was ignored, so its move and its end belong to no touch and are
    // dropped as well.
    events().dispatchTouchMoved(2, {1, 1});
    events().dispatchTouchEnded(2, {1, 1});
    events().dispatchTouchMoved(1, {1, 1});
    events().dispatchTouchCancelled(1, {1, 1});
    events().dispatchTouchEnded(1, {1, 1});  // already released by the cancel
    // Finger 1 has been released by now, so finger 2 is accepted this time.
    events().dispatchTouchBegan(2, {0, 0});
    EXPECT_EQ(take(), (Log{"l:began", "l:moved", "l:cancelled", "l:began"}));

    // The same finger coming down again lost its release: that touch is
    // cancelled before the new one starts.
    events().dispatchTouchBegan(2, {5, 5});
    EXPECT_EQ(take(), (Log{"l:cancelled", "l:began"}));

    // Removing every listener forgets the finger, so the next one is heard.
    events().removeAllEventListeners();
    // Finger 2 was still down when the listeners were removed. If the dispatcher remembered it,
    // finger 7 would count as a second finger and be ignored.
    listenTouch(child(scene), "fresh", true);
    events().dispatchTouchBegan(7, {0, 0});
    EXPECT_EQ(take(), Log{"fresh:began"});
}

TEST_F(EventDispatchTest, ChangesMadeDuringATouchTakeEffectFromTheNextEvent) {
    // The front listener's began changes the listener behind it during the
    // first touch; the second touch shows what stuck.
    struct Case {
        const char* what;
        bool backStartsEnabled;
        std::function<void(EventListenerTouchOneByOne* back)> change;
        Log firstTouch;
        Log secondTouch;
    };
    // Declared outside the loop because the "added in front" case captures it by reference and
    // needs the root of the current round.
    Node* root = nullptr;
    // Removing or disabling the back listener silences it within the event under way, as its turn
    // has not come yet. Enabling or adding one has no effect on that event: the newcomer is first
    // heard in the second touch.
    const Case cases[] = {
        {"removed",
         true,
         [&](auto* back) { events().removeEventListener(back); },
         {"front:began"},
         {"front:began"}},
        {"disabled",
         true,
         [](auto* back) { back->setEnabled(false); },
         {"front:began"},
         {"front:began"}},
        {"enabled",
         false,
         [](auto* back) { back->setEnabled(true); },
         {"front:began"},
         {"front:began", "back:began"}},
        {"added in front",
         true,
         [&](auto*) { listenTouch(child(root, 5), "late", false); },
         {"front:began", "back:began"},
         {"late:began", "front:began", "back:began"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root = child(scene);
        auto* back = listenTouch(child(root), "back", false);
        back->setEnabled(c.backStartsEnabled);
        auto* front = listenTouch(child(root), "front", false);
        bool changed = false;
        // Replaces the callback set by listenTouch. The exchange lets the change run in the first
        // touch only; repeating it would, for example, add a second "late" listener.
        front->onTouchBegan = [&, back](Touch*) {
            log.push_back("front:began");
            if (!std::exchange(changed, true)) c.change(back);
            return false;
        };
        events().dispatchTouchBegan(1, {0, 0});
        events().dispatchTouchEnded(1, {0, 0});
        EXPECT_EQ(take(), c.firstTouch);
        events().dispatchTouchBegan(1, {0, 0});
        events().dispatchTouchEnded(1, {0, 0});
        EXPECT_EQ(take(), c.secondTouch);
        root->removeFromParent();
    }
}

TEST_F(EventDispatchTest, AClaimerRemovedDuringTheTouchHearsNoMore) {
    Node* root = child(scene);
    auto* back = listenTouch(child(root), "back", true);
    auto* front = listenTouch(child(root), "front", true);
    front->onTouchMoved = [&](Touch*) {
        log.push_back("front:moved");
        // The back listener has claimed the touch but has not had its move yet. Its removal takes
        // away the claim, so it gets neither this move nor the end.
        events().removeEventListener(back);
    };
    tap();
    EXPECT_EQ(take(), (Log{"front:began", "back:began", "front:moved", "front:ended"}));
}

TEST_F(EventDispatchTest, ATouchCallbackMayDestroyItsOwnScreen) {
    bool screenGone = false;
    bool buttonGone = false;
    Node* screen = MortalNode::create(&screenGone);
    scene->addChild(screen);
    listenTouch(screen, "screen", true);  // behind the button
    Node* button = MortalNode::create(&buttonGone);
    screen->addChild(button);
    // Claims and swallows, so the screen's own listener stays out of the log.
    auto* listener = listenTouch(button, "button", true, true);
    listener->onTouchEnded = [&](Touch*) {
        screen->removeFromParent();  // frees the screen; the dispatcher holds the button
        // Checks the state in the middle of the callback: the screen is destroyed, while the
        // button is alive but has lost its parent.
        log.push_back(screenGone && !buttonGone && !button->getParent() ? "orphaned" : "wrong");
    };
    engine::AutoreleasePool::getInstance().clear();  // only the scene graph holds them now

    tap();
    EXPECT_TRUE(screenGone);
    // Once the dispatch is over nothing holds the button any longer, so it is destroyed too.
    EXPECT_TRUE(buttonGone);
    EXPECT_EQ(take(), (Log{"button:began", "button:moved", "orphaned"}));
    EXPECT_FALSE(events().hasListenersForTarget(button));  // compares the pointer only
    EXPECT_FALSE(events().hasListenersForTarget(screen));
    tap();  // nothing left to hear it
    EXPECT_TRUE(log.empty());
}

TEST_F(EventDispatchTest, ABackKeyThatClosesTheOverlayStillReachesTheScreenBehind) {
    bool overlayGone = false;
    listenKeys(child(scene), "global");
    Node* overlay = MortalNode::create(&overlayGone);
    scene->addChild(overlay, 999);
    // Registered on a child of the overlay, which puts it in front of the overlay whatever the
    // order of registration.
    listenKeys(child(overlay), "dialog");  // in front of the overlay's own listener
    auto* close = EventListenerKeyboard::create();
    close->onKeyReleased = [&](int) {
        log.push_back("overlay:closes");
        // Destroys the overlay while the key is still being passed on. The global listener behind
        // it has yet to be called, so the dispatcher must not lose its place.
        overlay->removeFromParent();
    };
    events().addEventListenerWithSceneGraphPriority(close, overlay);
    listenKeys(overlay, "overlay");  // later on the same node: hears first
    engine::AutoreleasePool::getInstance().clear();

    events().dispatchKeyReleased(engine::kKeyBack);
    EXPECT_TRUE(overlayGone);
    // Front to back: the overlay's child, then the overlay's own two listeners with the later one
    // first, then the node behind.
    EXPECT_EQ(take(), (Log{"dialog:up6", "overlay:up6", "overlay:closes", "global:up6"}));
    // A second key shows that the listeners of the overlay and its child went away with their
    // nodes.
    events().dispatchKeyPressed(engine::kKeyBack);
    EXPECT_EQ(take(), Log{"global:down6"});
}

TEST_F(EventDispatchTest, ListenersOfNodesOffStageOrPausedOrDisabledAreSkipped) {
    struct Case {
        const char* what;
        // Puts `node` in the state and registers its listeners through `listen`.
        std::function<void(Node* node, const std::function<void()>& listen)> arrange;
        bool hears;
    };
    // Never added to the scene, so a node below it has a parent but is not on stage.
    RefPtr<Node> otherParent = Node::create();
    // The order of the steps in each case matters: a node may be paused before or after its
    // listener is registered, and before or after it enters the stage, and the result must depend
    // only on its final state.
    const Case cases[] = {
        {"on stage",
         [&](Node* n, auto& listen) {
             scene->addChild(n);
             listen();
         },
         true},
        {"never on stage", [](Node*, auto& listen) { listen(); }, false},
        {"registered before entering the stage",
         [&](Node* n, auto& listen) {
             listen();
             scene->addChild(n);
         },
         true},
        {"paused",
         [&](Node* n, auto& listen) {
             scene->addChild(n);
             listen();
             n->pause();
         },
         false},
        {"paused, then resumed",
         [&](Node* n, auto& listen) {
             scene->addChild(n);
             listen();
             n->pause();
             n->resume();
         },
         true},
        {"registered while paused",
         [&](Node* n, auto& listen) {
             scene->addChild(n);
             n->pause();
             listen();
         },
         false},
        {"paused off stage, then added",
         [&](Node* n, auto& listen) {
             listen();
             n->pause();
             scene->addChild(n);
         },
         false},
        {"taken off stage without clean-up",
         [&](Node* n, auto& listen) {
             scene->addChild(n);
             listen();
             // Without clean-up the node and its listeners survive, so silence here comes from
             // being off stage.
             n->removeFromParentAndCleanup(false);
         },
         false},
        {"under a parent that is not on stage",
         [&](Node* n, auto& listen) {
             otherParent->addChild(n);
             listen();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Holds the node through the cases that never give it a parent or take it away from its
        // parent again.
        RefPtr<Node> node = Node::create();
        c.arrange(node.get(), [&] {
            listenTouch(node.get(), "l", false);
            listenKeys(node.get(), "l");
        });
        events().dispatchTouchBegan(1, {0, 0});
        events().dispatchTouchEnded(1, {0, 0});
        events().dispatchKeyReleased(engine::kKeyBack);
        // Touch and key listeners must agree: a node hears both or neither.
        EXPECT_EQ(take(), c.hears ? (Log{"l:began", "l:up6"}) : Log{});
        node->removeFromParent();
    }

    // Disabling concerns the listener itself, so it is skipped although its node is on stage and
    // running.
    auto* disabled = listenTouch(child(scene), "disabled", false);
    disabled->setEnabled(false);
    events().dispatchTouchBegan(1, {0, 0});
    events().dispatchTouchEnded(1, {0, 0});
    EXPECT_TRUE(log.empty());
}

TEST_F(EventDispatchTest, CleanUpKeepsListenersSoARetainedNodeWorksWhenReAdded) {
    Node* oldScreen = child(scene);
    // This reference is what keeps the view and its listener alive when the old screen is
    // destroyed.
    RefPtr<Node> cornerView = Node::create();
    oldScreen->addChild(cornerView.get());
    listenTouch(cornerView.get(), "corner", true);
    oldScreen->removeFromParent();  // the old screen and the corner view are cleaned up
    tap();
    EXPECT_TRUE(log.empty());
    engine::AutoreleasePool::getInstance().clear();  // the old screen is gone
    // The destroyed screen must have cleared its child's parent pointer; otherwise the view would
    // point to a dead node and could not be added elsewhere.
    ASSERT_EQ(cornerView->getParent(), nullptr);

    Node* newScreen = child(scene);
    newScreen->addChild(cornerView.get());
    // The listener was not registered again, so hearing the tap shows that it stayed attached to
    // the view.
    tap();
    EXPECT_EQ(take(), (Log{"corner:began", "corner:moved", "corner:ended"}));
}

TEST_F(EventDispatchTest, ListenersAreRetainedUntilRemovedAndGoWithTheirNode) {
    std::vector<std::string> logged;
    // The sink refers to a local vector, so it has to be reset before the test ends.
    engine::Log::setSink([&](std::string_view line) { logged.emplace_back(line); });
    RefPtr<EventListenerTouchOneByOne> listener;
    {
        RefPtr<Node> node = Node::create();
        scene->addChild(node.get());
        listener = listenTouch(node.get(), "l", false);
        // Drops the reference left over from creation, which would otherwise make the count below
        // 3.
        engine::AutoreleasePool::getInstance().clear();
        EXPECT_EQ(listener->getNode(), node.get());
        EXPECT_EQ(listener->getReferenceCount(), 2u);  // ours and the dispatcher's

        // The listener already belongs to a node, so this registration is refused with one log
        // line and the first one stays in place.
        events().addEventListenerWithSceneGraphPriority(listener.get(), child(scene));
        EXPECT_EQ(logged.size(), 1u);  // one node at a time
        // Together with the end of the block this gives up the last references to the node; its
        // destruction releases the listener.
        node->removeFromParent();
    }
    EXPECT_FALSE(listener->isRegistered());
    EXPECT_EQ(listener->getNode(), nullptr);
    // Only the test's own reference is left, so the dispatcher has let go of the listener.
    EXPECT_EQ(listener->getReferenceCount(), 1u);

    // Free again: it can serve another node, until removed explicitly.
    Node* other = child(scene);
    events().addEventListenerWithSceneGraphPriority(listener.get(), other);
    tap();
    EXPECT_EQ(take(), Log{"l:began"});
    events().removeEventListener(listener.get());
    tap();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(events().hasListenersForTarget(other));
    engine::Log::setSink(nullptr);
}

TEST_F(EventDispatchTest, DroppingAListenerMayFreeANodeWithListenersAndClaimsOfItsOwn) {
    // A screen's listener capturing the dialog it controls: dropping the
    // listener frees the dialog, whose destructor unregisters its own listener
    // and claim while the first removal is still under way.
    bool dialogGone = false;
    RefPtr<Node> dialog = MortalNode::create(&dialogGone);
    scene->addChild(dialog.get());
    listenTouch(dialog.get(), "dialog", true);
    auto* screenListener = listenTouch(child(scene), "screen", true);
    // The lambda holds a counted reference to the dialog, so the listener owns the dialog for as
    // long as the callback exists.
    screenListener->onTouchMoved = [dialog](Touch*) {};
    events().dispatchTouchBegan(1, {0, 0});
    EXPECT_EQ(take(), (Log{"screen:began", "dialog:began"}));

    dialog->removeFromParent();
    // The scene, this variable and the pool each give up their reference, which leaves the one
    // inside the callback as the last.
    dialog = nullptr;
    engine::AutoreleasePool::getInstance().clear();
    EXPECT_FALSE(dialogGone);  // the screen's listener still holds it
    // Frees the listener, with it the lambda, and with that the dialog, whose own listener is
    // unregistered inside this call. The dispatcher's lists therefore change while it is still
    // working on them.
    events().removeEventListener(screenListener);
    EXPECT_TRUE(dialogGone);
    // Both claims have gone with their listeners, so the end of the touch reaches nobody.
    events().dispatchTouchEnded(1, {0, 0});
    EXPECT_TRUE(log.empty());
}

TEST_F(EventDispatchTest, EveryEnabledAccelerationListenerGetsTheReading) {
    Log heard;
    // Takes the label by value and the list by reference, as the listener outlives this call but
    // not the test body.
    auto listen = [&](Node* node, const std::string& label) {
        auto* listener = EventListenerAcceleration::create();
        listener->onAcceleration = [&heard, label](double x, double y, double z, double t) {
            heard.push_back(label + " " + std::to_string(x) + " " + std::to_string(y) + " " +
                            std::to_string(z) + " " + std::to_string(t));
        };
        events().addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    };
    listen(child(scene), "back");
    listen(child(scene), "off")->setEnabled(false);
    listen(child(scene), "front");
    // A reading cannot be claimed: both enabled listeners get it, front-most first, and the
    // disabled one in the middle is passed over. The values are chosen so that six decimals print
    // them exactly.
    events().dispatchAcceleration(0.25, -0.5, -1.0, 12.5);
    EXPECT_EQ(heard, (Log{"front 0.250000 -0.500000 -1.000000 12.500000",
                          "back 0.250000 -0.500000 -1.000000 12.500000"}));
}

}  // namespace
