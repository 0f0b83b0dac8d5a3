/*
 * Draws the mini games' pictures as SVG text and lists them with their names and pixel sizes.
 * Small helpers build shared shapes such as buttons, cards and icon tiles from fixed coordinates;
 * the picture functions combine them, and pictures() calls those functions and fills the list.
 * Later shapes paint over earlier ones, so the order in which strings are joined is part of each
 * drawing. SVG's y axis points down throughout. Nothing here changes shared state, and the one
 * scatter that looks random starts from a fixed seed, so repeated calls give the same art.
 */
#include "content/compiler/MiniGameArt.h"

#include <cmath>
#include <numbers>

#include "content/compiler/SvgMarkup.h"
#include "content/compiler/SvgShapes.h"

namespace {

using namespace SvgShapes;

const std::string kDir = "ImgRes/MiniGames/";

// A pressable button: shadow, rounded outlined body, a highlight across its
// top, `inside` centred on the body. `pressed` draws it sunk and darker.
std::string button(int width, int height, const std::string& colour, const std::string& inside,
                   bool pressed = false) {
    // The body leaves 4 at the left, right and top, and 10 below for the shadow. An 88 × 88 button
    // has a body of 80 × 74 with corner radius 29.6, taken from the shorter side so that wide
    // buttons keep rounded ends.
    const double w = width - 8, h = height - 14, r = std::min(w, h) * 0.4;
    // A pressed body moves down 5, from y 4 to y 9, while the shadow stays at y 12; less of the
    // shadow shows, which makes the button look pushed in.
    const double sink = pressed ? 5 : 0;
    std::string body =
        flat("rect x='4' y='12' width='" + num(w) + "' height='" + num(h) + "' rx='" + num(r) + "'",
             kLine, 0.28) +
        rect(4, 4 + sink, w, h, r, colour, 5) +
        flat("rect x='" + num(4 + r * 0.45) + "' y='" + num(9 + sink) + "' width='" +
                 num(w - r * 0.9) + "' height='" + num(h * 0.34) + "' rx='" + num(h * 0.17) + "'",
             kWhite, pressed ? 0.2 : 0.4);
    // This dark veil has the pressed body's own place and size (y 9 is 4 + 5). It goes over body
    // and highlight but under the label, which is added later and keeps its full brightness.
    if (pressed)
        body += flat(
            "rect x='4' y='9' width='" + num(w) + "' height='" + num(h) + "' rx='" + num(r) + "'",
            kLine, 0.12);
    // The group's origin is the centre of the body, not of the picture, and it follows the sink:
    // on an 88 × 88 button it lies at (44, 41), or (44, 46) when pressed. Whatever is passed as
    // inside must be drawn around (0, 0).
    return SvgMarkup::document(
        width, height,
        body + group("translate(" + num(width / 2.0) + " " + num(4 + sink + h / 2) + ")", inside));
}

std::string closeMark() {
    const std::string d = "M-14 -14 L14 14 M14 -14 L-14 14";
    // The same strokes twice, wide and dark, then narrow and white, leave an outline 4 thick on
    // either side.
    return stroke(d, kLine, 17) + stroke(d, kWhite, 9);
}

std::string textOnButton(const std::string& text, bool chinese, double size) {
    // The offset of 0.36 × size puts the text's y below the button's centre so that the glyphs
    // look centred: 14.4 at size 40.
    return word(text, chinese, 0, size * 0.36, size, kWhite, 7);
}

// A rounded card with a coloured header band, the panels' shape.
std::string card(int width, int height, const std::string& band, double bandHeight) {
    const double w = width - 16, h = height - 24;
    // The header band is a fully rounded rectangle, so a plain strip in the same colour is laid
    // over its lower part to fill in the rounding, and a line is drawn along its bottom edge. For
    // a band of 96 the strip covers y 66 to 96 and the line runs at y 104.
    return flat("rect x='8' y='20' width='" + num(w) + "' height='" + num(h) + "' rx='44'", kLine,
                0.3) +
           rect(8, 8, w, h, 44, kCream, 6) + rect(8, 8, w, bandHeight, 44, band, 6) +
           flat("rect x='14' y='" + num(bandHeight - 30) + "' width='" + num(w - 12) +
                    "' height='30'",
                band) +
           stroke("M10 " + num(8 + bandHeight) + " L" + num(width - 10) + " " + num(8 + bandHeight),
                  kLine, 5) +
           flat("rect x='60' y='18' width='" + num(width - 120) + "' height='20' rx='10'", kWhite,
                0.35);
}

// ---- heads-up display ----

std::string timerBar(bool fill) {
    // Track and fill share one canvas size, so the two pictures line up when laid over each other
    // at the same position. The fill is 404 × 28 and the track's groove 400 × 24, so a full bar
    // covers the groove by 2 on each side.
    constexpr int w = 420, h = 44;
    if (!fill)
        return SvgMarkup::document(
            w, h,
            rect(3, 3, w - 6, h - 6, 19, "#5b4636", 5) +
                flat("rect x='10' y='10' width='400' height='24' rx='12'", "#3b2a20", 0.6));
    return SvgMarkup::document(
        w, h,
        "<defs><linearGradient id='g' x1='0' y1='0' x2='0' y2='1'><stop offset='0' "
        "stop-color='#9ef07a'/><stop offset='1' stop-color='#3fb34f'/></linearGradient></defs>"
        "<rect x='8' y='8' width='404' height='28' rx='14' fill='url(#g)'/>" +
            flat("rect x='18' y='11' width='384' height='8' rx='4'", kWhite, 0.45));
}

std::string clockIcon() {
    return SvgMarkup::document(
        60, 60,
        rect(22, 2, 16, 10, 3, "#ff7043", 3) + circle(30, 34, 24, kWhite, 5) +
            circle(30, 34, 18, "#fff3d6", 2) + stroke("M30 34 L30 22 M30 34 L39 39", kLine, 4) +
            circle(30, 34, 3, kLine, 1));
}

// 13 glyphs '0'–'9', then ':' drawn "+", ';' drawn "−" and '<' a small clock.
std::string digitAtlas(int cellW, int cellH, const std::string& fill, double line) {
    std::string body;
    // A glyph's cell is its character code less that of '0': ':' is 58 − 48 = 10. The order of the
    // cells must therefore not change.
    for (int i = 0; i < MiniGameArt::kGlyphs; ++i) {
        // Each glyph is centred in its cell; with cells 22 wide the "+" in cell 10 is centred on x
        // 231.
        const double cx = cellW * (i + 0.5), size = cellH * 0.92;
        if (i < 10) {
            body += word(std::string(1, static_cast<char>('0' + i)), false, cx, cellH * 0.84, size,
                         fill, line);
        } else if (i < 12) {
            // The arms have the same length both ways, a share of the cell's width, while their
            // thickness follows its height. The minus is the plus without the upright.
            const double a = cellW * 0.32, t = cellH * 0.09;
            std::string d = "M" + num(cx - a) + " " + num(cellH / 2.0) + " L" + num(cx + a) + " " +
                            num(cellH / 2.0);
            if (i == 10)
                d += " M" + num(cx) + " " + num(cellH / 2.0 - a) + " L" + num(cx) + " " +
                     num(cellH / 2.0 + a);
            // The dark stroke is wider by line, which leaves half of line showing around the
            // coloured one.
            body += stroke(d, kLine, t * 2 + line) + stroke(d, fill, t * 2);
        } else {
            const double r = cellW * 0.36, cy = cellH / 2.0;
            body += circle(cx, cy, r, fill, line * 0.6) +
                    stroke("M" + num(cx) + " " + num(cy) + " L" + num(cx) + " " +
                               num(cy - r * 0.6) + " M" + num(cx) + " " + num(cy) + " L" +
                               num(cx + r * 0.5) + " " + num(cy),
                           kLine, line * 0.5);
        }
    }
    return SvgMarkup::document(cellW * MiniGameArt::kGlyphs, cellH, body);
}

// ---- the games' icons ----

std::string iconTile(const std::string& colour, const std::string& art) {
    // All the coordinates here are fixed numbers and don't follow kIconSize; a change of that size
    // needs new ones. The art is drawn around (0, 0), which lands on the tile's centre: 6 + 118 /
    // 2 = 65 and 6 + 112 / 2 = 62.
    return SvgMarkup::document(
        MiniGameArt::kIconSize, MiniGameArt::kIconSize,
        flat("rect x='6' y='12' width='118' height='112' rx='30'", kLine, 0.3) +
            rect(6, 6, 118, 112, 30, colour, 5) +
            flat("rect x='20' y='12' width='90' height='30' rx='15'", kWhite, 0.35) +
            group("translate(65 62)", art));
}

std::string eyes(double dx, double y, double r = 4) {
    // The glints are shifted to the right on both eyes rather than mirrored, as if lit from one
    // side.
    return circle(-dx, y, r, kLine, 0) + circle(dx, y, r, kLine, 0) +
           flat("circle cx='" + num(-dx + 1.2) + "' cy='" + num(y - 1.4) + "' r='1.4'", kWhite) +
           flat("circle cx='" + num(dx + 1.2) + "' cy='" + num(y - 1.4) + "' r='1.4'", kWhite);
}

std::string jewelArt() {
    return path("M-34 -10 L-18 -32 L18 -32 L34 -10 L0 36 Z", "#ff5fa2", 4) +
           path("M-34 -10 L34 -10 M-18 -32 L-8 -10 L0 36 L8 -10 L18 -32", "none", 3) +
           flat("path d='M-18 -32 L-8 -10 L8 -10 L18 -32 Z'", kWhite, 0.4) +
           path(starPoints(30, -30, 9, 3, 4), kWhite, 2);
}

std::string hamsterArt() {
    // Back to front: the burrow's dark hole, the ears, the body over the ears' lower parts, the
    // face, and last the mound, which hides the body's bottom edge so that the animal seems to
    // rise out of the ground.
    return flat("ellipse cx='0' cy='30' rx='44' ry='10'", "#7a4a2a") +
           circle(-22, -24, 10, "#f0b27a") + circle(22, -24, 10, "#f0b27a") +
           path("M-30 30 C-34 -30 34 -30 30 30 Z", "#f0b27a") +
           flat("ellipse cx='0' cy='12' rx='16' ry='12'", "#fde3c5") + eyes(11, -6) +
           circle(0, 4, 4, "#e8473c", 2) + path("M-36 26 L36 26 L40 34 L-40 34 Z", "#8b5a2b", 3);
}

std::string birdArt() {
    // The pupil sits 2 to the right of the eye's centre, so the bird looks the way its beak
    // points.
    return path("M-30 0 C-30 -30 24 -34 30 -4 C34 20 -6 32 -30 0 Z", kGold) +
           path("M-14 4 C-24 -14 -6 -18 2 -4 Z", "#ffb347", 3) + circle(12, -12, 9, kWhite, 3) +
           circle(14, -12, 4, kLine, 0) + path("M28 -4 L44 2 L28 8 Z", "#ff7043", 3);
}

std::string jumpArt() {
    return path("M-40 24 C-48 8 -30 -2 -20 6 C-14 -10 14 -10 20 6 C32 -2 48 10 40 24 Z", kWhite) +
           circle(0, -24, 14, "#7cc8f4") + eyes(6, -26, 2.5) +
           path("M-10 -12 L-4 2 M10 -12 L4 2", "none", 4) +
           path(starPoints(-30, -26, 8, 3), kGold, 2);
}

std::string magnifierArt() {
    // The handle starts at (14, 14), about 28.3 from the lens's centre at (-6, -6), which is just
    // at the rim of radius 28. The lens is painted afterwards and covers the join.
    return stroke("M14 14 L36 36", kLine, 16) + stroke("M14 14 L36 36", "#ff9f43", 8) +
           circle(-6, -6, 28, "#d6f0ff", 6) + flat("circle cx='-16' cy='-16' r='8'", kWhite, 0.8) +
           path("M-14 -6 L-2 -6 M-8 -12 L-8 0", "none", 4);
}

std::string fishArt() {
    return path("M-34 0 C-20 -28 20 -26 28 0 C20 26 -20 28 -34 0 Z", "#ff8a3d") +
           path("M26 0 L44 -18 L42 18 Z", "#ff8a3d") + circle(-14, -4, 6, kWhite, 3) +
           circle(-13, -4, 3, kLine, 0) + stroke("M0 -14 Q8 0 0 14", kLine, 3) +
           flat("circle cx='-40' cy='-26' r='5'", "#d6f0ff") +
           flat("circle cx='-30' cy='-36' r='3'", "#d6f0ff");
}

std::string bricksArt() {
    std::string bricks;
    const char* colours[] = {"#ff6b6b", kGold, "#6bd46b", "#5aa9f0", "#b57ce8", "#ff9f43"};
    // Three columns in two rows: i = 4 is column 1, row 1, at x -13 and y -18. The gaps are 2 in
    // both directions.
    for (int i = 0; i < 6; ++i)
        bricks += rect(-40 + (i % 3) * 27, -36 + (i / 3) * 18, 25, 16, 4, colours[i], 3);
    return bricks + circle(6, 14, 9, kWhite, 3) + rect(-26, 28, 52, 10, 5, "#ff7eb6", 3);
}

std::string dartArt() {
    // The rings are full discs, so the largest must come first; each smaller one covers the middle
    // of the one before.
    return circle(0, 0, 38, kWhite, 4) + circle(0, 0, 28, "#ff6b6b", 3) +
           circle(0, 0, 18, kWhite, 3) + circle(0, 0, 8, "#ff6b6b", 3) +
           stroke("M4 -4 L40 -40", kLine, 6) + path("M34 -46 L46 -46 L46 -34 Z", "#5aa9f0", 3);
}

// One row per game: the tile's colour, the captions in both languages and the function that draws
// the icon's art.
struct Game {
    const char* colour;
    const char* en;
    const char* cn;
    std::string (*art)();
};

// The row's index is the game's id, and pictures() names the files by id + 1, so reordering rows
// changes which picture each file holds. Every one of the kGameCount rows needs an art function,
// because gameIcon calls it without a check.
const Game kGames[MiniGameArt::kGameCount] = {
    {"#b57ce8", "Jewels", "宝石消消乐", jewelArt},  {"#7bd46b", "Hamsters", "打地鼠", hamsterArt},
    {"#5aa9f0", "Fly bird", "飞翔小鸟", birdArt},   {"#7cc8f4", "Air jump", "云朵跳跳", jumpArt},
    {"#ffb057", "Spot it", "找不同", magnifierArt}, {"#4fd1e8", "Fishing", "钓鱼", fishArt},
    {"#ff7eb6", "Bricks", "打砖块", bricksArt},     {"#ffd23f", "Darts", "掷飞镖", dartArt},
};

// ---- panels ----

// The selector's and slot machine's box: a tall card with a star banner.
std::string selectorBox() {
    constexpr int w = 520, h = 780;
    std::string body = card(w, h, "#ff9f43", 96);
    // The stars stand at x 200, 260 and 320, with the larger one in the middle of the 520 wide
    // card. Their y of 56 is the middle of the band, 8 + 96 / 2.
    for (int i = 0; i < 3; ++i)
        body += path(starPoints(200 + i * 60, 56, i == 1 ? 26 : 20, i == 1 ? 11 : 9), kGold, 4);
    body += "<path d='M40 " + num(h - 36) + " L" + num(w - 40) + " " + num(h - 36) +
            "' fill='none' stroke='#f3d9a4' stroke-width='4' stroke-dasharray='12 10'/>";
    return SvgMarkup::document(w, h, body);
}

// The frame over the slot machine's window (400 × 400, its bottom-left at
// (52, 230) in the box, y up): a thick rim, a shadow inside and two arrows
// at the middle row.
std::string slotFrame() {
    constexpr int w = 520, h = 780;
    // The window's top edge lies 230 + 400 = 630 above the box's bottom, so with y down it is at
    // 780 − 630 = 150, and the bottom edge is at 550.
    const double left = 52, top = h - 630, size = 400;  // SVG y down
    // One path holds two squares, the outer one 18 larger on each side. The even-odd rule leaves
    // the inner square unfilled, so whatever lies behind the picture shows through the window.
    std::string body =
        "<path fill-rule='evenodd' fill='#ff6fa8' stroke='" + std::string(kLine) +
        "' stroke-width='6' d='M" + num(left - 18) + " " + num(top - 18) + " h" + num(size + 36) +
        " v" + num(size + 36) + " h-" + num(size + 36) + " Z M" + num(left) + " " + num(top) +
        " v" + num(size) + " h" + num(size) + " v-" + num(size) + " Z'/>" +
        flat(
            "rect x='" + num(left) + "' y='" + num(top) + "' width='" + num(size) + "' height='18'",
            kLine, 0.25) +
        flat("rect x='" + num(left) + "' y='" + num(top + size - 12) + "' width='" + num(size) +
                 "' height='12'",
             kWhite, 0.25);
    // Studs in four rows, one on each rim: i % 2 picks the side (x 43 or 461, the middle of the 18
    // wide rim) and i / 2 the row, from y 180 to y 510 in steps of 110.
    for (int i = 0; i < 8; ++i)
        body += circle(left - 9 + (i % 2) * (size + 18), top + 30 + (i / 2) * 110, 5, kGold, 2);
    const double mid = top + size / 2;
    // Both arrows point inwards at the height of the window's centre, y 350, and their tips reach
    // 8 into the window.
    body += path("M" + num(left - 30) + " " + num(mid - 20) + " L" + num(left + 8) + " " +
                     num(mid) + " L" + num(left - 30) + " " + num(mid + 20) + " Z",
                 kGold, 4) +
            path("M" + num(left + size + 30) + " " + num(mid - 20) + " L" + num(left + size - 8) +
                     " " + num(mid) + " L" + num(left + size + 30) + " " + num(mid + 20) + " Z",
                 kGold, 4);
    return SvgMarkup::document(w, h, body);
}

std::string gameOverBox() {
    constexpr int w = 520, h = 640;
    std::string body = card(w, h, "#5aa9f0", 100);
    body += "<path d='M40 " + num(h - 40) + " L" + num(w - 40) + " " + num(h - 40) +
            "' fill='none' stroke='#f3d9a4' stroke-width='4' stroke-dasharray='12 10'/>";
    return SvgMarkup::document(w, h, body);
}

std::string iconBox() {
    return SvgMarkup::document(
        200, 200,
        flat("rect x='8' y='14' width='184' height='180' rx='40'", kLine, 0.25) +
            rect(8, 8, 184, 180, 40, "#ffe9b8", 5) + rect(24, 24, 152, 148, 30, "#fff8e6", 3));
}

std::string padlock() {
    // The shackle's ends run to y 34 and the body starts at y 32, so the body has to be painted
    // after it to hide them. The wider dark stroke beneath the grey one is its outline.
    return SvgMarkup::document(
        64, 76,
        stroke("M16 34 L16 22 A16 16 0 0 1 48 22 L48 34", kLine, 14) +
            stroke("M16 34 L16 22 A16 16 0 0 1 48 22 L48 34", "#c9ced6", 7) +
            rect(4, 32, 56, 40, 10, kGold, 4) + circle(32, 48, 6, kLine, 0) +
            rect(29, 50, 6, 12, 2, kLine, 0) +
            flat("rect x='10' y='36' width='44' height='8' rx='4'", kWhite, 0.45));
}

std::string burst() {
    std::string rays;
    for (int i = 0; i < 12; ++i) {
        // Twelve rays, 30 degrees apart. Each is a triangle with its base at radius 20, 0.16
        // radians to either side, and its tip at radius 96, which stays 4 inside the picture's
        // edge. For i = 3 the tip is at (100, 196), straight down.
        const double a = i * std::numbers::pi / 6;
        // Gives the point at radius r and angle a + da around the picture's centre, as "x y" for a
        // path.
        auto at = [&](double r, double da) {
            return num(100 + r * std::cos(a + da)) + " " + num(100 + r * std::sin(a + da));
        };
        rays += "<path d='M" + at(20, -0.16) + " L" + at(96, 0) + " L" + at(20, 0.16) +
                " Z' fill='" + (i % 2 ? std::string(kGold) : std::string("#fff3b0")) +
                "' opacity='0.85'/>";
    }
    return SvgMarkup::document(200, 200,
                               rays + flat("circle cx='100' cy='100' r='40'", kWhite, 0.6));
}

// ---- shared backgrounds and the shell game ----

std::string sky(int w, int h) {
    std::string clouds;
    // Each row is a cloud's x, y and scale, in fixed pixels that suit a picture of 640 × 1136;
    // they don't move with w and h.
    const double spots[][3] = {
        {110, 230, 1.0}, {470, 380, 1.3}, {200, 650, 0.9}, {520, 860, 1.1}, {90, 1000, 1.2}};
    for (const auto& s : spots)
        clouds += group("translate(" + num(s[0]) + " " + num(s[1]) + ") scale(" + num(s[2]) + ")",
                        flat("path d='M-60 20 C-76 20 -74 -6 -52 -4 C-50 -30 -12 -34 -4 -14 C8 "
                             "-38 52 -30 46 -4 C70 -6 70 20 54 20 Z'",
                             kWhite, 0.8));
    // The hills come last, so they cover what reaches below their edge. Their heights are measured
    // up from h, but their path runs to x 640 whatever w is, so a wider picture would need new
    // coordinates.
    return SvgMarkup::document(
        w, h,
        "<defs><linearGradient id='s' x1='0' y1='0' x2='0' y2='1'><stop offset='0' "
        "stop-color='#5ec2f7'/><stop offset='1' stop-color='#c9f0ff'/></linearGradient></defs>"
        "<rect width='" +
            num(w) + "' height='" + num(h) + "' fill='url(#s)'/>" + clouds + "<path d='M0 " +
            num(h - 120) + " C160 " + num(h - 190) + " 320 " + num(h - 90) + " 640 " +
            num(h - 160) + " L640 " + num(h) + " L0 " + num(h) +
            " Z' fill='#8fdc6a' "
            "stroke='" +
            kLine + "' stroke-width='5'/>");
}

std::string groundStrip(const std::string& top, const std::string& bottom) {
    // The dark line covers the seam between the two colours and runs the full width, and both
    // pebbles stay clear of the left and right edges, so copies placed side by side join without a
    // visible break.
    return SvgMarkup::document(100, 160,
                               "<rect x='0' y='0' width='100' height='160' fill='" + bottom +
                                   "'/>" + "<rect x='0' y='0' width='100' height='36' fill='" +
                                   top + "'/>" + stroke("M0 36 L100 36", kLine, 4) +
                                   flat("circle cx='30' cy='90' r='8'", kLine, 0.15) +
                                   flat("circle cx='75' cy='126' r='6'", kLine, 0.15));
}

// Stars on a clear ground, none crossing an edge, so the picture tiles both
// ways: the flying games scroll copies of it end to end over their sky.
std::string stars(int w, int h) {
    std::string body;
    // A fixed scatter (a small linear congruential walk), the same every build.
    unsigned seed = 7;
    // Returns a number from 0 to range − 1; range must be above zero. The upper bits are used
    // because the low bits of such a generator repeat after short cycles. With a 32-bit unsigned,
    // the first call gives 52332 % 5 = 2, so the first star has r = 5.
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(range));
    };
    for (int i = 0; i < 28; ++i) {
        // Size, x and y are drawn in this order from the one seed. Another call to next between
        // them, or a different order, would move every later star.
        const double r = 3 + next(5);
        const double x = 14 + next(w - 28), y = 14 + next(h - 28);
        body += path(starPoints(x, y, r * 1.8, r * 0.7), "#fff3b0", 0);
        if (i % 3 == 0)
            body += flat("circle cx='" + num(x) + "' cy='" + num(y) + "' r='" + num(r * 2.6) + "'",
                         "#fff3b0", 0.18);
    }
    return SvgMarkup::document(w, h, body);
}

std::string shellStar() {
    // The shadow is the same star 6 lower. The eyes are drawn around x 0 and moved to 55, which
    // puts them at x 44 and 66; mouth and cheeks are placed evenly around the same middle.
    return SvgMarkup::document(110, 110,
                               flat("path d='" + starPoints(55, 62, 50, 22) + "'", kLine, 0.25) +
                                   path(starPoints(55, 56, 50, 22), kGold, 5) +
                                   group("translate(55 0)", eyes(11, 56, 4.5)) +
                                   stroke("M47 68 Q55 76 63 68", kLine, 3.5) +
                                   flat("circle cx='36' cy='66' r='5'", "#ff8a8a", 0.7) +
                                   flat("circle cx='74' cy='66' r='5'", "#ff8a8a", 0.7));
}

// ---- the sticker picker ----

std::string signCard() {
    constexpr int w = 580, h = 860;
    std::string body = card(w, h, "#ff7eb6", 104);
    // The inner panel leaves 36 on both sides (508 wide in 580) and spans y 128 to 818, between
    // the header's line at y 112 and the card's lower edge at y 844.
    body += rect(36, 128, w - 72, h - 170, 28, "#fff0d4", 3);
    return SvgMarkup::document(w, h, body);
}

std::string signCell() {
    return SvgMarkup::document(
        150, 150,
        flat("rect x='8' y='14' width='134' height='132' rx='28'", kLine, 0.22) +
            rect(8, 8, 134, 132, 28, kWhite, 4) + rect(18, 18, 114, 112, 22, "#fff7e8", 2));
}

std::string signLock() {
    const std::string gem = path("M-16 -4 L-8 -14 L8 -14 L16 -4 L0 16 Z", "#4fd1e8", 3) +
                            flat("path d='M-8 -14 L0 -4 L8 -14 Z'", kWhite, 0.5);
    // The veil has the place, size and corner radius of the outlined card in signCell, on a canvas
    // of the same size, so it covers a cell exactly when both are laid at one position. Change the
    // two together.
    return SvgMarkup::document(
        150, 150,
        flat("rect x='8' y='8' width='134' height='132' rx='28'", "#3b2a20", 0.45) +
            group("translate(75 58) scale(0.9)",
                  stroke("M-14 0 L-14 -12 A14 14 0 0 1 14 -12 L14 0", kLine, 12) +
                      stroke("M-14 0 L-14 -12 A14 14 0 0 1 14 -12 L14 0", "#c9ced6", 6) +
                      rect(-22, -2, 44, 32, 8, kGold, 4) + circle(0, 12, 4, kLine, 0)) +
            rect(30, 98, 90, 34, 17, kWhite, 3) + group("translate(52 115) scale(0.8)", gem) +
            word("30", false, 88, 125, 26, "#ff7043", 0));
}

}  // namespace

// Takes an id counted from zero, below kGameCount; it isn't checked.
std::string MiniGameArt::gameIcon(int id) {
    const Game& game = kGames[id];
    return iconTile(game.colour, game.art());
}

std::vector<MiniGameArt::Picture> MiniGameArt::pictures() {
    std::vector<Picture> out;
    auto loose = [&](const std::string& name, std::string svg, int w, int h) {
        // The width and height are given apart from the SVG and must match the size the drawing
        // function used. For these pictures the first field is "-" and the name carries the
        // folder.
        out.push_back({"-", kDir + name, std::move(svg), w, h});
    };
    // Both languages of a caption picture.
    auto captions = [&](const std::string& base, const char* en, const char* cn, int w, int h,
                        double size, const std::string& fill = kWhite) {
        // The Chinese caption is 2 larger than the English one in the same box: size 28 becomes
        // 30.
        loose(base + ".png", caption(en, false, w, h, size, fill), w, h);
        loose(base + "_cn.png", caption(cn, true, w, h, size + 2, fill), w, h);
    };
    // Normal and pressed, English and Chinese.
    auto labelledButton = [&](const std::string& base, const char* en, const char* cn, int w, int h,
                              const std::string& colour, double size) {
        for (const bool chinese : {false, true})
            for (const bool pressed : {false, true}) {
                // The pressed mark comes before the language mark, so the four files of a button
                // end in .png, _on.png, _cn.png and _on_cn.png.
                const std::string name =
                    base + (pressed ? "_on" : "") + (chinese ? "_cn" : "") + ".png";
                loose(name,
                      button(w, h, colour, textOnButton(chinese ? cn : en, chinese, size), pressed),
                      w, h);
            }
    };

    loose("mini_btn_close.png", button(88, 88, "#ef5b5b", closeMark()), 88, 88);
    loose("mini_btn_close_on.png", button(88, 88, "#c94545", closeMark(), true), 88, 88);
    captions("mini_txt_target", "Target", "目标", 130, 44, 28, "#ffd23f");
    captions("mini_txt_highest", "Best", "最高", 130, 44, 28, "#9ee37d");
    captions("mini_txt_yours", "Score", "得分", 130, 44, 28, "#7cc8f4");
    loose("mini_icon_timer.png", clockIcon(), 60, 60);
    loose("mini_timer01_bg.png", timerBar(false), 420, 44);
    loose("mini_timer01_fg.png", timerBar(true), 420, 44);
    loose("mini_txt_ready.png", caption("Ready?", false, 380, 140, 96, "#ffd23f"), 380, 140);
    loose("mini_txt_go.png", caption("GO!", false, 300, 150, 120, "#7bd46b"), 300, 150);
    // The listed width must equal cell width times glyph count: 13 cells of 22 make 286. The cell
    // size appears twice on each of these lines and has to be changed in both places.
    loose("miniBMFontNum1.png", digitAtlas(22, 29, kWhite, 4), 22 * kGlyphs, 29);
    loose("miniBMFontNum2.png", digitAtlas(34, 45, "#fff3b0", 6), 34 * kGlyphs, 45);
    loose("miniBMFontScoreEff.png", digitAtlas(29, 39, "#ffd23f", 5), 29 * kGlyphs, 39);

    loose("mini_ss_bgbox0.png", selectorBox(), 520, 780);
    // Same canvas as the box above, because the frame's coordinates are measured in that box.
    loose("mini_ss_bgbox1.png", slotFrame(), 520, 780);
    for (int id = 0; id < kGameCount; ++id) {
        const std::string base = "mini_ss_btn_" + std::to_string(id + 1);
        // Ids count from 0 but file names from 1: id 0 is mini_ss_btn_1.png.
        loose(base + ".png", gameIcon(id), kIconSize, kIconSize);
        captions(base + "_title", kGames[id].en, kGames[id].cn, 170, 40, 24);
    }
    labelledButton("mini_btn_start", "Start", "开始", 240, 96, "#5cc96b", 40);

    loose("mini_go_bgbox01.png", gameOverBox(), 520, 640);
    loose("mini_go_iconbox.png", iconBox(), 200, 200);
    loose("mini_go_unlock_0.png", padlock(), 64, 76);
    loose("mini_go_unlock_1.png", burst(), 200, 200);
    labelledButton("mini_btn_ok", "OK", "好的", 200, 88, "#5cc96b", 40);
    captions("mini_txt_success", "You win!", "成功啦！", 380, 90, 58, "#ffd23f");
    captions("mini_txt_failed", "Try again", "再试一次", 380, 90, 54, "#ff8a8a");

    loose("mini_bggrd_01.png", groundStrip("#8fdc6a", "#b07a4a"), 100, 160);
    loose("mini_bggrd_02.png", groundStrip("#f5d98c", "#d9a35b"), 100, 160);
    loose("mini_bg_clouds.png", sky(640, 1136), 640, 1136);
    loose("mini_bg_stars_0.png", stars(640, 640), 640, 640);
    loose("mini_shell_bg.png", sky(640, 1136), 640, 1136);
    loose("mini_shell_star.png", shellStar(), 110, 110);
    captions("mini_shell_tip", "Tap the star!", "点一点星星！", 420, 70, 42);

    // The sticker pictures name their folder in the first field and keep a bare file name, so they
    // can't go through loose or captions, which put the mini games' folder into the name.
    const std::string dialog = "ImgRes/UIDialog";
    out.push_back({dialog, "sign_kuang.png", signCard(), 580, 860});
    out.push_back({dialog, "sign_cell.png", signCell(), 150, 150});
    out.push_back({dialog, "sign_lock.png", signLock(), 150, 150});
    out.push_back({dialog, "sign_btn_close.png", button(88, 88, "#ef5b5b", closeMark()), 88, 88});
    out.push_back({dialog, "sign_title.png", caption("Stickers", false, 300, 80, 48), 300, 80});
    out.push_back({dialog, "sign_title_cn.png", caption("贴纸", true, 300, 80, 52), 300, 80});
    return out;
}
