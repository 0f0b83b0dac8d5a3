/*
 * Builds SVG text by plain concatenation, with attributes in single quotes; `body` is inserted as
 * it is.
 */
#include "content/compiler/SvgMarkup.h"

#include <cstdio>

std::string SvgMarkup::document(int width, int height, const std::string& body) {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(width) +
           "' height='" + std::to_string(height) + "' viewBox='0 0 " + std::to_string(width) + " " +
           std::to_string(height) + "' stroke-linejoin='round' stroke-linecap='round'>" + body +
           "</svg>";
}

// Rounds rather than cuts: 2.78 with one decimal gives "2.8".
std::string SvgMarkup::number(double value, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}
