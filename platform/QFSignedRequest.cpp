/*
 * Adds the body's checksum to the URL and passes the request to the network layer, or reports a
 * missing host through the scheduler.
 */
#include "platform/QFSignedRequest.h"

#include <utility>

#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "platform/QFChecksum.h"

void QFSignedRequest::post(const std::string& host, const std::string& path,
                           const std::string& body, QFNetworkCallback callback) {
    if (host.empty()) {
        callBackLater(std::move(callback), kQFNetworkTimeOut);
        return;
    }
    const std::string url =
        host + path + "?checksum=" + QFChecksum::calcChecksum(body.data(), body.size());
    QFNetwork::httpRequestPOST(url, body.data(), body.size(), std::move(callback), {kContentType},
                               QFNetwork::kTagPost, kTimeOut);
}

void QFSignedRequest::callBackLater(QFNetworkCallback callback, int code) {
    // The lambda owns the callback, so it outlives this call; running it later spares callers a
    // callback in the middle of their own code.
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [callback = std::move(callback), code] { callback(code, ""); });
}
