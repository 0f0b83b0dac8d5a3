/*
 * Runs the catalogue of actions against a node with a known starting look and compares position,
 * scale, rotation and opacity with values worked out by hand. A table of cases supplies a factory,
 * the look at half time and the look at the end, and two tests walk through it with ordinary and
 * zero durations. Most tests step a private action manager with chosen time steps; those that call
 * runAction on the node go through the scene's frames instead. The remaining tests cover mixing
 * actions with direct sets, instant actions, self-removal and factories given null.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "support/SceneFixture.h"

using namespace engine;

namespace {

// What the interval actions change on a node.
struct Look {
    Vec2 position;
    float scaleX;
    float scaleY;
    float rotation;
    std::uint8_t opacity;
};

Look lookOf(const Node* node) {
    return {node->getPosition(), node->getScaleX(), node->getScaleY(), node->getRotation(),
            node->getOpacity()};
}

// Every case starts from this look.
constexpr Look kStart{{10.0f, 20.0f}, 2.0f, 2.0f, 30.0f, 100};

struct IntervalCase {
    const char* name;
    // A factory rather than a ready action, because the table is shared between tests and an
    // action object runs on one node only.
    std::function<ActionInterval*(float duration)> make;
    Look half;  // after half the duration
    Look end;
};

const std::vector<IntervalCase>& intervalCases() {
    // The fades start from the node's present opacity of 100, not from 0 or 255: FadeIn is halfway
    // at 177.5, which is expected as 178, and FadeOut at 50. ScaleBy multiplies, so a factor of
    // 0.5 takes the scale from 2 to 1 and passes 1.5. RotateBy adds, so 30 degrees become 75 and
    // then 120.
    static const std::vector<IntervalCase> cases = {
        {"MoveTo",
         [](float d) {
             // The target is absolute: halfway from (10, 20) to (110, 220) is (60, 120).
             return MoveTo::create(d, {110.0f, 220.0f});
         },
         {{60.0f, 120.0f}, 2.0f, 2.0f, 30.0f, 100},
         {{110.0f, 220.0f}, 2.0f, 2.0f, 30.0f, 100}},
        {"MoveBy",
         [](float d) {
             // The offset is relative: half of (100, -20) added to (10, 20) gives (60, 10).
             return MoveBy::create(d, {100.0f, -20.0f});
         },
         {{60.0f, 10.0f}, 2.0f, 2.0f, 30.0f, 100},
         {{110.0f, 0.0f}, 2.0f, 2.0f, 30.0f, 100}},
        // One hop peaks halfway, at the height above the straight path.
        {"JumpTo",
         [](float d) {
             // The straight path stays at y = 20, and the hop's full height of 50 puts the
             // midpoint at 70.
             return JumpTo::create(d, {110.0f, 20.0f}, 50.0f, 1);
         },
         {{60.0f, 70.0f}, 2.0f, 2.0f, 30.0f, 100},
         {{110.0f, 20.0f}, 2.0f, 2.0f, 30.0f, 100}},
        // Two hops: halfway is the first landing.
        {"JumpBy",
         [](float d) {
             // At the first landing the hop adds nothing, so only half of the offset (100, 40)
             // shows: (60, 40).
             return JumpBy::create(d, {100.0f, 40.0f}, 50.0f, 2);
         },
         {{60.0f, 40.0f}, 2.0f, 2.0f, 30.0f, 100},
         {{110.0f, 60.0f}, 2.0f, 2.0f, 30.0f, 100}},
        {"ScaleTo uniform",
         [](float d) { return ScaleTo::create(d, 4.0f); },
         {{10.0f, 20.0f}, 3.0f, 3.0f, 30.0f, 100},
         {{10.0f, 20.0f}, 4.0f, 4.0f, 30.0f, 100}},
        {"ScaleTo x/y",
         [](float d) { return ScaleTo::create(d, 3.0f, 0.0f); },
         {{10.0f, 20.0f}, 2.5f, 1.0f, 30.0f, 100},
         {{10.0f, 20.0f}, 3.0f, 0.0f, 30.0f, 100}},
        {"ScaleBy",
         [](float d) { return ScaleBy::create(d, 0.5f); },
         {{10.0f, 20.0f}, 1.5f, 1.5f, 30.0f, 100},
         {{10.0f, 20.0f}, 1.0f, 1.0f, 30.0f, 100}},
        {"RotateBy",
         [](float d) { return RotateBy::create(d, 90.0f); },
         {{10.0f, 20.0f}, 2.0f, 2.0f, 75.0f, 100},
         {{10.0f, 20.0f}, 2.0f, 2.0f, 120.0f, 100}},
        {"FadeTo",
         [](float d) { return FadeTo::create(d, 200); },
         {{10.0f, 20.0f}, 2.0f, 2.0f, 30.0f, 150},
         {{10.0f, 20.0f}, 2.0f, 2.0f, 30.0f, 200}},
        {"FadeIn",
         [](float d) { return FadeIn::create(d); },
         {{10.0f, 20.0f}, 2.0f, 2.0f, 30.0f, 178},
         {{10.0f, 20.0f}, 2.0f, 2.0f, 30.0f, 255}},
        {"FadeOut",
         [](float d) { return FadeOut::create(d); },
         {{10.0f, 20.0f}, 2.0f, 2.0f, 30.0f, 50},
         {{10.0f, 20.0f}, 2.0f, 2.0f, 30.0f, 0}},
        {"DelayTime", [](float d) { return DelayTime::create(d); }, kStart, kStart},
    };
    return cases;
}

void expectLookNear(const Look& actual, const Look& expected, const char* name) {
    SCOPED_TRACE(name);
    EXPECT_NEAR(actual.position.x, expected.position.x, 1e-4f);
    EXPECT_NEAR(actual.position.y, expected.position.y, 1e-4f);
    EXPECT_NEAR(actual.scaleX, expected.scaleX, 1e-6f);
    EXPECT_NEAR(actual.scaleY, expected.scaleY, 1e-6f);
    EXPECT_NEAR(actual.rotation, expected.rotation, 1e-4f);
    // Opacity is a whole number, so even the midpoint has one right answer and needs no tolerance.
    EXPECT_EQ(actual.opacity, expected.opacity);
}

// End values must be hit exactly, not approximately.
void expectLookExact(const Look& actual, const Look& expected, const char* name) {
    // The trace adds the case name to the failures below, which would otherwise look alike for
    // each row of the table.
    SCOPED_TRACE(name);
    EXPECT_EQ(actual.position, expected.position);
    EXPECT_EQ(actual.scaleX, expected.scaleX);
    EXPECT_EQ(actual.scaleY, expected.scaleY);
    EXPECT_EQ(actual.rotation, expected.rotation);
    EXPECT_EQ(actual.opacity, expected.opacity);
}

class ActionCatalogueTest : public testing_support::SceneFixture {
protected:
    Node* nodeAtStart() {
        Node* node = Node::create();
        node->setPosition(kStart.position);
        // One scale is enough here because the starting look has the same x and y scale; a start
        // with different scales would need both set.
        node->setScale(kStart.scaleX);
        node->setRotation(kStart.rotation);
        node->setOpacity(kStart.opacity);
        scene->addChild(node);
        return node;
    }

    // A private manager: steps land on exact fractions of a duration.
    ActionManager manager;
};

TEST_F(ActionCatalogueTest, IntervalActionsPassTheirMidpointAndLandExactlyOnTheEnd) {
    for (const IntervalCase& c : intervalCases()) {
        Node* node = nodeAtStart();
        manager.addAction(c.make(2.0f), node, false);
        // One second of two is exactly 0.5 in binary, so the midpoint carries no error from the
        // time step.
        manager.update(1.0f);
        expectLookNear(lookOf(node), c.half, c.name);
        manager.update(1.0f);
        expectLookExact(lookOf(node), c.end, c.name);
        // An action that reaches its end is dropped in the same update, so the count is zero
        // without a further step.
        EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(node), 0u) << c.name;
    }
}

TEST_F(ActionCatalogueTest, ZeroDurationActionsFinishOnTheirFirstStepAtTheEndValue) {
    for (const IntervalCase& c : intervalCases()) {
        Node* node = nodeAtStart();
        manager.addAction(c.make(0.0f), node, false);
        // With no duration and no elapsed time the progress would be 0 / 0. The action has to
        // count as finished and write its end value all the same.
        manager.update(0.0f);
        expectLookExact(lookOf(node), c.end, c.name);
        EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(node), 0u) << c.name;
    }
}

TEST_F(ActionCatalogueTest, MoveByKeepsMovesMadeByOthersBetweenSteps) {
    Node* node = nodeAtStart();
    manager.addAction(MoveBy::create(1.0f, {100.0f, 0.0f}), node, false);
    manager.addAction(MoveBy::create(1.0f, {0.0f, 50.0f}), node, false);
    manager.update(0.5f);
    // Both moves add up: half of 100 in x and half of 50 in y, from (10, 20) to (60, 45).
    EXPECT_EQ(node->getPosition(), (Vec2{60.0f, 45.0f}));
    node->setPosition(node->getPosition() + Vec2{-7.0f, 30.0f});  // a direct set mid-way
    manager.update(0.5f);
    // The direct set moved the node to (53, 75), and the second halves add (50, 25) to that. An
    // action that wrote absolute positions would lose the shift.
    EXPECT_EQ(node->getPosition(), (Vec2{103.0f, 100.0f}));
}

TEST_F(ActionCatalogueTest, MoveByBackAndForthForeverDoesNotDrift) {
    // The video button's bob: up 84 and down 84 in 0.25 s each, for ever.
    Node* node = Node::create();
    // The height and the offset of 84 are exact binary values, so any drift would come from the
    // actions and not from the numbers.
    node->setPosition(320.0f, 200.25f);
    scene->addChild(node);
    std::vector<Vec2> atCycleEnd;
    node->runAction(RepeatForever::create(Sequence::create({
        MoveBy::create(0.25f, {0.0f, 84.0f}),
        MoveBy::create(0.25f, {0.0f, -84.0f}),
        CallFuncN::create([&](Node* n) { atCycleEnd.push_back(n->getPosition()); }),
    })));
    // A cycle lasts 0.5 s, so 100 of them take 50 s. The extra 0.05 s absorbs rounding of the
    // frame steps yet is too short for cycle 101.
    stepSeconds(50.05);
    ASSERT_EQ(atCycleEnd.size(), 100u);
    for (const Vec2& p : atCycleEnd)
        ASSERT_EQ(p, (Vec2{320.0f, 200.25f}));
}

TEST_F(ActionCatalogueTest, JumpInPlaceRisesAndComesBackExactlyKeepingDirectSets) {
    Node* node = nodeAtStart();
    manager.addAction(JumpBy::create(1.0f, {0.0f, 0.0f}, 20.0f, 1), node, false);
    manager.update(0.5f);
    // At the top of a single hop the whole height is added: 20 + 20 = 40.
    EXPECT_EQ(node->getPosition(), (Vec2{10.0f, 40.0f}));
    manager.update(0.5f);
    EXPECT_EQ(node->getPosition(), kStart.position);

    // The eyeballs are also placed directly while they jump in place.
    manager.addAction(Repeat::create(JumpBy::create(0.1f, {0.0f, 0.0f}, 2.0f, 10), 3), node, false);
    // One run lasts 0.1 s, so this stops inside the second of three runs, in the middle of a hop.
    manager.update(0.125f);
    node->setPosition(node->getPosition() + Vec2{0.0f, -5.0f});
    manager.update(0.5f);
    // The last update covers the remaining 0.175 s. Each jump ends with no height left over, so
    // only the direct shift stays: 20 - 5 = 15.
    EXPECT_EQ(node->getPosition(), (Vec2{10.0f, 15.0f}));
}

TEST_F(ActionCatalogueTest, InstantActionsActOnTheirNodeAtOnce) {
    Node* node = nodeAtStart();
    Node* calledWith = nullptr;
    manager.addAction(Sequence::create({
                          Hide::create(),
                          CallFuncN::create([&](Node* n) {
                              calledWith = n;
                              EXPECT_FALSE(n->isVisible());
                          }),
                          ToggleVisibility::create(),
                          CallFunc::create([&] { EXPECT_TRUE(node->isVisible()); }),
                          ToggleVisibility::create(),
                      }),
                      node, false);
    // Instant actions take no time, so a single update of 0 s runs the whole sequence: hidden,
    // shown by the first toggle and hidden again by the second.
    manager.update(0.0f);
    EXPECT_EQ(calledWith, node);
    EXPECT_FALSE(node->isVisible());
    manager.addAction(Show::create(), node, false);
    manager.update(0.0f);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionCatalogueTest, RemoveSelfRemovesItsNodeWithCleanUp) {
    Node* parent = Node::create();
    scene->addChild(parent);
    Node* node = Node::create();
    parent->addChild(node);
    // Removal gives up the parent's hold on the node. This reference keeps it alive so that it can
    // still be inspected afterwards.
    RefPtr<Node> keep(node);
    // A long move that would still be running after two frames, so a count of zero can only come
    // from the clean-up.
    node->runAction(MoveBy::create(5.0f, {100.0f, 0.0f}));
    node->runAction(RemoveSelf::create());
    stepFrames(2);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);  // clean-up stopped the move
}

TEST_F(ActionCatalogueTest, FactoriesRefuseMissingPartsWithALogLine) {
    std::vector<std::string> lines;
    Log::setSink([&](std::string_view line) { lines.emplace_back(line); });
    // The second item is what the log line must contain. An ease is reported under the common name
    // ActionEase, not under that of the particular curve.
    const std::vector<std::pair<const char*, std::function<Action*()>>> cases = {
        {"CallFunc", [] { return CallFunc::create(nullptr); }},
        {"CallFuncN", [] { return CallFuncN::create(nullptr); }},
        {"Sequence",
         [] {
             // One null among valid parts is enough to refuse the whole sequence.
             return Sequence::create({DelayTime::create(1.0f), nullptr});
         }},
        {"Spawn", [] { return Spawn::create({nullptr}); }},
        {"Repeat", [] { return Repeat::create(nullptr, 2); }},
        {"RepeatForever", [] { return RepeatForever::create(nullptr); }},
        {"ActionEase", [] { return EaseSineOut::create(nullptr); }},
    };
    for (const auto& [kind, make] : cases) {
        // Cleared for each factory, so that the count of one belongs to this call alone.
        lines.clear();
        EXPECT_EQ(make(), nullptr) << kind;
        ASSERT_EQ(lines.size(), 1u) << kind;
        EXPECT_NE(lines[0].find(kind), std::string::npos) << lines[0];
    }
    // The sink refers to the local vector and must be gone before that vector is.
    Log::setSink(nullptr);
}

}  // namespace
