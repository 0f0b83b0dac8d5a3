#pragma once

// The Debian build of cpp-httplib was compiled with these; the header must see
// the same so its classes match the library.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#ifndef CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#endif
#ifndef CPPHTTPLIB_BROTLI_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#endif
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace services_tests {

// A real HTTP server on 127.0.0.1 and a free port. Register handlers on
// `routes()`, then `start()`. Handlers that must hang (a slow answer) call
// `holdUntilReleased()`; the destructor releases them before it stops.
class TestServer {
public:
    // Longest a held handler waits, so a broken test cannot block for ever.
    static constexpr std::chrono::seconds kHoldLimit{15};

    TestServer() {
        // One request per connection: otherwise stopping waits for idle
        // keep-alive connections to time out.
        _server.set_keep_alive_max_count(1);
        _port = _server.bind_to_any_port("127.0.0.1");
    }
    ~TestServer() {
        release();
        _server.stop();
        if (_thread.joinable()) _thread.join();
    }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    httplib::Server& routes() { return _server; }

    // The answers most client tests ask for: "/hello" (counted), "/missing"
    // (a 404 with a body), "/slow" (held until released) and "/dropped" (the
    // connection closes part way through the announced body).
    void addCommonRoutes() {
        _server.Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
            ++_helloAnswers;
            res.set_content("hello", "text/plain");
        });
        _server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        _server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            holdUntilReleased();
            res.set_content("late", "text/plain");
        });
        _server.Get("/dropped", [](const httplib::Request&, httplib::Response& res) {
            // Announces 1000 bytes, sends 7 and closes the connection.
            res.set_content_provider(1000, "application/octet-stream",
                                     [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                         sink.write("partial", 7);
                                         return false;
                                     });
        });
    }
    int helloAnswers() const { return _helloAnswers; }

    // False when the server did not come up within five seconds.
    bool start() {
        if (_port <= 0) return false;
        _thread = std::thread([this] { _server.listen_after_bind(); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!_server.is_running()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::yield();
        }
        // One request answered before the test's own: the library fills a
        // table of its own on the first request it reads, and ThreadSanitizer
        // cannot see that two concurrent first requests are safely ordered.
        httplib::Client("127.0.0.1", _port).Get("/ready");
        return true;
    }

    int port() const { return _port; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

    void holdUntilReleased() {
        std::unique_lock<std::mutex> lock(_mutex);
        ++_held;
        _changed.notify_all();
        _changed.wait_for(lock, kHoldLimit, [this] { return _released; });
    }
    // True once `count` handlers are being held (waits up to five seconds).
    bool waitForHeld(int count) {
        std::unique_lock<std::mutex> lock(_mutex);
        return _changed.wait_for(lock, std::chrono::seconds(5), [&] { return _held >= count; });
    }
    void release() {
        std::lock_guard<std::mutex> lock(_mutex);
        _released = true;
        _changed.notify_all();
    }

private:
    httplib::Server _server;
    int _port = -1;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _changed;
    int _held = 0;
    bool _released = false;
    std::atomic<int> _helloAnswers{0};
};

// A port on 127.0.0.1 that nothing listens on: bound for a moment, then freed.
inline int closedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    int port = -1;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    close(fd);
    return port;
}

}  // namespace services_tests
