#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/resources/ValueMap.h"

namespace engine {

class Value;
using ValueVector = std::vector<Value>;

// A property-list value: null, boolean, integer, real, string, array,
// dictionary (keeping file order) or raw bytes. The `as…` conversions never
// fail: a value of another type converts when it has an obvious form and
// otherwise gives the type's empty value.
class Value {
public:
    enum class Type { Null, Boolean, Integer, Real, String, Array, Dictionary, Data };
    using Bytes = std::vector<std::uint8_t>;

    Value() = default;
    explicit Value(bool v) : _data(v) {}
    explicit Value(int v) : _data(static_cast<std::int64_t>(v)) {}
    explicit Value(std::int64_t v) : _data(v) {}
    explicit Value(double v) : _data(v) {}
    explicit Value(std::string v) : _data(std::move(v)) {}
    explicit Value(const char* v) : _data(std::string(v)) {}
    explicit Value(ValueVector v) : _data(std::move(v)) {}
    explicit Value(ValueMap v) : _data(std::move(v)) {}
    explicit Value(Bytes v) : _data(std::move(v)) {}

    Type getType() const { return static_cast<Type>(_data.index()); }
    bool isNull() const { return getType() == Type::Null; }

    // Booleans; non-zero numbers; the strings "true", "yes" or a non-zero
    // number.
    bool asBool() const;
    // Integers; reals truncated; strings holding a number; booleans as 0/1.
    std::int64_t asInt64() const;
    int asInt() const { return static_cast<int>(asInt64()); }
    double asDouble() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    // The text form: strings as they are, integers in decimal, reals in the
    // shortest form that reads back to the same number, "true"/"false";
    // "" for null, arrays, dictionaries and data.
    std::string asString() const;

    // The container or bytes; an empty one for any other type.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    const Bytes& asBytes() const;

    bool operator==(const Value& other) const = default;

private:
    // The order matches Type.
    std::variant<std::monostate, bool, std::int64_t, double, std::string, ValueVector, ValueMap,
                 Bytes>
        _data;
};

}  // namespace engine
