#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace fuzz {

// An HTTP server on 127.0.0.1 that gives every request, whatever its path or
// method, the one answer last set.
class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // "http://127.0.0.1:PORT", without a trailing '/'.
    const std::string& baseUrl() const { return _baseUrl; }
    void setAnswer(int status, std::string body);

private:
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    std::string _baseUrl;
    std::mutex _mutex;
    int _status = 200;
    std::string _body;
};

}  // namespace fuzz
