#pragma once

#include <string>

// The markup every drawn picture shares: the document around its shapes,
// numbers as the pictures write them, and the outline colour of the style.
class SvgMarkup {
public:
    // The dark warm outline of everything.
    static constexpr const char* kOutline = "#3b2a20";

    // A width × height document (the viewBox matches) with round joins and
    // caps, around `body`.
    static std::string document(int width, int height, const std::string& body);
    // `value` with `decimals` digits after the point.
    static std::string number(double value, int decimals);
};
