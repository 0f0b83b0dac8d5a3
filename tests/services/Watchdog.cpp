// Bounds every test of this binary in real time: a test that hangs (a transfer
// that never ends, a worker that is never joined) ends the run with its name
// instead of blocking CI.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace {

// Keeps one background thread that sleeps until a test overruns its time. The gtest callbacks run
// on the test thread and, under the mutex, record the current test's name, its deadline and
// whether it is running, then wake the watcher. The watcher waits idle between tests and until the
// deadline during one. Each start sets a fresh deadline, so the limit holds per test and not for
// the whole run.
class Watchdog : public ::testing::EmptyTestEventListener {
public:
    static constexpr std::chrono::seconds kLimit{60};

    void OnTestProgramStart(const ::testing::UnitTest&) override {
        _thread = std::thread([this] { watch(); });
    }
    void OnTestProgramEnd(const ::testing::UnitTest&) override {
        {
            // The lock must be released before the join: the watcher needs the mutex to wake and
            // see _finished, so joining while holding it would deadlock.
            std::lock_guard<std::mutex> lock(_mutex);
            _finished = true;
        }
        _changed.notify_all();
        _thread.join();
    }
    void OnTestStart(const ::testing::TestInfo& test) override {
        std::lock_guard<std::mutex> lock(_mutex);
        _current = std::string(test.test_suite_name()) + "." + test.name();
        _deadline = std::chrono::steady_clock::now() + kLimit;
        _running = true;
        _changed.notify_all();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        std::lock_guard<std::mutex> lock(_mutex);
        _running = false;
        _changed.notify_all();
    }

private:
    void watch() {
        std::unique_lock<std::mutex> lock(_mutex);
        while (!_finished) {
            if (!_running) {
                _changed.wait(lock);
                continue;
            }
            // A copy, because _current may change while the wait releases the mutex. If one test
            // ends and another starts before the watcher wakes, the differing name still ends the
            // wait, and the loop takes up the new deadline.
            const std::string test = _current;
            if (!_changed.wait_until(lock, _deadline,
                                     [&] { return !_running || _finished || _current != test; })) {
                std::fprintf(stderr, "watchdog: %s ran longer than %lld s\n", test.c_str(),
                             static_cast<long long>(kLimit.count()));
                std::fflush(stderr);
                // Ends the process without running destructors or exit handlers, which could block
                // on the hung test; hence the explicit flush before it.
                std::_Exit(3);
            }
        }
    }

    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::string _current;
    std::chrono::steady_clock::time_point _deadline;
    bool _running = false;
    bool _finished = false;
};

[[maybe_unused]] const bool kRegistered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new Watchdog);
    return true;
}();

}  // namespace
