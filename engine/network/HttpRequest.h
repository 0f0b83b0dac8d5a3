#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

// One HTTP request for HttpClient::send. Made with `new` (one reference for the
// maker, which may release it right after sending: the client keeps it, and
// with it whatever its callback captures, until the completion is delivered).
// Not to be changed once sent.
class HttpRequest : public Ref {
public:
    enum class Type { Get, Post };
    // Called once on the main thread with the response; `response` is only
    // valid during the call unless retained.
    using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;

    HttpRequest() = default;

    void setRequestType(Type type) { _type = type; }
    Type getRequestType() const { return _type; }
    void setUrl(std::string url) { _url = std::move(url); }
    const std::string& getUrl() const { return _url; }
    // The POST body: `length` bytes copied from `data`; any bytes, possibly none.
    void setRequestData(const char* data, std::size_t length);
    const std::vector<char>& getRequestData() const { return _data; }
    // Extra header lines, each a complete "Name: value" line.
    void setHeaders(std::vector<std::string> headers) { _headers = std::move(headers); }
    const std::vector<std::string>& getHeaders() const { return _headers; }
    // A free text for the caller ("downloader"); the client does not read it.
    void setTag(std::string tag) { _tag = std::move(tag); }
    const std::string& getTag() const { return _tag; }
    void setResponseCallback(Callback callback) { _callback = std::move(callback); }
    const Callback& getResponseCallback() const { return _callback; }

private:
    Type _type = Type::Get;
    std::string _url;
    std::vector<char> _data;
    std::vector<std::string> _headers;
    std::string _tag;
    Callback _callback;
};

}  // namespace engine
