#pragma once

#include <string>

#include "platform/QFNetwork.h"

// The signed JSON POST the game-data and racing servers take: host + path +
// "?checksum=" + the checksum of the exact body bytes, the one header line
// "Content-Type: application/json", tag 102 and a 20 s time-out. Bodies carry
// passwords, so only the path is ever logged. Main thread only.
class QFSignedRequest {
public:
    static constexpr float kTimeOut = 20.0f;
    static constexpr const char* kContentType = "Content-Type: application/json";

    // Sends `body` as it is (the checksum covers these bytes, so it is never
    // written again). An empty `host` means no server: 103 on the next frame.
    static void post(const std::string& host, const std::string& path, const std::string& body,
                     QFNetworkCallback callback);
    // Calls `callback` with (code, "") on the next frame, never from inside
    // the call that refused.
    static void callBackLater(QFNetworkCallback callback, int code);
};
