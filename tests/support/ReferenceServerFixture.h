#pragma once

#include <string>

#include "platform/PlatformTestSupport.h"
#include "platform/QFServiceEndpoints.h"
#include "servers/GameDataService.h"
#include "servers/RacingService.h"
#include "servers/ReferenceServer.h"
#include "services/TestServer.h"

namespace services_tests {

// The platform fixture with the reference server on a free loopback port and
// every online-service endpoint pointed at it (restored afterwards).
class ReferenceServerFixture : public platform_test::PlatformTest {
protected:
    static constexpr std::time_t kServerTime = 1'709'622'489;  // 2024-03-05 07:08:09 UTC

    void SetUp() override {
        PlatformTest::SetUp();
        server.addRoutes(gameData.routes());
        server.addRoutes(racing.routes());
        ASSERT_TRUE(server.start());
        QFServiceEndpoints::current() = QFServiceEndpoints::underOneServer(server.url());
    }
    void TearDown() override {
        server.stop();
        QFServiceEndpoints::current() = QFServiceEndpoints::fromSettings();
        PlatformTest::TearDown();
    }

    // Moves the network time-outs on by `seconds` one-second ticks.
    void tick(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            QFNetwork::checkTimeOutList(1.0f);
            QFDownloader::checkTimeOutList(1.0f);
            stepFrames(1);
        }
    }
    // Runs frames for a moment of real time, so late answers arrive (and are dropped).
    void settle() {
        waitFor([] { return false; }, 0.3);
    }
    std::string lastBody(const std::string& group) const {
        const auto requests = server.requests(group);
        return requests.empty() ? std::string() : requests.back().body;
    }

    servers::GameDataService gameData{servers::ServiceSecrets::development()};
    servers::RacingService racing{servers::ServiceSecrets::development(),
                                  [] { return kServerTime; }};
    servers::ReferenceServer server;
};

}  // namespace services_tests
