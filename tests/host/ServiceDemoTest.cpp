/*
 * Runs the doctor program's service demos against a reference server that lives in the test
 * process, and reads the steps and their results from the printed output. The fixture hands the
 * routes of two services to one server and starts it on a local address, which each run gets as an
 * option. Further tests take the answers away, by a closed port or a hanging service, and check
 * how the two options are parsed.
 */
#include "host/ServiceDemo.h"

#include <gtest/gtest.h>

#include <string>

#include "HostTestSupport.h"
#include "host/HostOptions.h"
#include "servers/GameDataService.h"
#include "servers/RacingService.h"
#include "servers/ReferenceServer.h"
#include "services/TestServer.h"

namespace {

using host_tests::DoctorRun;
using host_tests::runDoctor;

class ServiceDemoTest : public host_tests::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        server.addRoutes(gameData.routes());
        server.addRoutes(racing.routes());
        ASSERT_TRUE(server.start());
    }
    // Each demo writes to a folder named after it, so two demos in one test share nothing but the
    // server.
    DoctorRun demo(const std::string& name, const std::string& url) {
        return runDoctor("--headless --writable " + (root / name).string() + " --services " + url +
                         " --demo " + name);
    }

    // Both services are declared before the server that uses their routes. Members are destroyed
    // in reverse order, so the server goes first.
    servers::GameDataService gameData{servers::ServiceSecrets::development()};
    servers::RacingService racing{servers::ServiceSecrets::development()};
    servers::ReferenceServer server;
};

TEST_F(ServiceDemoTest, BothDemosRunThroughTheReferenceServer) {
    const DoctorRun leaderboard = demo("leaderboard", server.url());
    EXPECT_EQ(leaderboard.status, 0) << leaderboard.output;
    for (const char* line :
         {"demo: RegPlayer → 0", "demo: SubmitScore → 0", "demo: QueryLeaderBoard → 0 rank 1 of 1",
          "demo: UploadGameData → 0", "demo: GetPlayerGameData → 0 state 3"})
        EXPECT_NE(leaderboard.output.find(line), std::string::npos) << line;

    const DoctorRun race = demo("racing", server.url());
    EXPECT_EQ(race.status, 0) << race.output;
    for (const char* line :
         {"demo: B DownloadFile → 0 byte-identical", "demo: A QueryGame → 0 status 3",
          "demo: B FinishSampleGame → 0", "demo: every step got its expected result"})
        EXPECT_NE(race.output.find(line), std::string::npos) << line;
    // Both demos ran against this one server, so the count covers what they left together.
    EXPECT_EQ(server.count("records"), 3);
}

TEST_F(ServiceDemoTest, WithoutAnAnswerTheDemoReports103AndFails) {
    // Nothing listens on a closed port, so the connection is refused at once. The hang further
    // down is the other way to get no answer, and both must be reported as 103.
    const std::string stopped = "http://127.0.0.1:" + std::to_string(services_tests::closedPort());
    const DoctorRun refused = demo("racing", stopped);
    EXPECT_NE(refused.status, 0);
    EXPECT_NE(refused.output.find("demo: A RegPlayer → 103"), std::string::npos) << refused.output;

    server.setFault("gamedata", servers::FaultMode::Hang);
    const DoctorRun hung = demo("leaderboard", server.url());
    EXPECT_NE(hung.status, 0);
    EXPECT_NE(hung.output.find("demo: RegPlayer → 103"), std::string::npos) << hung.output;
    // The limit is counted in game time, so it is the demo that ends a run whose service stays
    // silent.
    EXPECT_NE(hung.output.find("demo: stopped after 20.0 s of game time"), std::string::npos)
        << hung.output;
}

TEST(ServiceOptionsTest, ServicesAndDemoOptions) {
    std::string error;
    const auto options =
        HostOptions::parse({"--services", "http://127.0.0.1:9/", "--demo", "racing"}, &error);
    ASSERT_TRUE(options) << error;
    // The slash at the end is dropped.
    EXPECT_EQ(options->services, "http://127.0.0.1:9");
    EXPECT_EQ(options->demo, "racing");
    // An address without its scheme, an unknown demo, and a demo together with an input script are
    // each refused.
    EXPECT_FALSE(HostOptions::parse({"--services", "127.0.0.1:9"}, &error));
    EXPECT_FALSE(HostOptions::parse({"--demo", "share"}, &error));
    EXPECT_FALSE(HostOptions::parse({"--demo", "racing", "--input", "x"}, &error));
}

}  // namespace
