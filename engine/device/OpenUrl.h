#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Hands links (store pages, ad clicks) to the system's browser or store. Only
// http, https and market links are handed over: the links come from downloaded
// configuration, and other schemes (file://, ...) would let it open or run
// local files. The system's answer is not waited for. Main thread only.
class OpenUrl {
public:
    // How many recent links `getOpenedUrls` keeps.
    static constexpr std::size_t kHistoryLimit = 16;

    // True when the link was handed over (or recorded only, see below).
    static bool open(const std::string& url);
    // Tests: record links without starting the system's browser.
    static void setRecordOnly(bool recordOnly);
    // Links the host shows itself (a desktop has no store app): a handler
    // that returns true took the link, and the system is not asked. Empty
    // removes it.
    using Handler = std::function<bool(const std::string& url)>;
    static void setHandler(Handler handler);
    // The links handed over most recently, oldest first.
    static std::vector<std::string> getOpenedUrls();
    static void clearOpenedUrls();

private:
    struct State {
        bool recordOnly = false;
        Handler handler;
        std::deque<std::string> opened;
    };
    static State& state();
};

}  // namespace engine
