#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Questions about the device the game runs on.
class Device {
public:
    enum class Language { English, Chinese };

    // The override when one is set, else the locale of LC_ALL, LC_MESSAGES or
    // LANG, whichever is the first non-empty one.
    static Language getLanguage();
    // Set by the host's command line; std::nullopt goes back to the locale.
    static void setLanguageOverride(std::optional<Language> language);
    // Any locale or language code beginning "zh" is Chinese; everything else,
    // including no locale at all, counts as English.
    static Language languageForLocale(std::string_view locale);
};

}  // namespace engine
