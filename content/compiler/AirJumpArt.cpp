/*
 * Writes the air jump's sprite frames as SVG text. AirJumpArt::pictures() calls one drawing
 * function per figure with that frame's numbers and stores the text with a frame name, the sheet
 * and the size; nothing is turned into pixels here. The drawing functions put their shapes
 * together back to front, because SVG paints later elements over earlier ones, so moving an append
 * changes what covers what. They share no state beyond the canvas constants and can be called in
 * any order.
 */
#include "content/compiler/AirJumpArt.h"

#include <cmath>
#include <numbers>

#include "content/compiler/SvgShapes.h"

namespace {

using namespace SvgShapes;
// Both canvas sizes are also built into literal coordinates: the beak is drawn round x = 55, half
// of 110, and the rocket's speed lines at 12 and 84 lie evenly about 48, half of 96. Changing a
// constant alone would move only the computed shapes.
constexpr int kHero = 110;
constexpr int kThing = 96;

// The id must match the url(#...) in the same document, as with "h" for the hero's body. The
// centre at 0.38, 0.32 of the shape's box puts the inner colour up and to the left.
std::string radial(const std::string& id, const std::string& inner, const std::string& outer) {
    return "<defs><radialGradient id='" + id +
           "' cx='0.38' cy='0.32' r='0.75'><stop offset='0' stop-color='" + inner +
           "'/><stop offset='1' stop-color='" + outer + "'/></radialGradient></defs>";
}

std::string shadow(double cx, double cy, double rx, double ry) {
    // flat() gets the element's name and attributes as one string, so the quotes must balance
    // across the joined pieces.
    return flat("ellipse cx='" + num(cx) + "' cy='" + num(cy) + "' rx='" + num(rx) + "' ry='" +
                    num(ry) + "'",
                kLine, 0.18);
}

std::string gloss(double cx, double cy, double rx, double ry, double opacity = 0.6) {
    return flat("ellipse cx='" + num(cx) + "' cy='" + num(cy) + "' rx='" + num(rx) + "' ry='" +
                    num(ry) + "'",
                kWhite, opacity);
}

// One wing, its root at (x, y), lifted by `lift` degrees (mirrored for the
// right one).
std::string wing(double x, double y, double lift, bool right) {
    // SVG applies the list from right to left: shrink, rotate, mirror, then move. Rotating before
    // the mirror makes one `lift` turn both wings symmetrically, and since the root is drawn at
    // 0,0 the wing pivots there.
    const std::string turn = "translate(" + num(x) + " " + num(y) + ") scale(" +
                             (right ? "-1" : "1") + " 1) rotate(" + num(lift) + ") scale(0.75)";
    return group(turn, path("M0 0 C-14 -10 -34 -8 -40 4 C-32 6 -30 12 -22 12 C-22 18 -12 18 "
                            "-6 14 C-2 12 2 6 0 0 Z",
                            "#ffc233", 3.5) +
                           flat("path d='M-30 4 C-22 6 -14 6 -8 2'", kWhite, 0.5));
}

// The hero: `lift` sets the wings (frame 0 up … 3 down), `scarf` the wave of
// its scarf's tail, `mouth` 0 smiling, 1 wide open, 2 gulping.
std::string hero(double lift, double scarf, int mouth) {
    // Centre of the body, (55, 58). With its radius of 34 the body spans y 24 to 92.
    const double cx = kHero / 2.0, cy = 58;
    std::string body = radial("h", "#fff6a8", "#ffc21f");
    body += shadow(cx, 104, 26, 4);
    // The scarf's tail flies out behind, under the body.
    body +=
        path("M38 76 C24 " + num(80 + scarf) + " 14 " + num(74 - scarf) + " 6 " + num(84 + scarf) +
                 " C16 " + num(92 + scarf) + " 28 " + num(90 - scarf * 0.5) + " 44 84 Z",
             "#ef5b5b", 3);
    // Drawn before the body circle, which hides the roots: they lie 24 to either side of the
    // centre, inside the radius of 34.
    body += wing(cx - 24, cy + 4, lift, false) + wing(cx + 24, cy + 4, lift, true);
    body += circle(cx, cy, 34, "url(#h)", 4);
    body += gloss(cx - 12, cy - 20, 12, 7);
    // Tuft and goggles on the forehead.
    body += path("M52 24 C48 12 56 8 58 16 C60 8 70 12 62 24", "#ffc21f", 3);
    // The strap goes down first so that the lenses cover it, and their glosses come last.
    body += rect(cx - 30, cy - 24, 60, 9, 4, "#5a7bd8", 2.5);
    body +=
        circle(cx - 13, cy - 20, 8, "#8fd3ff", 2.5) + circle(cx + 13, cy - 20, 8, "#8fd3ff", 2.5);
    body += gloss(cx - 15, cy - 22, 3, 2, 0.9) + gloss(cx + 11, cy - 22, 3, 2, 0.9);
    // Eyes: dots, or happy arcs while it eats.
    if (mouth == 0) {
        body += circle(cx - 12, cy - 3, 5, kLine, 0) + circle(cx + 12, cy - 3, 5, kLine, 0);
        // Both glints are shifted by the same +2, -2 instead of being mirrored, so the light seems
        // to fall from one side.
        body += circle(cx - 10, cy - 5, 1.8, kWhite, 0) + circle(cx + 14, cy - 5, 1.8, kWhite, 0);
    } else {
        // Any mouth other than 0 gets these arcs. The ends lie at y 56 and the control point at
        // 48, so the curve peaks halfway, at 52.
        body += stroke("M" + num(cx - 18) + " " + num(cy - 2) + " Q" + num(cx - 12) + " " +
                           num(cy - 10) + " " + num(cx - 6) + " " + num(cy - 2),
                       kLine, 3.5);
        body += stroke("M" + num(cx + 6) + " " + num(cy - 2) + " Q" + num(cx + 12) + " " +
                           num(cy - 10) + " " + num(cx + 18) + " " + num(cy - 2),
                       kLine, 3.5);
    }
    body += flat("circle cx='" + num(cx - 22) + "' cy='" + num(cy + 9) + "' r='6'", "#ff8a8a", 0.7);
    body += flat("circle cx='" + num(cx + 22) + "' cy='" + num(cy + 9) + "' r='6'", "#ff8a8a", 0.7);
    // The beak.
    if (mouth == 1) {
        // The upper beak ends at y 62 and the mouth opens from 64 down; the tongue follows so that
        // it lies on the red.
        body += path("M45 62 L65 62 L55 52 Z", "#ff9a2e", 3);
        body += path("M45 64 C47 80 63 80 65 64 Z", "#c2413a", 3);
        body += flat("ellipse cx='55' cy='72' rx='5' ry='3'", "#ff8a8a", 1);
    } else if (mouth == 2) {
        // The closed beak sits 2 lower than the smiling one, at y 60 instead of 58, and only this
        // mouth adds the stars.
        body += path("M46 60 L64 60 L55 70 Z", "#ff9a2e", 3);
        body += path(starPoints(86, 24, 9, 4), kGold, 2) + path(starPoints(22, 30, 6, 3), kGold, 2);
    } else {
        body += path("M47 58 L63 58 L55 68 Z", "#ff9a2e", 3);
    }
    // The scarf round the neck, over the body.
    body += path("M30 80 C40 90 70 90 80 80 L78 88 C68 98 42 98 32 88 Z", "#ef5b5b", 3);
    body += flat("path d='M36 86 C46 92 64 92 74 86'", kWhite, 0.35);
    return SvgMarkup::document(kHero, kHero, body);
}

// A cloud puff with a sleepy smile; `squash` 0 … 1 flattens it a little.
std::string puff(double squash) {
    const double c = kThing / 2.0;
    // At squash 1 the cloud is 1.06 times as wide and 0.92 times as high; at 0 it keeps its drawn
    // size. The shadow uses the same width factor and spreads along with it.
    const double sx = 1 + 0.06 * squash, sy = 1 - 0.08 * squash;
    // Drawn round 0,0 so that the scaling below squashes it about its own middle before it is
    // moved to (48, 52).
    std::string cloud =
        path(
            "M-34 14 C-48 14 -48 -6 -32 -6 C-32 -24 -10 -30 -2 -18 C6 -34 32 -28 30 -8 C46 -8 "
            "46 14 32 14 Z",
            "#ffffff", 4) +
        flat("path d='M-34 14 C-20 22 20 22 32 14 Z'", "#b8dcf5", 0.8) +
        gloss(-14, -16, 9, 5, 0.9) + circle(-10, 0, 3, kLine, 0) + circle(10, 0, 3, kLine, 0) +
        stroke("M-6 6 Q0 11 6 6", kLine, 2.5) +
        flat("circle cx='-18' cy='6' r='4'", "#ff9fb0", 0.8) +
        flat("circle cx='18' cy='6' r='4'", "#ff9fb0", 0.8);
    return SvgMarkup::document(
        kThing, kThing,
        shadow(c, 84, 26 * sx, 4) + group("translate(" + num(c) + " " + num(c + 4) + ") scale(" +
                                              num(sx) + " " + num(sy) + ")",
                                          cloud));
}

// A heart balloon on a curly string, swaying by `sway` degrees.
std::string balloon(double sway) {
    const double c = kThing / 2.0;
    // Heart, knot and string share one origin and one rotation, so the string swings as the
    // balloon tilts. The shadow stays outside the group and keeps level.
    std::string heart =
        radial("b", "#ffb3c8", "#f0386b") +
        path(
            "M0 24 C-30 4 -36 -14 -26 -24 C-16 -34 -4 -28 0 -18 C4 -28 16 -34 26 -24 C36 -14 "
            "30 4 0 24 Z",
            "url(#b)", 4) +
        gloss(-14, -16, 7, 5, 0.8) + path("M-4 26 L4 26 L0 22 Z", "#f0386b", 2.5) +
        stroke("M0 27 C6 34 -6 38 0 44", kLine, 2.5);
    return SvgMarkup::document(
        kThing, kThing,
        shadow(c, 90, 16, 3) +
            group("translate(" + num(c) + " " + num(c - 6) + ") rotate(" + num(sway) + ")", heart));
}

// The boost: a little rocket pointing up with a flame of length `flame`.
std::string rocket(double flame) {
    const double c = kThing / 2.0;
    std::string body = radial("r", "#ffffff", "#c9d6ea");
    body += shadow(c, 92, 14, 3);
    // The base stays at y 66, behind the hull that reaches 68, while the tip lies at 84 + flame:
    // 86 for a flame of 2 and 92 for 8.
    body += path("M" + num(c - 9) + " 66 C" + num(c - 8) + " " + num(74 + flame) + " " + num(c) +
                     " " + num(80 + flame) + " " + num(c) + " " + num(84 + flame) + " C" + num(c) +
                     " " + num(80 + flame) + " " + num(c + 8) + " " + num(74 + flame) + " " +
                     num(c + 9) + " 66 Z",
                 "#ff7a2e", 2.5);
    // Grows at 0.6 of the outer flame's rate, so the yellow core stays inside the orange.
    body += flat("path d='M" + num(c - 4) + " 66 C" + num(c - 3) + " " + num(72 + flame * 0.6) +
                     " " + num(c + 3) + " " + num(72 + flame * 0.6) + " " + num(c + 4) + " 66 Z'",
                 "#ffe27a", 1);
    // The fins come before the hull, which covers their inner edges.
    body += path("M" + num(c - 14) + " 50 L" + num(c - 24) + " 68 L" + num(c - 10) + " 64 Z",
                 "#5a7bd8", 3);
    body += path("M" + num(c + 14) + " 50 L" + num(c + 24) + " 68 L" + num(c + 10) + " 64 Z",
                 "#5a7bd8", 3);
    body += path("M" + num(c) + " 8 C" + num(c + 20) + " 22 " + num(c + 18) + " 50 " + num(c + 12) +
                     " 68 L" + num(c - 12) + " 68 C" + num(c - 18) + " 50 " + num(c - 20) + " 22 " +
                     num(c) + " 8 Z",
                 "url(#r)", 4);
    // Starts from the hull's own tip at (48, 8) and follows it down to y 26, clear of the window,
    // whose edge begins at 34.
    body += path("M" + num(c) + " 8 C" + num(c + 9) + " 14 " + num(c + 13) + " 20 " + num(c + 15) +
                     " 26 L" + num(c - 15) + " 26 C" + num(c - 13) + " 20 " + num(c - 9) + " 14 " +
                     num(c) + " 8 Z",
                 "#ef5b5b", 3);
    body += circle(c, 42, 8, "#8fd3ff", 3) + gloss(c - 2, 40, 3, 2, 0.9);
    body += flat("rect x='" + num(c - 9) + "' y='30' width='4' height='30' rx='2'", kWhite, 0.6);
    // Speed lines either side: it reads as "up, fast".
    body += stroke("M12 30 L12 52 M84 26 L84 48", kWhite, 3);
    return SvgMarkup::document(kThing, kThing, body);
}

}  // namespace

std::vector<AirJumpArt::Picture> AirJumpArt::pictures() {
    std::vector<Picture> out;
    // The size given here must be that of the canvas the drawing used: kHero for the hero, kThing
    // for the floating things.
    auto add = [&](const std::string& name, std::string svg, int w, int h) {
        out.push_back({kSheet, name, std::move(svg), w, h});
    };
    // One entry per flying frame, read with the same index as the scarf values below.
    const double lifts[] = {-30, -10, 12, -4};
    const double scarves[] = {-4, 2, 6, 0};
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        add("mini_aj_role1_n_" + n + ".png", hero(lifts[i], scarves[i], 0), kHero, kHero);
        // The sine runs through 0, 1, 0, -1 over the four frames, so the squash is 0.5, 1, 0.5, 0
        // and the loop closes without a jump. The balloon uses the same wave for 0, 8, 0 and -8
        // degrees.
        add("mini_aj_elem1_n_" + n + ".png", puff(std::sin(i * std::numbers::pi / 2) * 0.5 + 0.5),
            kThing, kThing);
        add("mini_aj_elem2_n_" + n + ".png", balloon(std::sin(i * std::numbers::pi / 2) * 8),
            kThing, kThing);
        // The flame flickers between two lengths: frames 0 and 2 are alike, and so are 1 and 3.
        add("mini_aj_elem3_n_" + n + ".png", rocket(i % 2 == 0 ? 2 : 8), kThing, kThing);
    }
    add("mini_aj_role1_e_0.png", hero(-24, 4, 1), kHero, kHero);
    add("mini_aj_role1_e_1.png", hero(8, -2, 2), kHero, kHero);
    return out;
}
