/*
 * Writes one JSON object straight into a buffer: the constructor opens it, each add appends a key
 * and its value at once, and text closes it and returns a copy.
 */
#include "platform/QFJsonBody.h"

QFJsonBody::QFJsonBody() {
    _writer.StartObject();
}

QFJsonBody& QFJsonBody::add(const char* key, int value) {
    _writer.Key(key);
    _writer.Int(value);
    return *this;
}

// A string literal given as the value would choose this overload, because a pointer converts to
// bool before it converts to std::string.
QFJsonBody& QFJsonBody::add(const char* key, bool value) {
    _writer.Key(key);
    _writer.Bool(value);
    return *this;
}

QFJsonBody& QFJsonBody::add(const char* key, const std::string& value) {
    _writer.Key(key);
    // The explicit length keeps zero bytes inside the value.
    _writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    return *this;
}

std::string QFJsonBody::text() {
    _writer.EndObject();
    return std::string(_buffer.GetString(), _buffer.GetSize());
}
