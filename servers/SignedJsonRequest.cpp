/*
 * Verifies and reads one JSON request body, then writes the enveloped answer. The constructor
 * checks and parses once and keeps the outcomes as flags, which the later reads rely on. A failed
 * read sets a flag that stays set, so a route can read all its members and ask malformed() once at
 * the end. The response is held by pointer and must still exist when answer() runs.
 */
#include "servers/SignedJsonRequest.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "servers/Route.h"

namespace servers {

SignedJsonRequest::SignedJsonRequest(const httplib::Request& req, httplib::Response& res,
                                     const ServiceSecrets& secrets)
    : _response(&res) {
    _checksumOk = req.has_param("checksum") &&
                  req.get_param_value("checksum") == secrets.checksumOf(req.body);
    res.set_header(kChecksumHeader, _checksumOk ? "ok" : "bad");
    _document.Parse(req.body.data(), req.body.size());
    _parsed = !_document.HasParseError() && _document.IsObject();
}

bool SignedJsonRequest::read(const char* key, int* out) {
    // _parsed is tested first because HasMember needs an object. Both 1.0 and 3000000000 fail
    // IsInt, and `out` then keeps its old value.
    if (_parsed && _document.HasMember(key) && _document[key].IsInt()) {
        *out = _document[key].GetInt();
        return true;
    }
    _missing = true;
    return false;
}

bool SignedJsonRequest::read(const char* key, bool* out) {
    if (_parsed && _document.HasMember(key) && _document[key].IsBool()) {
        *out = _document[key].GetBool();
        return true;
    }
    _missing = true;
    return false;
}

bool SignedJsonRequest::read(const char* key, std::string* out) {
    if (_parsed && _document.HasMember(key) && _document[key].IsString()) {
        *out = std::string(_document[key].GetString(), _document[key].GetStringLength());
        return true;
    }
    _missing = true;
    return false;
}

void SignedJsonRequest::answer(int code, const std::string& dataJson) {
    // dataJson is inserted unescaped, so plain text has to go through jsonString first.
    _response->set_content("{\"err_code\":" + std::to_string(code) + ",\"data\":" + dataJson + "}",
                           "application/json");
}

std::string jsonString(const std::string& text) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace servers
