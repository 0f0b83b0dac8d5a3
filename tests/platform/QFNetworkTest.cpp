/*
 * Exercises the request layer alone: one outcome per request, POST headers and bodies, time-outs,
 * cancelling by tag, and callbacks that start or cancel requests themselves. Requests go to a
 * local server that can hold an answer until released, so an answer can be made to arrive after
 * its time-out or cancel. The tests advance the time-outs through checkTimeOutList and run frames
 * to let answers through. A request is over when its callback has been released, not merely when
 * it has been called.
 */
#include "platform/QFNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "services/TestServer.h"

namespace {

using platform_test::Reply;

class QFNetworkTest : public platform_test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        server.addCommonRoutes();
        auto& routes = server.routes();
        // A POST route that holds its answer, so that a POST can be brought to its time-out in the
        // same way as a GET on /slow.
        routes.Post("/slowpost", [this](const httplib::Request&, httplib::Response& res) {
            server.holdUntilReleased();
            res.set_content("late", "text/plain");
        });
        // Echoes the token, the content type and the body with bars between them, so one reply
        // text proves that all three arrived.
        routes.Post("/post", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("X-Token") + "|" +
                                req.get_header_value("Content-Type") + "|" + req.body,
                            "text/plain");
        });
        ASSERT_TRUE(server.start());
    }

    services_tests::TestServer server;
};

TEST_F(QFNetworkTest, EveryOutcomeCallsBackExactlyOnce) {
    const std::string refused =
        "http://127.0.0.1:" + std::to_string(services_tests::closedPort()) + "/";
    // A missing page, a dropped connection and a refused one give the same code and an empty text,
    // so a caller cannot tell them apart.
    const struct {
        std::string url;
        Reply expected;
    } cases[] = {
        {server.url("/hello"), {kQFNetworkSuccess, "hello"}},
        {server.url("/missing"), {kQFNetworkFailed, ""}},
        {server.url("/dropped"), {kQFNetworkFailed, ""}},
        {refused, {kQFNetworkFailed, ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        std::vector<Reply> replies;
        QFNetwork::httpRequest(c.url, recorder(&replies), QFNetwork::kTagGet, 20.0f);
        ASSERT_TRUE(waitFor([&] { return callbacksReleased(); }));
        // A few frames more, so that a second callback would have a chance to appear before the
        // comparison.
        stepFrames(5);
        EXPECT_EQ(replies, std::vector<Reply>{c.expected});
    }
}

TEST_F(QFNetworkTest, PostSendsItsHeaderLinesWithAnyBodyIncludingNone) {
    const std::vector<std::string> headers = {"X-Token: abc", "Content-Type: application/json"};
    std::vector<Reply> replies;
    const std::string body = "{\"a\":1}";
    QFNetwork::httpRequestPOST(server.url("/post"), body.data(), body.size(), recorder(&replies),
                               headers, QFNetwork::kTagPost, 20.0f);
    ASSERT_TRUE(waitFor([&] { return replies.size() == 1; }));
    // A null pointer is allowed when the length is 0. The request still goes out as a POST with
    // its headers, and the echo ends right after the second bar.
    QFNetwork::httpRequestPOST(server.url("/post"), nullptr, 0, recorder(&replies), headers,
                               QFNetwork::kTagPost, 20.0f);
    ASSERT_TRUE(waitFor([&] { return replies.size() == 2; }));
    const std::vector<Reply> expected = {{kQFNetworkSuccess, "abc|application/json|{\"a\":1}"},
                                         {kQFNetworkSuccess, "abc|application/json|"}};
    EXPECT_EQ(replies, expected);
}

TEST_F(QFNetworkTest, TimeOutsComeOneATickLaterAddedFirstAndLateAnswersAreDropped) {
    std::vector<Reply> first;
    std::vector<Reply> second;
    QFNetwork::httpRequest(server.url("/slow"), recorder(&first), QFNetwork::kTagGet, 2.0f);
    QFNetwork::httpRequest(server.url("/slow"), recorder(&second), QFNetwork::kTagGet, 2.0f);
    ASSERT_TRUE(server.waitForHeld(2));

    // Brings both requests to 1.0 of their 2.0, so nothing is due yet.
    QFNetwork::checkTimeOutList(1.0f);
    EXPECT_TRUE(first.empty() && second.empty());
    // Both reach their time-out in this tick: only the later one is told.
    QFNetwork::checkTimeOutList(1.0f);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (std::vector<Reply>{{kQFNetworkTimeOut, ""}}));
    // The request passed over in the last check is told now, after 3.0 in total. With several due
    // at once, the earliest added one waits longest.
    QFNetwork::checkTimeOutList(1.0f);
    EXPECT_EQ(first, (std::vector<Reply>{{kQFNetworkTimeOut, ""}}));

    // The answers still come; the objects wait for them, then go, silently.
    stepFrames(2);
    EXPECT_FALSE(callbacksReleased());
    server.release();
    ASSERT_TRUE(waitFor([&] { return callbacksReleased(); }));
    // Far past the limits, to show that requests which are finished are not reported again.
    QFNetwork::checkTimeOutList(100.0f);
    EXPECT_EQ(first.size(), 1u);
    EXPECT_EQ(second.size(), 1u);
}

TEST_F(QFNetworkTest, CancellingATagSilencesEveryRequestWithIt) {
    std::vector<Reply> gets;
    std::vector<Reply> posts;
    QFNetwork::httpRequest(server.url("/hello"), recorder(&gets), QFNetwork::kTagGet, 20.0f);
    QFNetwork::httpRequest(server.url("/slow"), recorder(&gets), QFNetwork::kTagGet, 2.0f);
    QFNetwork::httpRequestPOST(server.url("/post"), "x", 1, recorder(&posts), {},
                               QFNetwork::kTagPost, 20.0f);
    // Covers both kinds of GET: one whose answer would come quickly and one that would run into
    // its time-out. The POST has another tag and must go on.
    QFNetwork::cancelRequestByTag(QFNetwork::kTagGet);
    // 5.0 is past the 2.0 of the cancelled slow GET but below the 20.0 of the POST, which
    // therefore still gets its real answer.
    QFNetwork::checkTimeOutList(5.0f);
    server.release();
    ASSERT_TRUE(waitFor([&] { return callbacksReleased(); }));
    EXPECT_TRUE(gets.empty());
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].code, kQFNetworkSuccess);
    // No headers were passed, so the content type in the middle of the echo is not fixed by the
    // test. Only the end, the body, is compared.
    EXPECT_TRUE(posts[0].text.ends_with("|x")) << posts[0].text;
}

TEST_F(QFNetworkTest, CallbacksMayStartAndCancelRequests) {
    std::vector<Reply> replies;
    // An answer starts the next request; a time-out cancels the others and
    // starts one more. Either would hang if the list's lock were held.
    QFNetwork::httpRequest(
        server.url("/hello"),
        [&](int code, const char* text) {
            replies.push_back({code, text});
            QFNetwork::httpRequest(server.url("/hello"), recorder(&replies), QFNetwork::kTagGet,
                                   20.0f);
        },
        QFNetwork::kTagGet, 20.0f);
    ASSERT_TRUE(waitFor([&] { return replies.size() == 2; }));

    QFNetwork::httpRequest(server.url("/slow"), recorder(&replies), QFNetwork::kTagGet, 5.0f);
    QFNetwork::httpRequestPOST(
        server.url("/slowpost"), nullptr, 0,
        [&](int code, const char* text) {
            replies.push_back({code, text});
            QFNetwork::cancelRequestByTag(QFNetwork::kTagGet);
            QFNetwork::httpRequest(server.url("/hello"), recorder(&replies), QFNetwork::kTagGet,
                                   20.0f);
        },
        {}, QFNetwork::kTagPost, 1.0f);
    // Both requests have to be in flight before the time-out, so that its callback really cancels
    // a running GET.
    ASSERT_TRUE(server.waitForHeld(2));
    // Reaches the 1.0 of the POST but not the 5.0 of the GET. The GET is thus ended by the cancel
    // inside the callback and leaves no entry of its own.
    QFNetwork::checkTimeOutList(1.0f);
    ASSERT_TRUE(waitFor([&] { return replies.size() == 4; }));
    server.release();
    ASSERT_TRUE(waitFor([&] { return callbacksReleased(); }));
    // In order: the first answer, the request started from its callback, the POST's time-out, and
    // the request started from that one. The two held answers add nothing after the release.
    const std::vector<Reply> expected = {{kQFNetworkSuccess, "hello"},
                                         {kQFNetworkSuccess, "hello"},
                                         {kQFNetworkTimeOut, ""},
                                         {kQFNetworkSuccess, "hello"}};
    EXPECT_EQ(replies, expected);
}

}  // namespace
