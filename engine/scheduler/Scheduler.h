#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Ref;

// Drives per-frame updates and timed callbacks of targets (nodes or long-lived
// service objects), and runs functions posted from worker threads. Each frame:
// posted functions, then per-frame updates, then timers, each group in order of
// registration. Targets are not retained; a destroyed node unschedules itself.
// Scheduling and unscheduling from inside any callback, and destroying the
// target inside its own callback, are safe.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // A timer under `key`. The first call comes `delay` seconds from now when
    // delay > 0, else one interval from now; then one every `interval` seconds,
    // `repeat` more times (or for ever). At most one call per frame, passing the
    // time since the last call (no burst after a stall). An existing key of the
    // same target is updated in place (callback, interval, repeat), keeping its
    // elapsed time. `paused` applies only when the target is new here.
    void schedule(Callback callback, Ref* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(Callback callback, Ref* target, float interval, bool paused,
                  const std::string& key) {
        schedule(std::move(callback), target, interval, kRepeatForever, 0.0f, paused, key);
    }
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;

    // The per-frame update of `target`, called with every frame's delta.
    void scheduleUpdate(Callback callback, Ref* target, bool paused);
    void unscheduleUpdate(Ref* target);

    // Removes the update and every timer of `target`.
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Thread-safe: `fn` runs on the main thread at the start of the next frame.
    void performFunctionInMainThread(std::function<void()> fn);
    // Runs the functions posted so far (also while the director is paused).
    void runPostedFunctions();

    // Advances updates and timers by `dt`.
    void update(float dt);

private:
    struct Timer;
    struct TargetEntry;

    TargetEntry* findEntry(const Ref* target) const;
    TargetEntry& entryFor(Ref* target, bool paused);
    void compact();

    std::vector<std::unique_ptr<TargetEntry>> _entries;  // registration order
    std::unordered_map<const Ref*, TargetEntry*> _byTarget;
    bool _updating = false;
    bool _needsCompaction = false;

    std::mutex _postedMutex;
    std::vector<std::function<void()>> _posted;
};

}  // namespace engine
