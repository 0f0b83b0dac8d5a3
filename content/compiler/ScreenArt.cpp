/*
 * Draws the pictures of several screens as SVG text, put together from the SvgShapes helpers.
 * pictures() is the list: each entry holds a folder, a file name, the SVG and its width and
 * height. Icons and sticker designs are drawn around (0, 0) and moved into place by a translate in
 * the caller. Shapes are painted in the order they are joined, so the order of the terms in a sum
 * decides what covers what. The sizes in pictures() repeat the ones used inside the drawing
 * functions, so both have to be changed together.
 */
#include "content/compiler/ScreenArt.h"

#include <cmath>
#include <functional>
#include <numbers>

#include "content/compiler/SvgMarkup.h"
#include "content/compiler/SvgShapes.h"

namespace {

using namespace SvgShapes;

constexpr const char* kCheek = "#f48a8a";

// The turn is in degrees around the ellipse's own centre, so cx and cy stay where they are. A
// positive angle turns clockwise on screen.
std::string ellipse(double cx, double cy, double rx, double ry, const std::string& fill,
                    double line = 4, double angle = 0) {
    return "<ellipse cx='" + num(cx) + "' cy='" + num(cy) + "' rx='" + num(rx) + "' ry='" +
           num(ry) + "' transform='rotate(" + num(angle) + " " + num(cx) + " " + num(cy) + ")'" +
           paint(fill, line) + "/>";
}

// s scales a unit heart whose notch is 0.45 above the centre and whose tip is 0.9 below it. With s
// = 30 the tip lies 27 under cy. The two halves use mirrored control points, so a change to one
// side needs the same change on the other.
std::string heartPath(double cx, double cy, double s) {
    auto p = [&](double x, double y) { return num(cx + x * s) + " " + num(cy + y * s); };
    return "M" + p(0, 0.9) + " C" + p(-1.2, 0.1) + " " + p(-0.95, -0.95) + " " + p(0, -0.45) +
           " C" + p(0.95, -0.95) + " " + p(1.2, 0.1) + " " + p(0, 0.9) + " Z";
}

// A pressable button: a soft shadow under a rounded, outlined body with a
// highlight across its top, and the icon in the middle of the body.
std::string button(int width, int height, const std::string& colour, const std::string& icon) {
    // Leaves 4 on each side for the outline and 10 below the body for the shadow. At 120 by 120
    // the body is 112 by 106 and runs from y = 4 to 110, and the shadow, 8 lower, ends at 118.
    const double w = width - 8, h = height - 14, r = std::min(w, h) * 0.32;
    // The icon is centred on the body and not on the picture: at a height of 120 that is y = 57,
    // not 60. An empty icon leaves a plain button, as the rate button uses it.
    return SvgMarkup::document(
        width, height,
        flat("rect x='4' y='12' width='" + num(w) + "' height='" + num(h) + "' rx='" + num(r) + "'",
             kLine, 0.28) +
            rect(4, 4, w, h, r, colour, 5) +
            flat("rect x='" + num(4 + r * 0.45) + "' y='9' width='" + num(w - r * 0.9) +
                     "' height='" + num(h * 0.36) + "' rx='" + num(h * 0.18) + "'",
                 kWhite, 0.38) +
            group("translate(" + num(width / 2.0) + " " + num(4 + h / 2) + ")", icon));
}

// ---- icons, drawn around (0, 0) in a box of about 70 ----

std::string cameraIcon() {
    // The hump goes first so that the body, which starts at y = -18, hides its lower edge at -15.
    return rect(-12, -27, 24, 12, 4, kWhite) + rect(-30, -18, 60, 42, 10, kWhite) +
           circle(0, 3, 14, "#7cc8f4") + flat("circle cx='-4' cy='-1' r='4'", kWhite, 0.9) +
           circle(20, -10, 3, kGold, 2);
}

std::string stickerIcon() {
    return path(starPoints(0, 0, 30, 14), kWhite) + circle(0, 2, 5, "#ff7eb6", 3);
}

std::string undoIcon() {
    // The ends of the arc are about 42.5 apart, more than the diameter of 40, so SVG enlarges the
    // radius to about 21.3 and draws a half circle. Sweep flag 0 takes it anticlockwise from lower
    // right over the top. The arrow head is drawn second and covers the arc's end at (-14, -12).
    return outlinedStroke("M18 16 A20 20 0 1 0 -14 -12", 9) +
           path("M-28 -22 L-6 -24 L-18 -2 Z", kWhite, 4);
}

std::string nextIcon() {
    return path("M-24 -11 L2 -11 L2 -26 L28 0 L2 26 L2 11 L-24 11 Z", kWhite, 4);
}

std::string closeIcon() {
    return outlinedStroke("M-14 -14 L14 14 M14 -14 L-14 14", 9);
}

std::string playIcon() {
    // The triangle runs from -7 to 13, which puts its centre of area close to 0. Centring its box
    // instead would make it look pushed to the left.
    return circle(0, 0, 24, kWhite, 4) + path("M-7 -12 L13 0 L-7 12 Z", "#ff7043", 3);
}

// ---- result screen ----

std::string balloon(const std::string& colour) {
    // String, knot and body are painted in that order: the knot hides the start of the string at y
    // = 138, and the body hides the top of the knot at 128.
    return SvgMarkup::document(
        120, 230,
        stroke("M60 138 Q48 160 62 180 Q76 200 58 228", kLine, 3) +
            path("M60 128 L52 142 L68 142 Z", colour, 3) +
            "<path d='M60 132 C10 118 6 60 18 38 C32 8 88 8 102 38 C114 60 110 118 60 132 Z'" +
            paint(colour, 5) + "/>" +
            flat("ellipse cx='38' cy='48' rx='12' ry='20' transform='rotate(24 38 48)'", kWhite,
                 0.55) +
            flat("circle cx='50' cy='28' r='5'", kWhite, 0.7));
}

std::string wordPicture(const std::string& text, bool chinese, const std::string& fill) {
    // x = 150 is the middle of the 300 wide picture. The Chinese text gets a slightly larger size
    // and a lower line to go with it.
    return SvgMarkup::document(
        300, 140, word(text, chinese, 150, chinese ? 108 : 104, chinese ? 100 : 96, fill, 12));
}

std::string toolBar() {
    // The body reaches y = 176 and its shadow 184, but the picture ends at 170. The lower edge and
    // the lower round corners are therefore cut off, and the bar runs flat to the bottom of the
    // picture.
    std::string body = flat("rect x='4' y='14' width='632' height='170' rx='40'", kLine, 0.25) +
                       rect(4, 6, 632, 170, 40, kCream, 5) +
                       stroke("M36 22 L604 22", "#f3d9a4", 6) +
                       "<path d='M30 40 L610 40' fill='none' stroke='#e9c27d' stroke-width='3' "
                       "stroke-dasharray='10 9'/>";
    return SvgMarkup::document(640, 170, body);
}

// Half of the camera shutter; `top` is the half that comes down from above,
// its meeting edge at the bottom.
std::string shutter(bool top) {
    std::string blades;
    // The slanted lines start 72 apart and move 120 to the right over the full height. The first
    // starts at x = -40, outside the picture, so that the left side is crossed as well.
    for (int i = 0; i < 6; ++i) {
        const double x = -40 + i * 72;
        blades += stroke("M" + num(x) + " 0 L" + num(x + 120) + " 300", "#3c3844", 5);
    }
    // The band along the meeting edge is 20 high: from 280 to 300 on the top half and from 0 to 20
    // on the bottom half. The thin line sits on its inner side, at 279 or 21, so the two halves
    // mirror each other.
    const double edge = top ? 290 : 10;
    return SvgMarkup::document(
        320, 300,
        flat("rect width='320' height='300'", "#27242c") + blades +
            flat("rect x='0' y='" + num(edge - 10) + "' width='320' height='20'", "#4c4856") +
            stroke("M0 " + num(top ? 279 : 21) + " L320 " + num(top ? 279 : 21), "#6c6878", 2));
}

// ---- gem reward ----

std::string gem(int size) {
    // Drawn in a box of 70 and scaled as a whole afterwards, so size 70 means a scale of 1. The
    // outline widths grow with the size too.
    const std::string facets = path("M14 26 L26 10 L44 10 L56 26 L35 60 Z", "#4fd1e8", 4) +
                               path("M14 26 L56 26", "none", 3) +
                               flat("path d='M26 10 L35 26 L44 10 Z'", kWhite, 0.45) +
                               flat("path d='M14 26 L35 26 L35 60 Z'", "#2a9bc0", 0.45) +
                               path(starPoints(58, 10, 8, 3, 4), kWhite, 2);
    return SvgMarkup::document(size, size, group("scale(" + num(size / 70.0) + ")", facets));
}

std::string digitAtlas() {
    std::string body;
    // The position in this string is the cell in the strip: "+" is cell 0 and digit d is cell d +
    // 1, so "3" stands in cell 4. kDigitCount must not be larger than the 11 characters here.
    const std::string glyphs = "+0123456789";
    // Adding 0.5 to the cell number puts each glyph in the middle of its cell.
    for (int i = 0; i < ScreenArt::kDigitCount; ++i)
        body += word(std::string(1, glyphs[static_cast<std::size_t>(i)]), false,
                     ScreenArt::kDigitWidth * (i + 0.5), 50, 50, "#fff3b0", 7);
    return SvgMarkup::document(ScreenArt::kDigitWidth * ScreenArt::kDigitCount,
                               ScreenArt::kDigitHeight, body);
}

std::string tipsRibbon() {
    return SvgMarkup::document(
        200, 96,
        flat("rect x='4' y='12' width='192' height='80' rx='36'", kLine, 0.25) +
            rect(4, 6, 192, 80, 36, "#fff3b0", 5) +
            flat("rect x='22' y='12' width='156' height='22' rx='11'", kWhite, 0.55));
}

// ---- video button and rate-us ----

std::string videoButton() {
    // The corner radius of 39 is half the body's height of 78, which gives fully round ends. The
    // play icon sits at y = 45, the middle of the body, and the words come from the separate
    // video_btn_txt picture.
    return SvgMarkup::document(
        260, 96,
        flat("rect x='4' y='14' width='252' height='78' rx='39'", kLine, 0.28) +
            rect(4, 6, 252, 78, 39, "#ff8a3d", 5) +
            flat("rect x='30' y='11' width='200' height='26' rx='13'", kWhite, 0.38) +
            group("translate(46 45)", playIcon()));
}

std::string rateCard() {
    std::string stars;
    for (int i = 0; i < 5; ++i) {
        // The five stars stand at x = 100, 180, 260, 340 and 420, centred on the 520 wide card.
        // Their y values of 172, 160, 150, 160 and 172 form an arch with the larger star at its
        // top.
        const double x = 100 + i * 80, y = i == 2 ? 150 : (i % 2 ? 160 : 172);
        stars += path(starPoints(x, y, i == 2 ? 38 : 32, i == 2 ? 17 : 14), kGold, 5) +
                 flat("circle cx='" + num(x - 8) + "' cy='" + num(y - 8) + "' r='5'", kWhite, 0.7);
    }
    // The pink head is a rounded box, so its lower corners would show cream. The flat strip from y
    // = 70 to 100 fills them, and the line at 104 then draws the straight lower edge over it.
    return SvgMarkup::document(
        520, 600,
        flat("rect x='8' y='20' width='504' height='572' rx='44'", kLine, 0.3) +
            rect(8, 8, 504, 572, 44, kCream, 6) + rect(8, 8, 504, 96, 44, "#ff7eb6", 6) +
            flat("rect x='14' y='70' width='492' height='30'", "#ff7eb6") +
            stroke("M10 104 L510 104", kLine, 5) + path(heartPath(260, 58, 30), "#e8473c", 4) +
            flat("rect x='60' y='20' width='400' height='22' rx='11'", kWhite, 0.35) + stars +
            "<path d='M40 560 L480 560' fill='none' stroke='#f3d9a4' stroke-width='4' "
            "stroke-dasharray='12 10'/>");
}

std::string rateNotice(bool chinese) {
    const std::string a = chinese ? "喜欢这个游戏吗？" : "Do you like the game?";
    // The number of gems is part of the drawn text and stands in both languages, so a change has
    // to be made in both strings.
    const std::string b = chinese ? "给我们评分，送100颗宝石！" : "Rate us and get 100 gems!";
    const double size = chinese ? 34 : 30;
    return SvgMarkup::document(460, 140,
                               word(a, chinese, 230, 52, size, "#ff9f43", 7) +
                                   word(b, chinese, 230, 112, size, "#5aa9f0", 7));
}

// ---- stickers ----

struct Palette {
    const char* main;
    // Read only by designs that need a second colour, such as the dog's ears or the sun's rays.
    // The cat, for one, is painted from main alone.
    const char* accent;
};

// spread is half the distance between the eyes. Both glints are moved 1.5 to the right and 1.5 up,
// not mirrored, so the light seems to come from one side.
std::string eyes(double spread, double y) {
    return circle(-spread, y, 4.5, kLine, 0) + circle(spread, y, 4.5, kLine, 0) +
           flat("circle cx='" + num(-spread + 1.5) + "' cy='" + num(y - 1.5) + "' r='1.6'",
                kWhite) +
           flat("circle cx='" + num(spread + 1.5) + "' cy='" + num(y - 1.5) + "' r='1.6'", kWhite);
}

std::string cheeks(double spread, double y) {
    return flat("ellipse cx='" + num(-spread) + "' cy='" + num(y) + "' rx='7' ry='4.5'", kCheek,
                0.7) +
           flat("ellipse cx='" + num(spread) + "' cy='" + num(y) + "' rx='7' ry='4.5'", kCheek,
                0.7);
}

// w is half the width. The control point is 0.9 w below the ends, and such a curve reaches half as
// deep, so smile(14, 6) sags 2.7 at its middle.
std::string smile(double y, double w) {
    return stroke(
        "M" + num(-w) + " " + num(y) + " Q0 " + num(y + w * 0.9) + " " + num(w) + " " + num(y),
        kLine, 4);
}

// Ears are painted before the head, which hides what lies behind it, and extra comes last, on top
// of the face. The head is centred at y = 4 with radius 34, so it spans y = -30 to 38.
std::string animalFace(const Palette& p, const std::string& ears, const std::string& extra) {
    return ears + circle(0, 4, 34, p.main, 4) + eyes(13, 0) + cheeks(21, 12) + extra;
}

using Design = std::function<std::string(const Palette&)>;

// The table is built on the first call and lives until the program ends, so the references
// sticker() takes from it stay valid. The order of the rows fixes which number shows which
// picture: putting a new design anywhere but at the end changes the existing stickers. Even a row
// at the end shifts the numbers that come after the first round.
const std::vector<std::pair<Design, std::vector<Palette>>>& designs() {
    static const std::vector<std::pair<Design, std::vector<Palette>>> table = {
        {[](const Palette& p) {
             return path(heartPath(0, 0, 40), p.main, 4) +
                    flat("ellipse cx='-16' cy='-14' rx='8' ry='12' transform='rotate(-35 -16 -14)'",
                         kWhite, 0.6);
         },
         {{"#ff5f7e", ""}, {"#ff9ecb", ""}, {"#b57ce8", ""}}},
        {[](const Palette& p) {
             return path(starPoints(0, 2, 42, 19), p.main, 4) + eyes(8, 2) + smile(10, 6);
         },
         {{kGold, ""}, {"#ff9f43", ""}, {"#7cc8f4", ""}}},
        {[](const Palette& p) {
             // Drawn level and then turned as one group, so the pad and the four dots keep their
             // places on the strip.
             return group("rotate(-35)", rect(-44, -15, 88, 30, 14, p.main, 4) +
                                             rect(-14, -15, 28, 30, 4, p.accent, 3) +
                                             flat("circle cx='-28' cy='-5' r='2'", kLine, 0.5) +
                                             flat("circle cx='-28' cy='5' r='2'", kLine, 0.5) +
                                             flat("circle cx='28' cy='-5' r='2'", kLine, 0.5) +
                                             flat("circle cx='28' cy='5' r='2'", kLine, 0.5));
         },
         {{"#f2c79b", "#fde6cc"}, {"#ff9ecb", "#ffe0ef"}, {"#8fd0f5", "#dff2fd"}}},
        {[](const Palette& p) {  // cat
             // The nose, the mouth and the whiskers go in as extra, so they are painted over the
             // head.
             return animalFace(p,
                               path("M-32 -10 L-26 -40 L-8 -26 Z", p.main) +
                                   path("M32 -10 L26 -40 L8 -26 Z", p.main),
                               path("M-4 8 L4 8 L0 13 Z", kCheek, 2) + smile(14, 6) +
                                   stroke("M-20 10 L-36 6 M-20 14 L-36 16 M20 10 L36 6 M20 14 "
                                          "L36 16",
                                          kLine, 2));
         },
         {{"#ffb057", ""}, {"#c9ced6", ""}, {"#f7f1e8", ""}}},
        {[](const Palette& p) {  // dog
             // The ears are part of extra and not of the ears argument, because they hang down
             // over the head instead of standing behind it.
             return animalFace(
                 p, "",
                 ellipse(-34, 2, 10, 22, p.accent, 4, 20) +
                     ellipse(34, 2, 10, 22, p.accent, 4, -20) + ellipse(0, 13, 12, 9, kWhite, 3) +
                     ellipse(0, 9, 6, 4, kLine, 0) + path("M-4 18 Q0 28 4 18 Z", "#ff7e8a", 2));
         },
         {{"#e6c49a", "#a7774f"}, {"#f5f0e6", "#6b5a4c"}, {"#d9a066", "#7a4f2e"}}},
        {[](const Palette& p) {  // bear
             return animalFace(p, circle(-26, -26, 12, p.main) + circle(26, -26, 12, p.main),
                               ellipse(0, 14, 13, 10, p.accent, 3) +
                                   ellipse(0, 10, 5, 3.5, kLine, 0) + smile(15, 4));
         },
         {{"#b07a4f", "#e8c9a5"}, {"#f4f4f4", "#dcdcdc"}, {"#d98a5a", "#f5d5b5"}}},
        {[](const Palette& p) {  // bunny
             // Each inner ear repeats the centre and angle of its outer ellipse as fixed text, so
             // moving or turning an ear means changing both.
             return animalFace(p,
                               ellipse(-14, -40, 9, 24, p.main, 4, -10) +
                                   ellipse(14, -40, 9, 24, p.main, 4, 10) +
                                   flat("ellipse cx='-14' cy='-40' rx='4' ry='16' "
                                        "transform='rotate(-10 -14 -40)'",
                                        p.accent) +
                                   flat("ellipse cx='14' cy='-40' rx='4' ry='16' "
                                        "transform='rotate(10 14 -40)'",
                                        p.accent),
                               path("M-4 8 L4 8 L0 13 Z", kCheek, 2) + smile(14, 6) +
                                   rect(-5, 19, 10, 8, 2, kWhite, 2));
         },
         {{"#ffffff", "#ffb3c7"}, {"#e9dcf7", "#c79be8"}, {"#f3e2c8", "#e8a98f"}}},
        {[](const Palette& p) {  // frog
             // Does not use animalFace(), because the eyes sit on two bumps above the head. The
             // wide ellipse covers the lower part of the bumps, and the whites and pupils follow
             // on top.
             return circle(-16, -24, 13, p.main) + circle(16, -24, 13, p.main) +
                    ellipse(0, 8, 38, 28, p.main) + circle(-16, -24, 7, kWhite, 2) +
                    circle(16, -24, 7, kWhite, 2) + circle(-16, -24, 3.5, kLine, 0) +
                    circle(16, -24, 3.5, kLine, 0) + smile(8, 20) + cheeks(26, 12);
         },
         {{"#7bd46b", ""}, {"#b3e86a", ""}, {"#5cc7b5", ""}}},
        {[](const Palette& p) {  // pig
             return animalFace(p,
                               path("M-30 -14 L-30 -40 L-8 -28 Z", p.main) +
                                   path("M30 -14 L30 -40 L8 -28 Z", p.main),
                               ellipse(0, 14, 14, 10, p.accent, 3) +
                                   ellipse(-5, 14, 2.5, 4, kLine, 0) +
                                   ellipse(5, 14, 2.5, 4, kLine, 0));
         },
         {{"#ffb3c1", "#ff8fa6"}, {"#ffc9a8", "#f49c74"}, {"#f7c6e0", "#e894c2"}}},
        {[](const Palette& p) {  // flower
             std::string petals;
             // Six petals stand 60 degrees apart at a distance of 24. Neighbouring centres are
             // then 24 apart as well, less than two radii of 16, so the petals overlap and leave
             // no gaps. The gold middle covers their inner ends.
             for (int i = 0; i < 6; ++i) {
                 const double a = i * std::numbers::pi / 3;
                 petals += circle(24 * std::cos(a), 24 * std::sin(a), 16, p.main);
             }
             return petals + circle(0, 0, 16, kGold) + eyes(6, -2) + smile(4, 5);
         },
         {{"#ff8fb1", ""}, {"#b9a3f5", ""}, {"#ffb057", ""}}},
        {[](const Palette& p) {  // sun
             std::string rays;
             // Ten rays stand 36 degrees apart. Each base spreads 0.22 radians to both sides,
             // about 25 degrees in all, which leaves a gap between rays. The base points lie at
             // radius 28, inside the disc of 30 that is painted afterwards, so the rays seem to
             // come out from behind it.
             for (int i = 0; i < 10; ++i) {
                 const double a = i * std::numbers::pi / 5;
                 auto at = [&](double r, double da) {
                     return num(r * std::cos(a + da)) + " " + num(r * std::sin(a + da));
                 };
                 rays += path("M" + at(28, -0.22) + " L" + at(46, 0) + " L" + at(28, 0.22) + " Z",
                              p.accent, 3);
             }
             return rays + circle(0, 0, 30, p.main) + eyes(10, -4) + cheeks(17, 7) + smile(6, 9);
         },
         {{kGold, "#ff9f43"}, {"#ffe27a", "#ff6b6b"}, {"#ffc94d", "#ffe066"}}},
        {[](const Palette& p) {  // rainbow
             std::string arcs;
             const char* colours[] = {p.main, "#ffd23f", "#7bd46b", "#5aa9f0"};
             // The bands have radii 40, 31, 22 and 13. Each is stroked twice, first 11 wide in the
             // line colour and then 7 wide in its own, which leaves an outline of 2 on both sides.
             // Only the outermost band takes its colour from the palette.
             for (int i = 0; i < 4; ++i) {
                 const double r = 40 - i * 9;
                 arcs += stroke("M" + num(-r) + " 14 A" + num(r) + " " + num(r) + " 0 0 1 " +
                                    num(r) + " 14",
                                kLine, 11) +
                         stroke("M" + num(-r) + " 14 A" + num(r) + " " + num(r) + " 0 0 1 " +
                                    num(r) + " 14",
                                colours[i], 7);
             }
             // The clouds come last, to cover the feet of the outer bands.
             return arcs + circle(-36, 18, 11, kWhite) + circle(-24, 22, 9, kWhite) +
                    circle(36, 18, 11, kWhite) + circle(24, 22, 9, kWhite);
         },
         {{"#ff5f7e", ""}, {"#ff9f43", ""}, {"#b57ce8", ""}}},
        {[](const Palette& p) {  // cloud
             return path(
                        "M-40 18 C-52 18 -50 -6 -34 -4 C-34 -26 -6 -30 0 -14 C8 -32 38 -26 34 -4 "
                        "C52 -6 52 18 40 18 Z",
                        p.main) +
                    eyes(12, 2) + cheeks(22, 10) + smile(8, 6);
         },
         {{"#ffffff", ""}, {"#d6ecff", ""}, {"#ffe3ef", ""}}},
        {[](const Palette& p) {  // smiley
             // The open mouth is a filled shape in place of smile(), and the tongue is laid over
             // it.
             return circle(0, 0, 38, p.main) + eyes(13, -8) + cheeks(22, 6) +
                    path("M-20 6 Q0 34 20 6 Z", "#b5473c", 3) +
                    flat("ellipse cx='0' cy='18' rx='7' ry='4'", "#ff8a8a");
         },
         {{kGold, ""}, {"#ffb057", ""}, {"#9ee37d", ""}}},
        {[](const Palette& p) {  // crown
             // The three white pearls repeat the coordinates of the crown's points, (0, -30) and
             // (-42, -18) and (42, -18), so they have to move along with the path.
             return path("M-38 22 L-42 -18 L-20 0 L0 -30 L20 0 L42 -18 L38 22 Z", p.main) +
                    rect(-40, 16, 80, 14, 5, p.main) + circle(0, 4, 7, p.accent, 3) +
                    circle(-22, 12, 5, "#7bd46b", 3) + circle(22, 12, 5, "#5aa9f0", 3) +
                    circle(0, -30, 4, kWhite, 2) + circle(-42, -18, 4, kWhite, 2) +
                    circle(42, -18, 4, kWhite, 2);
         },
         {{kGold, "#ff5f7e"}, {"#ffe9a3", "#b57ce8"}, {"#f5c04a", "#4fd1e8"}}},
    };
    return table;
}

}  // namespace

std::string ScreenArt::sticker(int number) {
    const auto& table = designs();
    // Numbers start at 1. A zero would wrap round to a huge index and still pick some design,
    // without an error.
    const std::size_t index = static_cast<std::size_t>(number - 1);
    const auto& [draw, palettes] = table[index % table.size()];
    // The palette changes after each full round of the 15 designs. Number 20 has index 19, which
    // is design 4, the dog, with palette 19 / 15 = 1. With three palettes per design there are 45
    // different stickers, and number 46 would look like number 1 again.
    const Palette& palette = palettes[(index / table.size()) % palettes.size()];
    // The die-cut look: a white edge grown around the picture and a soft
    // shadow under it.
    const std::string cut =
        "<defs><filter id='cut' x='-25%' y='-25%' width='150%' height='150%'>"
        "<feMorphology in='SourceAlpha' operator='dilate' radius='5' result='grown'/>"
        "<feOffset in='grown' dy='3' result='drop'/>"
        "<feFlood flood-color='#3b2a20' flood-opacity='0.3'/>"
        "<feComposite in2='drop' operator='in' result='shadow'/>"
        "<feFlood flood-color='#ffffff'/><feComposite in2='grown' operator='in' result='edge'/>"
        "<feMerge><feMergeNode in='shadow'/><feMergeNode in='edge'/>"
        "<feMergeNode in='SourceGraphic'/></feMerge></filter></defs>";
    const double centre = kStickerSize / 2.0;
    // The filter sits on the group around the whole drawing, so the white edge follows the joined
    // outline and not each single shape. Its region adds a quarter of the drawing's size on each
    // side; for a drawing 84 wide that is 21, enough for the edge of 5 and the shadow 3 lower.
    return SvgMarkup::document(kStickerSize, kStickerSize,
                               cut + "<g filter='url(#cut)'><g transform='translate(" +
                                   num(centre) + " " + num(centre) + ")'>" + draw(palette) +
                                   "</g></g>");
}

// Entries come out in a fixed order, and sizes are given as literals except where ScreenArt has a
// constant for them.
std::vector<ScreenArt::Picture> ScreenArt::pictures() {
    const std::string result = "ImgRes/Result";
    std::vector<Picture> out;
    const char* balloons[] = {"#ff6b6b", "#ffd23f", "#6bd46b", "#5aa9f0", "#b57ce8"};
    for (int i = 0; i < 5; ++i)
        out.push_back({result, "result_qiqiu_" + std::to_string(i + 1) + ".png",
                       balloon(balloons[i]), 120, 230});
    // One row holds both languages and yields two files that share a colour: the English one under
    // the plain name and the Chinese one with "_cn" added.
    struct Words {
        const char* name;
        const char* en;
        const char* cn;
        const char* fill;
    };
    for (const Words& w : {Words{"result_word_1", "Well", "做得", "#ff9f43"},
                           Words{"result_word_2", "done!", "真棒!", "#ff6fa8"}}) {
        out.push_back(
            {result, std::string(w.name) + ".png", wordPicture(w.en, false, w.fill), 300, 140});
        out.push_back(
            {result, std::string(w.name) + "_cn.png", wordPicture(w.cn, true, w.fill), 300, 140});
    }
    out.push_back({result, "result_tab.png", toolBar(), 640, 170});
    out.push_back(
        {result, "result_btn_sign.png", button(120, 120, "#ff7eb6", stickerIcon()), 120, 120});
    out.push_back(
        {result, "result_btn_photo.png", button(150, 134, "#4aa3f0", cameraIcon()), 150, 134});
    out.push_back(
        {result, "result_btn_next.png", button(120, 120, "#5cc96b", nextIcon()), 120, 120});
    out.push_back(
        {result, "result_btn_redo.png", button(104, 104, "#ffa94d", undoIcon()), 104, 104});
    // The two halves have the same size and differ only in which end carries the meeting edge.
    out.push_back({result, "result_shutter_top.png", shutter(true), 320, 300});
    out.push_back({result, "result_shutter_bottom.png", shutter(false), 320, 300});
    // Counts from 1, as sticker() expects, so the number in the file name is the number of the
    // design.
    for (int n = 1; n <= kStickerCount; ++n)
        out.push_back({result, "tietu_" + std::to_string(n) + ".png", sticker(n), kStickerSize,
                       kStickerSize});

    const std::string reward = "ImgRes/Reward";
    out.push_back({reward, "reward_gem.png", gem(70), 70, 70});
    out.push_back({reward, "reward_tips_bg.png", tipsRibbon(), 200, 96});
    // The folder is "-" here and the name carries its own path. The width has to stay a whole
    // number of cells, or the digits would no longer line up with them.
    out.push_back(
        {"-", "ImgRes/zs_num.png", digitAtlas(), kDigitWidth * kDigitCount, kDigitHeight});

    const std::string video = "ImgRes/UIVideo";
    out.push_back({video, "video_btn.png", videoButton(), 260, 96});
    for (const bool chinese : {false, true}) {
        const std::string suffix = chinese ? "_cn.png" : ".png";
        // Drawn once per language and listed twice below, so the picture in the UIVideo folder and
        // the one directly under ImgRes/ cannot differ.
        const std::string text =
            caption(chinese ? "免费宝石" : "Free gems", chinese, 170, 56, chinese ? 32 : 28);
        out.push_back({video, "video_btn_txt" + suffix, text, 170, 56});
        out.push_back({"-", "ImgRes/video_btn_txt" + suffix, text, 170, 56});
    }

    const std::string rate = "ImgRes/RetaUs";
    out.push_back({rate, "rate_kuang.png", rateCard(), 520, 600});
    // The button is drawn without an icon; its label is the separate rate_an picture made in the
    // loop below.
    out.push_back({rate, "rate_btn_rate.png", button(300, 104, "#5cc96b", ""), 300, 104});
    out.push_back({rate, "rate_btn_close.png", button(88, 88, "#ef5b5b", closeIcon()), 88, 88});
    for (const bool chinese : {false, true}) {
        const std::string suffix = chinese ? "_cn.png" : ".png";
        out.push_back({rate, "rate" + suffix, rateNotice(chinese), 460, 140});
        // The size stands in the caption() call and again in the entry, and both must say 240 by
        // 64.
        out.push_back(
            {rate, "rate_an" + suffix,
             caption(chinese ? "去评分" : "Rate now", chinese, 240, 64, chinese ? 38 : 34), 240,
             64});
    }
    return out;
}
