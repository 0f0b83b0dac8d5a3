#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Value;

// A dictionary of values that iterates in insertion (file) order and looks
// keys up in constant time. Setting an existing key replaces its value in
// place.
class ValueMap {
public:
    using Entry = std::pair<std::string, Value>;
    using const_iterator = std::vector<Entry>::const_iterator;

    ValueMap();
    ValueMap(const ValueMap& other);
    ValueMap(ValueMap&& other) noexcept;
    ValueMap& operator=(const ValueMap& other);
    ValueMap& operator=(ValueMap&& other) noexcept;
    ~ValueMap();

    void set(const std::string& key, Value value);
    // The value under `key`, or null when absent.
    const Value* find(const std::string& key) const;
    bool contains(const std::string& key) const { return find(key) != nullptr; }
    // The value under `key`, or a shared null value.
    const Value& at(const std::string& key) const;

    // Defined where Value is complete: some compilers instantiate the
    // vector's members as soon as an inline body names them.
    std::size_t size() const;
    bool empty() const;
    const_iterator begin() const;
    const_iterator end() const;

    bool operator==(const ValueMap& other) const;

private:
    std::vector<Entry> _entries;
    std::unordered_map<std::string, std::size_t> _index;
};

}  // namespace engine
