/*
 * Runs the game binary and checks two features from outside: house ads, through the request
 * counters of a reference server living in this process, and sharing, through the printed lines
 * and the outbox folder. The server is started afresh for a test, so its counters begin at zero,
 * but they add up over the runs within one test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "HostTestSupport.h"
#include "servers/HouseAdService.h"
#include "servers/ReferenceServer.h"

namespace {

using host_tests::DoctorRun;
using host_tests::runDoctor;

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whole headless runs of the game against the reference server's house-ad routes.
class HouseAdsRunTest : public host_tests::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // The routes are in place before the server starts, so no request can arrive ahead of
        // them.
        server.addRoutes(houseAds.routes());
        ASSERT_TRUE(server.start());
    }
    int adRoutesContacted() const {
        return server.count("adconfig") + server.count("adrequest") + server.count("adimage");
    }

    // Declared before the server so that it is destroyed after it: the service outlives the server
    // that uses its routes.
    servers::HouseAdService houseAds{{}};
    servers::ReferenceServer server;
};

TEST_F(HouseAdsRunTest, OnlyTheRunTimeSwitchLetsTheGameAskTheAdServer) {
    const std::string folder = (root / "w").string();
    // This run comes first because the counters are cumulative: it gets the same server address as
    // the next one and differs just by lacking --house-ads, so a count of 0 isolates the switch.
    const DoctorRun plain = runDoctor("--headless --realtime --seconds 3 --writable " + folder +
                                      " --services " + server.url());
    EXPECT_EQ(plain.status, 0) << plain.output;
    EXPECT_EQ(adRoutesContacted(), 0);

    const DoctorRun house = runDoctor("--headless --realtime --seconds 3 --writable " + folder +
                                      " --services " + server.url() + " --house-ads");
    EXPECT_EQ(house.status, 0) << house.output;
    EXPECT_EQ(server.count("adconfig"), 1);
    EXPECT_EQ(readFile(root / "w" / "QFAdSettings.xml"), houseAds.configuration(server.url()));
}

TEST_F(HouseAdsRunTest, ShareDemoLeavesThePhotoAndTheTextInTheOutbox) {
    const DoctorRun run =
        runDoctor("--headless --lang zh --writable " + (root / "s").string() + " --demo share");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("host: toast \"分享成功\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("demo: share → 0"), std::string::npos);
    const std::string content = readFile(root / "s" / "ShareOutbox" / "share-1" / "content.json");
    EXPECT_NE(content.find("\"service\": 23"), std::string::npos) << content;
    EXPECT_NE(content.find("ScreenShot_"), std::string::npos) << content;
}

// Through the menu, cancelled by a press on its Cancel button.
TEST_F(HouseAdsRunTest, ShareMenuDemoIsCancelledThroughTheInput) {
    const DoctorRun run = runDoctor("--headless --lang en --writable " + (root / "m").string() +
                                    " --demo share:menu");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("host: toast \"Cancel share\""), std::string::npos) << run.output;
    // The number is 0 for a completed share too, so the word after it tells the two apart.
    EXPECT_NE(run.output.find("demo: share → 0 cancelled"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(root / "m" / "ShareOutbox" / "share-1"));
}

}  // namespace
