/*
 * Draws the brick breaker's pictures as SVG text. Each drawing function returns a complete
 * document, put together from shared shape helpers and the local ones for shine, gradients and
 * stars. Shapes are painted in the order they are joined, so later ones cover earlier ones and
 * highlights mostly come last. The list at the end pairs each document with its file name and
 * repeats its pixel size, so a size changed in a drawing must be changed there too.
 */
#include "content/compiler/KrakoutArt.h"

#include <cmath>
#include <numbers>

#include "content/compiler/SvgShapes.h"

namespace {

using namespace SvgShapes;

// A translucent white bar with its ends rounded by half its height. On an upright bar SVG caps
// that radius at half the width: the rocket's 3 by 22 shine asks for 11 across, gets 1.5, and
// becomes a slim ellipse.
std::string shine(double x, double y, double w, double h, double opacity = 0.45) {
    return "<rect x='" + num(x) + "' y='" + num(y) + "' width='" + num(w) + "' height='" + num(h) +
           "' rx='" + num(h / 2) + "' fill='#ffffff' opacity='" + num(opacity) + "'/>";
}

// A top-to-bottom blend in its own defs block. Shapes refer to it by url(#id), so two gradients in
// one document need different ids, as the box's wall and pit have.
std::string gradient(const std::string& id, const std::string& top, const std::string& bottom) {
    return "<defs><linearGradient id='" + id +
           "' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='" + top +
           "'/><stop offset='1' stop-color='" + bottom + "'/></linearGradient></defs>";
}

// Walks round the centre in 2 × points steps, taking the outer and inner radius in turn and
// starting straight up. With 6 points that is 12 corners 30 degrees apart; for a centre of (40, 7)
// and outer radius 6 the first is (40, 1).
std::string starPath(double cx, double cy, double outer, double inner, int points) {
    std::string d;
    for (int i = 0; i < points * 2; ++i) {
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / points;
        const double r = i % 2 == 0 ? outer : inner;
        d += (i == 0 ? "M" : " L") + num(cx + r * std::cos(angle)) + " " +
             num(cy + r * std::sin(angle));
    }
    return d + " Z";
}

// The box: a rounded frame around a deep night-blue play area at (20, 20),
// 600 × 740, with a faint grid so the ball's speed reads.
std::string playBox() {
    constexpr int w = 640, h = 780;
    std::string body =
        gradient("wall", "#ffb36b", "#e0703a") + gradient("pit", "#28306b", "#151a3d");
    body += rect(3, 3, w - 6, h - 6, 26, "url(#wall)", 6);
    body += shine(40, 8, w - 80, 9, 0.35);
    body += rect(20, 20, 600, 740, 6, "url(#pit)", 4);
    // Lines start one 50-pixel step in from the play area's corner at 20, giving x = 70 to 570
    // here and y = 70 to 720 below. The strict bounds keep a line off the right edge at 620.
    for (int x = 70; x < 620; x += 50)
        body += "<path d='M" + num(x) + " 22 L" + num(x) +
                " 758' stroke='#ffffff' opacity='0.05' "
                "stroke-width='2'/>";
    for (int y = 70; y < 760; y += 50)
        body += "<path d='M22 " + num(y) + " L618 " + num(y) +
                "' stroke='#ffffff' opacity='0.05' "
                "stroke-width='2'/>";
    // The floor line the ball must not reach.
    body += "<path d='M22 " + num(h - 22) + " L618 " + num(h - 22) +
            "' stroke='#ff6b6b' stroke-width='3' stroke-dasharray='12 10' opacity='0.7'/>";
    // One stud in each corner: odd i goes right and i from 2 up goes to the bottom, so i = 1 lands
    // at (629, 11) and i = 2 at (11, 769).
    for (int i = 0; i < 4; ++i)
        body += circle(i % 2 == 0 ? 11 : w - 11, i < 2 ? 11 : h - 11, 5, "#fff3b0", 2);
    return SvgMarkup::document(w, h, body);
}

// The red end caps mirror each other, spanning 2 to 20 and 100 to 118. The shine is drawn last and
// runs from 14 to 106, so it overlaps both.
std::string paddle() {
    constexpr int w = 120, h = 20;
    return SvgMarkup::document(
        w, h,
        gradient("pad", "#8ff0ff", "#2e9fd6") + rect(2, 2, w - 4, h - 4, 8, "url(#pad)", 3) +
            rect(2, 2, 18, h - 4, 8, "#ff6b6b", 3) + rect(w - 20, 2, 18, h - 4, 8, "#ff6b6b", 3) +
            shine(14, 4, w - 28, 4, 0.6));
}

std::string ball() {
    return SvgMarkup::document(
        20, 20,
        "<defs><radialGradient id='b' cx='0.35' cy='0.35' r='0.7'><stop offset='0' "
        "stop-color='#ffffff'/><stop offset='0.5' stop-color='#ffe27a'/><stop offset='1' "
        "stop-color='#ff9a2e'/></radialGradient></defs>" +
            circle(10, 10, 8.5, "url(#b)", 2.5));
}

struct BrickLook {
    const char* top;
    const char* bottom;
};

// Types 1 … 6 in bright colours; 6 is also what iron turns into.
constexpr BrickLook kBricks[] = {
    {"#ff8a8a", "#e04848"}, {"#ffe27a", "#f0a92e"}, {"#9ef07a", "#3fb34f"},
    {"#8fd3ff", "#3a86e0"}, {"#d6a6ff", "#8e52d6"}, {"#ffc2e0", "#ff7eb6"},
};

// Takes types 1 to 7. Iron must be handled before the table lookup, because the table has six
// entries and type - 1 would run past its end for 7.
std::string brick(int type) {
    constexpr int w = 50, h = 25;
    const std::string id = "k" + std::to_string(type);
    if (type == 7)
        return SvgMarkup::document(
            w, h,
            gradient(id, "#eef1f5", "#8a93a3") +
                rect(1.5, 1.5, w - 3, h - 3, 5, "url(#" + id + ")", 3) +
                "<path d='M6 6 L44 19 M44 6 L6 19' stroke='#5d6675' stroke-width='2' "
                "opacity='0.35'/>" +
                circle(7, 7, 2.2, "#5d6675", 1) + circle(43, 7, 2.2, "#5d6675", 1) +
                circle(7, 18, 2.2, "#5d6675", 1) + circle(43, 18, 2.2, "#5d6675", 1) +
                shine(10, 3.5, 30, 3.5, 0.7));
    const BrickLook& look = kBricks[type - 1];
    return SvgMarkup::document(w, h,
                               gradient(id, look.top, look.bottom) +
                                   rect(1.5, 1.5, w - 3, h - 3, 5, "url(#" + id + ")", 3) +
                                   shine(7, 4, w - 14, 4.5, 0.55));
}

std::string giftMark() {
    return SvgMarkup::document(18, 18,
                               rect(2, 4, 14, 12, 3, "#ff6b6b", 2) +
                                   rect(7.5, 4, 3, 12, 0, "#ffd23f", 0) +
                                   path("M9 4 C5 0 2 3 6 5 M9 4 C13 0 16 3 12 5", "none", 2));
}

// The content is drawn around its own origin and moved to (22, 28), on the ribbon's middle line
// and just below the centre of the box. A ball given at (-5, 2) therefore lands at (17, 30).
std::string giftBox(const std::string& colour, const std::string& inside) {
    constexpr int s = 44;
    return SvgMarkup::document(
        s, s,
        "<circle cx='22' cy='22' r='20' fill='#ffffff' opacity='0.35'/>" +
            rect(6, 12, 32, 28, 7, colour, 3) + rect(19, 12, 6, 28, 0, "#ffd23f", 1.5) +
            path("M22 12 C14 2 6 8 14 12 M22 12 C30 2 38 8 30 12", "#ffd23f", 2.5) +
            "<g transform='translate(22 28)'>" + inside + "</g>");
}

std::string bomb() {
    constexpr int s = 44;
    return SvgMarkup::document(
        s, s,
        circle(20, 26, 15, "#3b3f4a", 3) + shine(11, 17, 10, 5, 0.5) +
            path("M30 14 Q34 6 40 8", "none", 3) +
            path(starPath(40, 7, 6, 2.5, 6), "#ffd23f", 1.5) + circle(15, 26, 2.5, "#ffffff", 0) +
            circle(25, 26, 2.5, "#ffffff", 0) +
            "<path d='M14 33 Q20 29 26 33' fill='none' stroke='#ffffff' stroke-width='2'/>");
}

// The fins come first so that the hull covers their inner edges, and the red nose is laid over the
// hull, sharing its tip at (15, 3).
std::string rocket() {
    constexpr int w = 30, h = 60;
    return SvgMarkup::document(
        w, h,
        path("M3 52 L8 38 L8 52 Z M27 52 L22 38 L22 52 Z", "#ff6b6b", 2.5) +
            path("M15 3 C26 14 24 36 22 54 L8 54 C6 36 4 14 15 3 Z", "#f4f6fb", 3) +
            path("M15 3 C20 8 22 13 23 18 L7 18 C8 13 10 8 15 3 Z", "#ff6b6b", 2.5) +
            circle(15, 30, 5, "#8fd3ff", 2.5) + shine(10, 22, 3, 22, 0.5));
}

// The flat end is at the top and the point at the bottom, so the flame trails below a rocket drawn
// nose up.
std::string flame() {
    constexpr int w = 24, h = 36;
    return SvgMarkup::document(
        w, h,
        "<path d='M12 34 C2 24 4 12 6 2 L18 2 C20 12 22 24 12 34 Z' fill='#ff7a2e' "
        "stroke='#e0503a' stroke-width='2'/>"
        "<path d='M12 26 C7 19 8 10 9 3 L15 3 C16 10 17 19 12 26 Z' fill='#ffe27a'/>");
}

// Painting the stroke before the fill leaves the digit's full shape on top, so only the outer half
// of the 5-pixel outline shows.
std::string countDigit(int n) {
    constexpr int w = 30, h = 40;
    return SvgMarkup::document(
        w, h,
        "<text x='15' y='33' font-size='36' text-anchor='middle' font-family='Comfortaa' "
        "font-weight='bold' fill='#ffd23f' stroke='" +
            std::string(kLine) + "' stroke-width='5' paint-order='stroke'>" + std::to_string(n) +
            "</text>");
}

// The gradient keeps SVG's default centre and radius, half the shape's bounds, so it fades to
// nothing about 146 pixels out, at the star's tips. The notches, 90 out, sit at about 0.62 of the
// way and are still nearly opaque.
std::string blast() {
    constexpr int s = 300;
    return SvgMarkup::document(
        s, s,
        "<defs><radialGradient id='x'><stop offset='0' stop-color='#ffffff'/><stop offset='0.35' "
        "stop-color='#ffe27a'/><stop offset='0.75' stop-color='#ff7a2e' stop-opacity='0.8'/><stop "
        "offset='1' stop-color='#ff4a2e' stop-opacity='0'/></radialGradient></defs>" +
            path(starPath(150, 150, 146, 90, 12), "url(#x)", 0) +
            "<circle cx='150' cy='150' r='70' fill='#ffffff' opacity='0.55'/>");
}

}  // namespace

std::vector<KrakoutArt::Picture> KrakoutArt::pictures() {
    std::vector<Picture> out;
    auto add = [&](const std::string& name, std::string svg, int w, int h) {
        out.push_back({kSheet, name, std::move(svg), w, h});
    };
    add("mini_kk_bgbox_0.png", playBox(), 640, 780);
    add("mini_kk_board01_0.png", paddle(), 120, 20);
    add("mini_kk_ball_0.png", ball(), 20, 20);
    for (int type = 1; type <= 7; ++type)
        add("mini_kk_brick0" + std::to_string(type) + "_0.png", brick(type), 50, 25);
    add("mini_kk_gifticon_0.png", giftMark(), 18, 18);
    // Two more balls, and the rocket.
    add("mini_kk_propicon1_0.png",
        giftBox("#3a86e0", circle(-5, 2, 4.5, "#ffe27a", 2) + circle(5, 2, 4.5, "#ffe27a", 2)), 44,
        44);
    add("mini_kk_propicon2_0.png",
        giftBox("#3fb34f", path("M0 -7 C5 -2 4 4 3 8 L-3 8 C-4 4 -5 -2 0 -7 Z", "#f4f6fb", 1.5)),
        44, 44);
    add("mini_kk_bomb_icon_0.png", bomb(), 44, 44);
    add("mini_kk_rocket_0.png", rocket(), 30, 60);
    add("mini_kk_flame_0.png", flame(), 24, 36);
    for (int n = 1; n <= 3; ++n)
        add("mini_kk_countnum_" + std::to_string(n) + ".png", countDigit(n), 30, 40);
    add("mini_kk_explode_0.png", blast(), 300, 300);
    return out;
}
