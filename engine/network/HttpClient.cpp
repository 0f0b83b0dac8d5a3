#include "engine/network/HttpClient.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/network/HttpBackend.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {
namespace {

// How long the worker waits when nothing happens; new requests and shutdown
// wake it at once.
constexpr int kIdlePollMilliseconds = 1000;

}  // namespace

// Owns the thread that drives the transfers through the network module,
// which it loads when it starts (the first request). Reference counts are
// not atomic, so the worker never retains or releases anything: `send`
// retains the request on the main thread, and the main thread releases it
// after delivery, or after the worker has stopped.
class HttpClient::Worker {
public:
    // One request on its way, its transfer set up on the main thread when sent.
    struct Transfer {
        Transfer(HttpRequest* sent, const HttpClient& client);

        HttpRequest* request;  // the reference taken by `send`
        HttpTransferSpec spec;
        std::vector<char> body;
    };

    explicit Worker(HttpClient* client);
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void add(std::unique_ptr<Transfer> transfer);

private:
    void run();
    // Hands the outcome to the main thread; `transfer` is freed here, its
    // request travels on to the posted function.
    void deliver(std::unique_ptr<Transfer> transfer, const HttpOutcome& outcome);

    HttpClient* _client;
    Scheduler* _scheduler;
    // Cleared when the client stops, so completions already posted are not
    // delivered to a client that is gone. Read and written on the main thread.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

    std::mutex _mutex;  // guards `_incoming`, `_stopping` and `_group`
    std::condition_variable _wake;
    std::vector<std::unique_ptr<Transfer>> _incoming;
    bool _stopping = false;
    HttpTransferGroup* _group = nullptr;  // the worker's, while it runs

    std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> _active;  // the worker's own
    std::uint64_t _lastId = 0;
    std::thread _thread;  // last: starts once the members above exist
};

HttpClient::Worker::Transfer::Transfer(HttpRequest* sent, const HttpClient& client)
    : request(sent) {
    spec.url = sent->getUrl();
    spec.headers = sent->getHeaders();
    spec.post = sent->getRequestType() == HttpRequest::Type::Post;
    if (spec.post) spec.postData = sent->getRequestData();
    spec.connectTimeout = client._connectTimeout;
    spec.totalTimeout = client._totalTimeout;
    spec.userAgent = client._userAgent;
}

HttpClient::Worker::Worker(HttpClient* client)
    : _client(client), _scheduler(Director::getInstance()->getScheduler()) {
    _thread = std::thread([this] { run(); });
}

HttpClient::Worker::~Worker() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
        if (_group) _group->wakeup();
    }
    _wake.notify_all();
    _thread.join();

    *_alive = false;
    for (auto& [id, transfer] : _active)
        transfer->request->release();
    _active.clear();
    for (std::unique_ptr<Transfer>& transfer : _incoming)
        transfer->request->release();
    _incoming.clear();
}

void HttpClient::Worker::add(std::unique_ptr<Transfer> transfer) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _incoming.push_back(std::move(transfer));
        if (_group) _group->wakeup();
    }
    _wake.notify_all();
}

void HttpClient::Worker::run() {
    std::string problem;
    const std::unique_ptr<HttpBackend> backend = HttpBackend::load(&problem);
    const std::unique_ptr<HttpTransferGroup> group = backend ? backend->createGroup() : nullptr;
    if (!backend) log("HttpClient: no network module (%s); requests fail", problem.c_str());
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _group = group.get();
    }
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> incoming;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            // Without a module there is nothing to drive: wait for requests.
            if (!group) _wake.wait(lock, [this] { return _stopping || !_incoming.empty(); });
            if (_stopping) {
                _group = nullptr;
                return;
            }
            incoming.swap(_incoming);
        }
        for (std::unique_ptr<Transfer>& transfer : incoming) {
            const std::uint64_t id = ++_lastId;
            if (group && group->start(id, transfer->spec, &transfer->body)) {
                _active.emplace(id, std::move(transfer));
            } else {
                HttpOutcome failed;
                failed.error = "network error";
                deliver(std::move(transfer), failed);
            }
        }
        if (!group) continue;
        for (const auto& [id, outcome] : group->run(kIdlePollMilliseconds)) {
            auto found = _active.find(id);
            if (found == _active.end()) continue;
            std::unique_ptr<Transfer> transfer = std::move(found->second);
            _active.erase(found);
            deliver(std::move(transfer), outcome);
        }
    }
}

void HttpClient::Worker::deliver(std::unique_ptr<Transfer> transfer, const HttpOutcome& outcome) {
    const long code = outcome.status;
    const bool succeeded = outcome.transferred && code >= 200 && code < 300;
    std::string error;
    if (!outcome.transferred) {
        error = outcome.error;
    } else if (!succeeded) {
        error = formatString("HTTP status %ld", code);
    }
    _scheduler->performFunctionInMainThread(
        [alive = _alive, client = _client, request = transfer->request, succeeded, code,
         body = std::move(transfer->body), error = std::move(error)]() mutable {
            if (*alive) {
                auto* response =
                    new HttpResponse(request, succeeded, code, std::move(body), std::move(error));
                // A copy: the callback may replace itself on the request.
                const HttpRequest::Callback callback = request->getResponseCallback();
                if (callback) callback(client, response);
                response->release();
            }
            request->release();
        });
}

HttpClient* HttpClient::getInstance() {
    return Singleton<HttpClient>::getUntilExit([] { return new HttpClient(); });
}

void HttpClient::destroyInstance() {
    Singleton<HttpClient>::destroy();
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() = default;

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    auto transfer = std::make_unique<Worker::Transfer>(request, *this);
    request->retain();
    if (!_worker) _worker = std::make_unique<Worker>(this);
    _worker->add(std::move(transfer));
}

}  // namespace engine
