/*
 * Checks how the device language is derived from the process environment and from an explicit
 * override. Since both are global to the process, the fixture records the environment before each
 * test and restores it afterwards, so tests do not influence each other. Each case sets or unsets
 * all three variables before it asks for the language.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/device/Device.h"

namespace {

using Language = engine::Device::Language;

// Listed in order of precedence. The loops in the fixture and the size of `_saved` rely on there
// being exactly three.
constexpr const char* kLocaleVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

// Saves the locale variables and the override, and puts both back afterwards.
class DeviceTest : public ::testing::Test {
protected:
    // Copies each value into a string, because the pointer from getenv may become invalid once the
    // variable is changed.
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            const char* value = std::getenv(kLocaleVariables[i]);
            if (value) _saved[i] = value;
        }
    }
    // The override is cleared rather than restored to an earlier value; the variables get their
    // saved values back.
    void TearDown() override {
        engine::Device::setLanguageOverride(std::nullopt);
        for (int i = 0; i < 3; ++i)
            set(kLocaleVariables[i], _saved[i] ? _saved[i]->c_str() : nullptr);
    }
    // nullptr unsets the variable.
    static void set(const char* name, const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    static void setLocale(const char* lcAll, const char* lcMessages, const char* lang) {
        set("LC_ALL", lcAll);
        set("LC_MESSAGES", lcMessages);
        set("LANG", lang);
    }

    // No value means the variable was not set, which is restored by unsetting it and not by
    // setting an empty string.
    std::optional<std::string> _saved[3];
};

TEST_F(DeviceTest, LanguageFromTheFirstNonEmptyLocaleVariable) {
    // The first non-empty variable decides alone: "C" in LC_ALL gives English although LANG says
    // Chinese. Only the language part counts, so zh_TW and zh_HK are Chinese too. It is compared
    // with case, so "Zh_CN" falls back to English, as does an environment with nothing set.
    const struct {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language expected;
    } cases[] = {
        {nullptr, nullptr, "zh_CN.UTF-8", Language::Chinese},
        {nullptr, nullptr, "en_US", Language::English},
        {nullptr, nullptr, "zh", Language::Chinese},
        {"en_US.UTF-8", nullptr, "zh_CN.UTF-8", Language::English},
        {"zh_TW.UTF-8", "en_US", "en_US", Language::Chinese},
        {nullptr, "zh_HK", "en_GB", Language::Chinese},
        {"", "", "zh_CN", Language::Chinese},  // empty values are skipped
        {"C", nullptr, "zh_CN", Language::English},
        {nullptr, nullptr, "Zh_CN", Language::English},
        {nullptr, nullptr, nullptr, Language::English},
    };
    for (const auto& c : cases) {
        setLocale(c.lcAll, c.lcMessages, c.lang);
        EXPECT_EQ(engine::Device::getLanguage(), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " / " << (c.lcMessages ? c.lcMessages : "-") << " / "
            << (c.lang ? c.lang : "-");
    }
}

TEST_F(DeviceTest, OverrideWinsOverTheLocaleUntilCleared) {
    // Each override contradicts the locale, so the result can only come from the override.
    setLocale(nullptr, nullptr, "zh_CN.UTF-8");
    engine::Device::setLanguageOverride(Language::English);
    EXPECT_EQ(engine::Device::getLanguage(), Language::English);

    setLocale(nullptr, nullptr, "en_US.UTF-8");
    engine::Device::setLanguageOverride(Language::Chinese);
    EXPECT_EQ(engine::Device::getLanguage(), Language::Chinese);

    // With the override gone the locale set last, en_US, shows through again.
    engine::Device::setLanguageOverride(std::nullopt);
    EXPECT_EQ(engine::Device::getLanguage(), Language::English);
}

}  // namespace
