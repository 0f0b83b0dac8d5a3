#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

// A compact JSON object written member by member, in the order the server
// expects them (the order is part of the signed bytes).
class QFJsonBody {
public:
    QFJsonBody();
    QFJsonBody& add(const char* key, int value);
    QFJsonBody& add(const char* key, bool value);
    QFJsonBody& add(const char* key, const std::string& value);
    // Closes the object; call once, last.
    std::string text();

private:
    rapidjson::StringBuffer _buffer;
    rapidjson::Writer<rapidjson::StringBuffer> _writer{_buffer};
};
