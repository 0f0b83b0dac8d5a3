/*
 * Runs an httplib server on its own thread and answers from a stored status and body that
 * setAnswer can swap between requests. The mutex guards that pair, because handlers run on the
 * server's threads. Construction returns only once the server is running.
 */
#include "fuzz/support/LoopbackServer.h"

#include <httplib.h>

#include <chrono>

#include "fuzz/support/FuzzTargets.h"

namespace fuzz {

LoopbackServer::LoopbackServer() : _server(std::make_unique<httplib::Server>()) {
    const auto answer = [this](const httplib::Request&, httplib::Response& response) {
        std::lock_guard<std::mutex> lock(_mutex);
        response.status = _status;
        response.set_content(_body, "application/octet-stream");
    };
    // A kept-alive connection costs a delayed acknowledgement per request.
    _server->set_keep_alive_max_count(1);
    _server->Get(".*", answer);
    _server->Post(".*", answer);
    // The system picks a free port, so several runs can coexist; binding comes before the thread
    // starts because the base URL needs the number.
    const int port = _server->bind_to_any_port("127.0.0.1");
    if (port <= 0) fail("can't listen on 127.0.0.1");
    _baseUrl = "http://127.0.0.1:" + std::to_string(port);
    _thread = std::thread([this] { _server->listen_after_bind(); });
    for (int wait = 0; !_server->is_running(); ++wait) {
        // 5000 sleeps of 1 ms give the server at least five seconds.
        if (wait == 5000) fail("the loopback server does not start");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

LoopbackServer::~LoopbackServer() {
    // Stopping makes listen_after_bind return; joining first would wait forever.
    _server->stop();
    if (_thread.joinable()) _thread.join();
}

void LoopbackServer::setAnswer(int status, std::string body) {
    std::lock_guard<std::mutex> lock(_mutex);
    _status = status;
    _body = std::move(body);
}

}  // namespace fuzz
