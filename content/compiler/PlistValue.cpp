#include "content/compiler/PlistValue.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "content/compiler/Encoding.h"

namespace {

// Shortest text that reads back as the same double, independent of locale.
std::string realText(double number) {
    char buffer[32];
    // Tries one digit more each time: 0.1 stops at the first, and 17 are enough for any finite
    // double.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, number);
        if (std::strtod(buffer, nullptr) == number) break;
    }
    std::string text = buffer;
    // A bare "12" becomes "12.0" so that it still looks like a real. The "n" in the set leaves
    // "inf" and "nan" alone.
    if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
    return text;
}

}  // namespace

std::string PlistValue::toDocument() const {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    write(out, 0);
    out += "</plist>\n";
    return out;
}

void PlistValue::write(std::string& out, int depth) const {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    out += indent;
    if (const auto* text = std::get_if<std::string>(&_value)) {
        out += "<string>";
        out += Encoding::xmlEscape(*text);
        out += "</string>\n";
    } else if (const auto* whole = std::get_if<std::int64_t>(&_value)) {
        out += "<integer>" + std::to_string(*whole) + "</integer>\n";
    } else if (const auto* real = std::get_if<double>(&_value)) {
        out += "<real>" + realText(*real) + "</real>\n";
    } else if (const auto* flag = std::get_if<bool>(&_value)) {
        out += *flag ? "<true/>\n" : "<false/>\n";
    } else {
        const Dict& dict = std::get<Dict>(_value);
        if (dict.empty()) {
            out += "<dict/>\n";
            return;
        }
        out += "<dict>\n";
        // Entries go out in stored order, and a repeated key is written again and not merged.
        for (const auto& [key, value] : dict) {
            out += indent + "  <key>";
            out += Encoding::xmlEscape(key);
            out += "</key>\n";
            value.write(out, depth + 1);
        }
        out += indent + "</dict>\n";
    }
}
