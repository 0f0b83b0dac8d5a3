#pragma once

#include <functional>
#include <string>

#include "servers/Httplib.h"

namespace servers {

// One entry of the reference server's route table. `group` names the routes
// that share fault modes, records and counters ("gamedata", "racing",
// "records", ...); `pattern` is an httplib path pattern (a regular expression
// over the decoded path).
struct Route {
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    std::string group;
    std::string method;  // "GET" or "POST"
    std::string pattern;
    Handler handler;
};

// A response header the log line reads: "ok" or "bad" for signed routes.
inline constexpr const char* kChecksumHeader = "X-Checksum";

}  // namespace servers
