/*
 * Keeps entries in a vector, which fixes the iteration order, and a hash index from key to
 * position in that vector. New keys are appended and no operation removes a single entry, so a
 * stored position stays right.
 */
#include "engine/resources/ValueMap.h"

#include "engine/resources/Value.h"

namespace engine {

ValueMap::ValueMap() = default;
ValueMap::ValueMap(const ValueMap& other) = default;
ValueMap::ValueMap(ValueMap&& other) noexcept = default;
ValueMap& ValueMap::operator=(const ValueMap& other) = default;
ValueMap& ValueMap::operator=(ValueMap&& other) noexcept = default;
ValueMap::~ValueMap() = default;

void ValueMap::set(const std::string& key, Value value) {
    auto it = _index.find(key);
    if (it != _index.end()) {
        _entries[it->second].second = std::move(value);
        return;
    }
    // The size before the append is the new entry's position: the third key gets 2.
    _index.emplace(key, _entries.size());
    _entries.emplace_back(key, std::move(value));
}

const Value* ValueMap::find(const std::string& key) const {
    auto it = _index.find(key);
    // Adding a new key may reallocate the vector, so this pointer must not be kept across a later
    // set.
    return it == _index.end() ? nullptr : &_entries[it->second].second;
}

const Value& ValueMap::at(const std::string& key) const {
    static const Value null;
    const Value* value = find(key);
    return value ? *value : null;
}

bool ValueMap::operator==(const ValueMap& other) const {
    // Order counts: the same pairs inserted in another order compare unequal.
    return _entries == other._entries;
}

std::size_t ValueMap::size() const {
    return _entries.size();
}

bool ValueMap::empty() const {
    return _entries.empty();
}

ValueMap::const_iterator ValueMap::begin() const {
    return _entries.begin();
}

ValueMap::const_iterator ValueMap::end() const {
    return _entries.end();
}

}  // namespace engine
