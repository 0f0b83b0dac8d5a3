/*
 * Keeps raw pointers in a std::vector and pairs every stored element with one reference. Copying
 * retains, while moving and swapping pass the references along with the pointers. Removal takes an
 * element out of the vector before releasing it, because a release can run a destructor that comes
 * back to this container. Items must not be null.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

// An ordered vector of reference-counted objects that retains what it holds:
// one reference per element, taken on insert and dropped on erase or clear.
// Copies retain their elements too, so a copy can be iterated while the
// original changes.
template <typename T>
class RefVector {
public:
    using const_iterator = typename std::vector<T*>::const_iterator;

    RefVector() = default;
    RefVector(std::initializer_list<T*> items) {
        for (T* item : items)
            pushBack(item);
    }
    RefVector(const RefVector& other) : _items(other._items) { retainAll(); }
    RefVector(RefVector&& other) noexcept : _items(std::move(other._items)) {
        // The references moved with the pointers, so the source must end up empty or its
        // destructor would release them again.
        other._items.clear();
    }
    RefVector& operator=(const RefVector& other) {
        if (this != &other) {
            // The copy retains the new elements before the old ones are released, so an object in
            // both vectors survives: a count of 2 goes to 3 and back to 2.
            RefVector copy(other);
            swap(copy);
        }
        return *this;
    }
    RefVector& operator=(RefVector&& other) noexcept {
        if (this != &other) {
            // Drops this vector's own references first; the swap then hands over the other's
            // without touching any count.
            clear();
            _items.swap(other._items);
        }
        return *this;
    }
    ~RefVector() { clear(); }

    void swap(RefVector& other) noexcept { _items.swap(other._items); }

    void pushBack(T* item) {
        item->retain();
        _items.push_back(item);
    }
    void insert(std::size_t index, T* item) {
        item->retain();
        // The index may equal size(), which appends; anything larger is undefined.
        _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(index), item);
    }
    // Removes the first occurrence; returns whether something was removed.
    bool eraseObject(T* item) {
        auto it = std::find(_items.begin(), _items.end(), item);
        if (it == _items.end()) return false;
        _items.erase(it);
        item->release();
        return true;
    }
    void erase(std::size_t index) {
        T* item = _items[index];
        // The index is unchecked and must be below size().
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(index));
        item->release();
    }
    void clear() {
        std::vector<T*> old;
        // Destructors run by the loop see an empty container and cannot upset the iteration.
        old.swap(_items);
        for (T* item : old)
            item->release();
    }

    bool contains(const T* item) const {
        return std::find(_items.begin(), _items.end(), item) != _items.end();
    }
    std::ptrdiff_t indexOf(const T* item) const {
        auto it = std::find(_items.begin(), _items.end(), item);
        // Gives the first match when an object is held twice, and -1 when it is absent.
        return it == _items.end() ? -1 : it - _items.begin();
    }
    // Throws std::out_of_range on a bad index, unlike the unchecked operator below.
    T* at(std::size_t index) const { return _items.at(index); }
    T* operator[](std::size_t index) const { return _items[index]; }
    T* front() const { return _items.front(); }
    T* back() const { return _items.back(); }
    std::size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }

private:
    void retainAll() {
        for (T* item : _items)
            item->retain();
    }
    std::vector<T*> _items;
};

}  // namespace engine
