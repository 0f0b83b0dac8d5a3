/*
 * Converts a property-list value to the type a caller asks for, switching on the alternative the
 * variant holds. Text counts as a number only when the whole string parses, and reals become
 * integers through a saturating helper, so malformed or huge input still ends in a defined result.
 * The container accessors return references and fall back to a shared empty object.
 */
#include "engine/resources/Value.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace engine {
namespace {

std::optional<double> parseReal(const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so the end check is what refuses
    // "12px"; an empty string fails with an error code. Leading spaces and a leading plus sign are
    // refused too, and the locale plays no part.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Saturates instead of overflowing (a cast out of range is undefined).
std::int64_t truncateToInt64(double value) {
    // NaN compares false with both limits below and would reach the cast, so it is caught first.
    if (std::isnan(value)) return 0;
    constexpr double kMax = 9.2233720368547748e18;  // just below 2^63
    if (value >= kMax) return std::numeric_limits<std::int64_t>::max();
    if (value <= -kMax) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

}  // namespace

bool Value::asBool() const {
    switch (getType()) {
        case Type::Boolean:
            return std::get<bool>(_data);
        case Type::Integer:
            return std::get<std::int64_t>(_data) != 0;
        case Type::Real:
            return std::get<double>(_data) != 0.0;
        case Type::String: {
            const std::string& text = std::get<std::string>(_data);
            // The match is case-sensitive: "True" goes on to the number parse and gives false, as
            // does "0.0", whereas "0.5" gives true.
            if (text == "true" || text == "yes") return true;
            const auto number = parseReal(text);
            return number && *number != 0.0;
        }
        default:
            return false;
    }
}

std::int64_t Value::asInt64() const {
    switch (getType()) {
        case Type::Boolean:
            return std::get<bool>(_data) ? 1 : 0;
        case Type::Integer:
            return std::get<std::int64_t>(_data);
        case Type::Real:
            return truncateToInt64(std::get<double>(_data));
        case Type::String: {
            const std::string& text = std::get<std::string>(_data);
            std::int64_t value = 0;
            const char* end = text.data() + text.size();
            // The integer parse comes first because a double has 53 bits of precision:
            // "9007199254740993" stays exact here but would lose its last unit as a real. "3.7"
            // stops at the point, falls through to the real parse and gives 3.
            auto [ptr, ec] = std::from_chars(text.data(), end, value);
            if (ec == std::errc() && ptr == end) return value;
            return truncateToInt64(parseReal(text).value_or(0.0));
        }
        default:
            return 0;
    }
}

double Value::asDouble() const {
    switch (getType()) {
        case Type::Boolean:
            return std::get<bool>(_data) ? 1.0 : 0.0;
        case Type::Integer:
            return static_cast<double>(std::get<std::int64_t>(_data));
        case Type::Real:
            return std::get<double>(_data);
        case Type::String:
            return parseReal(std::get<std::string>(_data)).value_or(0.0);
        default:
            return 0.0;
    }
}

std::string Value::asString() const {
    switch (getType()) {
        case Type::Boolean:
            return std::get<bool>(_data) ? "true" : "false";
        case Type::Integer:
            return std::to_string(std::get<std::int64_t>(_data));
        case Type::Real: {
            char buffer[32];
            auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::get<double>(_data));
            return ec == std::errc() ? std::string(buffer, ptr) : std::string();
        }
        case Type::String:
            return std::get<std::string>(_data);
        default:
            return {};
    }
}

const ValueVector& Value::asValueVector() const {
    // Static, so the returned reference stays valid after the call.
    static const ValueVector empty;
    const auto* vector = std::get_if<ValueVector>(&_data);
    return vector ? *vector : empty;
}

const ValueMap& Value::asValueMap() const {
    static const ValueMap empty;
    const auto* map = std::get_if<ValueMap>(&_data);
    return map ? *map : empty;
}

const Value::Bytes& Value::asBytes() const {
    static const Bytes empty;
    const auto* bytes = std::get_if<Bytes>(&_data);
    return bytes ? *bytes : empty;
}

}  // namespace engine
