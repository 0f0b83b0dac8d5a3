#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "servers/Httplib.h"
#include "servers/Route.h"

namespace servers {

// What a route was sent, as it arrived.
struct ReceivedRequest {
    std::string method;
    std::string target;  // the raw path and query, still encoded
    std::string path;    // decoded
    std::string query;   // the raw query, without "?"
    httplib::Headers headers;
    std::string body;
};

// How a group of routes misbehaves for tests and demos.
enum class FaultMode {
    None,
    NotFound,     // 404
    ServerError,  // 500
    Hang,         // the answer waits until released or the server stops
    Garbage,      // 200 with a body that is not JSON
    Rootless,     // 200 {"err_code":0} with no "data"
    Drop,         // the connection closes part way through the announced body
};

// The loopback reference server: one HTTP server on 127.0.0.1 serving every
// route of its table, one request per connection (so stopping is quick). Each
// routed request is recorded and counted per group, may be turned into a
// fault, and is logged in one line without its body (bodies carry passwords).
// A POST byte-identical to an earlier one is accepted and logged as a repeat:
// the signed requests have no nonce, so a replay cannot be told apart.
class ReferenceServer {
public:
    // Longest a held answer waits, so a forgotten release cannot block for ever.
    static constexpr std::chrono::seconds kHoldLimit{60};

    using LogSink = std::function<void(const std::string& line)>;

    ReferenceServer();
    ~ReferenceServer();
    ReferenceServer(const ReferenceServer&) = delete;
    ReferenceServer& operator=(const ReferenceServer&) = delete;

    // Before `start`.
    void addRoutes(const std::vector<Route>& routes);
    void setLogSink(LogSink sink) { _log = std::move(sink); }

    // Listens on 127.0.0.1:`port` (0: any free port) on a thread of its own;
    // false when the port cannot be had.
    bool start(int port = 0);
    // Releases held answers and stops; also done by the destructor.
    void stop();

    int port() const { return _port; }
    // "http://127.0.0.1:PORT".
    std::string url() const;

    void setFault(const std::string& group, FaultMode mode);
    // "404", "500", "hang", "garbage", "rootless", "drop".
    static std::optional<FaultMode> faultNamed(const std::string& name);

    std::vector<ReceivedRequest> requests(const std::string& group) const;
    int count(const std::string& group) const;
    int repeats() const { return _repeats; }

    // True once `count` answers are held (waits up to five seconds).
    bool waitForHeld(int count);
    void release();

private:
    void serve(const Route& route, const httplib::Request& req, httplib::Response& res);
    bool isRepeat(const httplib::Request& req);
    void hold();
    void logRequest(const httplib::Request& req, const httplib::Response& res);

    httplib::Server _server;
    int _port = -1;
    std::thread _thread;
    LogSink _log;

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::map<std::string, FaultMode> _faults;
    std::map<std::string, std::vector<ReceivedRequest>> _requests;
    std::set<std::string> _seen;  // digests of earlier POSTs
    std::atomic<int> _repeats{0};
    int _held = 0;
    bool _released = false;
};

}  // namespace servers
