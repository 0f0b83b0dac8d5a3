/*
 * Lowercases a copy of the URL and returns the extension of the first rule whose text occurs in
 * it.
 */
#include "platform/ImageFileFormat.h"

#include <algorithm>
#include <cctype>

std::string ImageFileFormat::getImageFileFormat(const std::string& url) {
    std::string lower = url;
    // The unsigned char matters: std::tolower is undefined for negative values, which bytes above
    // 127 become where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    struct Rule {
        const char* found;
        const char* extension;
    };
    // In this order: a URL naming two kinds takes the first rule's.
    static constexpr Rule kRules[] = {{".png", ".png"},
                                      {".jpg", ".jpg"},
                                      {".jpeg", ".jpg"},
                                      {".tif", ".tif"},
                                      {".webp", ".webp"}};
    // For example, "a.jpg?alt=b.PNG" gives ".png".
    for (const Rule& rule : kRules)
        if (lower.find(rule.found) != std::string::npos) return rule.extension;
    return "";
}
