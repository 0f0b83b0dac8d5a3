#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// Base64 with the standard alphabet ("A-Z a-z 0-9 + /"), as found in data
// files that embed pictures.
class Base64 {
public:
    // Whitespace anywhere is skipped and the '=' padding may be left out.
    // std::nullopt for any other character, data after the padding, or a
    // length no encoder produces.
    static std::optional<std::vector<std::uint8_t>> decode(std::string_view text);
};

}  // namespace engine
