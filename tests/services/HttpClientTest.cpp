/*
 * Sends real requests through HttpClient to a local TestServer and checks what the completion
 * callbacks receive. Transfers run away from the main thread, while callbacks are delivered from
 * the Director's frames, so a test sends, runs frames until the outcome is there and then looks at
 * it. The fixture's send() stores each completion in `outcomes`, and only() waits for exactly one.
 * Tests about ownership set their own callbacks and watch an Owner's destructor. The client is
 * destroyed after each test, while the server and the fixture members its callbacks use still
 * exist.
 */
#include "engine/network/HttpClient.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Frames.h"
#include "TestServer.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/network/HttpBackend.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/scene/Director.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using services_tests::runFramesUntil;

namespace {

// What a completion callback saw.
struct Outcome {
    bool succeeded = false;
    // Starts at -1 because 0 is a real result here: it is the code of a request that never got an
    // HTTP answer.
    long code = -1;
    std::string body;
    std::string error;
    std::string tag;
    // Compared with the test's own thread to show that delivery does not happen on a worker.
    std::thread::id thread;
};

// Stands in for the game object a request's callback keeps alive.
class Owner : public engine::Ref {
public:
    // The flag belongs to the test and must outlive this object, since the destructor writes
    // through the pointer.
    explicit Owner(bool* destroyed) : _destroyed(destroyed) {}
    ~Owner() override { *_destroyed = true; }

private:
    bool* _destroyed;
};

std::string bytes(const std::vector<char>& data) {
    // Built from the iterator range and not from a C string, so zero bytes stay in and an empty
    // body gives an empty string.
    return std::string(data.begin(), data.end());
}

// 5 MB of every byte value, zeros included.
const std::string& largeBody() {
    // Made once and shared by the server's handler thread and the test. Initialisation of a local
    // static is thread-safe, and the fixed seed gives the same bytes on each run.
    static const std::string body = [] {
        std::mt19937 random(7);
        std::string out(5 * 1024 * 1024, '\0');
        for (char& c : out)
            c = static_cast<char>(random() & 0xff);
        return out;
    }();
    return body;
}

class HttpClientTest : public ::testing::Test {
protected:
    // Routes are registered before start(), so no handler is added while the server's thread is
    // already looking them up.
    void SetUp() override {
        server.addCommonRoutes();
        auto& routes = server.routes();
        // The number is how many redirects remain: /hop/2 leads to /hop/1, then to /hop/0, which
        // answers "arrived".
        routes.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const int left = std::stoi(req.matches[1]);
            if (left == 0) {
                res.set_content("arrived", "text/plain");
            } else {
                res.set_redirect("/hop/" + std::to_string(left - 1));
            }
        });
        routes.Get("/large", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(largeBody(), "application/octet-stream");
        });
        routes.Post("/post", [](const httplib::Request& req, httplib::Response& res) {
            // The body comes back; the header lines are checked here.
            if (req.get_header_value("X-Token") != "abc" ||
                req.get_header_value("Content-Type") != "application/json") {
                // A missing or altered header turns into a 400, which the client reports as a
                // failed request, so the test needs no separate header check.
                res.status = 400;
                return;
            }
            res.set_content(req.body, "application/octet-stream");
        });
        routes.Get("/together", [this](const httplib::Request&, httplib::Response& res) {
            // Answers only when two requests are here at the same time.
            std::unique_lock<std::mutex> lock(togetherMutex);
            ++together;
            togetherChanged.notify_all();
            // wait_for releases the lock, which lets the second handler in to raise the count to
            // 2. If the client sent its requests one after the other, the first would time out
            // here and answer 500.
            if (!togetherChanged.wait_for(lock, std::chrono::seconds(5),
                                          [this] { return together >= 2; })) {
                res.status = 500;
                return;
            }
            res.set_content("together", "text/plain");
        });
        ASSERT_TRUE(server.start());
    }

    void TearDown() override {
        // Must come before the fixture goes: the callbacks hold `this` and write to `outcomes`,
        // and after this call none of them runs.
        HttpClient::destroyInstance();
        engine::Director::getInstance()->purge();
    }

    // Sends a request and keeps what its callback receives in `outcomes`.
    void send(HttpRequest::Type type, const std::string& url, const std::string& body = {},
              std::vector<std::string> headers = {}) {
        auto* request = new HttpRequest();
        request->setRequestType(type);
        request->setUrl(url);
        request->setRequestData(body.data(), body.size());
        request->setHeaders(std::move(headers));
        request->setTag("test");
        // The response is copied into plain values here, so the tests can examine them after the
        // callback has returned.
        request->setResponseCallback([this](HttpClient* client, HttpResponse* response) {
            EXPECT_EQ(client, HttpClient::getInstance());
            outcomes.push_back({response->isSucceed(), response->getResponseCode(),
                                bytes(response->getResponseData()), response->getErrorBuffer(),
                                response->getHttpRequest()->getTag(), std::this_thread::get_id()});
        });
        HttpClient::getInstance()->send(request);
        // Gives up the reference from `new`. The client holds its own, as the callback still reads
        // the tag from the request later.
        request->release();
    }

    // The one outcome of the one request sent.
    Outcome only() {
        // On a timeout this fails and the test goes on to the count below, which then reports 0
        // completions.
        EXPECT_TRUE(runFramesUntil([this] { return !outcomes.empty(); }));
        if (outcomes.size() != 1) {
            ADD_FAILURE() << outcomes.size() << " completions";
            // The empty outcome keeps front() from being called on an empty vector; its code of -1
            // makes the caller's code checks fail too.
            return {};
        }
        return outcomes.front();
    }

    // Needs no lock: callbacks add to it from within drawFrame, on the same thread that reads it.
    std::vector<Outcome> outcomes;
    std::mutex togetherMutex;
    std::condition_variable togetherChanged;
    // Counts the arrivals at /together; guarded by togetherMutex.
    int together = 0;
    // Last, so it is destroyed first: its handler threads use the members
    // above and have ended before those go.
    services_tests::TestServer server;
};

TEST_F(HttpClientTest, DeliversEachCompletionOnceOnTheMainThreadDuringAFrame) {
    send(HttpRequest::Type::Get, server.url("/hello"));

    // The answer is out, but nothing is delivered until a frame runs.
    const double deadline = engine::Clock::monotonic() + 5.0;
    // Waits without drawing a frame, since a frame could deliver the answer and spoil the check
    // below.
    while (server.helloAnswers() == 0 && engine::Clock::monotonic() < deadline)
        std::this_thread::yield();
    ASSERT_EQ(server.helloAnswers(), 1);
    // The server counts the request before its answer is sent, so this gives the reply time to
    // reach the client and be queued there.
    const double grace = engine::Clock::monotonic() + 0.2;
    while (engine::Clock::monotonic() < grace)
        std::this_thread::yield();
    EXPECT_TRUE(outcomes.empty());

    const Outcome outcome = only();
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_EQ(outcome.code, 200);
    EXPECT_EQ(outcome.body, "hello");
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(outcome.tag, "test");
    EXPECT_EQ(outcome.thread, std::this_thread::get_id());

    // Half a second's worth of further frames, in which a second delivery of the same completion
    // would show.
    for (int i = 0; i < 30; ++i)
        engine::Director::getInstance()->drawFrame(1.0f / 60.0f);
    EXPECT_EQ(outcomes.size(), 1u);
}

TEST_F(HttpClientTest, CompletionsArriveWhileTheDirectorIsPaused) {
    engine::Director::getInstance()->pause();
    // Sent after the pause, so the answer has to get through frames drawn by a paused director.
    send(HttpRequest::Type::Get, server.url("/hello"));
    EXPECT_TRUE(only().succeeded);
}

TEST_F(HttpClientTest, FailuresCarryTheirStatusErrorAndWhatArrived) {
    struct Case {
        const char* path;
        long code;
        const char* body;
    };
    // A failure still carries the last status and the bytes received. /dropped announces 1000
    // bytes and sends 7, so it ends as 200 with "partial". From /hop/6 the client follows five
    // redirects, down to /hop/1, whose own 302 is then the final answer.
    const Case cases[] = {
        {"/missing", 404, "no such page"},  // a 404 page is no success, but its body is kept
        {"/dropped", 200, "partial"},       // the connection closed in the middle of the body
        {"/hop/6", 302, ""},                // one redirect more than the client follows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // only() insists on a single entry, so the previous case's outcome has to go first.
        outcomes.clear();
        send(HttpRequest::Type::Get, server.url(c.path));
        const Outcome outcome = only();
        EXPECT_FALSE(outcome.succeeded);
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(outcome.body, c.body);
        EXPECT_NE(outcome.error, "");
    }

    outcomes.clear();
    send(HttpRequest::Type::Get,
         "http://127.0.0.1:" + std::to_string(services_tests::closedPort()) + "/");
    const Outcome refused = only();
    EXPECT_FALSE(refused.succeeded);
    // No connection means no status line, so the code is 0 and the error text is what tells the
    // reason.
    EXPECT_EQ(refused.code, 0);
    EXPECT_NE(refused.error, "");
}

// libcurl is a module the worker loads when the first request is sent;
// without it every request fails as a network error, said once in the log.
TEST_F(HttpClientTest, WithoutTheNetworkModuleRequestsFailAsNetworkErrors) {
    std::vector<std::string> lines;
    engine::Log::setSink([&](std::string_view line) { lines.emplace_back(line); });
    // Set before the first send, because that is when the worker loads the module.
    engine::HttpBackend::setModule("libdoctor_no_such_module.so");
    send(HttpRequest::Type::Get, server.url("/hop/0"));
    send(HttpRequest::Type::Post, server.url("/post"), "{}");
    // Waits for both outcomes before the module name is put back, so that both requests meet the
    // missing module.
    EXPECT_TRUE(runFramesUntil([this] { return outcomes.size() == 2; }));
    // The module name and the log sink are shared by the whole process. Both are restored before
    // the ASSERT below, which could leave the test early.
    engine::HttpBackend::setModule(engine::HttpBackend::kNetworkModule);
    engine::Log::setSink(nullptr);
    for (const Outcome& outcome : outcomes) {
        EXPECT_FALSE(outcome.succeeded);
        EXPECT_EQ(outcome.code, 0);
        EXPECT_EQ(outcome.error, "network error");
    }
    // Two requests failed, but the missing module is logged once.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("HttpClient: no network module (")) << lines[0];

    // A fresh client loads the module again.
    HttpClient::destroyInstance();
    outcomes.clear();
    send(HttpRequest::Type::Get, server.url("/hop/0"));
    EXPECT_TRUE(only().succeeded);
}

TEST_F(HttpClientTest, FollowsUpToFiveRedirects) {
    // /hop/5 takes exactly five redirects to reach /hop/0, the most the client follows; /hop/6 in
    // the failure test is the first one too many.
    send(HttpRequest::Type::Get, server.url("/hop/5"));
    const Outcome outcome = only();
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_EQ(outcome.body, "arrived");
}

TEST_F(HttpClientTest, ASlowAnswerEndsAtTheClientsOwnTimeOut) {
    // The /slow handler holds its answer for up to 15 seconds, so an end after about 0.3 seconds
    // can come only from the client. No header has arrived by then, hence code 0.
    HttpClient::getInstance()->setTimeoutForTotal(0.3);
    const double started = engine::Clock::monotonic();
    send(HttpRequest::Type::Get, server.url("/slow"));
    const Outcome outcome = only();
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.code, 0);
    EXPECT_NE(outcome.error, "");
    // Well before the server would have answered.
    EXPECT_LT(engine::Clock::monotonic() - started, 5.0);
}

TEST_F(HttpClientTest, ALargeBinaryBodyArrivesWhole) {
    send(HttpRequest::Type::Get, server.url("/large"));
    const Outcome outcome = only();
    EXPECT_TRUE(outcome.succeeded);
    // The sizes come first, since a cut-off body is told more clearly by two numbers than by its
    // contents.
    ASSERT_EQ(outcome.body.size(), largeBody().size());
    // Compared inside EXPECT_TRUE so that a mismatch does not print two 5 MB strings.
    EXPECT_TRUE(outcome.body == largeBody());
}

TEST_F(HttpClientTest, PostSendsItsHeaderLinesWithAnyBodyIncludingNone) {
    const std::vector<std::string> headers = {"X-Token: abc", "Content-Type: application/json"};
    // The length of 5 is given because the text holds zero bytes: a, 0, b, 0xff, 0. Without it the
    // string would end after the a.
    const std::string bodies[] = {std::string(), std::string("a\0b\xff\0", 5)};
    for (const std::string& body : bodies) {
        outcomes.clear();
        send(HttpRequest::Type::Post, server.url("/post"), body, headers);
        const Outcome outcome = only();
        EXPECT_TRUE(outcome.succeeded) << outcome.code;
        // /post echoes the body, so equality covers the way out and the way back.
        EXPECT_EQ(outcome.body, body);
    }
}

TEST_F(HttpClientTest, RunsRequestsInParallel) {
    send(HttpRequest::Type::Get, server.url("/together"));
    send(HttpRequest::Type::Get, server.url("/together"));
    // Both must be under way at once: each handler answers "together" only after the second
    // request has arrived.
    ASSERT_TRUE(runFramesUntil([this] { return outcomes.size() == 2; }));
    for (const Outcome& outcome : outcomes) {
        EXPECT_TRUE(outcome.succeeded);
        EXPECT_EQ(outcome.body, "together");
    }
}

TEST_F(HttpClientTest, KeepsTheCallbacksOwnerAliveUntilDelivery) {
    bool ownerDestroyed = false;
    bool delivered = false;
    auto* owner = new Owner(&ownerDestroyed);
    auto* request = new HttpRequest();
    request->setUrl(server.url("/hello"));
    // `keep` is the callback's own reference to the owner; it lives as long as the callback, which
    // the request holds.
    request->setResponseCallback([keep = engine::RefPtr<Owner>(owner), &delivered, &ownerDestroyed](
                                     HttpClient*, HttpResponse*) {
        EXPECT_FALSE(ownerDestroyed);
        delivered = true;
    });
    HttpClient::getInstance()->send(request);
    request->release();
    // With the test's references gone, the one inside the callback is all that keeps the owner
    // alive.
    owner->release();
    EXPECT_FALSE(ownerDestroyed);

    ASSERT_TRUE(runFramesUntil([&] { return delivered; }));
    // Checked right after the delivering frame: by then the client has let go of the request, and
    // with it the callback and its owner.
    EXPECT_TRUE(ownerDestroyed);
}

TEST_F(HttpClientTest, ShuttingDownAbortsTransfersWithoutCallingBack) {
    bool slowOwnerDestroyed = false;
    bool fastOwnerDestroyed = false;
    int calls = 0;
    // Sends a request whose callback holds the last reference to its Owner, so the flag turns true
    // when the client drops the request, called back or not.
    const auto sendOwned = [&](const std::string& path, bool* destroyed) {
        auto* owner = new Owner(destroyed);
        auto* request = new HttpRequest();
        request->setUrl(server.url(path));
        request->setResponseCallback(
            [keep = engine::RefPtr<Owner>(owner), &calls](HttpClient*, HttpResponse*) { ++calls; });
        HttpClient::getInstance()->send(request);
        request->release();
        owner->release();
    };
    sendOwned("/slow", &slowOwnerDestroyed);
    // Makes sure the slow request has reached its handler, so the shutdown below cuts off a
    // transfer really in progress.
    ASSERT_TRUE(server.waitForHeld(1));
    // This one may be in flight, or done and waiting for a frame, when the
    // client stops: neither may call back.
    sendOwned("/hello", &fastOwnerDestroyed);
    const double deadline = engine::Clock::monotonic() + 5.0;
    while (server.helloAnswers() == 0 && engine::Clock::monotonic() < deadline)
        std::this_thread::yield();

    const double started = engine::Clock::monotonic();
    HttpClient::destroyInstance();
    // The held handler could wait 15 seconds, so returning within 2 shows that the transfer was
    // aborted and not waited for.
    EXPECT_LT(engine::Clock::monotonic() - started, 2.0);
    // True as soon as destroyInstance() returns: the aborted request's callback and owner are
    // already released.
    EXPECT_TRUE(slowOwnerDestroyed);

    // Gives a completion that was already queued for the main thread the chance to run, which
    // would raise `calls`.
    for (int i = 0; i < 10; ++i)
        engine::Director::getInstance()->drawFrame(1.0f / 60.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(fastOwnerDestroyed);
}

}  // namespace
