#pragma once

#include <string>

// Where the game-data, racing and house-ad clients send their requests in this run. By
// default the build settings; a development run may point them all at one
// server. A client copies them when it is made. Main thread only.
struct QFServiceEndpoints {
    std::string gameDataHost;     // scheme://host[:port], no trailing slash
    std::string racingHost;       // the same shape
    std::string recordStoreUrl;   // prefix of a record's download URL
    std::string recordUploadUrl;  // prefix of a record's upload URL
    std::string adConfigHost;     // the house-ad configuration, scheme://host[:port]
    std::string adRequestHost;    // the house-ad requests, the same shape

    // The endpoints in force; starts from the build settings.
    static QFServiceEndpoints& current();
    static QFServiceEndpoints fromSettings();
    // Every endpoint on the server at `base` (scheme://host[:port]): every host
    // is `base`, records live under "/records/" and "/records/upload/".
    static QFServiceEndpoints underOneServer(const std::string& base);
};
