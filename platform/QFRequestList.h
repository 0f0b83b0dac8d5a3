#pragma once

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/base/RefPtr.h"

// The requests of one kind that are in flight, each held by a reference, in
// the order they were started. The mutex `m1` is held only while the list is
// searched or changed, never while a callback runs, so a callback may start or
// cancel requests. `Entry` offers `advance(dt)` (adds to its elapsed time and
// tells whether its time-out has been reached).
template <typename Entry>
class QFRequestList {
public:
    void add(Entry* entry) {
        std::lock_guard<std::mutex> lock(m1);
        _entries.emplace_back(entry);
    }

    bool contains(const Entry* entry) const {
        std::lock_guard<std::mutex> lock(m1);
        return std::any_of(_entries.begin(), _entries.end(),
                           [entry](const engine::RefPtr<Entry>& e) { return e.get() == entry; });
    }

    // Takes `entry` off the list; false when it was not there.
    bool remove(const Entry* entry) {
        return removeIf([entry](const Entry& e) { return &e == entry; }) > 0;
    }

    // Takes every entry matching `predicate` off the list; how many were.
    template <typename Predicate>
    std::size_t removeIf(Predicate predicate) {
        // The references are dropped after the lock is let go: a destructor
        // must never run under it.
        std::vector<engine::RefPtr<Entry>> taken;
        {
            std::lock_guard<std::mutex> lock(m1);
            auto kept = std::stable_partition(
                _entries.begin(), _entries.end(),
                [&](const engine::RefPtr<Entry>& e) { return !predicate(*e); });
            std::move(kept, _entries.end(), std::back_inserter(taken));
            _entries.erase(kept, _entries.end());
        }
        return taken.size();
    }

    // The time-out tick: every entry ages by `dt`; of those that reached their
    // time-out the last in list order is taken off and returned (at most one a
    // tick; the others follow on later ticks). Null when none has.
    engine::RefPtr<Entry> takeTimedOut(float dt) {
        std::lock_guard<std::mutex> lock(m1);
        auto picked = _entries.end();
        for (auto it = _entries.begin(); it != _entries.end(); ++it)
            if ((*it)->advance(dt)) picked = it;
        if (picked == _entries.end()) return {};
        engine::RefPtr<Entry> entry = std::move(*picked);
        _entries.erase(picked);
        return entry;
    }

private:
    mutable std::mutex m1;
    std::vector<engine::RefPtr<Entry>> _entries;
};
