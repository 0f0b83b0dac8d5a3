/*
 * Composes the operation screen's pictures as SVG text from a few string-building helpers.
 * Instrument icons, symptom looks and finished dressings each sit in a map from name to drawing
 * function, and the public methods look a name up and run its function, so the picture is drawn
 * anew on each call. Icon bodies are drawn flat with the tip at the origin and turned onto the
 * diagonal at the end; symptoms and finishes return their own canvas size with the markup. Nothing
 * mutable is shared between calls, so equal arguments give equal pictures. Later shapes cover
 * earlier ones, which makes concatenation order part of each drawing.
 */
#include "content/compiler/OperationArt.h"

#include <functional>
#include <map>
#include <stdexcept>

#include "content/compiler/SvgMarkup.h"

namespace {

// Doubles as a fill for small dark details such as button holes and specks, so changing the shared
// outline colour changes those too.
constexpr const char* kLine = SvgMarkup::kOutline;
constexpr const char* kSteel = "#c9d3dc";
constexpr const char* kSteelDark = "#9aa7b3";

// The shape helpers send their coordinates through this one function, which keeps number
// formatting the same in all of them.
std::string num(double value) {
    return SvgMarkup::number(value, 1);
}

// Fill and the outline of everything at a line weight.
std::string paint(const std::string& fill, double line = 4) {
    // The leading space lets the result follow a finished attribute directly. A line weight of 0
    // draws no outline, a fill of "none" leaves only the outline, and a gradient reference such as
    // url(#c) works as well. The fill is pasted in unescaped, so it must not contain a single
    // quote.
    return " fill='" + fill + "' stroke='" + kLine + "' stroke-width='" + num(line) + "'";
}

// Only rx is written because SVG then uses the same value for ry. It also limits the radius to
// half the side, so a large r gives a pill shape rather than an error.
std::string rect(double x, double y, double w, double h, double r, const std::string& fill,
                 double line = 4) {
    return "<rect x='" + num(x) + "' y='" + num(y) + "' width='" + num(w) + "' height='" + num(h) +
           "' rx='" + num(r) + "'" + paint(fill, line) + "/>";
}

std::string circle(double cx, double cy, double r, const std::string& fill, double line = 4) {
    return "<circle cx='" + num(cx) + "' cy='" + num(cy) + "' r='" + num(r) + "'" +
           paint(fill, line) + "/>";
}

std::string path(const std::string& d, const std::string& fill, double line = 4) {
    return "<path d='" + d + "'" + paint(fill, line) + "/>";
}

// A line of its own colour (threads, beams, tubes), no outline.
std::string strokePath(const std::string& d, const std::string& colour, double width,
                       const std::string& extra = "") {
    // `extra` lands inside the tag right after a closing quote, so it has to bring its own leading
    // space, as in " opacity='0.9'". Dash patterns and transforms are passed the same way.
    return "<path d='" + d + "' fill='none' stroke='" + colour + "' stroke-width='" + num(width) +
           "'" + extra + "/>";
}

// Icons are drawn lying along +x with the working tip at (0, 0); this puts
// that frame on the canvas diagonal with the tip at the shared working point.
std::string onDiagonal(const std::string& body) {
    // The tip constant counts up from the bottom edge while SVG's y runs down, hence 140 - 28 =
    // 112.
    const int tipY = OperationArt::kIconSize - OperationArt::kTipY;
    // SVG applies the rotation first and the shift second, so the body turns about its tip and the
    // tip stays put. Minus 45 degrees sends +x to the upper right: (124, 0) ends near (115.7,
    // 24.3). A point x along the axis and h to its side stays on the canvas while x + h is below
    // about 158, less half the line weight.
    return SvgMarkup::document(OperationArt::kIconSize, OperationArt::kIconSize,
                               "<g transform='translate(" + std::to_string(OperationArt::kTipX) +
                                   " " + std::to_string(tipY) + ") rotate(-45)'>" + body + "</g>");
}

// A hand-held scanner with a coloured screen and a beam at the tip.
std::string scanner(const std::string& screen) {
    // The two beam strokes fan out from the tip and end at x = 22, exactly where the body starts,
    // so moving the body means moving the beam ends too. Three icons share this drawing and differ
    // only in screen colour.
    return strokePath("M0 0 L22 -10 M0 0 L22 10", "#ffe066", 5, " opacity='0.9'") +
           rect(22, -20, 62, 40, 10, "#e9edf1") + rect(30, -13, 34, 26, 5, screen, 3) +
           rect(84, -8, 38, 16, 7, "#4a4f6a");
}

// A roll of bandage with its loose end at the tip.
std::string roll(const std::string& colour, const std::string& stripe) {
    // The loose strip runs to x = 62 while the roll's left edge is at 86 - 30 = 56. That overlap,
    // with the roll drawn second, hides the square end of the strip.
    return path("M0 4 Q30 14 62 10 L62 -10 Q30 -6 0 -4 Z", colour, 3) + circle(86, 0, 30, colour) +
           circle(86, 0, 12, stripe, 3) + strokePath("M64 -20 Q86 -30 108 -20", stripe, 4);
}

// Maps an instrument's short name to the function that draws its body in the flat frame; the turn
// onto the diagonal happens in `icon`. A new body should therefore start with its working point at
// (0, 0) and extend along +x.
const std::map<std::string, std::function<std::string()>>& icons() {
    // Built once, on the first call, and kept for the life of the program, so the returned
    // reference stays valid. Only the functions are stored; no picture is drawn until one is
    // called.
    static const std::map<std::string, std::function<std::string()>> table = {
        {"niezi",
         [] {
             // One closed path makes both arms: it goes round the outside, returns to the tip at
             // (0, 2), then runs back inside to x = 104. The two inner points leave the gap, and
             // the arms stay joined only beyond x = 104.
             return path("M0 -2 L110 -12 L118 -6 L118 6 L110 12 L0 2 L104 4 L104 -4 Z", kSteel) +
                    strokePath("M40 -6 L90 -10", kSteelDark, 3);
         }},
        {"qianzi",
         [] {
             // Both handles start at the pivot (44, 0) and cross there, so the disc comes last to
             // cover the joint.
             return path("M0 -3 L40 -10 L44 0 L40 10 L0 3 Z", kSteel) +
                    path("M44 0 L120 -22 L124 -12 L52 4 Z", "#e0463c") +
                    path("M44 0 L120 22 L124 12 L52 -4 Z", "#e0463c") +
                    circle(44, 0, 7, kSteelDark);
         }},
        {"zhen",
         [] {
             return path("M0 0 Q40 -34 84 -8 L82 -2 Q40 -26 4 4 Z", kSteel, 3) +
                    strokePath("M84 -6 Q102 8 96 22 Q92 32 116 28", "#3f8ccc", 4);
         }},
        {"nei_zhen",
         [] {
             return path("M0 0 Q30 -26 64 -6 L62 0 Q30 -18 4 4 Z", kSteel, 3) +
                    rect(64, -12, 56, 24, 10, "#9b6bd3") +
                    strokePath("M62 -2 Q50 16 30 20", "#e0463c", 4);
         }},
        {"yaogao",
         [] {
             return rect(0, -6, 18, 12, 3, "#ffffff", 3) + rect(18, -12, 14, 24, 3, "#4a4f6a", 3) +
                    path("M32 -22 L112 -26 L120 -18 L120 18 L112 26 L32 22 Z", "#7cc8f4") +
                    rect(56, -10, 40, 20, 6, "#ffffff", 3) + strokePath("M66 0 H86", "#e0463c", 5);
         }},
        {"sbxg", [] { return scanner("#7cc8f4"); }},
        {"jiaban",
         [] {
             return rect(0, -16, 124, 32, 6, "#e0b070") + strokePath("M12 -6 H110", "#b07b3e", 3) +
                    strokePath("M12 6 H110", "#b07b3e", 3);
         }},
        {"jbbd", [] { return roll("#ffffff", "#7cc8f4"); }},
        {"xty",
         [] {
             return strokePath("M0 0 Q14 -16 30 -4", kLine, 5) +
                    rect(30, -26, 92, 52, 10, "#e9edf1") + rect(38, -18, 76, 36, 6, "#1f4e79", 3) +
                    strokePath("M42 2 H58 L64 -10 L72 12 L78 2 H110", "#6ee07a", 4);
         }},
        {"xyy",
         [] {
             return rect(0, -14, 50, 28, 8, "#4a4f6a") + strokePath("M50 0 H72", kLine, 5) +
                    circle(96, 0, 26, "#ffffff") + strokePath("M96 0 L108 -12", "#e0463c", 4) +
                    circle(96, 0, 4, kLine, 2);
         }},
        {"hxq",
         [] {
             // The hose is a wide coloured stroke with a thin translucent dark one along the same
             // curve. Both strokes need the identical path text, or the inner line drifts out of
             // the hose. T mirrors the previous control point, so the second half bends the
             // opposite way.
             return path("M0 -24 Q34 -30 40 0 Q34 30 0 24 Q-8 0 0 -24 Z", "#bfe8ff") +
                    strokePath("M40 0 Q70 -24 96 0 T124 0", "#7cc8f4", 8) +
                    strokePath("M40 0 Q70 -24 96 0 T124 0", kLine, 2, " opacity='0.5'");
         }},
        {"shoushudao",
         [] {
             return path("M0 0 Q20 -16 46 -12 L46 4 Z", kSteel, 3) +
                    rect(46, -8, 78, 16, 6, "#4a4f6a");
         }},
        {"langtou",
         [] {
             // The striking face is a curve whose ends are at x = -4 with its control point at x =
             // 4. Its middle lies at (-4 + 2 * 4 - 4) / 4 = 0, which puts the centre of the face
             // exactly on the working point.
             return path("M-4 -20 L28 -20 Q36 0 28 20 L-4 20 Q4 0 -4 -20 Z", "#e0463c") +
                    rect(28, -6, 96, 12, 5, "#e0b070");
         }},
        {"stomachxg", [] { return scanner("#6ee07a"); }},
        {"zsq",
         [] {
             return strokePath("M0 0 H26", kSteelDark, 4) + rect(26, -14, 62, 28, 4, "#e9f6ff") +
                    rect(30, -10, 34, 20, 2, "#7cc8f4", 2) + rect(88, -4, 20, 8, 2, kSteel, 3) +
                    rect(108, -16, 10, 32, 3, kSteel, 3);
         }},
        {"shabu",
         [] {
             return rect(0, -30, 90, 60, 6, "#ffffff") +
                    strokePath("M10 -10 H80 M10 10 H80", "#dfe6ec", 4) +
                    rect(90, -8, 34, 16, 6, "#7cc8f4", 3);
         }},
        {"tzq",
         [] {
             return circle(14, 0, 16, kSteel) + circle(14, 0, 7, kSteelDark, 3) +
                    strokePath("M30 0 Q70 -30 96 -14 Q116 0 124 -24", "#4a4f6a", 7) +
                    strokePath("M96 -14 Q110 20 124 12", "#4a4f6a", 7);
         }},
        {"bingdai",
         [] {
             return path("M0 -26 Q60 -40 96 -20 L96 20 Q60 40 0 26 Q-8 0 0 -26 Z", "#9fd8ff") +
                    rect(96, -10, 24, 20, 6, "#3f8ccc") +
                    path("M24 -8 L32 -16 L40 -8 L32 0 Z", "#ffffff", 2);
         }},
        {"xigaibd", [] { return roll("#f7d9a8", "#e0463c"); }},
        {"knee",
         [] {
             return path("M0 0 Q4 -30 38 -30 Q72 -30 72 0 Q72 30 38 30 Q4 30 0 0 Z", "#fff6e0") +
                    path("M20 -6 Q38 -18 54 -6", "none", 3) + rect(72, -6, 48, 12, 5, kSteel, 3);
         }},
        {"jiaoxg", [] { return scanner("#ffb36b"); }},
        {"jiaobd", [] { return roll("#fff3b0", "#4f9d5b"); }},
        {"mozhang",
         [] {
             // The star is centred on the origin, so the working point is its middle and not one
             // of its points; parts of it have negative x and reach past the tip.
             return path("M0 -26 L8 -8 L26 -8 L12 4 L18 24 L0 12 L-18 24 L-12 4 L-26 -8 L-8 -8 Z",
                         "#ffd23f") +
                    rect(22, -5, 100, 10, 5, "#9b6bd3");
         }},
        {"shuiguan",
         [] {
             // The spray goes to negative x, ahead of the tip. This stays on the canvas because
             // the tip is set 28 units in from the corner.
             return path("M0 -8 L30 -14 L30 14 L0 8 Z", kSteel, 3) +
                    strokePath("M0 0 L-14 -8 M0 0 L-16 0 M0 0 L-14 8", "#7cc8f4", 4) +
                    strokePath("M30 0 Q60 30 84 0 T124 0", "#4f9d5b", 12) +
                    strokePath("M30 0 Q60 30 84 0 T124 0", kLine, 2, " opacity='0.4'");
         }},
        {"jgq",
         [] {
             // The beam begins at x = -10, so it passes through the working point instead of
             // stopping at it.
             return strokePath("M-10 0 H12", "#e0463c", 6) + rect(12, -14, 70, 28, 8, "#4a4f6a") +
                    circle(20, 0, 5, "#e0463c", 2) +
                    path("M60 14 L74 14 L88 40 L70 40 Z", "#4a4f6a") +
                    rect(82, -10, 38, 20, 6, kSteelDark, 3);
         }},
    };
    return table;
}

using Picture = OperationArt::Picture;

// Small dots scattered over a width × height patch, the same for the same
// variant (specks of dirt, bumps of a rash).
std::string specks(int width, int height, int variant, int count, const std::string& colour,
                   double radius) {
    // Multiplying first spreads small neighbouring variants over many bits; with the bare number,
    // the XOR would change only the lowest few.
    unsigned seed = 2166136261u ^ static_cast<unsigned>(variant * 7919);
    // Each call advances the captured seed, so the number and order of calls decide where every
    // later dot goes.
    auto next = [&seed] {
        // Unsigned arithmetic wraps by definition, and this generator relies on that wrap.
        seed = seed * 1103515245u + 12345u;
        // The lowest bits of a generator like this repeat after very few steps, so eight are
        // dropped before scaling. The result runs from 0 to 0.999.
        return static_cast<double>((seed >> 8) % 1000) / 1000.0;
    };
    std::string out;
    for (int k = 0; k < count; ++k) {
        // The position keeps to the middle of the patch: on a width of 96, x falls between about
        // 21 and 75. Each declarator finishes before the next begins, so x takes the first draw
        // and y the second. Folding both draws into one expression would leave their order to the
        // compiler.
        const double x = width * (0.22 + 0.56 * next()), y = height * (0.24 + 0.52 * next());
        out += "<circle cx='" + num(x) + "' cy='" + num(y) + "' r='" +
               num(radius * (0.6 + 0.8 * next())) + "' fill='" + colour + "'/>";
    }
    return out;
}

// How a mark on the skin is painted: lighter at its rim, darkest in the
// middle, edged in a deeper shade of its own colour.
struct MarkStyle {
    // Colour of the outermost gradient stop, which blends into the centre colour further in.
    const char* rim;
    const char* centre;
    // Stroke colour of the patch's outline, separate from the rim of the fill.
    const char* edge;
    // Applies to the fill alone; the outline has its own fixed stroke opacity.
    double opacity;
};

// A lumpy patch on the skin (redness, a bruise, a swelling, dirt) with
// `extra` drawn over it.
Picture mark(const MarkStyle& style, int width, int height, int variant,
             const std::string& extra = "") {
    // w and h are half the canvas, so they are also its centre. The wobble is 4, 6 or 8 as variant
    // % 3 is 0, 1 or 2, so outlines repeat every three variants even where the specks on top
    // differ.
    const double w = width / 2.0, h = height / 2.0, wob = 4 + variant % 3 * 2;
    // Four curves run left, top, right, bottom and back to the left. For a 140 × 110 patch with
    // variant 1 the anchors are x = 10.5, y = 8.25, x = 129.5 and y = 95.75. The wobble shifts
    // three control points and the bottom anchor; first and last point must stay equal for the
    // outline to close smoothly.
    const std::string d = "M" + num(w - w * 0.85) + " " + num(h) + " Q" + num(w - w * 0.8) + " " +
                          num(h - h * 0.9 - wob) + " " + num(w) + " " + num(h - h * 0.85) + " Q" +
                          num(w + w * 0.9 + wob) + " " + num(h - h * 0.8) + " " +
                          num(w + w * 0.85) + " " + num(h) + " Q" + num(w + w * 0.8) + " " +
                          num(h + h * 0.9) + " " + num(w) + " " + num(h + h * 0.85 - wob) + " Q" +
                          num(w - w * 0.9) + " " + num(h + h * 0.8 + wob) + " " +
                          num(w - w * 0.85) + " " + num(h) + " Z";
    // The gradient id 'm' is fixed, which works because each mark is a document of its own; two
    // marks merged into one document would share the first gradient. `extra` follows the path, so
    // it lies on top and is not clipped to the patch.
    return {SvgMarkup::document(
                width, height,
                "<defs><radialGradient id='m' cx='0.5' cy='0.52' r='0.55'><stop offset='0' "
                "stop-color='" +
                    std::string(style.centre) + "'/><stop offset='0.55' stop-color='" +
                    style.centre + "' stop-opacity='0.85'/><stop offset='1' stop-color='" +
                    style.rim + "'/></radialGradient></defs><path d='" + d +
                    "' fill='url(#m)' fill-opacity='" + num(style.opacity) + "' stroke='" +
                    style.edge + "' stroke-width='3' stroke-opacity='0.9'/>" + extra),
            width, height};
}

// The shine on something round and taut (a swelling, a clot, a pimple).
std::string shine(double cx, double cy, double rx, double ry) {
    // The rotation names the ellipse's own centre, so it tilts in place instead of swinging round
    // the canvas origin. The small second glint is not rotated: for shine(48, 34, 20, 9) it sits
    // at (74, 32.2) with a radius of about 4.
    return "<ellipse cx='" + num(cx) + "' cy='" + num(cy) + "' rx='" + num(rx) + "' ry='" +
           num(ry) + "' transform='rotate(-30 " + num(cx) + " " + num(cy) +
           ")' fill='#ffffff' opacity='0.7'/><circle cx='" + num(cx + rx * 1.3) + "' cy='" +
           num(cy - ry * 0.2) + "' r='" + num(ry * 0.45) + "' fill='#ffffff' opacity='0.8'/>";
}

// A place where something goes on (cuff, splint, bandage): a soft yellow
// glow inside outlined hint-yellow dashes.
Picture outline(int width, int height, bool round) {
    // Returns the same geometry with whatever look is passed in, so the three layers below line up
    // exactly. The inset of 5 leaves room for half of the widest stroke, 4.5.
    auto shape = [&](const std::string& look) {
        return round
                   ? "<ellipse cx='" + num(width / 2.0) + "' cy='" + num(height / 2.0) + "' rx='" +
                         num(width / 2.0 - 5) + "' ry='" + num(height / 2.0 - 5) + "'" + look + "/>"
                   : "<rect x='5' y='5' width='" + num(width - 10) + "' height='" +
                         num(height - 10) + "' rx='14'" + look + "/>";
    };
    // Round caps lengthen each dash by half the stroke width at both ends. At width 9 the dark
    // dashes just meet across the gap of 9, while the yellow ones at width 5 keep 4 units between
    // them.
    const std::string dash = " stroke-dasharray='14 9' stroke-linecap='round'";
    // Glow first, then the dark dashes, then the yellow ones in the same pattern. The difference
    // in width, 9 against 5, leaves a dark edge of 2 on each side, so the layers cannot be
    // reordered.
    return {SvgMarkup::document(width, height,
                                shape(" fill='#fff3b0' fill-opacity='0.45' stroke='none'") +
                                    shape(" fill='none' stroke='" + std::string(kLine) +
                                          "' stroke-width='9' stroke-opacity='0.8'" + dash) +
                                    shape(" fill='none' stroke='#ffd23f' stroke-width='5'" + dash)),
            width, height};
}

// A surgeon's dashed marker line where the scalpel goes.
Picture incision(int width) {
    const int height = 40;
    // T mirrors the first control point about the midpoint, giving a gentle S. For a width of 160
    // the line runs from (10, 22) through (80, 20) to (150, 16).
    const std::string d = "M10 22 Q" + num(width * 0.3) + " 12 " + num(width / 2.0) + " 20 T" +
                          num(width - 10.0) + " 16";
    const std::string dash = " stroke-dasharray='14 10' stroke-linecap='round'";
    // The white underlay is solid and wider than the dashes, so it also shows through the gaps and
    // separates the marker from the skin.
    return {
        SvgMarkup::document(width, height,
                            strokePath(d, "#ffffff", 14, " opacity='0.6'") +
                                strokePath(d, kLine, 9, dash) + strokePath(d, "#8a5cc2", 5, dash)),
        width, height};
}

}  // namespace

// Four strokes follow one curve, widest first, and each leaves a border of the one beneath. At
// `open` 1 the widths are 16, 11, 6 and 2; at 0 they are 5, 2, 1 and 0.5, so a closed cut is still
// visible. Values are not clamped, so callers should stay within 0 to 1.
OperationArt::Picture OperationArt::gash(int width, double open) {
    const int height = 40;
    const std::string d = "M10 24 Q" + num(width * 0.3) + " 12 " + num(width / 2.0) + " 20 T" +
                          num(width - 10.0) + " 16";
    // Outline, swollen pink lips, the dark cut and a glint of blood.
    std::string out = strokePath(d, kLine, 5 + 11 * open) + strokePath(d, "#f29c8a", 2 + 9 * open) +
                      strokePath(d, "#8e1f2a", 1 + 5 * open) +
                      strokePath(d, "#e85c50", 0.5 + 1.5 * open, " transform='translate(0 -1)'");
    // The hanging drop appears only on a wide cut. It lies between y = 27 and 37, which fits the
    // fixed height of 40.
    if (open > 0.6) {
        const double x = width * 0.58;
        out += path("M" + num(x) + " 27 Q" + num(x + 5) + " 34 " + num(x) + " 37 Q" + num(x - 5) +
                        " 34 " + num(x) + " 27 Z",
                    "#c0303a", 2);
    }
    return {SvgMarkup::document(width, height, out), width, height};
}

// Closes the cut in step with the stitches and lays the threads over it. `of` must be at least 1
// because it is a divisor, and `stitches` should run from 0 to `of` to keep the opening within 0
// to 1. `thread` is any SVG colour.
OperationArt::Picture OperationArt::stitchedGash(int stitches, int of, const std::string& thread) {
    // The cast prevents integer division, which would keep the cut fully open until the last
    // stitch. With 4 stitches in total, one gives 0.75 and still shows the drop; two give 0.5 and
    // the drop is gone.
    Picture wound = gash(140, 1.0 - static_cast<double>(stitches) / of);
    std::string threads;
    for (int k = 0; k < stitches; ++k) {
        // Spacing depends on the total, not on the stitches made so far, so earlier threads keep
        // their place as new ones are added. With `of` 4 they stand at 22, 54, 86 and 118. The
        // inner test avoids dividing by zero when `of` is 1; that single stitch sits at 22.
        const double x = 22 + k * (96.0 / (of > 1 ? of - 1 : 1));
        const std::string d = "M" + num(x - 6) + " 8 L" + num(x + 6) + " 32";
        threads += strokePath(d, kLine, 7) + strokePath(d, thread, 4);
    }
    // Inserting just before the closing svg tag draws the threads on top of the cut. The document
    // must contain that tag: otherwise rfind finds nothing and insert throws std::out_of_range.
    wound.svg.insert(wound.svg.rfind("</svg>"), threads);
    return wound;
}

namespace {

// Where to listen or inject: a glowing spot inside an outlined dashed ring.
Picture dotRing(const std::string& colour, int size) {
    // The parts scale with `size`, except the inset of 5 and the stroke widths. For 70 the ring
    // has radius 30 and the centre dot radius 10. The inset must exceed 4, half of the wider ring
    // stroke, or the ring is cut off at the canvas edge.
    const double c = size / 2.0;
    auto ring = [&](const std::string& stroke, double width) {
        return "<circle cx='" + num(c) + "' cy='" + num(c) + "' r='" + num(c - 5) +
               "' fill='none' stroke='" + stroke + "' stroke-width='" + num(width) +
               "' stroke-dasharray='8 7'/>";
    };
    return {
        SvgMarkup::document(size, size,
                            "<circle cx='" + num(c) + "' cy='" + num(c) + "' r='" + num(c - 5) +
                                "' fill='#ffffff' fill-opacity='0.45'/>" + ring(kLine, 8) +
                                ring(colour, 4.5) + circle(c, c, size / 7.0, colour, 3) +
                                shine(c - size / 20.0, c - size / 20.0, size / 28.0, size / 48.0)),
        size, size};
}

// Maps a look to a function of the variant. Some looks, such as "clot" and the outlines, ignore
// the variant and always come out the same. Canvas sizes differ from look to look, so rely on the
// returned width and height.
const std::map<std::string, std::function<Picture(int)>>& looks() {
    static const std::map<std::string, std::function<Picture(int)>> table = {
        // Scabs and stones the hammer knocks off: lit from the top left.
        {"chip",
         [](int v) {
             const std::string fill = v % 2 ? "#a08c78" : "#b89c80";
             return Picture{
                 SvgMarkup::document(
                     60, 52,
                     "<defs><linearGradient id='c' x1='0' y1='0' x2='1' y2='1'><stop offset='0' "
                     "stop-color='#e6d5c2'/><stop offset='0.45' stop-color='" +
                         fill +
                         "'/><stop offset='1' stop-color='#6e5c4c'/></linearGradient></defs>" +
                         path("M6 30 L18 8 L40 4 L56 20 L50 44 L22 48 Z", "url(#c)") +
                         strokePath("M22 22 L32 16 L36 24 M32 16 L34 8", kLine, 2.5) +
                         strokePath("M16 14 L24 9", "#ffffff", 3, " opacity='0.8'") +
                         strokePath("M26 42 L46 38", "#5a4a3c", 2.5, " opacity='0.6'")),
                 60, 52};
         }},
        // Wooden splinters: grain along the length, a light top edge and a
        // sore pink spot where the point went in.
        {"splinter",
         [](int v) {
             // Variants 1, 2 and 3 tilt by -6, 0 and 6 degrees, and the angle keeps growing with
             // the number. The sore spot is drawn outside the rotated group, so it stays in place
             // whatever the tilt.
             const double tilt = (v - 2) * 6.0;
             return Picture{SvgMarkup::document(
                                80, 40,
                                "<circle cx='70' cy='20' r='9' fill='#f07a6a' opacity='0.45'/>"
                                "<g transform='rotate(" +
                                    num(tilt) + " 40 20)'>" +
                                    path("M4 18 L66 13 L76 20 L66 27 L4 24 Z", "#d9a05c", 3) +
                                    strokePath("M10 20 L60 18 M14 23 L52 22", "#a0652e", 1.8) +
                                    strokePath("M8 16.5 L62 13.5", "#f6d39c", 2.2) +
                                    path("M4 18 L10 17.5 L10 24.5 L4 24 Z", "#b07b3e", 2) + "</g>"),
                            80, 40};
         }},
        // Glass shards: pale blue, see-through, with glints and a twinkle.
        {"glass",
         [](int v) {
             // One flag selects the triangle, its inner facet, both glints and the twinkle. These
             // coordinates belong together: the facet shares two corners with its triangle, and
             // the twinkle sits at the top corner, x = 30 or x = 40.
             const bool left = v % 2 != 0;
             const std::string twinkle =
                 left ? "M30 0 Q31 5 36 6 Q31 7 30 12 Q29 7 24 6 Q29 5 30 0 Z"
                      : "M40 0 Q41 5 46 6 Q41 7 40 12 Q39 7 34 6 Q39 5 40 0 Z";
             return Picture{
                 SvgMarkup::document(
                     64, 64,
                     "<path d='" +
                         std::string(left ? "M8 56 L30 8 L58 40 Z" : "M6 40 L40 8 L56 58 Z") +
                         "' fill='#cdeeff' fill-opacity='0.85' stroke='" + kLine +
                         "' stroke-width='3'/>" +
                         path(left ? "M30 8 L34 44 L58 40 Z" : "M40 8 L30 42 L56 58 Z", "#a6dcf5",
                              2) +
                         strokePath(left ? "M20 42 L28 24" : "M18 38 L32 24", "#ffffff", 4) +
                         strokePath(left ? "M16 50 L19 44" : "M16 44 L20 40", "#ffffff", 3) +
                         "<path d='" + twinkle + "' fill='#ffffff' stroke='" + kLine +
                         "' stroke-width='1'/>"),
                 64, 64};
         }},
        {"clot",
         [](int) {
             return Picture{
                 SvgMarkup::document(
                     60, 52,
                     path("M8 28 Q10 6 30 8 Q54 4 52 28 Q56 48 30 46 Q6 48 8 28 Z", "#8e1f2a") +
                         circle(22, 20, 5, "#c2404c", 0) + shine(20, 18, 6, 3)),
                 60, 52};
         }},
        {"swallowed",
         [](int v) {
             // Variants 1, 2 and 3 give coin, button and key, and then the cycle repeats. The key
             // has a 72 × 40 canvas instead of 56 × 56, so the size changes with the variant here.
             if (v % 3 == 1)  // a coin
                 return Picture{
                     SvgMarkup::document(
                         56, 56, circle(28, 28, 24, "#ffd23f") + circle(28, 28, 14, "none", 3)),
                     56, 56};
             if (v % 3 == 2)  // a button
                 return Picture{SvgMarkup::document(
                                    56, 56,
                                    circle(28, 28, 24, "#e0463c") + circle(22, 22, 4, kLine, 0) +
                                        circle(34, 22, 4, kLine, 0) + circle(22, 34, 4, kLine, 0) +
                                        circle(34, 34, 4, kLine, 0)),
                                56, 56};
             return Picture{
                 SvgMarkup::document(
                     72, 40,
                     circle(16, 20, 12, kSteel) + rect(26, 16, 40, 8, 3, kSteel, 3) +
                         rect(52, 24, 6, 10, 1, kSteel, 2) + circle(16, 20, 4, "#ffffff", 2)),
                 72, 40};  // a key
         }},
        {"tar",
         [](int v) {
             return Picture{
                 SvgMarkup::document(
                     60, 50,
                     path(v % 2 ? "M6 26 Q12 4 34 8 Q58 10 52 30 Q46 48 24 44 Q2 42 6 26 Z"
                                : "M8 30 Q4 10 26 6 Q52 2 54 26 Q56 46 30 44 Q10 46 8 30 Z",
                          "#2f2a2a") +
                         circle(20, 20, 4, "#6b6060", 0)),
                 60, 50};
         }},
        {"bonechip",
         [](int v) {
             return Picture{SvgMarkup::document(56, 44,
                                                path(v % 2 ? "M6 24 L20 6 L48 10 L50 32 L26 40 Z"
                                                           : "M8 18 L32 4 L50 22 L40 40 L12 36 Z",
                                                     "#fff6e0", 3) +
                                                    strokePath("M18 30 L40 28", "#d9c9a8", 3) +
                                                    strokePath("M20 12 L30 9", "#ffffff", 3)),
                            56, 44};
         }},
        {"thorn",
         [](int v) {
             // Variants 1, 2 and 3 lean by -10, 0 and 10 degrees about the middle of the canvas.
             const double tilt = (v - 2) * 10.0;
             return Picture{
                 SvgMarkup::document(48, 64,
                                     "<g transform='rotate(" + num(tilt) + " 24 32)'>" +
                                         path("M24 4 L34 56 L14 56 Z", "#4f9d5b", 3) +
                                         strokePath("M22 14 L18 50", "#a6d9a0", 3) +
                                         strokePath("M14 56 L34 56", "#3a7a45", 3) + "</g>"),
                 48, 64};
         }},
        {"wound", [](int) { return OperationArt::gash(140, 1.0); }},
        {"incision", [](int) { return incision(160); }},
        {"redness",
         [](int v) {
             // The specks get the same width and height as the patch, which keeps them over its
             // middle; change the two sizes together.
             return mark({"#f6a59c", "#e8473c", "#d2473c", 0.7}, 96, 72, v,
                         specks(96, 72, v, 6, "#d9342c", 3.2));
         }},
        // Purple with a yellow-green rim, darkest in the middle.
        {"bruise",
         [](int v) {
             return mark({"#b8c070", "#5b2f8c", "#6a3f9c", 0.9}, 90, 70, v,
                         "<ellipse cx='45' cy='36' rx='16' ry='11' fill='#4a2475' opacity='0.6'/>");
         }},
        {"swelling",
         [](int v) {
             return mark({"#f6b0a0", "#e56a58", "#b84c40", 0.95}, 140, 110, v,
                         shine(48, 34, 20, 9));
         }},
        {"dirt",
         [](int v) {
             // The second scatter uses v + 11 because an equal seed and size would repeat the same
             // positions, and the pale specks would land on the dark ones.
             return mark(
                 {"#a9825a", "#6b4a2a", "#5a3d22", 0.9}, 90, 64, v,
                 specks(90, 64, v, 9, kLine, 3) + specks(90, 64, v + 11, 6, "#d8b98e", 2.2));
         }},
        {"smoke",
         [](int v) {
             // As with the dirt, the offset v + 5 gives the pale specks positions of their own.
             return mark(
                 {"#a4a4ae", "#44444e", "#3e3e46", 0.85}, 96, 72, v,
                 specks(96, 72, v, 8, "#2a2a30", 3) + specks(96, 72, v + 5, 5, "#d4d4dc", 2));
         }},
        {"sore",
         [](int v) {
             return mark({"#ff9c8c", "#e0463c", "#c03a30", 0.8}, 84, 84, v,
                         circle(42, 42, 10, "#ffe9a0", 2.5) + shine(38, 38, 4, 2));
         }},
        {"burn",
         [](int v) {
             return mark({"#7a4a30", "#3b2a20", "#2a1e16", 0.85}, 60, 60, v,
                         "<circle cx='30' cy='30' r='26' fill='none' stroke='#e0463c' "
                         "stroke-width='4'/>" +
                             specks(60, 60, v, 5, "#8a6a58", 2));
         }},
        {"listen", [](int) { return dotRing("#3f8ccc", 70); }},
        {"injection", [](int) { return dotRing("#e0463c", 56); }},
        {"cuff", [](int) { return outline(120, 70, false); }},
        {"splint", [](int) { return outline(60, 180, false); }},
        {"bandage", [](int) { return outline(90, 170, false); }},
        {"pad", [](int) { return outline(130, 100, false); }},
        {"mouth", [](int) { return outline(110, 80, true); }},
        {"spot", [](int) { return outline(110, 110, true); }},
        {"limb", [](int) { return outline(220, 120, true); }},
    };
    return table;
}

// Maps a dressing instrument to what it leaves behind. The names are spelled as in the icon table,
// and each one here has an icon there, but many icons have no finish, so check `hasFinish`
// separately. These pictures lie straight on their own canvases and are not turned like the icons.
const std::map<std::string, std::function<Picture()>>& finishes() {
    static const std::map<std::string, std::function<Picture()>> table = {
        {"jiaban",
         [] {
             return Picture{
                 SvgMarkup::document(70, 190,
                                     rect(10, 6, 50, 178, 8, "#e0b070") +
                                         strokePath("M26 20 V170 M44 20 V170", "#b07b3e", 3)),
                 70, 190};
         }},
        {"jbbd",
         [] {
             std::string wraps;
             // Wraps are 34 high at a step of 32, so each covers the last 2 units of the one above
             // and no skin shows between them. The fifth ends at 14 + 128 + 34 = 176, within the
             // 190 canvas.
             for (int k = 0; k < 5; ++k)
                 wraps += rect(6, 14 + k * 32, 84, 34, 8, "#ffffff", 3);
             return Picture{SvgMarkup::document(96, 190, wraps), 96, 190};
         }},
        {"shabu",
         [] {
             // The tape is drawn last and spans y = 44 to 64, so it covers the middle of the three
             // weave lines.
             return Picture{
                 SvgMarkup::document(
                     140, 110,
                     rect(8, 8, 124, 94, 10, "#ffffff") +
                         strokePath("M26 36 H114 M26 56 H114 M26 76 H114", "#dfe6ec", 4) +
                         rect(0, 44, 140, 20, 4, "#f7d9a8", 3)),
                 140, 110};
         }},
        {"hxq",
         [] {
             return Picture{
                 SvgMarkup::document(
                     130, 110,
                     path("M10 40 Q65 0 120 40 Q120 96 65 104 Q10 96 10 40 Z", "#bfe8ff") +
                         strokePath("M0 44 L12 46 M130 44 L118 46", "#4a4f6a", 6) +
                         circle(65, 62, 12, "#7cc8f4", 3)),
                 130, 110};
         }},
        {"xigaibd",
         [] {
             std::string wraps;
             // Each band is 22 high at a step of 24. The remaining gap of 2 is filled by the
             // outlines, which reach 1.5 beyond each edge. The control points lie 10 higher than
             // the ends, so the bands arch upwards.
             for (int k = 0; k < 4; ++k)
                 wraps += path("M10 " + num(14 + k * 24) + " Q60 " + num(4 + k * 24) + " 110 " +
                                   num(14 + k * 24) + " L110 " + num(36 + k * 24) + " Q60 " +
                                   num(26 + k * 24) + " 10 " + num(36 + k * 24) + " Z",
                               "#f7d9a8", 3);
             return Picture{SvgMarkup::document(120, 120, wraps), 120, 120};
         }},
        {"knee",
         [] {
             return Picture{SvgMarkup::document(110, 110,
                                                circle(55, 55, 44, "#fff6e0") +
                                                    path("M30 50 Q55 30 80 50", "none", 4)),
                            110, 110};
         }},
        {"jiaobd",
         [] {
             std::string wraps;
             // These wraps stand side by side, 50 wide at a step of 44, so neighbours overlap by 6
             // and the last ends at 192. The green line is added after the loop to run unbroken
             // across them.
             for (int k = 0; k < 4; ++k)
                 wraps += rect(10 + k * 44, 8, 50, 104, 14, "#fff3b0", 3);
             return Picture{
                 SvgMarkup::document(200, 120, wraps + strokePath("M10 60 H196", "#4f9d5b", 4)),
                 200, 120};
         }},
    };
    return table;
}

}  // namespace

bool OperationArt::hasIcon(const std::string& shortName) {
    return icons().contains(shortName);
}

std::string OperationArt::icon(const std::string& shortName) {
    // `at` throws std::out_of_range for a name without a drawing, so ask `hasIcon` first when the
    // name comes from data.
    return onDiagonal(icons().at(shortName)());
}

OperationArt::Picture OperationArt::symptom(const std::string& look, int variant) {
    // The variant goes through unchecked; each look decides for itself what to do with it.
    return looks().at(look)(variant);
}

bool OperationArt::hasSymptom(const std::string& look) {
    return looks().contains(look);
}

OperationArt::Picture OperationArt::finish(const std::string& shortName) {
    // Throws std::out_of_range for an instrument that leaves nothing on the patient; `hasFinish`
    // tells beforehand.
    return finishes().at(shortName)();
}

bool OperationArt::hasFinish(const std::string& shortName) {
    return finishes().contains(shortName);
}

// Uses the icons' canvas size so that it can lie exactly over one, with a translucent panel that
// lets the icon show through. The coordinates are written for 140 units (4 + 132 + 4), so changing
// kIconSize means redrawing this too. The shackle ends at y = 62, under the body that starts at
// 60. The price is anchored at its middle, so it stays centred for any number of digits.
OperationArt::Picture OperationArt::lockCover(int price) {
    const std::string digits = std::to_string(price);
    return {SvgMarkup::document(
                kIconSize, kIconSize,
                "<rect x='4' y='4' width='132' height='132' rx='22' fill='#3b2a20' "
                "opacity='0.55'/>" +
                    strokePath("M50 62 V44 Q50 24 70 24 Q90 24 90 44 V62", "#ffd23f", 10) +
                    rect(38, 60, 64, 46, 10, "#ffd23f") + circle(70, 80, 6, kLine, 0) +
                    "<text x='70' y='130' text-anchor='middle' font-family='DejaVu Sans' "
                    "font-weight='bold' font-size='26' fill='#ffffff' stroke='#3b2a20' "
                    "stroke-width='1.5'>" +
                    digits + "</text>"),
            kIconSize, kIconSize};
}
