#pragma once

#include <string>

// Where the game-data and racing clients send their requests in this run. By
// default the build settings; a development run may point them all at one
// server. A client copies them when it is made. Main thread only.
struct QFServiceEndpoints {
    std::string gameDataHost;     // scheme://host[:port], no trailing slash
    std::string racingHost;       // the same shape
    std::string recordStoreUrl;   // prefix of a record's download URL
    std::string recordUploadUrl;  // prefix of a record's upload URL

    // The endpoints in force; starts from the build settings.
    static QFServiceEndpoints& current();
    static QFServiceEndpoints fromSettings();
    // Every endpoint on the server at `base` (scheme://host[:port]): both hosts
    // are `base`, records live under "/records/" and "/records/upload/".
    static QFServiceEndpoints underOneServer(const std::string& base);
};
