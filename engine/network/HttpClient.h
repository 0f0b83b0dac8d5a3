#pragma once

#include <memory>
#include <string>
#include <utility>

namespace engine {

class HttpRequest;

// The engine's HTTP client. Requests run on one worker thread that drives all
// transfers in parallel; each completion is delivered exactly once, on the main
// thread, at the start of a frame (also while the director is paused). Only
// 2xx answers count as succeeded. The settings below apply to requests sent
// after they are changed. Main thread only, except where noted.
class HttpClient {
public:
    static constexpr double kDefaultConnectTimeout = 30.0;  // seconds
    static constexpr double kDefaultTotalTimeout = 60.0;    // seconds, whole transfer
    static constexpr const char* kDefaultUserAgent = "doctor-engine/1.0";

    static HttpClient* getInstance();
    // Stops the worker at once: transfers in flight are aborted, and neither
    // they nor completions still waiting for a frame are delivered; their
    // requests (and what their callbacks hold) are released. The next
    // `getInstance` makes a fresh client with the default settings. Also runs
    // at process exit.
    static void destroyInstance();

    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts `request`; the client retains it until its completion has been
    // delivered (or the client is destroyed).
    void send(HttpRequest* request);

    // Seconds; 0 means no limit.
    void setTimeoutForConnect(double seconds) { _connectTimeout = seconds; }
    double getTimeoutForConnect() const { return _connectTimeout; }
    void setTimeoutForTotal(double seconds) { _totalTimeout = seconds; }
    double getTimeoutForTotal() const { return _totalTimeout; }
    void setUserAgent(std::string userAgent) { _userAgent = std::move(userAgent); }
    const std::string& getUserAgent() const { return _userAgent; }

private:
    class Worker;

    HttpClient();

    double _connectTimeout = kDefaultConnectTimeout;
    double _totalTimeout = kDefaultTotalTimeout;
    std::string _userAgent = kDefaultUserAgent;
    std::unique_ptr<Worker> _worker;  // started by the first request
};

}  // namespace engine
