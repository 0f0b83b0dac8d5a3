/*
 * Builds the flying bird game's pictures as SVG text. The helpers turn numbers into single shapes,
 * one function per picture joins those shapes into a body and wraps it with SvgMarkup::document,
 * and pictures() stores each result under its name and size. SVG paints in document order, so a
 * shape added later covers the earlier ones, and the order of the += lines is the depth order.
 * Gradients are defined inside the body that uses them, by an id that the fill repeats as
 * url(#id). Nothing is kept between calls.
 */
#include "content/compiler/FlyBirdArt.h"

#include <cmath>

#include "content/compiler/SvgShapes.h"

namespace {

using namespace SvgShapes;
// Each size is used twice, for the document inside the builder and for the entry in pictures(), so
// the two cannot drift apart. The bird's shapes use fixed coordinates and do not grow when these
// change.
constexpr int kBirdW = 104, kBirdH = 86;
constexpr int kCoin = 72;
constexpr int kBomb = 84;
constexpr int kBurst = 120;

// Returns only the definition; a shape shows it by filling with url(#id), so both ids must match.
// The centre sits left of and above the middle, which puts the light at the upper left.
std::string radial(const std::string& id, const std::string& inner, const std::string& outer) {
    return "<defs><radialGradient id='" + id +
           "' cx='0.38' cy='0.32' r='0.75'><stop offset='0' stop-color='" + inner +
           "'/><stop offset='1' stop-color='" + outer + "'/></radialGradient></defs>";
}

// The fill may be a plain colour, a url(#id) or "none"; the coin uses "none" for its inner ring.
std::string ellipse(double cx, double cy, double rx, double ry, const std::string& fill,
                    double line = 4) {
    return "<ellipse cx='" + num(cx) + "' cy='" + num(cy) + "' rx='" + num(rx) + "' ry='" +
           num(ry) + "'" + paint(fill, line) + "/>";
}

// flat() takes the element's name and attributes without the angle brackets, which is why the text
// here starts with a bare "ellipse".
std::string gloss(double cx, double cy, double rx, double ry, double opacity = 0.6) {
    return flat("ellipse cx='" + num(cx) + "' cy='" + num(cy) + "' rx='" + num(rx) + "' ry='" +
                    num(ry) + "'",
                kWhite, opacity);
}

// The bird facing right; `wing` is the wing's angle (up negative).
std::string bird(double wing) {
    // Defines "bb", the id that the body ellipse fills with.
    std::string body = radial("bb", "#b8e6ff", "#3a9be0");
    // Tail feathers behind.
    body += path("M18 44 L2 34 L6 46 L0 54 L18 52 Z", "#2f7fc4", 3);
    body += ellipse(50, 46, 34, 30, "url(#bb)", 4);
    body += flat("ellipse cx='54' cy='60' rx='20' ry='13'", "#fff6df", 0.95);
    body += gloss(40, 28, 12, 6);
    // The eye, big and friendly, and the beak.
    body += circle(66, 36, 11, kWhite, 3) + circle(69, 37, 5.5, kLine, 0) +
            circle(71, 35, 2, kWhite, 0);
    body += path("M80 44 L100 50 L80 56 Z", "#ff9a2e", 3) + stroke("M82 50 L96 50", kLine, 2);
    body += flat("circle cx='62' cy='54' r='5'", "#ff8a8a", 0.7);
    // The wing, turning at the shoulder.
    body += group(
        "translate(42 46) rotate(" + num(wing) + ")",
        path("M0 0 C-6 -4 -26 -6 -32 4 C-26 8 -22 14 -12 14 C-6 14 2 8 0 0 Z", "#2f7fc4", 3.5) +
            flat("path d='M-24 6 C-18 8 -10 8 -4 4'", kWhite, 0.45));
    // The wing is drawn around (0, 0) and rotated before it is moved to (42, 46), so it pivots at
    // the shoulder and that point stays fixed in each frame.
    return SvgMarkup::document(kBirdW, kBirdH, body);
}

// The coin turned by `turn` (1 facing, 0 edge-on).
std::string coin(double turn) {
    // The half width follows the turn but stops at 5 so that the edge-on coin stays visible: 1.0
    // gives 30, 0.6 gives 18, and 0.12 would give 3.6 but becomes 5.
    const double c = kCoin / 2.0, rx = std::max(5.0, 30 * turn);
    std::string body = radial("c", "#fff3b0", "#f0a92e");
    body +=
        flat("ellipse cx='" + num(c) + "' cy='66' rx='" + num(rx * 0.8) + "' ry='4'", kLine, 0.15);
    body += ellipse(c, c - 2, rx, 30, "url(#c)", 4);
    // A nearly edge-on coin is too narrow for a ring and star, so the 0.12 frame has neither. At
    // 0.6 the star's two sizes shrink to 9.8 and 4.
    if (turn > 0.4) {
        body += ellipse(c, c - 2, rx * 0.72, 22, "none", 3);
        body += path(starPoints(c, c - 2, 13 * turn + 2, 5 * turn + 1), "#ffe27a", 2.5);
    }
    // The highlight moves towards the centre as the coin narrows and keeps a half width of at
    // least 2.
    body += gloss(c - rx * 0.35, c - 16, std::max(2.0, rx * 0.25), 6, 0.7);
    return SvgMarkup::document(kCoin, kCoin, body);
}

std::string bomb() {
    const double c = kBomb / 2.0;
    std::string body = radial("m", "#7a8294", "#2b2f3a");
    body += flat("ellipse cx='" + num(c) + "' cy='78' rx='22' ry='4'", kLine, 0.2);
    // The neck comes before the round body, which then covers its lower part.
    body += rect(c + 4, 14, 16, 12, 3, "#8a93a3", 3);
    body +=
        stroke("M" + num(c + 12) + " 14 Q" + num(c + 18) + " 2 " + num(c + 28) + " 8", kLine, 3);
    // The spark is centred 2 right of the fuse's end. With a reach of 8 around y 8 it just touches
    // the picture's top.
    body += path(starPoints(c + 30, 8, 8, 3.5, 6), kGold, 2);
    body += circle(c, 48, 28, "url(#m)", 4);
    body += gloss(c - 10, 36, 9, 6, 0.55);
    // Cross eyes and a frown: not something to catch.
    body += stroke("M" + num(c - 14) + " 44 L" + num(c - 6) + " 52 M" + num(c - 6) + " 44 L" +
                       num(c - 14) + " 52 M" + num(c + 6) + " 44 L" + num(c + 14) + " 52 M" +
                       num(c + 14) + " 44 L" + num(c + 6) + " 52",
                   kWhite, 3);
    // The curve's control point (y 58) lies above its ends (y 64), which bends the mouth into a
    // frown.
    body += stroke("M" + num(c - 8) + " 64 Q" + num(c) + " 58 " + num(c + 8) + " 64", kWhite, 3);
    return SvgMarkup::document(kBomb, kBomb, body);
}

std::string burst() {
    // The star reaches 58 from the centre at 60, which leaves 2 on each side for half of the 3
    // wide outline.
    const double c = kBurst / 2.0;
    return SvgMarkup::document(
        kBurst, kBurst,
        "<defs><radialGradient id='x'><stop offset='0' stop-color='#ffffff'/><stop offset='0.4' "
        "stop-color='#ffe27a'/><stop offset='0.8' stop-color='#ff7a2e'/><stop offset='1' "
        "stop-color='#ef5b5b'/></radialGradient></defs>" +
            path(starPoints(c, c, 58, 34, 10), "url(#x)", 3) +
            flat("circle cx='" + num(c) + "' cy='" + num(c) + "' r='20'", kWhite, 0.7));
}

// The ground strip: sky above the grass line is left clear, the grass top
// at 140 from the bottom (y 20 in the picture), earth below with stones and
// flowers that never cross the strip's ends, so copies join seamlessly.
std::string ground() {
    // SVG counts y downwards, so the grass line is at 180 - 140 = 40 here.
    constexpr int w = FlyBirdArt::kGroundWidth, h = FlyBirdArt::kGroundHeight;
    constexpr double top = h - 140.0;
    std::string body =
        "<defs><linearGradient id='g' x1='0' y1='0' x2='0' y2='1'><stop offset='0' "
        "stop-color='#c08a55'/><stop offset='1' stop-color='#8a5a36'/></linearGradient></defs>";
    // The earth starts 10 below the grass line, and the grass painted later hides its upper edge.
    body += "<rect x='0' y='" + num(top + 10) + "' width='" + num(w) + "' height='" +
            num(h - top - 10) + "' fill='url(#g)'/>";
    // A wavy grass band: the same height at both ends.
    // Bushes behind the grass line, hiding where the sky's far hills meet it.
    std::string bushes = "M0 " + num(top - 8);
    // Each bush spans 100 and begins and ends at top - 8. The width has to stay a multiple of 100
    // for the last bush to end exactly on the right edge and meet the first one of the next copy.
    for (int x = 0; x < w; x += 100)
        bushes += " C" + num(x + 10) + " " + num(top - 30) + " " + num(x + 45) + " " +
                  num(top - 34) + " " + num(x + 50) + " " + num(top - 20) + " C" + num(x + 58) +
                  " " + num(top - 32) + " " + num(x + 92) + " " + num(top - 28) + " " +
                  num(x + 100) + " " + num(top - 8);
    // The closed shape is only filled and the open upper curve alone gets the outline. Outlining
    // the closed shape would draw a vertical line at both ends, visible at each join.
    body += "<path d='" + bushes + " L" + num(w) + " " + num(top + 6) + " L0 " + num(top + 6) +
            " Z' fill='#5cb84a'/>" + stroke(bushes, kLine, 3);
    for (int x = 0; x < w; x += 100)
        body += gloss(x + 30, top - 22, 10, 4, 0.3) + gloss(x + 74, top - 20, 8, 3, 0.3);
    // Ten arcs of 80, starting and ending at the same height; this too needs a width that 80
    // divides.
    std::string edge = "M0 " + num(top);
    for (int x = 0; x < w; x += 80)
        edge += " Q" + num(x + 40) + " " + num(top - 8) + " " + num(x + 80) + " " + num(top);
    std::string grass = edge + " L" + num(w) + " " + num(top + 26);
    // The lower edge runs back from right to left in steps of 40, so edge and underside form one
    // outline that Z can close.
    for (int x = w; x > 0; x -= 40)
        grass += " Q" + num(x - 20) + " " + num(top + 36) + " " + num(x - 40) + " " + num(top + 26);
    body += "<path d='" + grass + " Z' fill='#7fd257'/>" + stroke(edge, kLine, 4);
    body +=
        flat("rect x='0' y='" + num(top + 4) + "' width='" + num(w) + "' height='5'", kWhite, 0.25);
    // x takes 60, 190, 320, 450 and 580. The last flower stands at 670, well inside the 800, so no
    // decoration is cut at a join.
    for (int x = 60; x < w - 140; x += 130) {
        // x % 3 varies the depth: the stones lie at y 110, 124, 138, 110 and 124.
        body += ellipse(x + 20, top + 70 + (x % 3) * 14, 14, 9, "#a8744a", 2.5);
        body += stroke("M" + num(x) + " " + num(top - 2) + " l5 -12 l5 12 M" + num(x + 50) + " " +
                           num(top - 2) + " l4 -10 l4 10",
                       "#3f8f33", 3);
        // The step of 130 is half of 260, so the two petal colours alternate.
        const std::string petals = x % 260 < 130 ? "#ff9fc4" : "#fff3b0";
        body +=
            stroke("M" + num(x + 90) + " " + num(top) + " L" + num(x + 90) + " " + num(top - 16),
                   "#3f8f33", 3);
        body +=
            circle(x + 90, top - 20, 6, petals, 2.5) + circle(x + 90, top - 20, 2.5, "#ffb33b", 0);
    }
    return SvgMarkup::document(w, h, body);
}

}  // namespace

std::vector<FlyBirdArt::Picture> FlyBirdArt::pictures() {
    std::vector<Picture> out;
    // The width and height must equal those the builder gave to its document.
    auto add = [&](const std::string& name, std::string svg, int w, int h) {
        out.push_back({kSheet, name, std::move(svg), w, h});
    };
    const double wings[] = {-40, -10, 25, 5};
    // The narrowing frame is used again after the edge-on one, so the four frames loop as a full
    // turn: facing, narrow, edge, narrow.
    const double turns[] = {1.0, 0.6, 0.12, 0.6};
    // Bird and coin share the loop because both have four frames; a longer animation needs its
    // array and this bound changed together.
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        add("mini_fb_bird_" + n + ".png", bird(wings[i]), kBirdW, kBirdH);
        add("mini_fb_elm_coin_" + n + ".png", coin(turns[i]), kCoin, kCoin);
    }
    add("mini_fb_elm_bomb_0.png", bomb(), kBomb, kBomb);
    add("mini_fb_elm_bombexp_0.png", burst(), kBurst, kBurst);
    add("mini_fb_fg_0.png", ground(), kGroundWidth, kGroundHeight);
    return out;
}
