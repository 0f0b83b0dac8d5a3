/*
 * Draws sea, boat, tackle and fish as SVG text. Each drawing function appends shapes back to front
 * to one string and wraps it in a document of the picture's size. The fish are computed from the
 * rows of kFish, so their proportions follow width and height, while the other drawings use mostly
 * fixed coordinates. Gradients and clip paths are found by id, so an id must be unique within its
 * document. pictures() calls the drawing functions and states each size again beside the SVG, so
 * both must agree.
 */
#include "content/compiler/FishingArt.h"

#include <cmath>
#include <numbers>

#include "content/compiler/SvgShapes.h"

namespace {

using namespace SvgShapes;

// The sea bed also has these sizes written into its paths, such as the 640 and 700 that close the
// sand, so changing the constants alone would not resize the drawing.
constexpr int kSeaWidth = 640, kSeaHeight = 700;
constexpr int kRopeHeight = 100;  // the line's resting length
constexpr int kHookWidth = 44, kHookHeight = 64;

// Returns only the definition; a shape uses it by taking "url(#id)" as its fill. The coordinates 0
// to 1 are fractions of the filled shape, so the colours run from its own top to its own bottom
// whatever its size.
std::string gradient(const std::string& id, const std::string& top, const std::string& bottom,
                     double topOpacity = 1, double bottomOpacity = 1) {
    return "<defs><linearGradient id='" + id +
           "' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='" + top +
           "' stop-opacity='" + num(topOpacity) + "'/><stop offset='1' stop-color='" + bottom +
           "' stop-opacity='" + num(bottomOpacity) + "'/></linearGradient></defs>";
}

std::string ellipse(double cx, double cy, double rx, double ry, const std::string& fill,
                    double line) {
    return "<ellipse cx='" + num(cx) + "' cy='" + num(cy) + "' rx='" + num(rx) + "' ry='" +
           num(ry) + "'" + paint(fill, line) + "/>";
}

// Takes a centre and two radii, so a gleam is placed by its middle and not by a corner.
std::string shine(double cx, double cy, double rx, double ry, double opacity = 0.5) {
    return flat("ellipse cx='" + num(cx) + "' cy='" + num(cy) + "' rx='" + num(rx) + "' ry='" +
                    num(ry) + "'",
                kWhite, opacity);
}

// ---- fish ----

enum class Shape { Plain, Round, Sword };

// One row of kFish. The rows are filled in by position, so the order of these fields must not
// change without changing the table. Width and height are the canvas, which also has to hold fins,
// sword and crown.
struct FishLook {
    int width, height;
    Shape shape;
    const char* top;     // back colour
    const char* bottom;  // belly colour
    const char* fin;
    // This colour is also used for the spots of the Round shape and for the swoosh of kind 1.
    const char* stripe;  // "" for none
    // The number of bands, and what really switches them off: the puffer has a colour here but 0
    // bands, and shows spots instead.
    int stripes;
    // Adds the scale marks on the flank as well as the crown.
    bool crown;
};

// Worth more the deeper they swim: a clownfish, a blue tang, a quick yellow
// darter, a puffer, a swordfish, and the golden fish that shows up in place
// near the floor.
constexpr FishLook kFish[] = {
    {92, 58, Shape::Plain, "#ff9a3c", "#ffd08a", "#ff7a1f", "#ffffff", 2, false},
    {104, 66, Shape::Plain, "#4f8df5", "#9cc9ff", "#ffd23f", "#24407a", 1, false},
    {116, 56, Shape::Plain, "#ffe04a", "#fff6b8", "#7bd46b", "#55b84a", 3, false},
    {100, 88, Shape::Round, "#9ee37d", "#f4ffd9", "#5cbf4a", "#4c9a3a", 0, false},
    {170, 64, Shape::Sword, "#7b6cf0", "#c9c1ff", "#4a3fb8", "#ffffff", 0, false},
    {112, 82, Shape::Plain, "#ffc83d", "#fff1a8", "#ff9f1c", "#ffe680", 0, true},
};

// Draws one fish facing left, either swimming or caught; only the face depends on the pose. The
// kind is used as an index into kFish without a check, so it must be 0 to 5.
std::string fish(int kind, bool caught) {
    const FishLook& look = kFish[kind];
    const double w = look.width, h = look.height;
    // The middle line lies a little below half the height, which leaves more room above for the
    // back fin and the crown.
    const double cy = h * 0.54;
    // The body from its nose (x0) to the root of the tail (x1).
    const double x0 = look.shape == Shape::Sword ? w * 0.24 : 5;
    const double x1 = w * (look.shape == Shape::Round ? 0.8 : 0.76);
    const double top = look.shape == Shape::Round ? h * 0.12 : h * 0.2;
    const double bottom = h - (look.shape == Shape::Round ? h * 0.08 : h * 0.12);
    // Nearly all later parts are placed as fractions of these two. For kind 0, 92 by 58, the body
    // runs from x 5 to 69.92 and from y 11.6 to 51.04, so length is 64.92 and depth 39.44.
    const double length = x1 - x0, depth = bottom - top;
    // Kind 0 gives "f0n" when swimming and "f0c" when caught, and the clip path adds "k". Fill and
    // clip group below must use the same names.
    const std::string id = "f" + std::to_string(kind) + (caught ? "c" : "n");
    // Four curves run from the nose over the back to the tail root and return along the belly. The
    // highest and lowest points lie at 55 percent of the length. The same text serves as clip path
    // and as visible body, so the markings fit exactly.
    const std::string body =
        "M" + num(x0) + " " + num(cy) + " C" + num(x0) + " " + num(cy - depth * 0.55) + " " +
        num(x0 + length * 0.35) + " " + num(top) + " " + num(x0 + length * 0.55) + " " + num(top) +
        " C" + num(x0 + length * 0.85) + " " + num(top) + " " + num(x1) + " " +
        num(cy - depth * 0.22) + " " + num(x1) + " " + num(cy) + " C" + num(x1) + " " +
        num(cy + depth * 0.22) + " " + num(x0 + length * 0.85) + " " + num(bottom) + " " +
        num(x0 + length * 0.55) + " " + num(bottom) + " C" + num(x0 + length * 0.35) + " " +
        num(bottom) + " " + num(x0) + " " + num(cy + depth * 0.55) + " " + num(x0) + " " + num(cy) +
        " Z";

    std::string out = gradient(id, look.top, look.bottom) + "<defs><clipPath id='" + id +
                      "k'><path d='" + body + "'/></clipPath></defs>";
    // Tail, back fin and belly fin behind the body.
    const double tx = w - 4;
    // The tail starts 6 units inside the body, which is painted later and hides the joint. The
    // fins begin inside the outline for the same reason.
    out += path("M" + num(x1 - 6) + " " + num(cy) + " C" + num(x1 + 8) + " " + num(cy - 4) + " " +
                    num(tx - 10) + " " + num(cy - h * 0.42) + " " + num(tx) + " " +
                    num(cy - h * 0.4) + " C" + num(tx - 8) + " " + num(cy - h * 0.1) + " " +
                    num(tx - 8) + " " + num(cy + h * 0.1) + " " + num(tx) + " " +
                    num(cy + h * 0.4) + " C" + num(tx - 10) + " " + num(cy + h * 0.42) + " " +
                    num(x1 + 8) + " " + num(cy + 4) + " " + num(x1 - 6) + " " + num(cy) + " Z",
                look.fin, 3);
    const double fx = x0 + length * 0.42;
    out += path("M" + num(fx) + " " + num(top + 4) + " Q" + num(fx + length * 0.08) + " " +
                    num(top - h * 0.2) + " " + num(fx + length * 0.34) + " " + num(top - h * 0.1) +
                    " Q" + num(fx + length * 0.32) + " " + num(top + 2) + " " +
                    num(fx + length * 0.36) + " " + num(top + 8) + " Z",
                look.fin, 3);
    out +=
        path("M" + num(fx + length * 0.1) + " " + num(bottom - 3) + " Q" + num(fx + length * 0.2) +
                 " " + num(bottom + h * 0.12) + " " + num(fx + length * 0.34) + " " +
                 num(bottom + h * 0.06) + " Q" + num(fx + length * 0.3) + " " + num(bottom - 2) +
                 " " + num(fx + length * 0.3) + " " + num(bottom - 6) + " Z",
             look.fin, 3);
    // The blade's tip is at x 2 and its root 6 units behind the nose, under the body. The room for
    // it comes from x0, which is 24 percent of the width for this shape and 5 units for the
    // others.
    if (look.shape == Shape::Sword)
        out += path("M2 " + num(cy - 1) + " L" + num(x0 + 6) + " " + num(cy - 6) + " L" +
                        num(x0 + 6) + " " + num(cy + 3) + " Z",
                    "#e9e4ff", 2.5);
    out += path(body, "url(#" + id + ")", 3.5);
    // Markings, kept inside the body.
    std::string marks;
    // Bands cross the full height of the canvas and are cut to the body by the clip group. They
    // stand at 0.30, 0.58 and 0.86 of the length; a fourth would fall at 1.14, behind the tail
    // root, and vanish.
    for (int i = 0; i < look.stripes; ++i) {
        const double sx = x0 + length * (0.3 + 0.28 * i);
        marks += "<path d='M" + num(sx) + " 0 Q" + num(sx - 8) + " " + num(cy) + " " + num(sx) +
                 " " + num(h) + "' fill='none' stroke='" + look.stripe + "' stroke-width='" +
                 num(length * 0.09) + "'/>";
    }
    if (look.shape == Shape::Round)
        for (const auto& spot : {std::pair{0.45, 0.3}, {0.62, 0.42}, {0.52, 0.6}, {0.75, 0.3}})
            marks += circle(x0 + length * spot.first, top + depth * spot.second, depth * 0.06,
                            look.stripe, 0);
    if (look.shape == Shape::Sword)
        marks += "<path d='M" + num(x0 + length * 0.2) + " " + num(cy + 2) + " L" + num(x1) + " " +
                 num(cy + 2) +
                 "' fill='none' stroke='#ffffff' stroke-width='3' "
                 "opacity='0.7'/>";
    // Chosen by row number and not by a field, so reordering kFish would give this marking to
    // another fish.
    if (kind == 1)  // the tang's dark swoosh
        marks += "<path d='M" + num(x0 + length * 0.3) + " " + num(top + depth * 0.3) + " Q" +
                 num(x0 + length * 0.7) + " " + num(top) + " " + num(x1) + " " + num(cy) + " Q" +
                 num(x0 + length * 0.7) + " " + num(cy) + " " + num(x0 + length * 0.3) + " " +
                 num(top + depth * 0.3) + " Z' fill='" + look.stripe + "' opacity='0.8'/>";
    if (look.crown)  // scales
        for (int i = 0; i < 3; ++i)
            marks += "<path d='M" + num(x0 + length * (0.42 + 0.14 * i)) + " " +
                     num(cy - depth * 0.15) +
                     " q6 8 0 16' fill='none' stroke='#ff9f1c' "
                     "stroke-width='2.5' opacity='0.8'/>";
    // The markings follow the body's fill, which would otherwise cover them, and come before the
    // gleam so that it lies on top.
    out += "<g clip-path='url(#" + id + "k)'>" + marks + "</g>";
    out += shine(x0 + length * 0.5, top + depth * 0.2, length * 0.26, depth * 0.08, 0.55);
    if (look.shape == Shape::Round)  // spikes
        for (int i = 0; i < 7; ++i) {
            // Seven spikes stand 54 degrees apart, starting at 153 degrees, just below the nose.
            // Six steps make 324 degrees, so the last and the first are 36 degrees apart. Each
            // starts half the body's depth from its middle and points 5 units outwards.
            const double a = std::numbers::pi * (0.85 + 0.3 * i);
            const double r = depth * 0.5, ex = x0 + length * 0.5, ey = cy;
            out += stroke("M" + num(ex + r * std::cos(a)) + " " + num(ey + r * std::sin(a)) + " l" +
                              num(5 * std::cos(a)) + " " + num(5 * std::sin(a)),
                          kLine, 2.5);
        }
    // The crown has a fixed size, 30 wide, with its jewel at the middle, 15. Its central peak
    // rises 16 units above the body's top, which is at 16.4 for the golden fish, so there is no
    // room for a taller one.
    if (look.crown)
        out += path("M" + num(x0 + length * 0.36) + " " + num(top + 2) +
                        " l2 -14 l7 8 l6 -12 l6 "
                        "12 l7 -8 l2 14 Z",
                    kGold, 2.5) +
               circle(x0 + length * 0.36 + 15, top - 7, 2.5, kRed, 1);

    // The face, near the nose.
    const double ex = x0 + length * 0.22, ey = cy - depth * 0.14, er = depth * 0.15;
    // The cheek is measured from the eye, so it moves and grows with it, but its height follows
    // the body's middle line.
    out += flat("circle cx='" + num(ex + er * 0.2) + "' cy='" + num(cy + depth * 0.16) + "' r='" +
                    num(er * 0.7) + "'",
                "#ff6f91", 0.55);
    if (caught) {
        // The eye is squeezed into an angle: two strokes meet at a point towards the tail.
        out += stroke("M" + num(ex - er) + " " + num(ey - er * 0.7) + " L" + num(ex + er * 0.6) +
                          " " + num(ey) + " L" + num(ex - er) + " " + num(ey + er * 0.7),
                      kLine, 3);
        out += ellipse(x0 + length * 0.07, cy + depth * 0.1, length * 0.05, depth * 0.13, "#7a2b2b",
                       2.5);
        out += flat("path d='M" + num(ex + er * 1.6) + " " + num(ey - er * 1.4) +
                        " q4 6 0 9 q-4 "
                        "-3 0 -9 Z'",
                    "#8fd3ff", 0.95);
        out += path(starPoints(ex - er * 0.4, top - 2, 6, 2.5), kGold, 1.5);
    } else {
        // Pupil and glint are shifted towards the nose, so the fish looks the way it swims.
        out += circle(ex, ey, er, kWhite, 2.5) + circle(ex - er * 0.3, ey, er * 0.55, kLine, 0) +
               circle(ex - er * 0.45, ey - er * 0.25, er * 0.2, kWhite, 0);
        out += stroke("M" + num(x0 + length * 0.04) + " " + num(cy + depth * 0.08) + " Q" +
                          num(x0 + length * 0.1) + " " + num(cy + depth * 0.2) + " " +
                          num(x0 + length * 0.16) + " " + num(cy + depth * 0.1),
                      kLine, 2.5);
    }
    // The size comes from the same row that pictures() reads, so the two cannot differ.
    return SvgMarkup::document(look.width, look.height, out);
}

// ---- the boat ----
// Both parts are cut from one drawing in scene units: x as in the sea layer,
// y = 900 − the sea layer's y (downwards). The water line is at 200, the
// pulley the line hangs from at (320, 125).

std::string hull() {
    // The first two curves, from (40, 124) to (368, 108), are the upper edge. The rim strokes
    // repeat them as text, so a change of shape must be made in all of these places.
    const std::string shape =
        "M40 124 Q180 152 330 140 Q356 136 368 108 C368 150 352 188 318 206 L104 206 C70 202 "
        "46 172 40 124 Z";
    std::string out = gradient("wood", "#d99a58", "#8a5a2b") +
                      "<defs><clipPath id='hull'><path d='" + shape + "'/></clipPath></defs>";
    out += path(shape, "url(#wood)", 4);
    std::string inside;
    for (const double y : {170.0, 188.0})
        inside +=
            stroke("M30 " + num(y) + " Q200 " + num(y + 8) + " 380 " + num(y - 14), "#5e3a1a", 2);
    // The red trim is the upper edge moved down by 10 units and the white one by 20. Both run 4
    // units past the ends, and the clip group cuts them off at the hull.
    inside += stroke("M36 134 Q180 162 334 150 Q360 146 372 118", kRed, 9);
    inside += stroke("M36 144 Q180 172 334 160 Q360 156 372 128", kWhite, 4);
    out += "<g clip-path='url(#hull)' opacity='0.9'>" + inside + "</g>";
    for (const double x : {136.0, 200.0, 262.0})
        out += circle(x, 180, 8, "#bfe9ff", 3) + shine(x - 2, 177, 4, 2.5, 0.8);
    // The rim.
    out += stroke("M40 124 Q180 152 330 140 Q356 136 368 108", kLine, 11) +
           stroke("M40 124 Q180 152 330 140 Q356 136 368 108", "#f2c48d", 5);
    return out;
}

std::string fisher() {
    // A kid in a yellow raincoat, reaching for the crank; kept low and to the
    // right, clear of the score in the top left corner.
    std::string out;
    out += path("M182 146 C180 116 188 100 210 100 C232 100 240 116 238 146 Z", "#ffd23f", 3.5);
    // The sleeve is one path stroked twice, 12 wide in the line colour and then 6 in yellow, which
    // leaves a border of 3 units. Rope-like and bent parts elsewhere are outlined in the same way.
    out += stroke("M230 114 Q256 126 282 118", kLine, 12) +
           stroke("M230 114 Q256 126 282 118", "#ffd23f", 6);
    // The hand sits at (286, 117) to meet the crank's knob, which pulley() draws at (294, 118).
    out += circle(286, 117, 7, "#ffd9b3", 2.5);
    out += circle(210, 76, 24, "#ffd9b3", 3.5);
    out += circle(202, 74, 3.5, kLine, 0) + circle(220, 74, 3.5, kLine, 0) +
           circle(201, 73, 1.2, kWhite, 0) + circle(219, 73, 1.2, kWhite, 0);
    out += stroke("M204 86 Q211 92 218 86", kLine, 2.5);
    out += flat("circle cx='195' cy='84' r='4.5'", "#ff8a8a", 0.7) +
           flat("circle cx='226' cy='84' r='4.5'", "#ff8a8a", 0.7);
    // The sou'wester: crown and a wide brim.
    out += path("M188 66 C188 44 232 44 232 66 Z", "#ffd23f", 3.5);
    // The brim comes after the hat's crown and covers its straight lower edge at y 66.
    out +=
        path("M174 68 Q210 56 248 68 Q250 74 242 74 Q210 66 180 74 Q172 74 174 68 Z", "#ffb300", 3);
    out += shine(204, 54, 10, 4, 0.6);
    return out;
}

// A life ring hung on the stern, striped red and white.
std::string lifeRing() {
    std::string out = circle(78, 158, 15, kWhite, 3.5) + circle(78, 158, 7, "#8a5a2b", 2.5);
    // The patch is defined to the right of the ring's centre (78, 158) and turned about it. The
    // extra 45 degrees put the four patches on the diagonals.
    for (const double a : {0.0, 90.0, 180.0, 270.0})
        out += group("rotate(" + num(a + 45) + " 78 158)",
                     "<path d='M89.5 154 L89.5 162 L85 160.5 L85 155.5 Z' fill='" +
                         std::string(kRed) + "'/>");
    return out;
}

// The post and pulley at the bow; the line leaves from the pulley's hub.
std::string pulley() {
    // The post is drawn first so that the wheel covers its upper end. The hub at (320, 125) has to
    // stay where the scene says the line hangs.
    std::string out = rect(312, 120, 16, 34, 4, "#b07a4a", 3);
    out += circle(320, 125, 15, "#c9ced6", 3.5) + circle(320, 125, 9, "#8a93a3", 2) +
           circle(320, 125, 3.5, kLine, 0) + shine(314, 119, 5, 2.5, 0.8);
    // The crank the kid turns.
    out += stroke("M320 125 L296 118", kLine, 5) + circle(294, 118, 4, kRed, 2);
    return out;
}

// The fisher comes before the hull, which hides the lower end of the raincoat. The canvas shows
// scene x 29 to 329, so the bow, which reaches x 368, is cut off here and completed by
// boatFront().
std::string boatBack() {
    return SvgMarkup::document(
        300, 170, group("translate(-29 -38)", fisher() + hull() + lifeRing() + pulley()));
}

// Shows scene x 272 to 372, overlapping the other part from 272 to 329. To line up, this picture
// must lie 243 units right of and 2 units below boatBack(): the hub is at (48, 85) here and at
// (291, 87) there.
std::string boatFront() {
    return SvgMarkup::document(100, 170, group("translate(-272 -40)", hull() + pulley()));
}

// ---- line and hook ----

std::string rope() {
    // Nothing changes along the height and the ends have no outline, so the picture can be
    // stretched without visible distortion.
    return SvgMarkup::document(
        8, kRopeHeight,
        "<rect x='2' y='0' width='4' height='" + num(kRopeHeight) + "' fill='" + kLine + "'/>" +
            "<rect x='3.2' y='0' width='1.6' height='" + num(kRopeHeight) + "' fill='#f3e6c8'/>");
}

// A steel hook with a red bead: its two prongs spread (open) or closed round
// what they hold (shut). The line ties on at the top.
std::string hook(bool shut) {
    // The eye is centred on x 22, half of kHookWidth, and the prongs mirror each other about that
    // line in both states.
    std::string out = "<circle cx='22' cy='7' r='4.5' fill='none' stroke='" + std::string(kLine) +
                      "' stroke-width='6'/><circle cx='22' cy='7' r='4.5' fill='none' "
                      "stroke='#dfe4ea' stroke-width='2.5'/>";
    out += stroke("M22 11 L22 36", kLine, 7) + stroke("M22 11 L22 36", "#dfe4ea", 3);
    const std::string prongs = shut ? "M22 34 C8 38 6 54 20 61 M22 34 C36 38 38 54 24 61"
                                    : "M22 34 C8 40 2 56 6 60 M22 34 C36 40 42 56 38 60";
    out += stroke(prongs, kLine, 8) + stroke(prongs, "#dfe4ea", 4);
    // Each barb starts where its prong ends, for example at (20, 61) when shut and (6, 60) when
    // open, so the two choices must be changed together.
    const std::string barbs = shut ? "M20 61 L15 54 M24 61 L29 54" : "M6 60 L12 52 M38 60 L32 52";
    out += stroke(barbs, kLine, 6) + stroke(barbs, "#dfe4ea", 2.5);
    out += circle(22, 26, 7, kRed, 3) + shine(20, 23.5, 3, 1.8, 0.85);
    return SvgMarkup::document(kHookWidth, kHookHeight, out);
}

// ---- the sea bed ----

std::string weed(double x, double height, double sway, const std::string& colour) {
    // The root is at y 630, below the sand's edge, and the floor painted later hides it.
    const double base = kSeaHeight - 70;
    // The outline climbs the left side to a single tip and returns down the right. The root is 14
    // wide and the tip leans by 0.3 of the sway, so a negative sway bends the weed the other way:
    // weed(34, 150, 16) ends at (38.8, 480).
    const std::string d = "M" + num(x - 7) + " " + num(base) + " C" + num(x - 7 + sway) + " " +
                          num(base - height * 0.4) + " " + num(x - sway - 6) + " " +
                          num(base - height * 0.7) + " " + num(x + sway * 0.3) + " " +
                          num(base - height) + " C" + num(x - sway + 8) + " " +
                          num(base - height * 0.7) + " " + num(x + sway + 7) + " " +
                          num(base - height * 0.4) + " " + num(x + 7) + " " + num(base) + " Z";
    return path(d, colour, 3);
}

// The deep water behind the fish, opaque so that no sky shows through.
std::string seaWater() {
    std::string out = gradient("deep", "#5fd0f5", "#1a5aa8");
    out +=
        "<rect width='" + num(kSeaWidth) + "' height='" + num(kSeaHeight) + "' fill='url(#deep)'/>";
    return SvgMarkup::document(kSeaWidth, kSeaHeight, out);
}

std::string seaBed() {
    const double w = kSeaWidth, h = kSeaHeight;
    // The tint is nearly clear at the surface, 0.1, and reaches 0.35 at the bottom, so what lies
    // behind this layer still shows through.
    std::string out = gradient("water", "#8fe3ff", "#1f63b8", 0.1, 0.35);
    out += "<rect width='" + num(w) + "' height='" + num(h) + "' fill='url(#water)'/>";
    // Light falling in from the surface.
    for (const auto& ray : {std::pair{60.0, 150.0}, {250.0, 330.0}, {430.0, 520.0}})
        out += flat("path d='M" + num(ray.first) + " 0 L" + num(ray.first + 50) + " 0 L" +
                        num(ray.second + 60) + " 560 L" + num(ray.second - 30) + " 560 Z'",
                    kWhite, 0.07);
    // The surface: a bright ripple along the top.
    std::string wave = "M0 8";
    // Sixteen ripples of 40 units make exactly the 640 of the sea's width. Each returns to y 8 and
    // rises to y 4 at its crest. The open path is used twice: closed along the top edge as foam,
    // then stroked as a line.
    for (int i = 0; i < 16; ++i)
        wave += " q20 -8 40 0";
    out += "<path d='" + wave + " L640 0 L0 0 Z' fill='#ffffff' opacity='0.45'/>";
    out += stroke(wave, kLine, 3);
    // Far rocks, faint through the water.
    out +=
        flat("path d='M0 620 Q60 520 150 560 Q220 500 300 590 L300 640 L0 640 Z'", "#13407a", 0.25);
    // The rocks end at y 640, a straight edge that the sand covers later.
    out += flat("path d='M380 610 Q460 510 540 555 Q600 520 640 560 L640 640 L380 640 Z'",
                "#13407a", 0.25);
    // Weeds at the sides, where the fish only enter and leave.
    out += weed(34, 150, 16, "#4cb35a") + weed(66, 100, -12, "#6cc24a") +
           weed(596, 170, -16, "#4cb35a") + weed(566, 110, 12, "#6cc24a") +
           weed(620, 90, 10, "#3f9a4a");
    // The floor: opaque sand below y 100 of the sea.
    out += gradient("sand", "#f7dc98", "#d9a35b");
    // The sand's edge waves around y 596. Its fill is opaque and must follow weeds and far rocks,
    // whose lower ends it hides.
    const std::string floor =
        "M0 598 Q80 582 160 596 Q240 610 320 594 Q400 580 480 596 Q560 610 640 592 L640 700 L0 "
        "700 Z";
    out += path(floor, "url(#sand)", 4);
    // The first pair fixes the list's element type; the ones in plain braces take it over.
    for (const auto& pebble :
         {std::pair{110.0, 640.0}, {270.0, 660.0}, {420.0, 632.0}, {505.0, 668.0}, {205.0, 684.0}})
        out += flat(
            "ellipse cx='" + num(pebble.first) + "' cy='" + num(pebble.second) + "' rx='7' ry='4'",
            "#b9834a", 0.6);
    // Rocks and a coral on the sand.
    out += path("M0 620 Q30 586 70 600 Q96 612 92 640 L0 650 Z", "#8a8fb3", 3.5) +
           shine(38, 604, 16, 4, 0.45);
    out += path("M548 626 Q580 584 624 598 Q646 606 640 650 L540 650 Z", "#8a8fb3", 3.5) +
           shine(592, 602, 16, 4, 0.45);
    // All branches are stroked dark first and then all in pink. Outlining them one by one would
    // leave dark lines across the joints.
    out += stroke(
               "M150 610 C146 582 156 566 150 548 M150 592 C162 580 170 574 172 560 M150 600 "
               "C138 590 128 584 126 570",
               kLine, 12) +
           stroke(
               "M150 610 C146 582 156 566 150 548 M150 592 C162 580 170 574 172 560 M150 600 "
               "C138 590 128 584 126 570",
               "#ff7eb6", 7);
    // A starfish and a shell.
    out += group("translate(440 640) rotate(12)", path(starPoints(0, 0, 18, 8), "#ff8a5c", 3) +
                                                      circle(-3, -4, 2, "#ffd08a", 0) +
                                                      circle(4, 2, 2, "#ffd08a", 0));
    out += path("M300 650 Q312 624 326 650 Z", "#ffe3ee", 3) +
           stroke("M313 650 L313 634 M306 650 L310 636 M320 650 L316 636", "#e0a0b8", 2);
    return SvgMarkup::document(kSeaWidth, kSeaHeight, out);
}

std::string bubble() {
    return SvgMarkup::document(32, 32,
                               "<circle cx='16' cy='16' r='13' fill='#e6f8ff' opacity='0.3' "
                               "stroke='#ffffff' stroke-width='2.5'/>" +
                                   shine(11, 10, 4.5, 3, 0.9) + shine(21, 22, 2, 1.5, 0.6));
}

}  // namespace

std::vector<FishingArt::Picture> FishingArt::pictures() {
    std::vector<Picture> out;
    // Puts a picture on kSheet and moves the SVG text in, so the long strings are not copied at
    // this step.
    auto add = [&](const std::string& name, std::string svg, int w, int h) {
        out.push_back({kSheet, name, std::move(svg), w, h});
    };
    add("mini_fs_boat_0.png", boatBack(), 300, 170);
    add("mini_fs_boat_1.png", boatFront(), 100, 170);
    add("mini_fs_rope_0.png", rope(), 8, kRopeHeight);
    add("mini_fs_hook_0.png", hook(false), kHookWidth, kHookHeight);
    add("mini_fs_hook_1.png", hook(true), kHookWidth, kHookHeight);
    add("mini_fs_bg_0.png", seaBed(), kSeaWidth, kSeaHeight);
    add("mini_fs_sea_0.png", seaWater(), kSeaWidth, kSeaHeight);
    // The limit is written as a number and must match the rows of kFish: a larger one would read
    // past the table, and an added row would not be drawn.
    for (int kind = 0; kind < 6; ++kind) {
        const FishLook& look = kFish[kind];
        // File numbers start at 1 while kinds start at 0, so kind 0 becomes
        // "mini_fs_fish1_n_0.png" when swimming and "mini_fs_fish1_c_0.png" when caught.
        const std::string base = "mini_fs_fish" + std::to_string(kind + 1);
        add(base + "_n_0.png", fish(kind, false), look.width, look.height);
        add(base + "_c_0.png", fish(kind, true), look.width, look.height);
    }
    // The bubble goes in directly because its sheet entry is "-", while add() always fills in
    // kSheet.
    out.push_back({"-", kBubble, bubble(), 32, 32});
    return out;
}
