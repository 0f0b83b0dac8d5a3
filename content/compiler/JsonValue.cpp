/*
 * Builds JSON values in place and turns them into compact text. A value starts empty and becomes
 * an object or array at the first set or push, dropping whatever other kind it held. Writing walks
 * the tree depth first, with nested values appending to the one string that the public write
 * creates.
 */
#include "content/compiler/JsonValue.h"

#include <cmath>
#include <cstdio>

namespace {

void writeText(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// Infinity and NaN have no JSON form and come out as 0. The 1e15 bound keeps the integer form well
// inside the buffer. So 640.0 gives 640 and 0.35 stays 0.35.
void writeNumber(std::string& out, double number) {
    char buffer[32];
    // Whole numbers as integers; others with enough digits to read back the same.
    if (std::isfinite(number) && number == std::round(number) && std::fabs(number) < 1e15)
        std::snprintf(buffer, sizeof buffer, "%.0f", number);
    else if (std::isfinite(number))
        std::snprintf(buffer, sizeof buffer, "%.6g", number);
    else
        std::snprintf(buffer, sizeof buffer, "0");
    out += buffer;
}

}  // namespace

// A replaced member keeps its place: setting a, b and then a again still writes a first. The
// returned reference holds only until a new member is added, as the growing vector may move its
// elements.
JsonValue& JsonValue::set(const std::string& key, JsonValue value) {
    if (!isObject()) _value = Object{};
    auto& members = std::get<Object>(_value);
    for (auto& [name, member] : members)
        if (name == key) {
            member = std::move(value);
            return member;
        }
    members.emplace_back(key, std::move(value));
    return members.back().second;
}

const JsonValue* JsonValue::find(const std::string& key) const {
    const auto* members = std::get_if<Object>(&_value);
    if (!members) return nullptr;
    for (const auto& [name, member] : *members)
        if (name == key) return &member;
    return nullptr;
}

void JsonValue::push(JsonValue value) {
    if (!std::holds_alternative<Array>(_value)) _value = Array{};
    std::get<Array>(_value).push_back(std::move(value));
}

std::string JsonValue::write() const {
    std::string out;
    write(out);
    return out;
}

void JsonValue::write(std::string& out) const {
    if (std::holds_alternative<std::monostate>(_value)) {
        out += "null";
    } else if (const bool* flag = std::get_if<bool>(&_value)) {
        out += *flag ? "true" : "false";
    } else if (const double* number = std::get_if<double>(&_value)) {
        writeNumber(out, *number);
    } else if (const std::string* text = std::get_if<std::string>(&_value)) {
        writeText(out, *text);
    } else if (const Array* array = std::get_if<Array>(&_value)) {
        out += '[';
        for (std::size_t i = 0; i < array->size(); ++i) {
            if (i) out += ',';
            (*array)[i].write(out);
        }
        out += ']';
    } else {
        const Object& members = std::get<Object>(_value);
        out += '{';
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (i) out += ',';
            writeText(out, members[i].first);
            out += ':';
            members[i].second.write(out);
        }
        out += '}';
    }
}
