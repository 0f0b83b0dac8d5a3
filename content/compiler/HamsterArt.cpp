/*
 * Builds the hamster game's pictures as SVG text, with pictures() calling the drawing functions
 * and pairing each result with its sheet, name and size. The lawn and the lips read the same
 * kHoles table, so the dark mouths and the front rims over them line up when the pictures are
 * stacked. No state is kept between calls. Shapes are appended from back to front, because SVG
 * paints later elements over earlier ones.
 */
#include "content/compiler/HamsterArt.h"

#include <cmath>
#include <numbers>

#include "content/compiler/SvgShapes.h"

namespace {

using namespace SvgShapes;
constexpr int kField = 640;
// Side of the square pop-up pictures. Most of their coordinates are literals drawn for 110, so
// changing this alone would crop or pad them, not scale them.
constexpr int kPop = 110;

// Hole centres in the layer (y up), rows from the back.
constexpr double kHoles[4][3][2] = {
    {{154, 530}, {320, 530}, {498, 530}},
    {{150, 420}, {320, 420}, {502, 420}},
    {{140, 315}, {320, 315}, {510, 315}},
    {{130, 196}, {320, 196}, {518, 196}},
};
// Shared by lawn() and lip(): the lip's upper edge follows the lower half of the same ellipse the
// lawn paints.
constexpr double kHoleRx = 62, kHoleRy = 16;
// How far below its hole a row's lip reaches: past a sunk pop-up's bottom.
constexpr double kLipDepth = 92;

std::string ellipse(double cx, double cy, double rx, double ry, const std::string& fill,
                    double line) {
    return "<ellipse cx='" + num(cx) + "' cy='" + num(cy) + "' rx='" + num(rx) + "' ry='" +
           num(ry) + "'" + paint(fill, line) + "/>";
}

std::string line(const std::string& d, double width, const std::string& colour = kLine) {
    return "<path d='" + d + "' fill='none' stroke='" + colour + "' stroke-width='" + num(width) +
           "'/>";
}

// Turns a y-up layer height into SVG's y-down one: the back row at 530 lands at 110, the front row
// at 196 lands at 444.
double svgY(double y) {
    return kField - y;
}

// The lawn behind everything, with the dark mouths of the twelve holes.
std::string lawn() {
    std::string body =
        "<defs><linearGradient id='l' x1='0' y1='0' x2='0' y2='1'><stop offset='0' "
        "stop-color='#a8e27a'/><stop offset='1' stop-color='#6cc24a'/></linearGradient></defs>";
    // The fill refers to the gradient by its id, so `l` must stay the same in both places.
    body += path("M0 40 Q160 0 320 24 Q480 0 640 40 L640 640 L0 640 Z", "url(#l)", 4);
    for (const auto& row : kHoles)
        for (const auto& hole : row)
            body += ellipse(hole[0], svgY(hole[1]), kHoleRx, kHoleRy, "#4a2f1f", 3);
    return SvgMarkup::document(kField, kField, body);
}

// Row `row`'s front: a strip of lawn from its holes' line down past a sunk
// pop-up, with the front rim of each hole.
std::string lip(int row) {
    // The first hole's height stands for the whole row, so the three holes of a row must share one
    // y or the strip's edge would slant.
    const double y = svgY(kHoles[row][0][1]);
    std::string d = "M0 " + num(y);
    for (const auto& hole : kHoles[row]) {
        const double x = hole[0], hy = svgY(hole[1]);
        // Sweep flag 0 takes the arc through the bottom of the mouth, which keeps the mouth itself
        // uncovered. The first hole of row 0 gives L92 110, then an arc to 216 110.
        d += " L" + num(x - kHoleRx) + " " + num(hy) + " A" + num(kHoleRx) + " " + num(kHoleRy) +
             " 0 0 0 " + num(x + kHoleRx) + " " + num(hy);
    }
    // Taken before `d` is closed, so that the stroke has the top edge without the sides and
    // bottom.
    const std::string edge = d + " L640 " + num(y);
    d += " L640 " + num(y) + " L640 " + num(y + kLipDepth) + " L0 " + num(y + kLipDepth) + " Z";
    // Neighbouring rows get different greens, which keeps the strips apart where they have no
    // outline.
    const std::string shade = row % 2 == 0 ? "#7fd257" : "#74c94f";
    // Outlined along its top only: the strip melts into the lawn below.
    std::string body = "<path d='" + d + "' fill='" + shade + "'/>" + line(edge, 4);
    for (const auto& hole : kHoles[row]) {
        const double x = hole[0], hy = svgY(hole[1]);
        body +=
            line("M" + num(x - kHoleRx + 6) + " " + num(hy + 6) + " A" + num(kHoleRx - 6) + " " +
                     num(kHoleRy - 4) + " 0 0 0 " + num(x + kHoleRx - 6) + " " + num(hy + 6),
                 5, "#b07a4a");
        // Tufts of grass on the rim.
        body += line("M" + num(x - 40) + " " + num(hy + 22) + " l4 -10 l4 10 M" + num(x + 30) +
                         " " + num(hy + 24) + " l4 -10 l4 10",
                     3, "#3f8f33");
    }
    return SvgMarkup::document(kField, kField, body);
}

struct Fur {
    const char* body;
    const char* belly;
};

// Indexed by hamster kind; pictures() loops over six kinds, so the table and that loop must grow
// together.
constexpr Fur kFurs[] = {
    {"#e8a35c", "#fbe3c2"}, {"#c9c3bb", "#f4f0ea"}, {"#f2c27b", "#fff1d6"},
    {"#b9835a", "#f0d2b0"}, {"#ff9fc4", "#ffe3ee"}, {"#9fd0ff", "#e6f4ff"},
};

// A hamster coming out of a hole: round body down to the picture's bottom,
// ears, cheeks; `hit` gives it crossed eyes, an open mouth and stars. The
// last two kinds wear a crown (worth double).
std::string hamster(int index, bool hit) {
    const Fur& fur = kFurs[index];
    const double cx = kPop / 2.0;
    std::string body;
    // Ears go in before the body, which then covers their lower inner part.
    body += circle(cx - 30, 30, 13, fur.body, 3) + circle(cx - 30, 30, 6, "#ff9fb0", 0);
    body += circle(cx + 30, 30, 13, fur.body, 3) + circle(cx + 30, 30, 6, "#ff9fb0", 0);
    body += path("M12 110 C8 50 28 22 55 22 C82 22 102 50 98 110 Z", fur.body, 3.5);
    body += path("M30 110 C30 78 42 66 55 66 C68 66 80 78 80 110 Z", fur.belly, 0);
    body += circle(cx - 24, 70, 8, "#ff9fb0", 0) + circle(cx + 24, 70, 8, "#ff9fb0", 0);
    if (hit) {
        // The crosses are centred at x 40 and 70, y 52, about where the open eyes sit, so the face
        // stays in place when the pictures are swapped.
        body += line("M34 46 L46 58 M46 46 L34 58 M64 46 L76 58 M76 46 L64 58", 4);
        body += ellipse(cx, 74, 7, 9, "#7a2b2b", 2.5);
        body += path("M14 16 L18 6 L22 16 L32 18 L22 22 L18 32 L14 22 L4 18 Z", "#ffd23f", 2);
        body += path("M92 20 L95 12 L98 20 L106 22 L98 25 L95 33 L92 25 L84 22 Z", "#ffd23f", 2);
    } else {
        body += circle(cx - 14, 52, 6, kLine, 0) + circle(cx + 14, 52, 6, kLine, 0);
        body += circle(cx - 12, 50, 2, "#ffffff", 0) + circle(cx + 16, 50, 2, "#ffffff", 0);
        body += ellipse(cx, 62, 5, 3.5, "#7a4a3a", 0);
        body += line("M49 68 Q55 74 61 68", 2.5);
        body += "<rect x='50' y='70' width='10' height='8' rx='2' fill='#ffffff' stroke='" +
                std::string(kLine) + "' stroke-width='1.5'/>";
    }
    // Outside the branch above, so kinds 4 and 5 keep the crown in both states, and late enough to
    // lie over the head.
    if (index >= 4)
        body += path("M38 26 L40 10 L48 20 L55 6 L62 20 L70 10 L72 26 Z", "#ffd23f", 2.5);
    return SvgMarkup::document(kPop, kPop, body);
}

std::string clock() {
    std::string body = circle(55, 62, 38, "#ffffff", 4) + circle(55, 62, 30, "#fff6df", 0);
    body += circle(30, 24, 10, "#ff6b6b", 3) + circle(80, 24, 10, "#ff6b6b", 3);
    for (int i = 0; i < 12; ++i) {
        // Steps of 30 degrees; with y pointing down, i = 3 gives the dot at the bottom, (55, 88).
        const double a = i * std::numbers::pi / 6;
        body += circle(55 + 26 * std::cos(a), 62 + 26 * std::sin(a), 2, kLine, 0);
    }
    body += line("M55 62 L55 40 M55 62 L70 70", 4);
    // Painting the stroke first leaves the fill on top, so the thick outline does not eat into the
    // digits.
    body +=
        "<text x='55' y='108' font-size='26' text-anchor='middle' font-family='Comfortaa' "
        "font-weight='bold' fill='#7bd46b' stroke='" +
        std::string(kLine) + "' stroke-width='4' paint-order='stroke'>+3</text>";
    return SvgMarkup::document(kPop, kPop, body);
}

std::string bomb(bool burst) {
    std::string body;
    if (burst) {
        std::string d;
        for (int i = 0; i < 20; ++i) {
            const double a = i * std::numbers::pi / 10;
            // Alternating radii over 20 points make a ten-pointed star: i = 0 lies at (107, 58), i
            // = 1 at about (83.5, 67.3). The outer radius of 52 keeps the tips inside the 110
            // canvas.
            const double r = i % 2 == 0 ? 52 : 30;
            d +=
                (i == 0 ? "M" : " L") + num(55 + r * std::cos(a)) + " " + num(58 + r * std::sin(a));
        }
        body += path(d + " Z", "#ffb347", 3) + circle(55, 58, 22, "#fff3b0", 0);
    } else {
        body += circle(55, 66, 34, "#3b3f4a", 4);
        body += "<ellipse cx='42' cy='52' rx='10' ry='6' fill='#ffffff' opacity='0.5'/>";
        body += line("M76 40 Q86 20 98 22", 4);
        body += path("M98 12 L101 19 L108 20 L102 25 L104 32 L98 28 L92 32 L94 25 L88 20 L95 19 Z",
                     "#ffd23f", 2);
        body += line("M42 64 L48 70 M48 64 L42 70 M62 64 L68 70 M68 64 L62 70", 3, "#ffffff");
    }
    return SvgMarkup::document(kPop, kPop, body);
}

// A soft hill line across the sky; tinted cream by the game.
std::string wave() {
    // Must match the size given for this picture in pictures(), which repeats the numbers.
    constexpr int w = 640, h = 300;
    return SvgMarkup::document(
        w, h,
        "<path d='M0 80 Q100 10 220 60 Q340 110 460 40 Q560 -10 640 50 L640 300 L0 300 Z' "
        "fill='#c8ecff' stroke='" +
            std::string(kLine) + "' stroke-width='4'/>" +
            "<path d='M0 160 Q140 100 300 150 Q470 200 640 130 L640 300 L0 300 Z' "
            "fill='#a8e27a' opacity='0.8'/>");
}

}  // namespace

std::vector<HamsterArt::Picture> HamsterArt::pictures() {
    std::vector<Picture> out;
    auto add = [&](const std::string& name, std::string svg, int w, int h) {
        out.push_back({kSheet, name, std::move(svg), w, h});
    };
    add("mini_hm_box_0.png", lawn(), kField, kField);
    // Lips are numbered from 1 because box 0 is the lawn; box 1 is the back row and box 4 the
    // front.
    for (int row = 0; row < 4; ++row)
        add("mini_hm_box_" + std::to_string(row + 1) + ".png", lip(row), kField, kField);
    for (int i = 0; i < 6; ++i) {
        // `n` holds the up face and `d` the hit one, under the same kind number.
        add("mini_hm_hamster" + std::to_string(i) + "_n_0.png", hamster(i, false), kPop, kPop);
        add("mini_hm_hamster" + std::to_string(i) + "_d_0.png", hamster(i, true), kPop, kPop);
    }
    add("mini_hm_timer_n_0.png", clock(), kPop, kPop);
    add("mini_hm_bomb_n_0.png", bomb(false), kPop, kPop);
    add("mini_hm_bomb_d_0.png", bomb(true), kPop, kPop);
    add("mini_hm_bg_wave_0.png", wave(), 640, 300);
    return out;
}
