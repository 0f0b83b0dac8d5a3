/*
 * Composes SVG fragments as strings that callers join and wrap in a document. The outlined shapes
 * take their fill and outline from paint, and coordinates and sizes go through num, so the output
 * has one number format.
 */
#include "content/compiler/SvgShapes.h"

#include <cmath>
#include <numbers>

namespace SvgShapes {

std::string num(double value) {
    return SvgMarkup::number(value, 1);
}

std::string paint(const std::string& fill, double line) {
    return " fill='" + fill + "' stroke='" + kLine + "' stroke-width='" + num(line) + "'";
}

std::string rect(double x, double y, double w, double h, double r, const std::string& fill,
                 double line) {
    return "<rect x='" + num(x) + "' y='" + num(y) + "' width='" + num(w) + "' height='" + num(h) +
           "' rx='" + num(r) + "'" + paint(fill, line) + "/>";
}

std::string circle(double cx, double cy, double r, const std::string& fill, double line) {
    return "<circle cx='" + num(cx) + "' cy='" + num(cy) + "' r='" + num(r) + "'" +
           paint(fill, line) + "/>";
}

std::string path(const std::string& d, const std::string& fill, double line) {
    return "<path d='" + d + "'" + paint(fill, line) + "/>";
}

// Opacity is also written with one digit, so it works in steps of a tenth: 0.04 would come out as
// 0.0.
std::string flat(const std::string& shape, const std::string& fill, double opacity) {
    return "<" + shape + " fill='" + fill + "' opacity='" + num(opacity) + "'/>";
}

std::string stroke(const std::string& d, const std::string& colour, double width) {
    return "<path d='" + d + "' fill='none' stroke='" + colour + "' stroke-width='" + num(width) +
           "'/>";
}

// The dark line is 8 wider and drawn first, which leaves 4 showing on each side of the white one.
std::string outlinedStroke(const std::string& d, double width) {
    return stroke(d, kLine, width + 8) + stroke(d, kWhite, width);
}

std::string group(const std::string& transform, const std::string& body) {
    return "<g transform='" + transform + "'>" + body + "</g>";
}

// Walks 2 × `points` corners, outer and inner by turns, starting at -90° because y grows downwards
// in SVG. Five points give a corner every 36°; with centre 50, 50 and outer radius 40 the path
// starts at "M50.0 10.0".
std::string starPoints(double cx, double cy, double outer, double inner, int points) {
    std::string d;
    for (int i = 0; i < points * 2; ++i) {
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / points;
        const double r = i % 2 == 0 ? outer : inner;
        d += (i == 0 ? "M" : " L") + num(cx + r * std::cos(angle)) + " " +
             num(cy + r * std::sin(angle));
    }
    return d + " Z";
}

// The text is written twice: a faint dark copy moved down by 0.6 of the line width, then the real
// one. There paint-order puts the stroke under the fill, so the outline does not eat into the
// letters.
std::string word(const std::string& text, bool chinese, double x, double y, double size,
                 const std::string& fill, double line, const std::string& anchor) {
    const std::string font = chinese ? kChineseFont : kLatinFont;
    const std::string common = " x='" + num(x) + "' y='" + num(y) + "' font-size='" + num(size) +
                               "' text-anchor='" + anchor + "' " + font;
    return "<text" + common + " transform='translate(0 " + num(line * 0.6) + ")' fill='" + kLine +
           "' stroke='" + kLine + "' stroke-width='" + num(line) + "' opacity='0.3'>" + text +
           "</text><text" + common + " fill='" + fill + "' stroke='" + kLine + "' stroke-width='" +
           num(line) + "' paint-order='stroke'>" + text + "</text>";
}

// `y` is the text's baseline, not its middle, so it is lowered by 0.36 of the font size to look
// centred: height 100 and size 50 put it at 68.
std::string caption(const std::string& text, bool chinese, int width, int height, double size,
                    const std::string& fill) {
    return SvgMarkup::document(
        width, height, word(text, chinese, width / 2.0, height * 0.5 + size * 0.36, size, fill, 7));
}

}  // namespace SvgShapes
