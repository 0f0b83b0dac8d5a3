#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

// A JSON value to be written: null, true/false, number, text, array or an
// object whose members keep the order they were set in, so the same sources
// always give the same bytes.
class JsonValue {
public:
    using Array = std::vector<JsonValue>;
    using Object = std::vector<std::pair<std::string, JsonValue>>;

    JsonValue() = default;
    JsonValue(bool flag) : _value(flag) {}
    JsonValue(int number) : _value(static_cast<double>(number)) {}
    JsonValue(double number) : _value(number) {}
    JsonValue(std::string text) : _value(std::move(text)) {}
    JsonValue(const char* text) : _value(std::string(text)) {}
    JsonValue(Array items) : _value(std::move(items)) {}
    JsonValue(Object members) : _value(std::move(members)) {}

    static JsonValue pair(double a, double b) { return Array{a, b}; }
    static JsonValue object() { return Object{}; }

    bool isObject() const { return std::holds_alternative<Object>(_value); }
    // Sets (or replaces) a member of an object; a value that is no object becomes one.
    JsonValue& set(const std::string& key, JsonValue value);
    // The member of that name, or null when absent or this is no object.
    const JsonValue* find(const std::string& key) const;
    // Appends to an array; a value that is no array becomes one.
    void push(JsonValue value);
    const Array* items() const { return std::get_if<Array>(&_value); }

    // Compact JSON text.
    std::string write() const;

private:
    void write(std::string& out) const;

    std::variant<std::monostate, bool, double, std::string, Array, Object> _value;
};
