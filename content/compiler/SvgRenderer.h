#pragma once

#include <string>

#include "content/compiler/Bitmap.h"

// Renders SVG text into a bitmap with librsvg: the document's viewBox is
// fitted to width × height. Text uses the fonts fontconfig finds (DejaVu Sans
// for Latin, WenQuanYi Micro Hei for Chinese). Throws ContentError naming
// `what` when the SVG does not parse.
class SvgRenderer {
public:
    static Bitmap render(const std::string& svg, int width, int height, const std::string& what);
};
