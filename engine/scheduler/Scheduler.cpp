/*
 * Runs per-frame updates and keyed timers for targets, and passes functions posted from other
 * threads to the thread that drains them. A scheduled target has one live entry, owned by
 * `_entries` and looked up through `_byTarget`. `update` first runs the update callbacks, then the
 * timers, in order of registration. Callbacks may schedule and unschedule while it runs, because
 * removal only marks things dead; `compact` erases them once the loops are over. Only `_posted` is
 * guarded by the mutex.
 */
#include "engine/scheduler/Scheduler.h"

#include <algorithm>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {
namespace {

// Absorbs float rounding so that 60 frames of 1/60 s make a 1-second timer fire.
constexpr double kTimeEpsilon = 1e-6;

// `repeat` counts the calls after the first.
unsigned callsFor(unsigned repeat) {
    // A `repeat` of 0 gives one call, 2 gives three; the forever value passes unchanged, as the
    // countdown in `update` skips it.
    return repeat == Scheduler::kRepeatForever ? repeat : repeat + 1;
}

}  // namespace

struct Scheduler::Timer {
    std::string key;
    Callback callback;
    double interval = 0.0;
    // Takes the place of the interval for the first call only: delay 0.5 and interval 1 give calls
    // at about 0.5, 1.5 and 2.5 seconds.
    double delay = 0.0;
    unsigned callsLeft = kRepeatForever;
    double phase = 0.0;  // time towards the next call
    double sinceLastCall = 0.0;
    bool delayPassed = false;
    bool dead = false;
};

struct Scheduler::TargetEntry {
    // Not retained here; `update` holds a reference only while it runs the target's callbacks, so
    // a target must be unscheduled before it is destroyed.
    Ref* target = nullptr;
    bool paused = false;
    bool dead = false;
    Callback update;
    bool updateDead = false;
    std::vector<std::unique_ptr<Timer>> timers;

    bool empty() const {
        if (update && !updateDead) return false;
        return std::none_of(timers.begin(), timers.end(),
                            [](const std::unique_ptr<Timer>& t) { return !t->dead; });
    }
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::TargetEntry* Scheduler::findEntry(const Ref* target) const {
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

Scheduler::TargetEntry& Scheduler::entryFor(Ref* target, bool paused) {
    // `paused` counts only when the entry is created; a known target keeps its current state.
    if (TargetEntry* entry = findEntry(target)) return *entry;
    auto entry = std::make_unique<TargetEntry>();
    entry->target = target;
    entry->paused = paused;
    TargetEntry* raw = entry.get();
    _entries.push_back(std::move(entry));
    _byTarget[target] = raw;
    return *raw;
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    TargetEntry& entry = entryFor(target, paused);
    for (const std::unique_ptr<Timer>& timer : entry.timers) {
        if (timer->dead || timer->key != key) continue;
        // Phase, time since the last call and any pending delay are kept, so the new interval
        // applies to time already gathered; the `delay` argument is not used here.
        timer->callback = std::move(callback);
        timer->interval = std::max(0.0f, interval);
        timer->callsLeft = callsFor(repeat);
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->callsLeft = callsFor(repeat);
    timer->delayPassed = timer->delay <= 0.0;
    entry.timers.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    TargetEntry* entry = findEntry(target);
    if (!entry) return;
    for (const std::unique_ptr<Timer>& timer : entry->timers) {
        if (!timer->dead && timer->key == key) {
            timer->dead = true;
            timer->callback = nullptr;
            _needsCompaction = true;
        }
    }
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    const TargetEntry* entry = findEntry(target);
    if (!entry) return false;
    return std::any_of(entry->timers.begin(), entry->timers.end(),
                       [&](const std::unique_ptr<Timer>& t) { return !t->dead && t->key == key; });
}

void Scheduler::scheduleUpdate(Callback callback, Ref* target, bool paused) {
    TargetEntry& entry = entryFor(target, paused);
    entry.update = std::move(callback);
    entry.updateDead = false;
}

void Scheduler::unscheduleUpdate(Ref* target) {
    TargetEntry* entry = findEntry(target);
    if (!entry || !entry->update) return;
    entry->updateDead = true;
    entry->update = nullptr;  // a running update holds its own copy
    _needsCompaction = true;
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    TargetEntry* entry = findEntry(target);
    if (!entry) return;
    entry->dead = true;
    // Captures are released now; the entry itself goes with the frame's
    // compaction, so tearing down many scheduled nodes stays linear.
    entry->update = nullptr;
    for (const std::unique_ptr<Timer>& timer : entry->timers) {
        timer->dead = true;
        timer->callback = nullptr;
    }
    // Dropping the lookup now lets the target be scheduled again at once under a fresh entry,
    // while the dead one waits for compaction.
    _byTarget.erase(target);
    _needsCompaction = true;
}

void Scheduler::unscheduleAll() {
    for (const std::unique_ptr<TargetEntry>& entry : _entries)
        entry->dead = true;
    _byTarget.clear();
    _needsCompaction = true;
    // Inside a frame the entries must stay until `update` has finished its loops; it compacts
    // then.
    if (!_updating) compact();
}

void Scheduler::pauseTarget(Ref* target) {
    if (TargetEntry* entry = findEntry(target)) entry->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    if (TargetEntry* entry = findEntry(target)) entry->paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    const TargetEntry* entry = findEntry(target);
    return entry && entry->paused;
}

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(_postedMutex);
    _posted.push_back(std::move(fn));
}

void Scheduler::runPostedFunctions() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(_postedMutex);
        // Taking the batch out lets the functions run without the lock, so one may post another
        // without deadlock; that one waits for the next call.
        batch.swap(_posted);
    }
    for (std::function<void()>& fn : batch)
        fn();
}

void Scheduler::update(float dt) {
    _updating = true;
    // Entries registered during this frame wait for the next one.
    const std::size_t count = _entries.size();

    for (std::size_t i = 0; i < count; ++i) {
        TargetEntry* entry = _entries[i].get();
        if (entry->dead || entry->paused || !entry->update || entry->updateDead) continue;
        RefPtr<Ref> keepAlive(entry->target);
        Callback call = entry->update;  // the callback may replace or drop itself
        call(dt);
    }

    for (std::size_t i = 0; i < count; ++i) {
        TargetEntry* entry = _entries[i].get();
        if (entry->dead || entry->paused) continue;
        RefPtr<Ref> keepAlive(entry->target);
        // Timers added by a callback start next frame; growing the vector moves the pointers, not
        // the timers, so `timer` stays valid.
        const std::size_t timerCount = entry->timers.size();
        for (std::size_t j = 0; j < timerCount && !entry->dead && !entry->paused; ++j) {
            Timer* timer = entry->timers[j].get();
            if (timer->dead) continue;
            timer->sinceLastCall += dt;
            if (!timer->delayPassed) {
                timer->phase += dt;
                if (timer->phase + kTimeEpsilon < timer->delay) continue;
                timer->delayPassed = true;
                // Overshoot past the delay is dropped; intervals count from this call.
                timer->phase = 0.0;
            } else {
                timer->phase += dt;
                // With interval 0.1 and a 0.25 frame, one call is made and phase becomes min(0.15,
                // 0.1) = 0.1, so the next frame calls again and the other 0.05 is dropped. An
                // interval of 0 gets through every frame.
                if (timer->phase + kTimeEpsilon < timer->interval) continue;
                // Keep the cadence, but never owe more than one call.
                timer->phase = std::min(timer->phase - timer->interval, timer->interval);
                // The epsilon lets a call come slightly early, which leaves a tiny negative phase.
                if (timer->phase < 0.0) timer->phase = 0.0;
            }
            const float elapsed = static_cast<float>(timer->sinceLastCall);
            timer->sinceLastCall = 0.0;
            // Marked dead before the call, so a last call that schedules the same key gets a new
            // timer instead of refreshing this one.
            if (timer->callsLeft != kRepeatForever && --timer->callsLeft == 0) timer->dead = true;
            Callback call = timer->callback;
            call(elapsed);
            // `timer` may have been unscheduled or replaced by the call.
        }
    }

    _updating = false;
    // Timers that used up their calls set no flag, so compaction is forced.
    _needsCompaction = true;
    compact();
}

void Scheduler::compact() {
    if (!_needsCompaction) return;
    _needsCompaction = false;
    for (const std::unique_ptr<TargetEntry>& entry : _entries) {
        if (entry->updateDead) {
            entry->update = nullptr;
            entry->updateDead = false;
        }
        std::erase_if(entry->timers, [](const std::unique_ptr<Timer>& t) { return t->dead; });
        // Dead entries are skipped because their target may already have a newer entry in
        // `_byTarget`, which must not be erased.
        if (!entry->dead && entry->empty()) {
            entry->dead = true;
            _byTarget.erase(entry->target);
        }
    }
    std::erase_if(_entries, [](const std::unique_ptr<TargetEntry>& e) { return e->dead; });
}

}  // namespace engine
