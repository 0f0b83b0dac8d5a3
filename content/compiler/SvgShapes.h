#pragma once

#include <string>

#include "content/compiler/SvgMarkup.h"

// The small drawing vocabulary the screens' pictures share: the palette, the
// rounded fonts and the outlined shapes, each written as SVG markup with one
// digit after the point. Outlines are drawn in the style's dark line colour.
namespace SvgShapes {

inline constexpr const char* kLine = SvgMarkup::kOutline;
inline constexpr const char* kWhite = "#ffffff";
inline constexpr const char* kCream = "#fff6df";
inline constexpr const char* kGold = "#ffd23f";
inline constexpr const char* kRed = "#ef5b5b";
inline constexpr const char* kLatinFont = "font-family='Comfortaa' font-weight='bold'";
inline constexpr const char* kChineseFont = "font-family='WenQuanYi Zen Hei'";

std::string num(double value);
// The fill and outline attributes of an outlined shape.
std::string paint(const std::string& fill, double line = 4);

std::string rect(double x, double y, double w, double h, double r, const std::string& fill,
                 double line = 4);
std::string circle(double cx, double cy, double r, const std::string& fill, double line = 4);
std::string path(const std::string& d, const std::string& fill, double line = 4);
// A shape without an outline (shades, highlights, shadows): `shape` is the
// element's name and attributes.
std::string flat(const std::string& shape, const std::string& fill, double opacity = 1);
// An open line of `colour`, without a fill.
std::string stroke(const std::string& d, const std::string& colour, double width);
// A line drawn white over a wider outline, the way the icons draw strokes.
std::string outlinedStroke(const std::string& d, double width);
std::string group(const std::string& transform, const std::string& body);

// The path of a star with `points` tips, the first pointing up.
std::string starPoints(double cx, double cy, double outer, double inner, int points = 5);

// Text in the rounded fonts: the outline first, the fill over it, and a soft
// shadow below so words read on any background.
std::string word(const std::string& text, bool chinese, double x, double y, double size,
                 const std::string& fill, double line, const std::string& anchor = "middle");
// A width × height document of one word centred in it.
std::string caption(const std::string& text, bool chinese, int width, int height, double size,
                    const std::string& fill = kWhite);

}  // namespace SvgShapes
