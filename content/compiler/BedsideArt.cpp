/*
 * Draws the bedside pictures as SVG text. Small helpers turn numbers and colours into single
 * shapes, and the picture methods append those shapes to a string, where a later shape covers an
 * earlier one, so the order of the appends is part of the drawing. The finished string goes to
 * SvgMarkup::document with the canvas size, and the same size is returned with it; only the
 * stitched wound comes ready-made from OperationArt. Nothing is shared between calls, but several
 * pictures are drawn to fit one another, so their sizes and coordinates have to change together.
 */
#include "content/compiler/BedsideArt.h"

#include <algorithm>
#include <cstdio>

#include "content/compiler/OperationArt.h"
#include "content/compiler/SvgMarkup.h"

namespace {

constexpr const char* kLine = SvgMarkup::kOutline;
constexpr const char* kSteel = "#c9d3dc";
constexpr const char* kSteelDark = "#9aa7b3";
constexpr const char* kGown = "#a8d8ea";
constexpr const char* kTrousers = "#4a4f6a";

using Picture = BedsideArt::Picture;

std::string num(double value) {
    return SvgMarkup::number(value, 1);
}

// The outline colour is fixed; only its width varies. A width of 0 leaves a shape without an
// outline, which is how shading and glows are drawn through the same helpers.
std::string paint(const std::string& fill, double line) {
    return " fill='" + fill + "' stroke='" + kLine + "' stroke-width='" + num(line) + "'";
}

std::string rect(double x, double y, double w, double h, double r, const std::string& fill,
                 double line = 4) {
    return "<rect x='" + num(x) + "' y='" + num(y) + "' width='" + num(w) + "' height='" + num(h) +
           "' rx='" + num(r) + "'" + paint(fill, line) + "/>";
}

// Has no outline, unlike rect, so neighbouring areas such as wall stripes meet without a line
// between them.
std::string flat(double x, double y, double w, double h, const std::string& fill,
                 double opacity = 1) {
    return "<rect x='" + num(x) + "' y='" + num(y) + "' width='" + num(w) + "' height='" + num(h) +
           "' fill='" + fill + "' opacity='" + num(opacity) + "'/>";
}

std::string circle(double cx, double cy, double r, const std::string& fill, double line = 4) {
    return "<circle cx='" + num(cx) + "' cy='" + num(cy) + "' r='" + num(r) + "'" +
           paint(fill, line) + "/>";
}

std::string path(const std::string& d, const std::string& fill, double line = 4) {
    return "<path d='" + d + "'" + paint(fill, line) + "/>";
}

std::string stroke(const std::string& d, const std::string& colour, double width,
                   double opacity = 1) {
    return "<path d='" + d + "' fill='none' stroke='" + colour + "' stroke-width='" + num(width) +
           "' opacity='" + num(opacity) + "'/>";
}

// A colour a step darker, the one shade each fill gets.
std::string darker(const std::string& hex, double factor = 0.82) {
    // Expects "#" and six hex digits: the "#" is skipped, and if nothing can be read the colour
    // stays 0, which is black. Each channel is scaled and rounded, so the gown's #a8d8ea becomes
    // #8ab1c0 (168 × 0.82 = 137.76, rounded to 138, which is 8a).
    unsigned rgb = 0;
    std::sscanf(hex.c_str() + 1, "%6x", &rgb);
    auto channel = [&](int shift) {
        return static_cast<unsigned>(((rgb >> shift) & 0xff) * factor + 0.5);
    };
    // Holds "#", six digits and the terminating zero. The factor must not exceed 1, or a channel
    // could need three digits and the text would be cut off.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", channel(16), channel(8), channel(0));
    return buffer;
}

// A limb from (x1, y1) to (x2, y2) as a rounded bar of `width`.
std::string limb(double x1, double y1, double x2, double y2, double width,
                 const std::string& fill) {
    // The same line is drawn twice, first in the outline colour and 8 wider, then in the fill.
    // What stays visible of the first is an outline of 4 on each side: a leg of 62 lies on a line
    // of 70.
    return "<path d='M" + num(x1) + " " + num(y1) + " L" + num(x2) + " " + num(y2) + "' stroke='" +
           kLine + "' stroke-width='" + num(width + 8) + "' fill='none'/>" + "<path d='M" +
           num(x1) + " " + num(y1) + " L" + num(x2) + " " + num(y2) + "' stroke='" + fill +
           "' stroke-width='" + num(width) + "' fill='none'/>";
}

}  // namespace

Picture BedsideArt::room() {
    const int w = kRoomWidth, h = kRoomHeight;
    std::string out;
    // Wall, wainscot and a tiled floor.
    out += flat(0, 0, w, h, "#dff1ee");
    // The stripes run down to 880, but the wainscot drawn next covers them from 720 on. Several
    // lines here end at a literal 640, so a new kRoomWidth would mean changing those too.
    for (int x = 0; x < w; x += 64)
        out += flat(x, 0, 32, 880, "#d3eae6");
    out += flat(0, 720, w, 170, "#9fcfc6") + stroke("M0 720 H640", kLine, 4) +
           stroke("M0 890 H640", kLine, 5);
    out += flat(0, 890, w, h - 890, "#e9e2d6");
    // Each joint ends 40 further left at the bottom than at the top, which makes the floor look
    // slanted. The loop includes x = w so that the right corner gets a joint as well.
    for (int x = 0; x <= w; x += 80)
        out += stroke("M" + num(x) + " 890 L" + num(x - 40) + " " + num(h), "#cfc5b4", 3);
    for (int y = 950; y < h; y += 60)
        out += stroke("M0 " + num(y) + " H640", "#cfc5b4", 3);
    // The glass cabinet on the left, bottles on its shelves.
    out += rect(-8, 360, 96, 460, 6, "#f6f3ec", 5) + rect(4, 376, 72, 200, 4, "#cfeefa", 3) +
           rect(4, 592, 72, 200, 4, "#cfeefa", 3);
    const char* bottles[] = {"#e0463c", "#4f9d5b", "#ffd23f", "#3f8ccc"};
    // Two bottles to a shelf: k % 2 picks the column and k < 2 the upper shelf, so k = 3 stands at
    // (42, 716). The bottles end at 570 and 786, 6 above the lower edges of the glass panes. Each
    // neck reaches 2 into its bottle, leaving no gap.
    for (int k = 0; k < 4; ++k) {
        const double x = 10 + (k % 2) * 32, y = k < 2 ? 500 : 716;
        out += rect(x, y, 24, 70, 6, bottles[k], 3) + rect(x + 6, y - 14, 12, 16, 2, "#ffffff", 3);
    }
    // Comes after the bottles so that the shine lies on the glass in front of them.
    out += stroke("M40 380 V570 M40 596 V788", "#ffffff", 3, 0.7);
    // The drip stand on the right with its bag.
    out += stroke("M604 380 V880", kSteelDark, 8) + stroke("M574 880 H634", kSteelDark, 8) +
           stroke("M580 384 H628", kSteelDark, 6);
    out += path("M584 390 Q604 384 624 390 L626 470 Q604 490 582 470 Z", "#e8f6ff", 4) +
           flat(588, 430, 32, 40, "#f6b0b0", 0.8) + stroke("M604 488 Q612 560 596 640", kLine, 3);
    // The heart monitor high on the wall and the ceiling lamp over the bed.
    out += rect(488, 196, 140, 104, 12, "#4a4f6a", 5) + rect(500, 208, 116, 80, 6, "#1f4e79", 3) +
           stroke("M506 256 H530 L540 228 L552 280 L562 248 H610", "#6ee07a", 4);
    // The light cone is the last shape and nearly transparent, so it tints the wall and wainscot
    // behind it instead of hiding them.
    out += stroke("M320 0 V92", kSteelDark, 10) +
           path("M206 150 Q320 60 434 150 Q320 176 206 150 Z", "#f6f3ec", 5) +
           "<ellipse cx='320' cy='152' rx='96' ry='16' fill='#fff3b0' stroke='" + kLine +
           "' stroke-width='4'/>" +
           "<path d='M232 160 L160 520 L480 520 L408 160 Z' fill='#fff3b0' opacity='0.22'/>";
    return {SvgMarkup::document(w, h, out), w, h};
}

Picture BedsideArt::bed() {
    const int w = kBedWidth, h = kBedHeight;
    // The head end is at the top of the picture, while BedsideArt::kBodyCentreOnBed counts from
    // the bottom edge. A change of kBedHeight therefore moves the pillow relative to the body.
    std::string out;
    // Frame and rails, the mattress with a sheet, the pillow at the head end.
    out += rect(4, 4, w - 8, h - 8, 30, kSteel, 6) + rect(22, 20, w - 44, h - 40, 26, "#f7fbff", 5);
    out +=
        flat(30, 300, w - 60, h - 330, "#e3f1fb") + stroke("M30 300 H" + num(w - 30), "#c5dcec", 4);
    // Folds in the sheet, from 360 in steps of 90. With a height of 940 the last one is at 810,
    // clear of the foot rail that starts at 904.
    for (int y = 360; y < h - 40; y += 90)
        out += stroke("M40 " + num(y) + " Q" + num(w / 2.0) + " " + num(y + 14) + " " +
                          num(w - 40) + " " + num(y),
                      "#cfe3f1", 3);
    // The pillow is mirrored about the middle of the bed: its corners are at 70 and w − 70 = 510,
    // and its sides bulge 20 further out.
    out += path("M70 40 Q" + num(w / 2.0) + " 18 " + num(w - 70) + " 40 Q" + num(w - 50) + " 110 " +
                    num(w - 70) + " 176 Q" + num(w / 2.0) + " 196 70 176 Q50 110 70 40 Z",
                "#ffffff", 5) +
           stroke("M110 70 Q" + num(w / 2.0) + " 56 " + num(w - 110) + " 70", "#dde8f0", 4);
    out += rect(0, h - 36, w, 32, 12, kSteelDark, 5);
    return {SvgMarkup::document(w, h, out), w, h};
}

Picture BedsideArt::body(const ContentTables::Look& look) {
    // Limbs come first and the gown after them, so it hides the tops of the legs and the shoulder
    // joints. The neck comes last, over the gown's upper edge.
    const int w = kBodyWidth, h = kBodyHeight;
    // Body space: centre (240, 440), y down; the body map's (x, y) is (240 + x, 440 − y).
    auto X = [](double x) { return 240 + x; };
    // Flips the axis, since SVG counts y downwards. The right-hand shoulder at body (112, 96)
    // lands on canvas (352, 344).
    auto Y = [](double y) { return 440 - y; };
    std::string out;
    // Legs in trousers, bare feet.
    for (const double side : {-1.0, 1.0}) {
        out += limb(X(side * 48), Y(-120), X(side * 70), Y(-380), 62, kTrousers);
        out += "<ellipse cx='" + num(X(side * 72)) + "' cy='" + num(Y(-402)) +
               "' rx='30' ry='22' fill='" + look.skin + "' stroke='" + kLine +
               "' stroke-width='4'/>";
    }
    // Arms alongside the body: shoulder, elbow, hand.
    for (const double side : {-1.0, 1.0}) {
        out += limb(X(side * 112), Y(96), X(side * 172), Y(40), 52, kGown);
        // The forearm starts at the elbow where the sleeve ends and is drawn over it, so the bare
        // skin covers the end of the sleeve.
        out += limb(X(side * 172), Y(40), X(side * 192), Y(-126), 46, look.skin);
        out += circle(X(side * 194), Y(-150), 26, look.skin, 4);
    }
    // The gown over the torso, its collar and pocket.
    out +=
        path("M" + num(X(-124)) + " " + num(Y(110)) + " Q" + num(X(0)) + " " + num(Y(138)) + " " +
                 num(X(124)) + " " + num(Y(110)) + " L" + num(X(112)) + " " + num(Y(-150)) + " Q" +
                 num(X(0)) + " " + num(Y(-170)) + " " + num(X(-112)) + " " + num(Y(-150)) + " Z",
             kGown, 5);
    // Shade on the lower part of the gown. It repeats the gown's lower corners and hem curve, so a
    // change to the hem has to be made in both paths.
    out +=
        path("M" + num(X(-100)) + " " + num(Y(-40)) + " Q" + num(X(0)) + " " + num(Y(-60)) + " " +
                 num(X(100)) + " " + num(Y(-40)) + " L" + num(X(112)) + " " + num(Y(-150)) + " Q" +
                 num(X(0)) + " " + num(Y(-170)) + " " + num(X(-112)) + " " + num(Y(-150)) + " Z",
             darker(kGown), 0);
    out += path("M" + num(X(-40)) + " " + num(Y(124)) + " L" + num(X(0)) + " " + num(Y(80)) + " L" +
                    num(X(40)) + " " + num(Y(124)) + " Z",
                look.skin, 4);
    for (const double y : {40.0, -20.0})
        out += circle(X(-60), Y(y), 5, "#ffffff", 3) + circle(X(60), Y(y), 5, "#ffffff", 3);
    // The neck the head frames sit on.
    out += rect(X(-30), Y(150), 60, 36, 12, look.skin, 4);
    return {SvgMarkup::document(w, h, out), w, h};
}

Picture BedsideArt::clothes(const ContentTables::Look& look) {
    const int w = kBodyWidth, h = kBodyHeight;
    // This is the gown's outline from body() written in canvas numbers: 116 is X(-124) and 330 is
    // Y(110). Both pictures have the same canvas, so placed at the same point the shirt covers the
    // gown exactly; changing one outline means changing the other.
    std::string out = path("M116 330 Q240 302 364 330 L352 590 Q240 610 128 590 Z", look.shirt, 5) +
                      stroke("M240 320 V600", darker(look.shirt), 4);
    for (int k = 0; k < 4; ++k)
        out += circle(252, 360 + k * 60, 6, "#ffffff", 3);
    return {SvgMarkup::document(w, h, out), w, h};
}

Picture BedsideArt::tray() {
    std::string out = path("M8 30 L152 30 L140 92 L20 92 Z", kSteel, 5) +
                      stroke("M22 46 H138", "#ffffff", 4, 0.7) + circle(48, 62, 14, "#ffffff", 3) +
                      circle(74, 58, 12, "#ffffff", 3) + rect(92, 50, 44, 14, 6, "#7cc8f4", 3);
    return {SvgMarkup::document(160, 100, out), 160, 100};
}

Picture BedsideArt::plate() {
    // Two nested shapes make the rim and the hollow, and the white stroke adds the shine.
    std::string out =
        path("M12 60 Q20 10 100 14 Q180 10 188 60 Q180 116 100 112 Q20 116 12 60 Z", kSteel, 5) +
        path("M34 60 Q40 30 100 32 Q160 30 166 60 Q160 92 100 92 Q40 92 34 60 Z", "#dde6ec", 3) +
        stroke("M46 44 Q100 30 150 44", "#ffffff", 5, 0.8);
    return {SvgMarkup::document(200, 126, out), 200, 126};
}

Picture BedsideArt::homeButton() {
    // The second circle has no outline, so the button reads as one disc with a lighter middle.
    std::string out = circle(48, 48, 42, "#ffd23f", 5) + circle(48, 48, 32, "#fff3b0", 0) +
                      path("M22 50 L48 26 L74 50 L66 50 L66 72 L30 72 L30 50 Z", "#e0463c", 4) +
                      rect(42, 56, 12, 16, 2, "#ffffff", 3);
    return {SvgMarkup::document(96, 96, out), 96, 96};
}

Picture BedsideArt::sleepLetter() {
    // The letter is a closed path, not text, so drawing it needs no font.
    std::string out = path("M8 8 H52 V18 L24 48 H54 V58 H6 V48 L34 18 H8 Z", "#7cc8f4", 4);
    return {SvgMarkup::document(60, 66, out), 60, 66};
}

Picture BedsideArt::toolShelf() {
    // The board runs from -10 to 650, so its rounded ends fall outside the canvas and it appears
    // to go on past both edges.
    std::string out = rect(-10, 16, 660, 150, 24, "#f6f3ec", 6) +
                      flat(0, 30, 640, 16, "#ffffff", 0.7) + stroke("M0 150 H640", "#d8d0c0", 6);
    return {SvgMarkup::document(640, 170, out), 640, 170};
}

Picture BedsideArt::xrayFrame() {
    // The dark glass, 460 × 500 at (30, 30), is the size of the clipped panel in
    // BedsideLayouts::armCloseUp. Its centre is at y = 280 in a picture 600 high, 20 above the
    // middle, which is the offset that layout uses.
    std::string out = rect(6, 6, 508, 588, 28, "#4a4f6a", 8) +
                      rect(30, 30, 460, 500, 14, "#0f2338", 4) + circle(60, 560, 10, "#6ee07a", 3) +
                      circle(92, 560, 10, "#ffd23f", 3) + rect(340, 548, 140, 24, 8, kSteelDark, 3);
    return {SvgMarkup::document(520, 600, out), 520, 600};
}

Picture BedsideArt::xrayArm(const ContentTables::Look& look) {
    // The forearm's outline in the skin's glow, two bones, the break marked later.
    const std::string glow = darker(look.skin, 0.55);
    // The glow is filled without an outline, then only its two long sides are stroked. The cut
    // ends at the top and bottom stay open, as the arm goes on beyond the picture.
    std::string out = path("M150 10 Q120 200 130 430 L300 430 Q310 200 280 10 Z", glow, 0) +
                      "<path d='M150 10 Q120 200 130 430 M280 10 Q310 200 300 430' fill='none' "
                      "stroke='#9fd8ff' stroke-width='5' opacity='0.6'/>";
    // One bone around each x, mirrored about it: a shaft 24 wide that flares at both ends.
    for (const double x : {180.0, 250.0})
        out += path("M" + num(x - 14) + " 20 Q" + num(x - 22) + " 40 " + num(x - 12) + " 60 L" +
                        num(x - 12) + " 380 Q" + num(x - 24) + " 404 " + num(x) + " 420 Q" +
                        num(x + 24) + " 404 " + num(x + 12) + " 380 L" + num(x + 12) + " 60 Q" +
                        num(x + 22) + " 40 " + num(x + 14) + " 20 Z",
                    "#eaf6ff", 3);
    return {SvgMarkup::document(430, 440, out), 430, 440};
}

Picture BedsideArt::xrayBeam() {
    // As wide as the glass of the X-ray frame, so the beam spans it from side to side. The bright
    // line at y = 24 is the middle of the bar and of the picture.
    std::string out = "<rect x='0' y='14' width='460' height='20' fill='#6ee07a' opacity='0.35'/>" +
                      stroke("M0 24 H460", "#b6ffbf", 4, 0.9);
    return {SvgMarkup::document(460, 48, out), 460, 48};
}

Picture BedsideArt::xrayBreak() {
    std::string out = "<circle cx='60' cy='60' r='54' fill='#e0463c' opacity='0.25'/>" +
                      path("M20 50 L48 62 L38 74 L70 70 L62 84 L100 76", "none", 0) +
                      stroke("M20 50 L48 62 L38 74 L70 70 L62 84 L100 76", "#e0463c", 7);
    return {SvgMarkup::document(120, 120, out), 120, 120};
}

Picture BedsideArt::xraySet(bool monster) {
    // Only the colour depends on the patient. The canvas and disc match those of xrayBreak, so one
    // picture can take the place of the other without a shift.
    const std::string colour = monster ? "#8fd36b" : "#6ee07a";
    std::string out = "<circle cx='60' cy='60' r='54' fill='" + colour + "' opacity='0.25'/>" +
                      stroke("M30 62 L52 78 L92 38", colour, 12) +
                      stroke("M30 62 L52 78 L92 38", "#ffffff", 4);
    return {SvgMarkup::document(120, 120, out), 120, 120};
}

Picture BedsideArt::tapHint() {
    std::string out =
        "<circle cx='60' cy='60' r='50' fill='none' stroke='#ffd23f' "
        "stroke-width='8' stroke-dasharray='14 10'/>" +
        circle(60, 60, 18, "#fff3b0", 4);
    return {SvgMarkup::document(120, 120, out), 120, 120};
}

Picture BedsideArt::gaugeBoard() {
    std::string out =
        rect(6, 6, 168, 488, 24, "#f6f3ec", 6) + rect(70, 40, 40, 420, 18, "#ffffff", 4);
    // Eleven marks 40 apart, from y = 450 up to y = 50, a span of 400 like kColumnHeight. Even
    // marks are 36 long and odd ones 20, on both sides of the tube: k = 3 is a short pair at y =
    // 330.
    for (int k = 0; k <= 10; ++k) {
        const double y = 450 - k * 40;
        out += stroke("M116 " + num(y) + " H" + num(k % 2 ? 136 : 152), kLine, 3) +
               stroke("M64 " + num(y) + " H" + num(k % 2 ? 44 : 28), kLine, 3);
    }
    // The bulb comes after the tube so that it covers the tube's lower end.
    out += circle(90, 462, 22, "#e0463c", 4);
    return {SvgMarkup::document(180, 500, out), 180, 500};
}

Picture BedsideArt::gaugeColumn() {
    // 400 / 20 gives a picture 20 high that fills the scale when stretched 20 times. The fills are
    // plain vertical bands, so stretching upwards does not distort them. The division drops any
    // remainder, so kColumnHeight should stay a multiple of 20.
    const int h = kColumnHeight / 20;
    std::string out = flat(0, 0, 20, h, "#e0463c") + flat(4, 0, 5, h, "#ff9a90");
    return {SvgMarkup::document(20, h, out), 20, h};
}

Picture BedsideArt::stitchedWound(int stitches, int of, const std::string& thread) {
    // The open wound's own drawing, closing as the stitches go in.
    const OperationArt::Picture wound = OperationArt::stitchedGash(stitches, of, thread);
    return {wound.svg, wound.width, wound.height};
}

Picture BedsideArt::helpCard(const std::string& iconSvg, const std::string& symptomSvg,
                             int symptomWidth, int symptomHeight) {
    const int w = 420, h = 220;
    std::string out = rect(6, 6, w - 12, h - 12, 30, "#fff3b0", 6);
    out += "<g transform='translate(20 40)'>" + iconSvg + "</g>";
    // Without a symptom the arrow gives way to a star, and the width and height are not used. With
    // one, both must be above zero because they are divisors.
    if (!symptomSvg.empty()) {
        out += path("M176 100 H230 V82 L262 110 L230 138 V120 H176 Z", "#ffd23f", 4);
        // Fits the symptom into a 120 × 120 box centred on (340, 110), keeping its proportions;
        // small ones are enlarged. One of 240 × 160 gets min(0.5, 0.75) = 0.5 and is moved to
        // (280, 70). The offset comes before the scale in the transform, so it is in card units.
        const double scale = std::min(120.0 / symptomWidth, 120.0 / symptomHeight);
        out += "<g transform='translate(" + num(340 - symptomWidth * scale / 2) + " " +
               num(110 - symptomHeight * scale / 2) + ") scale(" + num(scale) + ")'>" + symptomSvg +
               "</g>";
    } else {
        out += path("M300 60 L312 98 L350 110 L312 122 L300 160 L288 122 L250 110 L288 98 Z",
                    "#ffd23f", 4);
    }
    return {SvgMarkup::document(w, h, out), w, h};
}
