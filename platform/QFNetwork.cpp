/*
 * Sends single GET and POST requests and reports the answer or the time-out, whichever comes
 * first. The create method fills the object in, and start lists it and gives the engine a request
 * whose handler holds a reference to it. From then on curRequestsList decides who may call back:
 * an answer is delivered only while its request is listed, and both a time-out and a cancellation
 * take it off.
 */
#include "platform/QFNetwork.h"

#include <utility>

#include "engine/base/RefPtr.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"

QFRequestList<QFNetwork> QFNetwork::curRequestsList;

QFNetwork* QFNetwork::create(RequestType type, const std::string& url, QFNetworkCallback callback,
                             int tag, float timeOut) {
    auto* request = engine::autoreleased(new QFNetwork());
    request->_type = type;
    request->_url = url;
    request->_tag = tag;
    request->_timeOut = timeOut;
    request->_callback = std::move(callback);
    return request;
}

void QFNetwork::httpRequest(const std::string& url, QFNetworkCallback callback, int tag,
                            float timeOut) {
    start(create(kGet, url, std::move(callback), tag, timeOut));
}

void QFNetwork::httpRequestPOST(const std::string& url, const char* data, std::size_t length,
                                QFNetworkCallback callback, const std::vector<std::string>& headers,
                                int tag, float timeOut) {
    QFNetwork* request = create(kPost, url, std::move(callback), tag, timeOut);
    // With null data or length 0 the body stays empty, and the request still goes out as a POST.
    if (data && length > 0) request->_body.assign(data, data + length);
    request->_headers = headers;
    start(request);
}

void QFNetwork::start(QFNetwork* request) {
    // Listed before it is sent, because an answer for an unlisted request is dropped.
    curRequestsList.add(request);

    auto* http = new engine::HttpRequest();
    http->setUrl(request->_url);
    if (request->_type == kPost) {
        http->setRequestType(engine::HttpRequest::Type::Post);
        http->setRequestData(request->_body.data(), request->_body.size());
        http->setHeaders(request->_headers);
    } else {
        http->setRequestType(engine::HttpRequest::Type::Get);
    }
    http->setTag("my network");
    // The handler holds the object, so it outlives its place in the list
    // until the engine has delivered.
    http->setResponseCallback([self = engine::RefPtr<QFNetwork>(request)](
                                  engine::HttpClient*, engine::HttpResponse* response) {
        self->onHttpRequestCompleted(response);
    });
    engine::HttpClient::getInstance()->send(http);
    http->release();
}

void QFNetwork::onHttpRequestCompleted(engine::HttpResponse* response) {
    // Timed out or cancelled: the caller has already been told, or never will.
    if (!curRequestsList.contains(this)) return;
    if (_callback) {
        if (!response || !response->isSucceed()) {
            _callback(kQFNetworkFailed, "");
        } else {
            const std::vector<char>& data = response->getResponseData();
            // The copy adds the closing zero that the raw response bytes lack. The callback gets
            // no length, so a body with a zero byte inside appears to end there.
            const std::string body(data.begin(), data.end());
            _callback(kQFNetworkSuccess, body.c_str());
        }
    }
    // Removed only after the callback, so the request still counts as in flight while the callback
    // runs. The handler's reference keeps this object alive past the removal.
    curRequestsList.remove(this);
}

void QFNetwork::cancelRequestByTag(int tag) {
    curRequestsList.removeIf([tag](const QFNetwork& request) { return request._tag == tag; });
}

void QFNetwork::checkTimeOutList(float dt) {
    // At most one request is reported per tick. If two are due together, the other stays listed
    // with its time already reached and is taken on a later tick, unless its answer arrives first.
    const engine::RefPtr<QFNetwork> timedOut = curRequestsList.takeTimedOut(dt);
    if (timedOut && timedOut->_callback) timedOut->_callback(kQFNetworkTimeOut, "");
}

bool QFNetwork::advance(float dt) {
    _elapsed += dt;
    // The time-out is noticed on a tick, not at the exact moment: with a time-out of 2.5 and ticks
    // of 1 second, it is reached on the third tick, at 3.
    return _elapsed >= _timeOut;
}
