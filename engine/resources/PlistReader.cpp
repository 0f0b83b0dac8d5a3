/*
 * Turns property-list XML into a tree of Value objects. A file name is first resolved to a path
 * and read to text, and the text is then parsed into a tinyxml2 document. From the first element
 * under the root, one recursive function builds the result, calling itself for dictionary values
 * and array items. A failure at any depth comes back up as false with its message in a shared
 * error string, which is logged once at the top beside the source name.
 */
#include "engine/resources/PlistReader.h"

#include <tinyxml2.h>

#include <charconv>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/util/Base64.h"

namespace engine {
namespace {

using tinyxml2::XMLElement;

// GetText gives null for an element such as <string/>, so that case becomes an empty view. The
// view points into the XML document and must not outlive it.
std::string_view textOf(const XMLElement* element) {
    const char* text = element->GetText();
    return text ? std::string_view(text) : std::string_view();
}

// Text of nothing but whitespace gives an empty view. For "  42\n", first is 2 and last is 3, so
// two characters are kept.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// from_chars accepts neither leading whitespace nor a plus sign, so both are taken off first.
template <typename Number>
bool parseNumber(std::string_view text, Number& out) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole text must be used up: "12px" yields 12 but stops at the p, so it is refused. A
    // number too large for the type fails through ec.
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Reads one value element into `out`; on failure `error` says why.
bool readValue(const XMLElement* element, Value& out, std::string& error) {
    const std::string_view name = element->Name();
    if (name == "dict") {
        ValueMap map;
        // Each round takes two elements, a key and the value after it.
        for (const XMLElement* key = element->FirstChildElement(); key;
             key = key->NextSiblingElement()) {
            if (std::strcmp(key->Name(), "key") != 0) {
                error = "<" + std::string(key->Name()) + "> where a <key> was expected";
                return false;
            }
            const XMLElement* valueElement = key->NextSiblingElement();
            // Key text is taken as written, without the trimming that numbers get.
            const std::string keyText(textOf(key));
            if (!valueElement) {
                error = "key \"" + keyText + "\" has no value";
                return false;
            }
            Value value;
            if (!readValue(valueElement, value, error)) return false;
            map.set(keyText, std::move(value));
            // Moves onto the value, so that the loop's own step lands on the next key rather than
            // reading the value as a key.
            key = valueElement;
        }
        // Containers are built aside and stored only when complete, so a bad entry leaves `out` as
        // it was.
        out = Value(std::move(map));
    } else if (name == "array") {
        ValueVector items;
        for (const XMLElement* item = element->FirstChildElement(); item;
             item = item->NextSiblingElement()) {
            Value value;
            if (!readValue(item, value, error)) return false;
            items.push_back(std::move(value));
        }
        out = Value(std::move(items));
    } else if (name == "string" || name == "date") {
        // A date is not checked in any way.
        out = Value(std::string(textOf(element)));
    } else if (name == "integer") {
        std::int64_t number = 0;
        if (!parseNumber(textOf(element), number)) {
            error = "bad integer \"" + std::string(textOf(element)) + "\"";
            return false;
        }
        out = Value(number);
    } else if (name == "real") {
        // Exponents are accepted: 1e3 reads as 1000.
        double number = 0.0;
        if (!parseNumber(textOf(element), number)) {
            error = "bad real \"" + std::string(textOf(element)) + "\"";
            return false;
        }
        out = Value(number);
    } else if (name == "true" || name == "false") {
        // The element's name is the value; its content is not looked at.
        out = Value(name == "true");
    } else if (name == "data") {
        auto bytes = Base64::decode(textOf(element));
        if (!bytes) {
            error = "bad Base64 data";
            return false;
        }
        out = Value(std::move(*bytes));
    } else {
        error = "unknown element <" + std::string(name) + ">";
        return false;
    }
    return true;
}

}  // namespace

Value PlistReader::parse(std::string_view text, const std::string& sourceName) {
    tinyxml2::XMLDocument document;
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        log("Plist %s: malformed XML: %s", sourceName.c_str(), document.ErrorStr());
        return {};
    }
    const XMLElement* root = document.RootElement();
    if (!root || std::strcmp(root->Name(), "plist") != 0) {
        log("Plist %s: the root element is not <plist>", sourceName.c_str());
        return {};
    }
    // Only the first element under the root is read; further ones are ignored.
    const XMLElement* top = root->FirstChildElement();
    if (!top) {
        log("Plist %s: empty", sourceName.c_str());
        return {};
    }
    Value value;
    std::string error;
    if (!readValue(top, value, error)) {
        log("Plist %s: %s", sourceName.c_str(), error.c_str());
        return {};
    }
    return value;
}

Value PlistReader::readFile(const std::string& name) {
    const FileUtils& files = FileUtils::getInstance();
    const std::string fullPath = files.fullPathForFilename(name);
    if (fullPath.empty()) {
        log("Plist %s not found", name.c_str());
        return {};
    }
    // Passes the name as the caller gave it, so log lines show that and not the resolved path.
    return parse(files.getStringFromFile(fullPath), name);
}

}  // namespace engine
