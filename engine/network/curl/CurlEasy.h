#pragma once

#include <curl/curl.h>

#include <string>
#include <vector>

namespace engine {

// Engine-internal: one libcurl easy handle set up the way every engine transfer
// runs. TLS peers and host names are verified against the system's CA store;
// only http and https are spoken, also after a redirect (a downloaded
// configuration must not make us read file:// or other local schemes); at most
// five redirects are followed; no signals are used, as transfers run on worker
// threads. The game never includes this header: it talks to HttpClient and
// AssetsManager.
class CurlEasy {
public:
    static constexpr long kMaxRedirects = 5;

    // Time-outs in seconds; 0 means none.
    CurlEasy(double connectTimeout, double totalTimeout, const std::string& userAgent);
    ~CurlEasy();
    CurlEasy(const CurlEasy&) = delete;
    CurlEasy& operator=(const CurlEasy&) = delete;

    CURL* handle() const { return _handle; }
    // Appends the response body to `body`, which must outlive the transfer.
    void collectBodyInto(std::vector<char>* body);
    // The HTTP status of the finished transfer, 0 when no answer arrived.
    long responseCode() const;
    // libcurl's detailed message for a failed transfer, else the code's text.
    std::string errorText(CURLcode code) const;

    // libcurl's process-wide set-up; safe to call from any thread, any number
    // of times. Kept for the life of the process.
    static void ensureGlobalInit();

private:
    CURL* _handle = nullptr;
    char _error[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
