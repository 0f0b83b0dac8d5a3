/*
 * Wraps an HTTP server on the loopback address so that tests can watch and disturb the traffic.
 * Routes are added first, then start binds the port and listens on a thread of its own. A routed
 * request passes through serve, which records it, marks repeats and either plays the group's fault
 * or calls the route's handler; the logger runs afterwards on the same thread. One mutex guards
 * the faults, the recorded requests, the digests and the hold state, and a condition variable
 * wakes held answers and those waiting for them.
 */
#include "servers/ReferenceServer.h"

#include <utility>

#include "engine/util/Md5.h"

namespace servers {

namespace {

// The note a repeat adds to its log line.
thread_local bool repeatedRequest = false;

// The path of the one request the server sends itself when it starts.
constexpr const char* kWarmUpPath = "/.warm-up";

}  // namespace

ReferenceServer::ReferenceServer() {
    _server.set_keep_alive_max_count(1);
    _server.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        logRequest(req, res);
    });
}

// Stopping here joins the listening thread; destroying a std::thread that is still joinable would
// end the program.
ReferenceServer::~ReferenceServer() {
    stop();
}

// The handlers hold a copy of their route, so the caller's table may go away afterwards. Whatever
// is not "POST" is registered as a GET.
void ReferenceServer::addRoutes(const std::vector<Route>& routes) {
    for (const Route& route : routes) {
        if (route.method != "POST") {
            _server.Get(route.pattern,
                        [this, route](const httplib::Request& req, httplib::Response& res) {
                            serve(route, req, res);
                        });
            continue;
        }
        // Posts are read as raw bytes: left to itself the server would refuse
        // a form-typed body beyond 8 KiB, and the record upload comes with the
        // form type of a bare libcurl post whatever its size.
        _server.Post(route.pattern,
                     [this, route](const httplib::Request& req, httplib::Response& res,
                                   const httplib::ContentReader& read) {
                         // The incoming request is const, so the body is gathered into a copy,
                         // piece by piece; returning true asks for the next piece.
                         httplib::Request whole = req;
                         read([&whole](const char* data, std::size_t length) {
                             whole.body.append(data, length);
                             return true;
                         });
                         serve(route, whole, res);
                     });
    }
}

// Binding happens on the calling thread, so a port that is taken is reported at once and url is
// right as soon as this returns true. Only the accepting of connections moves to the new thread.
bool ReferenceServer::start(int port) {
    if (port == 0)
        _port = _server.bind_to_any_port("127.0.0.1");
    else
        _port = _server.bind_to_port("127.0.0.1", port) ? port : -1;
    if (_port <= 0) return false;
    _thread = std::thread([this] { _server.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // stop has no effect on a server that is not yet running, so start waits here, for five
    // seconds at most.
    while (!_server.is_running()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    // One request answered before any client's: the HTTP library fills a table
    // of its own on the first request it reads, and ThreadSanitizer cannot see
    // that two concurrent first requests are safely ordered.
    httplib::Client("127.0.0.1", _port).Get(kWarmUpPath);
    return true;
}

void ReferenceServer::stop() {
    // Must come first: the listening thread ends only after its running handlers do, so an answer
    // still held would keep the join waiting for up to kHoldLimit.
    release();
    _server.stop();
    // The check allows a second call, as when the destructor follows an explicit stop, and a stop
    // without a start.
    if (_thread.joinable()) _thread.join();
}

std::string ReferenceServer::url() const {
    return "http://127.0.0.1:" + std::to_string(_port);
}

// Replaces the group's earlier fault and applies to requests arriving from now on; FaultMode::None
// restores normal answers.
void ReferenceServer::setFault(const std::string& group, FaultMode mode) {
    std::lock_guard<std::mutex> lock(_mutex);
    _faults[group] = mode;
}

std::optional<FaultMode> ReferenceServer::faultNamed(const std::string& name) {
    static const std::map<std::string, FaultMode> kNames = {
        {"404", FaultMode::NotFound},      {"500", FaultMode::ServerError},
        {"hang", FaultMode::Hang},         {"garbage", FaultMode::Garbage},
        {"rootless", FaultMode::Rootless}, {"drop", FaultMode::Drop},
        {"none", FaultMode::None}};
    const auto found = kNames.find(name);
    if (found == kNames.end()) return std::nullopt;
    return found->second;
}

// Returns a copy, since handlers may add to the list at any moment. An unknown group gives an
// empty list.
std::vector<ReceivedRequest> ReferenceServer::requests(const std::string& group) const {
    std::lock_guard<std::mutex> lock(_mutex);
    const auto found = _requests.find(group);
    return found == _requests.end() ? std::vector<ReceivedRequest>{} : found->second;
}

int ReferenceServer::count(const std::string& group) const {
    return static_cast<int>(requests(group).size());
}

// _held is never lowered, so this counts answers held since the server was made, not those waiting
// now. To wait for a second one, pass 2 even if the first has gone out.
bool ReferenceServer::waitForHeld(int count) {
    std::unique_lock<std::mutex> lock(_mutex);
    return _changed.wait_for(lock, std::chrono::seconds(5), [&] { return _held >= count; });
}

// Lasting: _released is not set back, so after this later hangs are answered without a wait.
void ReferenceServer::release() {
    std::lock_guard<std::mutex> lock(_mutex);
    _released = true;
    _changed.notify_all();
}

void ReferenceServer::hold() {
    std::unique_lock<std::mutex> lock(_mutex);
    ++_held;
    // Wakes waitForHeld, which shares the condition variable with the held answers; notify_all is
    // needed because the two wait for different things.
    _changed.notify_all();
    _changed.wait_for(lock, kHoldLimit, [this] { return _released; });
}

bool ReferenceServer::isRepeat(const httplib::Request& req) {
    if (req.method != "POST") return false;
    // The target is part of the digest, so the same body sent to another path or with another
    // query is no repeat. A digest keeps _seen small however large the bodies are.
    const std::string digest = engine::Md5::hexDigest(req.target + '\n' + req.body);
    std::lock_guard<std::mutex> lock(_mutex);
    // insert reports false in second when the digest was already there, so one step both tests and
    // remembers.
    return !_seen.insert(digest).second;
}

// Recording and repeat counting come before the fault is played, so requests answered with a fault
// are counted too.
void ReferenceServer::serve(const Route& route, const httplib::Request& req,
                            httplib::Response& res) {
    FaultMode mode = FaultMode::None;
    {
        // The lock ends with this block because isRepeat and hold take the same mutex, and the
        // handler should not keep other requests waiting. The fault is copied out, so a later
        // setFault does not change this request.
        std::lock_guard<std::mutex> lock(_mutex);
        // For "/a?x=1" the stored query is "x=1"; without a question mark it is empty.
        const std::size_t q = req.target.find('?');
        _requests[route.group].push_back(
            {req.method, req.target, req.path,
             q == std::string::npos ? std::string() : req.target.substr(q + 1), req.headers,
             req.body});
        const auto fault = _faults.find(route.group);
        if (fault != _faults.end()) mode = fault->second;
    }
    repeatedRequest = isRepeat(req);
    if (repeatedRequest) ++_repeats;
    switch (mode) {
        case FaultMode::None:
            break;
        case FaultMode::NotFound:
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        case FaultMode::ServerError:
            res.status = 500;
            res.set_content("server error", "text/plain");
            return;
        case FaultMode::Hang:
            // Returns on release or after kHoldLimit, then the real handler runs, so its effects
            // also come late.
            hold();
            break;  // then the answer comes, too late
        case FaultMode::Garbage:
            res.set_content("<html><body>down for maintenance</body></html>", "text/html");
            return;
        case FaultMode::Rootless:
            res.set_content("{\"err_code\":0}", "application/json");
            return;
        case FaultMode::Drop:
            // Announces 1000 bytes, sends 7 and returns false, which makes the library give up and
            // close the connection, leaving the client with a short body.
            res.set_content_provider(1000, "application/octet-stream",
                                     [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                         sink.write("partial", 7);
                                         return false;
                                     });
            return;
    }
    route.handler(req, res);
}

// Also runs for requests that matched no route. A line looks like "GET /records/g1-c - body 0
// status 200 answer 42", where "-" stands for no query.
void ReferenceServer::logRequest(const httplib::Request& req, const httplib::Response& res) {
    if (!_log || req.path == kWarmUpPath) return;
    const std::size_t q = req.target.find('?');
    std::string line = req.method + " " + req.path + " ";
    line += q == std::string::npos ? "-" : req.target.substr(q + 1);
    line += " body " + std::to_string(req.body.size());
    if (res.has_header(kChecksumHeader))
        line += std::string(" checksum ") + res.get_header_value(kChecksumHeader);
    line += " status " + std::to_string(res.status);
    line += " answer " + std::to_string(res.body.size());
    if (repeatedRequest) line += " (repeat of an earlier request)";
    // Cleared because the thread goes on to other requests, and one that matches no route skips
    // serve and would inherit the note.
    repeatedRequest = false;
    static std::mutex logMutex;
    // Held while the sink runs, so lines from different threads reach it one at a time.
    std::lock_guard<std::mutex> lock(logMutex);
    _log(line);
}

}  // namespace servers
