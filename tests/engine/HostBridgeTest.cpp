/*
 * Exercises HostBridge, a shared table of callbacks keyed by name and Java-style signature. A test
 * registers lambdas, calls them through the typed call functions and checks both the result and
 * whether the lambda ran. The fixture empties the table after each test, so registrations do not
 * leak into the next one.
 */
#include "engine/bridge/HostBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::HostBridge;
using engine::HostValue;

namespace {

class HostBridgeTest : public ::testing::Test {
protected:
    // The lambdas may capture a test's locals by reference, so they must not stay registered for
    // later tests.
    void TearDown() override { HostBridge::getInstance().removeAllMethods(); }
    HostBridge& bridge = HostBridge::getInstance();
};

TEST_F(HostBridgeTest, MethodsAreFoundByNameAndSignatureOnEveryCall) {
    std::vector<std::string> events;
    bridge.registerMethod("trackEvent", "(Ljava/lang/String;Ljava/lang/String;I)V",
                          [&](const std::vector<HostValue>& args) {
                              events.push_back(std::get<std::string>(args[0]) + "/" +
                                               std::get<std::string>(args[1]) + "/" +
                                               std::to_string(std::get<int>(args[2])));
                              return HostValue{};
                          });
    EXPECT_TRUE(bridge.callVoid("trackEvent", "(Ljava/lang/String;Ljava/lang/String;I)V",
                                {std::string("level"), std::string("start"), 3}));
    EXPECT_EQ(events, std::vector<std::string>{"level/start/3"});

    // Same name, other signature: a different method, so the lookup fails.
    EXPECT_FALSE(bridge.callVoid("trackEvent", "(Ljava/lang/String;)V", {std::string("x")}));
    // Removal takes the same name and signature pair as registration, and the identical call then
    // fails.
    bridge.removeMethod("trackEvent", "(Ljava/lang/String;Ljava/lang/String;I)V");
    EXPECT_FALSE(bridge.callVoid("trackEvent", "(Ljava/lang/String;Ljava/lang/String;I)V",
                                 {std::string("a"), std::string("b"), 1}));
}

TEST_F(HostBridgeTest, ResultsComeBackTypedAndMissingMethodsAreReported) {
    bridge.registerMethod("isInstallApp", "(Ljava/lang/String;)Z",
                          [](const std::vector<HostValue>& args) {
                              return HostValue{std::get<std::string>(args[0]) == "com.x"};
                          });
    bridge.registerMethod("getVersion", "()Ljava/lang/String;",
                          [](const std::vector<HostValue>&) { return HostValue{"2.3"}; });
    EXPECT_EQ(bridge.callBool("isInstallApp", "(Ljava/lang/String;)Z", {std::string("com.x")}),
              true);
    // The result is optional: a method answering false is distinct from nullopt, which a missing
    // method gives.
    EXPECT_EQ(bridge.callBool("isInstallApp", "(Ljava/lang/String;)Z", {std::string("com.y")}),
              false);
    EXPECT_EQ(bridge.callString("getVersion", "()Ljava/lang/String;"), "2.3");
    EXPECT_EQ(bridge.callString("getGamePackageName", "()Ljava/lang/String;"), std::nullopt);
}

TEST_F(HostBridgeTest, CallsThatDoNotFitTheSignatureAreRefused) {
    int calls = 0;
    bridge.registerMethod("showAdView", "(I)V", [&](const std::vector<HostValue>&) {
        ++calls;
        return HostValue{};
    });
    EXPECT_FALSE(bridge.callVoid("showAdView", "(I)V", {}));
    EXPECT_FALSE(bridge.callVoid("showAdView", "(I)V", {std::string("1")}));
    EXPECT_FALSE(bridge.callVoid("showAdView", "(I", {1}));
    EXPECT_EQ(calls, 0);
    // The matching call shows that the method was reachable, so the count of 0 came from the
    // refusals.
    EXPECT_TRUE(bridge.callVoid("showAdView", "(I)V", {1}));
    EXPECT_EQ(calls, 1);
}

}  // namespace
