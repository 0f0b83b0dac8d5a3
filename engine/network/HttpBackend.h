#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One HTTP transfer as the engine runs it: TLS peers and host names verified
// against the system's CA store, only http and https spoken (also after a
// redirect), at most five redirects followed, no signals used.
struct HttpTransferSpec {
    std::string url;
    std::vector<std::string> headers;  // "Name: value" lines
    bool post = false;
    std::vector<char> postData;
    double connectTimeout = 0.0;  // seconds; 0 means none
    double totalTimeout = 0.0;    // seconds, whole transfer; 0 means none
    std::string userAgent;
    // Given up once nothing arrives for this many seconds (0: never).
    double stallTimeout = 0.0;
    // An answer of 400 or above ends the transfer as failed, its body unread.
    bool failOnHttpError = false;
};

// How a transfer ended.
struct HttpOutcome {
    bool transferred = false;  // an answer arrived in full (of any status)
    bool writeFailed = false;  // the body's receiver refused it
    long status = 0;           // the HTTP status, 0 when no answer arrived
    std::string error;         // why it was not transferred
};

// Transfers run together by one thread (the HTTP client's worker).
class HttpTransferGroup {
public:
    virtual ~HttpTransferGroup() = default;
    // Starts a transfer whose body is appended to `body`, which must outlive
    // it; false when it cannot start.
    virtual bool start(std::uint64_t id, const HttpTransferSpec& spec, std::vector<char>* body) = 0;
    // Moves the transfers on, waiting up to `timeoutMilliseconds` for
    // something to happen (less when woken); the transfers that ended.
    virtual std::vector<std::pair<std::uint64_t, HttpOutcome>> run(int timeoutMilliseconds) = 0;
    // Any thread: ends a `run` that is waiting.
    virtual void wakeup() = 0;
};

// What the engine asks of an HTTP library. The network module implements it;
// it is loaded on first use, from whichever thread that is.
class HttpBackend {
public:
    // Receives the body as it arrives; false stops the transfer (a write error).
    using Receiver = std::function<bool(const char* data, std::size_t size)>;
    // Bytes received so far and expected (0 while unknown).
    using Progress = std::function<void(long long received, long long total)>;

    virtual ~HttpBackend() = default;
    // Runs one transfer to its end on the calling thread.
    virtual HttpOutcome perform(const HttpTransferSpec& spec, const Receiver& receive,
                                const Progress& progress) = 0;
    virtual std::unique_ptr<HttpTransferGroup> createGroup() = 0;

    // The network module's file, beside the binary or in a "lib" folder there.
    static constexpr const char* kNetworkModule = "libdoctor_http.so";
    // The backend of the network module, or null with the reason in `error`.
    static std::unique_ptr<HttpBackend> load(std::string* error);
    // Another file for the network module, for the next `load`; for tests of
    // a missing module. Any thread.
    static void setModule(const std::string& fileName);
};

}  // namespace engine
