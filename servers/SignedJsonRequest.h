#pragma once

#include <rapidjson/document.h>

#include <string>

#include "servers/Httplib.h"
#include "servers/ServiceSecrets.h"

namespace servers {

// One signed JSON request as the game-data and racing routes read it, and
// their answer {"err_code":N,"data":...}. Members are read strictly: a
// missing one or one of another type makes the request malformed.
class SignedJsonRequest {
public:
    static constexpr int kBadChecksum = 1;
    static constexpr int kMalformed = 2;

    // Checks the checksum over the raw body received (marking the response
    // "ok" or "bad") and parses the body.
    SignedJsonRequest(const httplib::Request& req, httplib::Response& res,
                      const ServiceSecrets& secrets);

    bool checksumOk() const { return _checksumOk; }
    bool parsed() const { return _parsed; }

    // False (and the request counts as malformed) when the member is not
    // there with that type.
    bool read(const char* key, int* out);
    bool read(const char* key, bool* out);
    bool read(const char* key, std::string* out);
    bool malformed() const { return !_parsed || _missing; }

    // Answers with `code` and `dataJson` (compact JSON text).
    void answer(int code, const std::string& dataJson = "{}");

private:
    httplib::Response* _response;
    rapidjson::Document _document;
    bool _checksumOk = false;
    bool _parsed = false;
    bool _missing = false;
};

// JSON text of a string, quoted and escaped.
std::string jsonString(const std::string& text);

}  // namespace servers
