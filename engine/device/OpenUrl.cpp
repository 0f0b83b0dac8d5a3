/*
 * Checks a link's scheme, adds it to a short history and then offers it to the host's handler
 * before the system, all on one shared state.
 */
#include "engine/device/OpenUrl.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

#include "engine/base/Log.h"

namespace engine {
namespace {

bool hasAllowedScheme(std::string_view url) {
    constexpr std::array<std::string_view, 3> kSchemes = {"http://", "https://", "market://"};
    for (std::string_view scheme : kSchemes) {
        if (url.size() > scheme.size() &&
            std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
                return a == std::tolower(static_cast<unsigned char>(b));
            })) {
            return true;
        }
    }
    return false;
}

}  // namespace

OpenUrl::State& OpenUrl::state() {
    static State s;
    return s;
}

bool OpenUrl::open(const std::string& url) {
    if (!hasAllowedScheme(url)) {
        log("OpenUrl: refused %s", url.c_str());
        return false;
    }
    State& s = state();
    s.opened.push_back(url);
    // The 17th link pushes out the oldest, leaving 16.
    if (s.opened.size() > kHistoryLimit) s.opened.pop_front();
    if (s.recordOnly) return true;
    if (!(s.handler && s.handler(url))) SDL_OpenURL(url.c_str());
    return true;
}

void OpenUrl::setRecordOnly(bool recordOnly) {
    state().recordOnly = recordOnly;
}

void OpenUrl::setHandler(Handler handler) {
    state().handler = std::move(handler);
}

std::vector<std::string> OpenUrl::getOpenedUrls() {
    const State& s = state();
    return {s.opened.begin(), s.opened.end()};
}

void OpenUrl::clearOpenedUrls() {
    state().opened.clear();
}

}  // namespace engine
