#include <gtest/gtest.h>

#include "app/DesignResolution.h"

namespace {

struct Device {
    float width;
    float height;
    float designHeight;
};

// Phones in portrait from wide to tall, including both formula-row borders.
TEST(DesignResolution, HeightFollowsTheAspectInThreeBands) {
    const Device devices[] = {
        {768.0f, 1024.0f, 960.0f},    // 1.333: wide tablet
        {640.0f, 959.0f, 960.0f},     // just under 1.5
        {640.0f, 960.0f, 960.0f},     // exactly 1.5: formula row, 960 either way
        {1280.0f, 1920.0f, 960.0f},   // exactly 1.5 at another size
        {800.0f, 1280.0f, 1024.0f},   // 1.6: the device's own aspect
        {400.0f, 710.0f, 1136.0f},    // exactly 1.775: formula row gives 1136
        {720.0f, 1280.0f, 1136.0f},   // 1.778
        {1080.0f, 1920.0f, 1136.0f},  // 1.778
        {1440.0f, 3200.0f, 1136.0f},  // 2.22: very tall
    };
    // The two border rows really sit on the borders in single precision.
    ASSERT_EQ(960.0f / 640.0f, 1.5f);
    ASSERT_EQ(710.0f / 400.0f, 1.775f);
    for (const Device& d : devices) {
        const engine::Size design = designResolutionFor(d.width, d.height);
        EXPECT_FLOAT_EQ(design.width, 640.0f) << d.width << "x" << d.height;
        EXPECT_FLOAT_EQ(design.height, d.designHeight) << d.width << "x" << d.height;
    }
}

TEST(DesignResolution, AnEmptyFrameGetsTheSmallDesignInsteadOfDividingByZero) {
    for (const engine::Size frame :
         {engine::Size{0.0f, 0.0f}, engine::Size{0.0f, 1280.0f}, engine::Size{720.0f, 0.0f}}) {
        const engine::Size design = designResolutionFor(frame.width, frame.height);
        EXPECT_FLOAT_EQ(design.width, 640.0f);
        EXPECT_FLOAT_EQ(design.height, 960.0f);
    }
}

}  // namespace
