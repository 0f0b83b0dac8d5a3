#pragma once

#include <string>

// Byte encodings the data files use: Base64 text and zlib streams (the
// promoted apps' icons are PNG → zlib → Base64).
class Encoding {
public:
    static std::string base64(const std::string& bytes);
    static std::string zlibCompress(const std::string& bytes);
    // Text escaped for XML element content and attribute values.
    static std::string xmlEscape(const std::string& text);
};
