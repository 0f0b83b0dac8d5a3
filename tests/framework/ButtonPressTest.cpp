#include "framework/ButtonPress.h"

#include <gtest/gtest.h>

#include "engine/actions/Scale.h"
#include "engine/ui/Button.h"
#include "support/SceneFixture.h"
#include "support/TestDriver.h"

namespace framework_test {
namespace {

// A button on the running scene that answers an ended touch the way screens
// do, counting the work done.
class ButtonPressTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        button = engine::Button::create();
        button->setName("Button_Play");
        button->setContentSize({100, 60});
        button->setPosition(320, 480);
        button->addTouchEventListener([this](engine::Widget* sender, TouchType type) {
            if (type == TouchType::Ended)
                ButtonPress::play(
                    sender, [this] { ++done; }, rebound);
        });
        scene->addChild(button);
    }

    using TouchType = engine::Widget::TouchEventType;
    engine::Button* button = nullptr;
    ButtonPress::Rebound rebound = ButtonPress::Rebound::Uniform;
    int done = 0;
    testing_support::TestDriver driver;
};

TEST_F(ButtonPressTest, TouchIsOffDuringTheReboundAndTheWorkRunsOnceAtItsEnd) {
    for (ButtonPress::Rebound kind :
         {ButtonPress::Rebound::Uniform, ButtonPress::Rebound::Squash}) {
        rebound = kind;
        done = 0;
        ASSERT_TRUE(driver.tap("Button_Play"));
        EXPECT_FALSE(button->isTouchEnabled());
        driver.stepSeconds(0.1);
        EXPECT_LT(button->getScaleX(), 1.0f);  // the rebound plays

        // A second press during the rebound goes nowhere.
        ASSERT_TRUE(driver.tap("Button_Play"));
        driver.stepSeconds(0.3);
        EXPECT_EQ(done, 0);
        EXPECT_FALSE(button->isTouchEnabled());

        driver.stepSeconds(0.35);  // six steps of 0.1 s
        EXPECT_EQ(done, 1);
        EXPECT_TRUE(button->isTouchEnabled());
        EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(button->getScaleY(), 1.0f);
        driver.stepSeconds(1.0);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(ButtonPressTest, APressStopsWhatTheButtonWasDoing) {
    button->runAction(engine::ScaleTo::create(10.0f, 3.0f));
    ButtonPress::play(button, [this] { ++done; });
    driver.stepSeconds(1.0);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
}

TEST_F(ButtonPressTest, WorkThatFreesTheButtonOrAButtonFreedDuringTheReboundIsSafe) {
    // The work takes the button away (its screen is replaced).
    ButtonPress::play(button, [this] {
        ++done;
        button->removeFromParent();
    });
    driver.stepSeconds(1.0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);

    // A button freed before its rebound ends does no work.
    engine::Button* other = engine::Button::create();
    scene->addChild(other);
    ButtonPress::play(other, [this] { ++done; });
    driver.stepSeconds(0.2);
    other->removeFromParent();
    driver.stepSeconds(1.0);
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace framework_test
