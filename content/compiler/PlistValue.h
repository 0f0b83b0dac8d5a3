#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// A property-list value to be written: text, whole number, real, true/false
// or a dictionary whose entries keep the order they were added in (the
// engine reads them back in file order).
class PlistValue {
public:
    using Dict = std::vector<std::pair<std::string, PlistValue>>;

    PlistValue(std::string text) : _value(std::move(text)) {}
    PlistValue(const char* text) : _value(std::string(text)) {}
    PlistValue(std::int64_t number) : _value(number) {}
    PlistValue(int number) : _value(static_cast<std::int64_t>(number)) {}
    PlistValue(double number) : _value(number) {}
    PlistValue(bool flag) : _value(flag) {}
    PlistValue(Dict dict) : _value(std::move(dict)) {}

    // The whole document: XML declaration, doctype and the plist element
    // around this value.
    std::string toDocument() const;

private:
    void write(std::string& out, int depth) const;

    std::variant<std::string, std::int64_t, double, bool, Dict> _value;
};
