#include "content/compiler/DartArt.h"

#include <cmath>
#include <numbers>

#include "content/compiler/SvgShapes.h"

namespace {

using namespace SvgShapes;

constexpr double kCentre = DartArt::kBoardSize / 2.0;
constexpr double kNumberRing = 248;  // the black ring the numbers stand on
constexpr double kRim = 258;         // the wooden rim's outer edge

// The two colour families of a board, taken in turns segment by segment:
// the single beds and the double/treble beds.
constexpr const char* kSingle[2] = {"#f6e7c8", "#2f2b36"};
constexpr const char* kScoring[2] = {"#3fb46a", "#e8483f"};
constexpr const char* kWire = "#c9ccd6";

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// A point `r` from the centre along the game's angle (counter-clockwise, y up).
std::string at(double r, double degrees) {
    return num(kCentre + r * std::cos(radians(degrees))) + " " +
           num(kCentre - r * std::sin(radians(degrees)));
}

// The ring slice between radii r0 < r1 from angle a0 to a1 (a0 < a1).
std::string sector(double r0, double r1, double a0, double a1, const std::string& fill) {
    const std::string d = "M" + at(r1, a0) + " A" + num(r1) + " " + num(r1) + " 0 0 0 " +
                          at(r1, a1) + " L" + at(r0, a1) + " A" + num(r0) + " " + num(r0) +
                          " 0 0 1 " + at(r0, a0) + " Z";
    // A hairline of the same colour closes the seams between slices.
    return "<path d='" + d + "' fill='" + fill + "' stroke='" + fill + "' stroke-width='0.6'/>";
}

std::string gradient(const std::string& id, const std::string& top, const std::string& bottom) {
    return "<linearGradient id='" + id +
           "' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='" + top +
           "'/><stop offset='1' stop-color='" + bottom + "'/></linearGradient>";
}

std::string radial(const std::string& id, const std::string& inner, const std::string& outer,
                   double outerOpacity = 1) {
    return "<radialGradient id='" + id +
           "' cx='0.35' cy='0.3' r='0.75'><stop offset='0' stop-color='" + inner +
           "'/><stop offset='1' stop-color='" + outer + "' stop-opacity='" + num(outerOpacity) +
           "'/></radialGradient>";
}

std::string shadowDisc(double cx, double cy, double r, double opacity) {
    return flat("circle cx='" + num(cx) + "' cy='" + num(cy) + "' r='" + num(r) + "'", "#000000",
                opacity);
}

// The board: a wooden rim, the black number ring, twenty segments with
// their double and treble beds, the two bulls, the wire over every edge and
// a soft sheen.
std::string board() {
    const int size = DartArt::kBoardSize;
    const double* r = DartArt::kRadii;
    std::string body = "<defs>" + radial("wood", "#e7a05a", "#9a5628") +
                       radial("sheen", "#ffffff", "#ffffff", 0) + "</defs>";
    body += shadowDisc(kCentre, kCentre + 3, kRim - 2, 0.25);
    body += circle(kCentre, kCentre, kRim - 2, "url(#wood)", 4);
    for (int i = 0; i < 16; ++i)  // the rim's nails
        body +=
            circle(kCentre + (kRim - 5) * std::cos(radians(i * 22.5 + 11.25)),
                   kCentre - (kRim - 5) * std::sin(radians(i * 22.5 + 11.25)), 2.2, "#fff3b0", 1);
    body += circle(kCentre, kCentre, kNumberRing, "#1f1c24", 3);
    for (int i = 0; i < 20; ++i) {
        const double a0 = i * 18.0 - 9.0, a1 = i * 18.0 + 9.0;
        const int tone = i % 2;
        body += sector(r[4], r[5], a0, a1, kScoring[tone]);  // double
        body += sector(r[3], r[4], a0, a1, kSingle[tone]);   // outer single
        body += sector(r[2], r[3], a0, a1, kScoring[tone]);  // treble
        body += sector(r[1], r[2], a0, a1, kSingle[tone]);   // inner single
    }
    body += "<circle cx='" + num(kCentre) + "' cy='" + num(kCentre) + "' r='" + num(r[1]) +
            "' fill='" + kScoring[0] + "'/>";
    body += "<circle cx='" + num(kCentre) + "' cy='" + num(kCentre) + "' r='" + num(r[0]) +
            "' fill='" + kScoring[1] + "'/>";
    // The wire: a ring on every scoring radius and the spokes between segments.
    std::string spokes;
    for (int i = 0; i < 20; ++i)
        spokes += "M" + at(r[1], i * 18.0 + 9.0) + " L" + at(r[5], i * 18.0 + 9.0) + " ";
    body += stroke(spokes, kWire, 1.6);
    for (int k = 0; k < 6; ++k)
        body += "<circle cx='" + num(kCentre) + "' cy='" + num(kCentre) + "' r='" + num(r[k]) +
                "' fill='none' stroke='" + kWire + "' stroke-width='1.6'/>";
    for (int i = 0; i < 20; ++i) {
        const double a = radians(i * 18.0);
        const double x = kCentre + 222 * std::cos(a), y = kCentre - 222 * std::sin(a);
        body += word(std::to_string(DartArt::kSegments[i]), false, x, y + 10, 28, kWhite, 5);
    }
    body += "<ellipse cx='" + num(kCentre - 70) + "' cy='" + num(kCentre - 90) +
            "' rx='150' ry='110' fill='url(#sheen)' opacity='0.16'/>";
    return SvgMarkup::document(size, size, body);
}

// The flights of a dart as the thrower sees them from behind: four vanes
// around the shaft, the near pair wide.
std::string flights(double cx, double cy, double w, double h) {
    std::string body;
    body += path("M" + num(cx) + " " + num(cy - h) + " L" + num(cx - w) + " " + num(cy) + " L" +
                     num(cx - w * 0.35) + " " + num(cy + h * 0.12) + " L" + num(cx) + " " +
                     num(cy - h * 0.2) + " Z",
                 "#ff7eb6", 3.5);
    body += path("M" + num(cx) + " " + num(cy - h) + " L" + num(cx + w) + " " + num(cy) + " L" +
                     num(cx + w * 0.35) + " " + num(cy + h * 0.12) + " L" + num(cx) + " " +
                     num(cy - h * 0.2) + " Z",
                 "#ff4f9a", 3.5);
    body += stroke(
        "M" + num(cx - 5) + " " + num(cy - h + 18) + " L" + num(cx - w + 16) + " " + num(cy - 8),
        "#ffffff", 4);
    return body;
}

// The dart in hand, seen from behind and below: point up (the picture's
// top edge is where the game holds it), knurled barrel, pink flights at the
// near end, drawn larger.
std::string dartInHand() {
    constexpr int w = 96, h = 180;
    const double cx = w / 2.0;
    std::string body = "<defs>" + gradient("steel", "#f2f4f8", "#8d93a3") + "</defs>";
    body += path("M" + num(cx) + " 2 L" + num(cx + 5) + " 40 L" + num(cx - 5) + " 40 Z", "#dfe3ea",
                 2.5);
    body += rect(cx - 10, 38, 20, 56, 8, "url(#steel)", 3.5);
    for (int y = 46; y < 90; y += 8)
        body += stroke("M" + num(cx - 8) + " " + num(y) + " L" + num(cx + 8) + " " + num(y + 3),
                       "#6b7080", 2);
    body += rect(cx - 5, 92, 10, 50, 4, "#5aa9f0", 3);
    body += flights(cx, 176, 42, 70);
    body += flat("rect x='" + num(cx - 6) + "' y='42' width='4' height='48' rx='2'", kWhite, 0.7);
    return SvgMarkup::document(w, h, body);
}

// The dart stuck in the board, seen from the side: its point at the
// picture's centre (where it lands), the body leaning up and to the right;
// the game turns it at random.
std::string dartThrown() {
    constexpr int size = 240;
    const double c = size / 2.0;
    std::string body = "<defs>" + gradient("steel", "#f2f4f8", "#8d93a3") + "</defs>";
    body += "<ellipse cx='" + num(c + 2) + "' cy='" + num(c + 3) +
            "' rx='14' ry='8' fill='#000000' opacity='0.35'/>";
    std::string dart;
    dart += path("M0 0 L22 -5 L22 5 Z", "#dfe3ea", 2.5);
    dart += rect(20, -9, 40, 18, 7, "url(#steel)", 3.5);
    for (int x = 27; x < 58; x += 7)
        dart += stroke("M" + num(x) + " -7 L" + num(x + 3) + " 7", "#6b7080", 2);
    dart += rect(58, -4, 34, 8, 3, "#5aa9f0", 2.5);
    dart += path("M84 0 L112 -26 L118 -22 L100 0 Z", "#ff7eb6", 3);
    dart += path("M84 0 L112 26 L118 22 L100 0 Z", "#ff4f9a", 3);
    dart += path("M86 0 L116 -4 L116 4 Z", "#ffb3d4", 2.5);
    // Drawn long, so that it still reads at the 0.3 it shrinks to in the board.
    body += group("translate(" + num(c) + " " + num(c) + ") rotate(-40) scale(1.4)", dart);
    body += circle(c, c, 3, "#3b2a20", 0);
    return SvgMarkup::document(size, size, body);
}

// Cross hairs: a white ring with four ticks and a red centre.
std::string aimFrame() {
    constexpr int size = 96;
    const double c = size / 2.0;
    std::string body = "<circle cx='48' cy='48' r='34' fill='none' stroke='" + std::string(kLine) +
                       "' stroke-width='10'/>" +
                       "<circle cx='48' cy='48' r='34' fill='none' stroke='#ffffff' "
                       "stroke-width='5'/>";
    const std::string ticks = "M48 4 L48 24 M48 72 L48 92 M4 48 L24 48 M72 48 L92 48";
    body += stroke(ticks, kLine, 10) + stroke(ticks, "#ffffff", 5);
    body += circle(c, c, 6, kRed, 3);
    return SvgMarkup::document(size, size, body);
}

// The spread: where a throw at this meter can land (the game scales it by
// the reading); at full size it spans the full 120 in each direction.
std::string aimPower() {
    constexpr int size = 240;
    std::string body =
        "<defs><radialGradient id='p'><stop offset='0.55' stop-color='#ff6b6b' "
        "stop-opacity='0.15'/><stop offset='1' stop-color='#ff3b3b' "
        "stop-opacity='0.5'/></radialGradient></defs>";
    body +=
        "<circle cx='120' cy='120' r='117' fill='url(#p)' stroke='#ff3b3b' stroke-width='5' "
        "stroke-dasharray='14 8'/>";
    return SvgMarkup::document(size, size, body);
}

// The accuracy meter: a capsule green in the middle (a true throw) running
// through yellow to red at both ends, with tick marks.
std::string meter() {
    constexpr int w = 44, h = 240;
    std::string body =
        "<defs><linearGradient id='m' x1='0' y1='0' x2='0' y2='1'>"
        "<stop offset='0' stop-color='#ef4b4b'/>"
        "<stop offset='0.28' stop-color='#ffd23f'/>"
        "<stop offset='0.5' stop-color='#4fd16a'/>"
        "<stop offset='0.72' stop-color='#ffd23f'/>"
        "<stop offset='1' stop-color='#ef4b4b'/></linearGradient></defs>";
    body += rect(3, 3, w - 6, h - 6, 19, "url(#m)", 4);
    for (int i = 1; i < 8; ++i) {
        const double y = 3 + (h - 6) * i / 8.0;
        body += stroke("M9 " + num(y) + " L" + num(i == 4 ? 35 : 17) + " " + num(y), kLine, 2.5);
    }
    body += flat("rect x='9' y='12' width='7' height='" + num(h - 24) + "' rx='3.5'", kWhite, 0.4);
    return SvgMarkup::document(w, h, body);
}

// The meter's pointer: a white bar across the capsule with an arrow at each side.
std::string meterPointer() {
    constexpr int w = 76, h = 24;
    std::string body = path("M2 2 L16 12 L2 22 Z M74 2 L60 12 L74 22 Z", kWhite, 3);
    body += rect(14, 8, 48, 8, 4, kWhite, 3);
    return SvgMarkup::document(w, h, body);
}

// The control wheel: a translucent dial with four arrows, and its knob, a
// glossy red ball; the knob is much narrower than the wheel, so it has room
// to travel.
std::string wheel() {
    constexpr int size = DartArt::kWheelSize;
    const double c = size / 2.0;
    std::string body = circle(c, c, c - 4, "#ffffff", 4);
    body = "<g opacity='0.55'>" + body + "</g>";
    body += "<circle cx='" + num(c) + "' cy='" + num(c) + "' r='" + num(c - 4) +
            "' fill='none' stroke='" + kLine + "' stroke-width='4'/>";
    body += "<circle cx='" + num(c) + "' cy='" + num(c) + "' r='" + num(c - 40) +
            "' fill='none' stroke='#5aa9f0' stroke-width='3' stroke-dasharray='10 8' "
            "opacity='0.8'/>";
    for (int i = 0; i < 4; ++i) {
        const std::string arrow =
            "M" + num(c - 12) + " 30 L" + num(c) + " 12 L" + num(c + 12) + " 30 Z";
        body += group("rotate(" + num(i * 90) + " " + num(c) + " " + num(c) + ")",
                      path(arrow, "#5aa9f0", 3));
    }
    return SvgMarkup::document(size, size, body);
}

std::string knob() {
    constexpr int size = DartArt::kKnobSize;
    const double c = size / 2.0;
    std::string body = "<defs>" + radial("k", "#ff9a9a", "#d63a3a") + "</defs>";
    body += shadowDisc(c, c + 3, c - 6, 0.2);
    body += circle(c, c, c - 6, "url(#k)", 4);
    body += "<ellipse cx='" + num(c - 12) + "' cy='" + num(c - 14) +
            "' rx='14' ry='9' fill='#ffffff' opacity='0.6'/>";
    return SvgMarkup::document(size, size, body);
}

}  // namespace

std::vector<DartArt::Picture> DartArt::pictures() {
    std::vector<Picture> out;
    auto add = [&](const std::string& name, std::string svg, int w, int h) {
        out.push_back({kSheet, name, std::move(svg), w, h});
    };
    add("mini_dt_target_plant.png", board(), kBoardSize, kBoardSize);
    add("mini_dt_dart_r_0.png", dartInHand(), 96, 180);
    add("mini_dt_dart_n_0.png", dartThrown(), 240, 240);
    add("mini_dt_aim_frame.png", aimFrame(), 96, 96);
    add("mini_dt_aim_power.png", aimPower(), 240, 240);
    add("mini_dt_dart_xl_1.png", meter(), 44, 240);
    add("mini_dt_dart_xl_2.png", meterPointer(), 76, 24);
    add("mini_dt_control_wheel.png", wheel(), kWheelSize, kWheelSize);
    add("mini_dt_control_center.png", knob(), kKnobSize, kKnobSize);
    return out;
}
