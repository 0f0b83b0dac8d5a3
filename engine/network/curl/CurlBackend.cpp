// The network module: the HTTP backend on libcurl, built as its own shared
// library so libcurl and its TLS and directory libraries are mapped only
// once the first request is made.
#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "engine/network/HttpBackend.h"
#include "engine/network/curl/CurlEasy.h"

namespace engine {
namespace {

// One transfer's easy handle with everything it points into.
class CurlTransfer {
public:
    // Turns the spec into libcurl options. libcurl copies the URL but keeps only pointers to the
    // header list and the POST body, so both live in this object, which must outlast the transfer.
    explicit CurlTransfer(const HttpTransferSpec& spec)
        : _easy(spec.connectTimeout, spec.totalTimeout, spec.userAgent), _postData(spec.postData) {
        CURL* handle = _easy.handle();
        curl_easy_setopt(handle, CURLOPT_URL, spec.url.c_str());
        for (const std::string& line : spec.headers) {
            // On failure curl_slist_append returns null and leaves the old list intact; keeping
            // the old pointer loses just this line, not the whole list.
            if (curl_slist* grown = curl_slist_append(_headers, line.c_str())) _headers = grown;
        }
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, _headers);
        if (spec.post) {
            curl_easy_setopt(handle, CURLOPT_POST, 1L);
            curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(_postData.size()));
            // Never a null pointer: libcurl would then read the body from stdin.
            curl_easy_setopt(handle, CURLOPT_POSTFIELDS, _postData.empty() ? "" : _postData.data());
        }
        // Stalled means under 1 byte per second for the given time. The time is cut to whole
        // seconds, at least one: 2.9 becomes 2, and 0.4 becomes 1 rather than 0, which would
        // switch the check off.
        if (spec.stallTimeout > 0.0) {
            curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME,
                             std::max(1L, static_cast<long>(spec.stallTimeout)));
        }
        if (spec.failOnHttpError) curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    }
    ~CurlTransfer() { curl_slist_free_all(_headers); }
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    CURL* handle() const { return _easy.handle(); }
    void collectBodyInto(std::vector<char>* body) { _easy.collectBodyInto(body); }

    // Only the pointer is stored, so the receiver must stay alive until the transfer ends.
    void receiveWith(const HttpBackend::Receiver* receive) {
        curl_easy_setopt(handle(), CURLOPT_WRITEFUNCTION, &CurlTransfer::write);
        curl_easy_setopt(handle(), CURLOPT_WRITEDATA, receive);
    }

    void reportTo(const HttpBackend::Progress* progress) {
        curl_easy_setopt(handle(), CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(handle(), CURLOPT_XFERINFOFUNCTION, &CurlTransfer::report);
        curl_easy_setopt(handle(), CURLOPT_XFERINFODATA, progress);
    }

    // Must run while the easy handle still exists, since status and error text are read from it.
    // With failOnHttpError, a 404 gives transferred false but status 404.
    HttpOutcome outcome(CURLcode result) const {
        HttpOutcome out;
        out.transferred = result == CURLE_OK;
        out.writeFailed = result == CURLE_WRITE_ERROR;
        out.status = _easy.responseCode();
        if (result != CURLE_OK) out.error = _easy.errorText(result);
        return out;
    }

private:
    static std::size_t write(char* data, std::size_t size, std::size_t count, void* target) {
        const auto& receive = *static_cast<const HttpBackend::Receiver*>(target);
        // Returning fewer bytes than offered makes libcurl stop with CURLE_WRITE_ERROR, which
        // outcome reports as writeFailed.
        return receive(data, size * count) ? size * count : 0;
    }
    // libcurl passes the total first, Progress takes the received count first, hence the swap. The
    // last two arguments are upload counts; returning 0 lets the transfer go on.
    static int report(void* target, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
        (*static_cast<const HttpBackend::Progress*>(target))(now, total);
        return 0;
    }

    CurlEasy _easy;
    std::vector<char> _postData;
    curl_slist* _headers = nullptr;
};

class CurlGroup : public HttpTransferGroup {
public:
    CurlGroup() : _multi(curl_multi_init()) {}
    ~CurlGroup() override {
        // Easy handles must leave the multi handle before they are cleaned up, and the multi
        // handle goes last.
        for (auto& [id, transfer] : _active)
            curl_multi_remove_handle(_multi, transfer->handle());
        _active.clear();
        curl_multi_cleanup(_multi);
    }
    CurlGroup(const CurlGroup&) = delete;
    CurlGroup& operator=(const CurlGroup&) = delete;

    bool start(std::uint64_t id, const HttpTransferSpec& spec, std::vector<char>* body) override {
        auto transfer = std::make_unique<CurlTransfer>(spec);
        transfer->collectBodyInto(body);
        // On failure nothing has been recorded yet, and the transfer is freed on return.
        if (curl_multi_add_handle(_multi, transfer->handle()) != CURLM_OK) return false;
        _ids.emplace(transfer->handle(), id);
        _active.emplace(id, std::move(transfer));
        return true;
    }

    // Drives the transfers without blocking, collects those that ended, and waits only if there
    // were none. Activity that ends the wait is handled by the next call, so the caller has to
    // keep calling.
    std::vector<std::pair<std::uint64_t, HttpOutcome>> run(int timeoutMilliseconds) override {
        std::vector<std::pair<std::uint64_t, HttpOutcome>> ended;
        int running = 0;
        curl_multi_perform(_multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(_multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            const auto id = _ids.find(message->easy_handle);
            if (id == _ids.end()) continue;
            const auto transfer = _active.find(id->second);
            // The outcome is taken first: removing the handle invalidates `message`, and erasing
            // the transfer destroys the easy handle.
            ended.emplace_back(id->second, transfer->second->outcome(message->data.result));
            curl_multi_remove_handle(_multi, message->easy_handle);
            _active.erase(transfer);
            _ids.erase(id);
        }
        if (ended.empty()) curl_multi_poll(_multi, nullptr, 0, timeoutMilliseconds, nullptr);
        return ended;
    }

    // If no poll is waiting, libcurl makes the next one return at once, so a wakeup between two
    // runs is not lost.
    void wakeup() override { curl_multi_wakeup(_multi); }

private:
    CURLM* _multi;
    std::unordered_map<std::uint64_t, std::unique_ptr<CurlTransfer>> _active;
    // Maps libcurl's handle back to the caller's id; entries are added and erased together with
    // those in `_active`.
    std::unordered_map<CURL*, std::uint64_t> _ids;
};

class CurlBackend : public HttpBackend {
public:
    CurlBackend() { CurlEasy::ensureGlobalInit(); }

    HttpOutcome perform(const HttpTransferSpec& spec, const Receiver& receive,
                        const Progress& progress) override {
        CurlTransfer transfer(spec);
        // Pointers to the caller's functions are enough because curl_easy_perform blocks until the
        // transfer is over.
        transfer.receiveWith(&receive);
        // An empty std::function would throw when called, so progress is connected only when there
        // is one.
        if (progress) transfer.reportTo(&progress);
        return transfer.outcome(curl_easy_perform(transfer.handle()));
    }

    std::unique_ptr<HttpTransferGroup> createGroup() override {
        return std::make_unique<CurlGroup>();
    }
};

}  // namespace
}  // namespace engine

// The module's one entry point: a new backend the caller owns.
extern "C" __attribute__((visibility("default"))) engine::HttpBackend*
doctor_create_http_backend() {
    return new engine::CurlBackend();
}
