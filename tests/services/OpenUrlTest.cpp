/*
 * Checks which links OpenUrl hands over and how it remembers them. The fixture switches on
 * record-only mode, so links land in the history without being opened, and clears that shared
 * history around each test.
 */
#include "engine/device/OpenUrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::OpenUrl;

namespace {

class OpenUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenUrl::setRecordOnly(true);
        OpenUrl::clearOpenedUrls();
    }
    void TearDown() override {
        OpenUrl::clearOpenedUrls();
        OpenUrl::setRecordOnly(false);
    }
};

TEST_F(OpenUrlTest, OnlyWebAndStoreLinksAreHandedOver) {
    struct Case {
        const char* url;
        bool handed;
    };
    const Case cases[] = {
        {"market://details?id=com.example.doctor", true},
        {"https://example.com/ad?id=3", true},
        {"HTTP://EXAMPLE.COM/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://", false},
        {"", false},
    };
    std::vector<std::string> handed;
    for (const Case& c : cases) {
        EXPECT_EQ(OpenUrl::open(c.url), c.handed) << c.url;
        if (c.handed) handed.emplace_back(c.url);
    }
    // Refused links leave no trace; accepted ones are kept in order, spelled as given.
    EXPECT_EQ(OpenUrl::getOpenedUrls(), handed);
}

TEST_F(OpenUrlTest, KeepsTheMostRecentLinks) {
    // Four links beyond the limit push out /0 to /3, so /4 becomes the oldest kept.
    const std::size_t total = OpenUrl::kHistoryLimit + 4;
    for (std::size_t i = 0; i < total; ++i)
        OpenUrl::open("https://example.com/" + std::to_string(i));
    const std::vector<std::string> opened = OpenUrl::getOpenedUrls();
    ASSERT_EQ(opened.size(), OpenUrl::kHistoryLimit);
    EXPECT_EQ(opened.front(), "https://example.com/4");
    EXPECT_EQ(opened.back(), "https://example.com/" + std::to_string(total - 1));
}

}  // namespace
