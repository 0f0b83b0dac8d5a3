#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "platform/QFRequestList.h"

namespace engine {
class HttpResponse;
}

// Called once per request or download unless it was cancelled, with one of the
// codes below and a text (the body, a file name or "", see each class).
using QFNetworkCallback = std::function<void(int code, const char* text)>;

enum QFNetworkCode {
    kQFNetworkSuccess = 0,
    kQFNetworkFailed = 101,       // no answer, or not a 2xx answer
    kQFDownloadNotWritten = 102,  // a download arrived but its file is not there
    kQFNetworkTimeOut = 103,
};

// One fire-and-forget GET or POST over the engine's HTTP client. The requests
// in flight are listed class-wide so that the one-second ticker can give each
// its own time-out; an answer that arrives after its request timed out or was
// cancelled is dropped. Each object stays alive until the engine has delivered
// its answer, even when it left the list earlier. Main thread only.
class QFNetwork : public engine::Ref {
public:
    enum RequestType : std::int16_t { kGet = 0, kPost = 1 };
    static constexpr float kDefaultTimeOut = 30.0f;
    // The tags the game's callers use.
    static constexpr int kTagGet = 101;
    static constexpr int kTagPost = 102;

    // Success hands the callback the response body; failure and time-out "".
    static void httpRequest(const std::string& url, QFNetworkCallback callback, int tag,
                            float timeOut = kDefaultTimeOut);
    // Sends `length` bytes from `data` (copied) with the given complete header
    // lines ("Name: value").
    static void httpRequestPOST(const std::string& url, const char* data, std::size_t length,
                                QFNetworkCallback callback, const std::vector<std::string>& headers,
                                int tag, float timeOut = kDefaultTimeOut);
    // Every request with that tag is dropped and never calls back.
    static void cancelRequestByTag(int tag);
    // Ages every request by `dt`; the last one in list order that reached its
    // time-out is dropped and called back with 103.
    static void checkTimeOutList(float dt);

    int getTag() const { return _tag; }
    // Adds `dt` to the elapsed time; true once the time-out is reached.
    bool advance(float dt);

private:
    QFNetwork() = default;
    // An autoreleased request, not yet listed or sent.
    static QFNetwork* create(RequestType type, const std::string& url, QFNetworkCallback callback,
                             int tag, float timeOut);
    // Lists the request and sends it.
    static void start(QFNetwork* request);
    void onHttpRequestCompleted(engine::HttpResponse* response);

    static QFRequestList<QFNetwork> curRequestsList;

    RequestType _type = kGet;
    int _tag = 0;
    std::string _url;
    std::vector<char> _body;
    std::vector<std::string> _headers;
    float _timeOut = kDefaultTimeOut;
    float _elapsed = 0.0f;
    QFNetworkCallback _callback;
};
