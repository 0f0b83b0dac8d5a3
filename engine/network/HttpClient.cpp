#include "engine/network/HttpClient.h"

#include <curl/curl.h>

#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/network/CurlEasy.h"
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

// Owns the libcurl multi handle and the thread that drives it. Reference
// counts are not atomic, so the worker never retains or releases anything:
// `send` retains the request on the main thread, and the main thread releases
// it after delivery, or after the worker has stopped.
class HttpClient::Worker {
public:
    // One request on its way, configured on the main thread when sent. The
    // easy handle points into `postData`, `headers` and `body`, so a transfer
    // stays where it was allocated.
    struct Transfer {
        Transfer(HttpRequest* sent, const HttpClient& client);
        ~Transfer() { curl_slist_free_all(headers); }
        Transfer(const Transfer&) = delete;
        Transfer& operator=(const Transfer&) = delete;

        CurlEasy easy;
        HttpRequest* request;  // the reference taken by `send`
        std::vector<char> postData;
        curl_slist* headers = nullptr;
        std::vector<char> body;
    };

    explicit Worker(HttpClient* client);
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void add(std::unique_ptr<Transfer> transfer);

private:
    void run();
    void start(std::unique_ptr<Transfer> transfer);
    void finish(CURL* easy, CURLcode result);
    // Hands the outcome to the main thread; `transfer` is freed here, its
    // request travels on to the posted function.
    void deliver(std::unique_ptr<Transfer> transfer, CURLcode result);

    HttpClient* _client;
    Scheduler* _scheduler;
    // Cleared when the client stops, so completions already posted are not
    // delivered to a client that is gone. Read and written on the main thread.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    CURLM* _multi;

    std::mutex _mutex;  // guards `_incoming` and `_stopping`
    std::vector<std::unique_ptr<Transfer>> _incoming;
    bool _stopping = false;

    std::unordered_map<CURL*, std::unique_ptr<Transfer>> _active;  // the worker's own
    std::thread _thread;  // last: starts once the members above exist
};

HttpClient::Worker::Transfer::Transfer(HttpRequest* sent, const HttpClient& client)
    : easy(client._connectTimeout, client._totalTimeout, client._userAgent), request(sent) {
    CURL* handle = easy.handle();
    curl_easy_setopt(handle, CURLOPT_URL, sent->getUrl().c_str());
    for (const std::string& line : sent->getHeaders()) {
        if (curl_slist* grown = curl_slist_append(headers, line.c_str())) headers = grown;
    }
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    if (sent->getRequestType() == HttpRequest::Type::Post) {
        postData = sent->getRequestData();
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(postData.size()));
        // Never a null pointer: libcurl would then read the body from stdin.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, postData.empty() ? "" : postData.data());
    }
    easy.collectBodyInto(&body);
}

HttpClient::Worker::Worker(HttpClient* client)
    : _client(client), _scheduler(Director::getInstance()->getScheduler()) {
    CurlEasy::ensureGlobalInit();
    _multi = curl_multi_init();
    _thread = std::thread([this] { run(); });
}

HttpClient::Worker::~Worker() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    curl_multi_wakeup(_multi);
    _thread.join();

    *_alive = false;
    for (auto& [easy, transfer] : _active) {
        curl_multi_remove_handle(_multi, easy);
        transfer->request->release();
    }
    _active.clear();
    for (std::unique_ptr<Transfer>& transfer : _incoming)
        transfer->request->release();
    _incoming.clear();
    curl_multi_cleanup(_multi);
}

void HttpClient::Worker::add(std::unique_ptr<Transfer> transfer) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _incoming.push_back(std::move(transfer));
    }
    curl_multi_wakeup(_multi);
}

void HttpClient::Worker::run() {
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> incoming;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_stopping) return;
            incoming.swap(_incoming);
        }
        for (std::unique_ptr<Transfer>& transfer : incoming)
            start(std::move(transfer));

        int running = 0;
        curl_multi_perform(_multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(_multi, &queued)) {
            if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
        }
        curl_multi_poll(_multi, nullptr, 0, kIdlePollMilliseconds, nullptr);
    }
}

void HttpClient::Worker::start(std::unique_ptr<Transfer> transfer) {
    CURL* easy = transfer->easy.handle();
    if (curl_multi_add_handle(_multi, easy) != CURLM_OK) {
        deliver(std::move(transfer), CURLE_FAILED_INIT);
        return;
    }
    _active.emplace(easy, std::move(transfer));
}

void HttpClient::Worker::finish(CURL* easy, CURLcode result) {
    auto found = _active.find(easy);
    if (found == _active.end()) return;
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    _active.erase(found);
    curl_multi_remove_handle(_multi, easy);
    deliver(std::move(transfer), result);
}

void HttpClient::Worker::deliver(std::unique_ptr<Transfer> transfer, CURLcode result) {
    const long code = transfer->easy.responseCode();
    const bool succeeded = result == CURLE_OK && code >= 200 && code < 300;
    std::string error;
    if (result != CURLE_OK) {
        error = transfer->easy.errorText(result);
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
