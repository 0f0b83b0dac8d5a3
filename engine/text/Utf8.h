#pragma once

#include <string>
#include <string_view>

namespace engine {

// UTF-8 decoding and the character classes that text layout and font choice
// depend on.
class Utf8 {
public:
    static constexpr char32_t kReplacement = U'\uFFFD';

    // Code points of `text`; every malformed or overlong sequence, surrogate
    // or value past U+10FFFF becomes one U+FFFD, so a bad byte never swallows
    // the characters after it.
    static std::u32string decode(std::string_view text);

    // Characters written without spaces between words (Chinese, Japanese,
    // Korean, their full-width punctuation): a line may break before or after
    // any one of them.
    static bool isCjk(char32_t c);
    static bool containsCjk(std::string_view text);
};

}  // namespace engine
