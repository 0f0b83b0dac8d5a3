#pragma once

#include <string>
#include <string_view>

// Maps store keys to XML element names. The stores keep one element per key,
// named by the key; a key that could not be an element name (a promoted app's
// name with a space, say) is escaped so the file stays well-formed.
//
// A valid XML name passes unchanged, except one starting with the escape mark
// "_-" or holding a ':' (namespace-aware readers refuse a name with a colon
// that names no namespace). Every other key becomes "_-" followed by its bytes, where ASCII
// letters, digits, '_' and '.' stay and every other byte is written as '-'
// and two lowercase hex digits: "Fish Game" -> "_-Fish-20Game". Escaped names
// all start with the mark and unescaped ones never do, so no two keys share an
// element.
class XmlKeyName {
public:
    static constexpr std::string_view kEscapeMark = "_-";

    static std::string encode(std::string_view key);
    // XML 1.0 (fifth edition) Name production over UTF-8 text.
    static bool isValidName(std::string_view name);
};
