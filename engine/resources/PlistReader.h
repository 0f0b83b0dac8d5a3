#pragma once

#include <string>
#include <string_view>

#include "engine/resources/Value.h"

namespace engine {

// Reads XML property lists: dict, array, string, integer, real, true, false
// and data (Base64, decoded to bytes); date is read as its string. Dictionary
// entries keep their file order. Anything malformed (bad XML, no plist root,
// a key without a value, an unknown element, a number that does not parse)
// gives a null value and one log line naming the source.
class PlistReader {
public:
    // Parses plist text; `sourceName` appears in log lines.
    static Value parse(std::string_view text, const std::string& sourceName);
    // Reads `name` through the search paths (or an absolute path). Null and a
    // log line when missing or malformed.
    static Value readFile(const std::string& name);
};

}  // namespace engine
