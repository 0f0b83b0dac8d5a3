/*
 * Picks the game's language from a host override or else the process's locale variables, keeping
 * the override atomic so that threads can set and read it concurrently.
 */
#include "engine/device/Device.h"

#include <atomic>
#include <cstdlib>

namespace engine {
namespace {

// -1 means no override; otherwise the Language value.
std::atomic<int> languageOverride{-1};

}  // namespace

Device::Language Device::getLanguage() {
    const int forced = languageOverride.load();
    if (forced >= 0) return static_cast<Language>(forced);
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first non-empty variable decides alone: LC_ALL=C with LANG=zh_CN gives English.
        if (value && value[0]) return languageForLocale(value);
    }
    return Language::English;
}

void Device::setLanguageOverride(std::optional<Language> language) {
    languageOverride.store(language ? static_cast<int>(*language) : -1);
}

Device::Language Device::languageForLocale(std::string_view locale) {
    return locale.starts_with("zh") ? Language::Chinese : Language::English;
}

}  // namespace engine
