/*
 * Wraps one libcurl easy handle and applies the options common to all transfers. The constructor
 * runs the global set-up, creates the handle and configures it; the caller then adds its own
 * options through the handle, runs the transfer, and reads status and error text before the object
 * is destroyed.
 */
#include "engine/network/curl/CurlEasy.h"

#include <new>

namespace engine {
namespace {

// Converts to libcurl's unit, dropping fractions of a millisecond: 1.5 gives 1500; zero and
// negative values give 0.
long milliseconds(double seconds) {
    return seconds > 0.0 ? static_cast<long>(seconds * 1000.0) : 0L;
}

std::size_t appendToVector(char* data, std::size_t size, std::size_t count, void* target) {
    auto* body = static_cast<std::vector<char>*>(target);
    body->insert(body->end(), data, data + size * count);
    // Reporting the full count tells libcurl that everything was taken; any other number would end
    // the transfer with a write error.
    return size * count;
}

}  // namespace

void CurlEasy::ensureGlobalInit() {
    // A function-local static: initialised once, even when two threads race.
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)result;
}

CurlEasy::CurlEasy(double connectTimeout, double totalTimeout, const std::string& userAgent) {
    ensureGlobalInit();
    _handle = curl_easy_init();
    if (!_handle) throw std::bad_alloc();
    // libcurl writes into this member during transfers, so the object must stay at its address
    // while the handle is in use.
    curl_easy_setopt(_handle, CURLOPT_ERRORBUFFER, _error);
    curl_easy_setopt(_handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(_handle, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 requires the certificate to match the host name.
    curl_easy_setopt(_handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(_handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(_handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(_handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(_handle, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(_handle, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(connectTimeout));
    curl_easy_setopt(_handle, CURLOPT_TIMEOUT_MS, milliseconds(totalTimeout));
    curl_easy_setopt(_handle, CURLOPT_USERAGENT, userAgent.c_str());
}

CurlEasy::~CurlEasy() {
    curl_easy_cleanup(_handle);
}

void CurlEasy::collectBodyInto(std::vector<char>* body) {
    curl_easy_setopt(_handle, CURLOPT_WRITEFUNCTION, appendToVector);
    curl_easy_setopt(_handle, CURLOPT_WRITEDATA, body);
}

long CurlEasy::responseCode() const {
    long code = 0;
    curl_easy_getinfo(_handle, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

std::string CurlEasy::errorText(CURLcode code) const {
    // The buffer starts out empty, and not every failure fills it, hence the fallback to the
    // code's general text.
    return _error[0] != '\0' ? std::string(_error) : std::string(curl_easy_strerror(code));
}

}  // namespace engine
