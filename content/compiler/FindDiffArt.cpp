/*
 * Builds the card pictures as SVG text, together with two marks. Each scene function paints back
 * to front into one string in 96 × 96 canvas coordinates, so later shapes cover earlier ones, and
 * its odd flag picks the variant. pictures() runs every scene twice, with the flag false and then
 * true, and passes each result through card(), which clips it and adds the frame. The marks skip
 * card(). Nothing is kept between calls, so the order of the scenes matters only for their file
 * names.
 */
#include "content/compiler/FindDiffArt.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "content/compiler/SvgShapes.h"

namespace {

using namespace SvgShapes;
constexpr int kCard = FindDiffArt::kCard;
// The card's face inside the canvas; the rest is its drop shadow.
constexpr double kX = 4, kY = 3, kSide = 88, kRound = 12;

// A line of 0 is passed for parts that should show no outline, such as the teddy's muzzle.
std::string ellipse(double cx, double cy, double rx, double ry, const std::string& fill,
                    double line = 2.5) {
    return "<ellipse cx='" + num(cx) + "' cy='" + num(cy) + "' rx='" + num(rx) + "' ry='" +
           num(ry) + "'" + paint(fill, line) + "/>";
}

std::string plain(double x, double y, double w, double h, const std::string& fill) {
    return "<rect x='" + num(x) + "' y='" + num(y) + "' width='" + num(w) + "' height='" + num(h) +
           "' fill='" + fill + "'/>";
}

// The corner radius is half the height, so a wide highlight gets fully round ends: 30 by 3 is
// drawn with a radius of 1.5.
std::string shine(double x, double y, double w, double h, double opacity = 0.5) {
    return "<rect x='" + num(x) + "' y='" + num(y) + "' width='" + num(w) + "' height='" + num(h) +
           "' rx='" + num(h / 2) + "' fill='#ffffff' opacity='" + num(opacity) + "'/>";
}

std::string sun(double cx, double cy, double r) {
    std::string rays;
    for (int i = 0; i < 8; ++i) {
        // Eight rays stand 45 degrees apart and run from 2 to 6 units outside the disc. For a sun
        // at (78, 18) with radius 8 the first ray goes from x 88 to x 92 at y 18. They are
        // gathered in one path, so a single stroke draws them all.
        const double a = i * 3.14159265 / 4;
        rays += "M" + num(cx + (r + 2) * std::cos(a)) + " " + num(cy + (r + 2) * std::sin(a)) +
                " L" + num(cx + (r + 6) * std::cos(a)) + " " + num(cy + (r + 6) * std::sin(a)) +
                " ";
    }
    return stroke(rays, "#ffb627", 2.5) + circle(cx, cy, r, kGold, 2);
}

// The path is scaled about its own origin before it is moved, so x and y stay in canvas units
// whatever s is. The cloud's flat base lies 10 × s below y: cloud(28, 28, 0.55) rests at y 33.5.
std::string cloud(double x, double y, double s) {
    return group("translate(" + num(x) + " " + num(y) + ") scale(" + num(s) + ")",
                 path("M0 10 C0 4 6 2 9 5 C11 0 19 0 21 5 C25 3 30 6 28 10 Z", kWhite, 2));
}

// The card around a scene: shadow, clipped face, outline and a gloss.
std::string card(const std::string& scene) {
    // The id "face" repeats from card to card, which works because each card becomes a document of
    // its own.
    std::string body = "<defs><clipPath id='face'><rect x='" + num(kX) + "' y='" + num(kY) +
                       "' width='" + num(kSide) + "' height='" + num(kSide) + "' rx='" +
                       num(kRound) + "'/></clipPath></defs>";
    // The shadow is the face moved by 1 and 4 units. It ends at x 93 and y 95, so a larger offset
    // downwards would run off the 96-unit canvas.
    body += flat("rect x='" + num(kX + 1) + "' y='" + num(kY + 4) + "' width='" + num(kSide) +
                     "' height='" + num(kSide) + "' rx='" + num(kRound) + "'",
                 kLine, 0.3);
    // Scenes may paint over the whole canvas; the clip cuts them to the rounded face, x 4 to 92
    // and y 3 to 91. Details close to the canvas edge are lost.
    body += "<g clip-path='url(#face)'>" + scene + "</g>";
    // The outline is drawn after the clipped group and outside it. Inside, the clip would remove
    // the outer half of the 3.5-unit stroke, and the scene's background would otherwise cover the
    // inner half.
    body += "<rect x='" + num(kX) + "' y='" + num(kY) + "' width='" + num(kSide) + "' height='" +
            num(kSide) + "' rx='" + num(kRound) + "' fill='none' stroke='" + kLine +
            "' stroke-width='3.5'/>";
    body += shine(kX + 10, kY + 4, kSide - 20, 5, 0.35);
    return SvgMarkup::document(kCard, kCard, body);
}

// Each scene gives its plain picture and, with `odd`, the one changed detail.

// A living room: the window shows day or, on the odd card, night.
std::string room(bool odd) {
    std::string s = plain(0, 0, 96, 96, "#ffe3b3") + plain(0, 66, 96, 30, "#d9a066");
    s += stroke("M0 66 L96 66", kLine, 2.5);
    // Only the sky colour and what hangs in it depend on odd; the window's frame stays where it
    // is.
    s += rect(12, 12, 34, 30, 4, odd ? "#2b3a78" : "#9fdcff", 3);
    if (odd) {
        // Two arcs join the same end points and bulge to the same side, which leaves a crescent
        // between them.
        s += path("M24 20 A8 8 0 1 0 34 32 A6.5 6.5 0 1 1 24 20 Z", "#fff3b0", 1.5);
        s += path(starPoints(39, 18, 3.5, 1.5), "#fff3b0", 0) +
             path(starPoints(17, 35, 2.5, 1), "#fff3b0", 0);
    } else {
        s += circle(24, 22, 6, kGold, 2) + cloud(28, 28, 0.55);
    }
    // The bars cross at (29, 27), the middle of the 34 by 30 window, and come after the sky so
    // that they pass in front of sun, moon and cloud.
    s += stroke("M29 12 L29 42 M12 27 L46 27", kLine, 2.5);
    s += ellipse(56, 84, 30, 6, "#7bd4c6", 2);
    s += rect(48, 48, 40, 14, 6, "#ef5b5b", 2.5) + rect(44, 58, 48, 14, 6, "#ef5b5b", 2.5);
    s += shine(52, 51, 30, 3, 0.45);
    s += rect(14, 56, 14, 14, 3, "#ff9f43", 2.5);
    s += path("M21 56 C12 44 14 40 21 46 C28 40 30 44 21 56 Z", "#6cc24a", 2);
    return s;
}

// A garden: the middle flower is red, or blue on the odd card.
std::string garden(bool odd) {
    std::string s = plain(0, 0, 96, 96, "#bfe9ff") + sun(78, 18, 8);
    s += plain(0, 58, 96, 38, "#7fd257") + stroke("M0 58 L96 58", kLine, 2.5);
    // Pickets are 10 wide and start every 16 units, from x 6 to x 86, leaving gaps of 6. The last
    // one reaches x 96 and is cut by the card's clip.
    for (int x = 6; x < 96; x += 16)
        s += path("M" + num(x) + " 62 L" + num(x) + " 40 L" + num(x + 5) + " 35 L" + num(x + 10) +
                      " 40 L" + num(x + 10) + " 62 Z",
                  kCream, 2);
    // Only the entry with index 1, the middle flower, depends on odd. That flower also stands 8
    // units higher than its neighbours.
    const char* petals[] = {"#ffd23f", odd ? "#4f7cff" : "#ef5b5b", "#ff8fc8"};
    const double xs[] = {22, 48, 74};
    for (int i = 0; i < 3; ++i) {
        const double x = xs[i], y = i == 1 ? 46 : 54;
        s += stroke("M" + num(x) + " " + num(y) + " L" + num(x) + " 88", "#3f8f33", 3);
        s += ellipse(x + 6, 76, 6, 3, "#6cc24a", 1.5);
        for (int p = 0; p < 5; ++p) {
            // Petals are 72 degrees apart. Taking off a quarter turn puts the first one straight
            // above the centre, at (x, y - 7), because y grows downwards.
            const double a = p * 2 * 3.14159265 / 5 - 1.5708;
            s += circle(x + 7 * std::cos(a), y + 7 * std::sin(a), 6, petals[i], 2);
        }
        // The centre comes after the petals to cover the place where they overlap.
        s += circle(x, y, 4.5, "#ffb627", 2);
    }
    return s;
}

// A beach: the umbrella has red stripes, or green ones on the odd card.
std::string beach(bool odd) {
    std::string s = plain(0, 0, 96, 96, "#a9e4ff") + sun(20, 18, 8) + cloud(58, 12, 0.8);
    s += plain(0, 44, 96, 18, "#3fa9e0") + stroke("M0 44 L96 44", kLine, 2);
    s += stroke("M8 52 Q14 48 20 52 M40 56 Q46 52 52 56 M70 50 Q76 46 82 50", kWhite, 2);
    s += path("M0 62 Q48 54 96 62 L96 96 L0 96 Z", "#ffe08a", 2.5);
    const std::string stripe = odd ? "#3fbf5f" : "#ef5b5b";
    s += stroke("M60 40 L60 86", kLine, 3);
    s += path("M34 44 Q60 14 86 44 Z", kWhite, 2.5);
    // The coloured panels lie on the white canopy and reuse its end points (34, 44) and (86, 44),
    // so both paths must move together.
    s += path("M34 44 Q38 30 47 24 L53 44 Z", stripe, 2) +
         path("M60 20 Q66 22 73 24 Q82 30 86 44 L67 44 Z", stripe, 2);
    // The blue upper half has no outline and covers part of the ball's edge, so the circle is
    // drawn again with no fill to restore it.
    s += circle(26, 78, 9, kWhite, 2.5) + path("M17 78 A9 9 0 0 1 35 78 Z", "#4f7cff", 0) +
         circle(26, 78, 9, "none", 2.5);
    s += path(starPoints(80, 80, 6, 3), "#ff9f43", 2);
    return s;
}

// A toy shelf: a teddy and a red ball on top, blocks and a car below; the
// odd card has lost the ball.
std::string toyShelf(bool odd) {
    std::string s = plain(0, 0, 96, 96, "#e4ecff");
    for (int y : {46, 84})
        s += rect(6, y, 84, 7, 2, "#c98a4b", 2.5);
    // Teddy.
    s += circle(24, 22, 4, "#b9835a", 2) + circle(38, 22, 4, "#b9835a", 2);
    s += ellipse(31, 38, 11, 9, "#b9835a", 2.5) + circle(31, 27, 9, "#b9835a", 2.5);
    s += ellipse(31, 30, 4, 3, "#f0d2b0", 0) + circle(28, 26, 1.5, kLine, 0) +
         circle(34, 26, 1.5, kLine, 0);
    // The ball and its highlight share one test; otherwise the odd card would keep a gleam in the
    // empty place. Centre 36 plus radius 10 rests the ball on the board at y 46.
    if (!odd) s += circle(66, 36, 10, "#ef5b5b", 2.5) + shine(60, 30, 8, 4, 0.6);
    s += rect(74, 28, 12, 18, 2, "#9fd0ff", 2);
    // Blocks and a car.
    s += rect(12, 66, 16, 18, 2, "#ffd23f", 2.5) + rect(28, 72, 14, 12, 2, "#6cc24a", 2.5);
    s += word("A", false, 20, 80, 11, kWhite, 2.5);
    s += path("M50 80 L52 70 L60 64 L74 64 L80 72 L86 72 L86 80 Z", "#4f7cff", 2.5);
    s += circle(58, 81, 4.5, kLine, 0) + circle(78, 81, 4.5, kLine, 0);
    return s;
}

// A fish bowl on a table: the fish is orange, or purple on the odd card.
std::string fishBowl(bool odd) {
    std::string s = plain(0, 0, 96, 96, "#fff0f4") + plain(0, 76, 96, 20, "#d9a066");
    s += stroke("M0 76 L96 76", kLine, 2.5);
    s += circle(48, 48, 30, "#dff4ff", 3);
    // The water's arcs use the bowl's radius of 30 and meet at its lowest point, (48, 78). If the
    // bowl moves or grows, this path has to follow.
    s += path("M20 40 L76 40 A30 30 0 0 1 48 78 A30 30 0 0 1 20 40 Z", "#7ccff4", 0);
    s += stroke("M20 40 L76 40", "#3f8ccc", 2);
    s += stroke("M30 74 C26 64 34 60 30 52 M36 76 C40 66 34 62 38 56", "#3f8f33", 3);
    // Tail and body take the same colour, so the whole fish changes at once.
    const std::string fin = odd ? "#b072e8" : "#ff9f43";
    s += path("M64 56 L74 48 L74 64 Z", fin, 2) + ellipse(55, 56, 11, 8, fin, 2.5);
    s += circle(50, 54, 2, kLine, 0);
    s += circle(44, 30, 3, kWhite, 1.5) + circle(50, 22, 2, kWhite, 1.5);
    s += rect(18, 16, 60, 6, 3, "#dff4ff", 3);
    s += shine(28, 44, 5, 16, 0.6);
    return s;
}

// A birthday cake with three candles; the odd card has two.
std::string cake(bool odd) {
    std::string s = plain(0, 0, 96, 96, "#ffe3ee");
    for (int i = 0; i < 6; ++i)
        s += circle(10 + 16 * i, 10 + (i % 2) * 6, 2.5, i % 2 ? "#9fd0ff" : kGold, 0);
    s += ellipse(48, 84, 38, 6, kWhite, 2.5);
    s += rect(18, 50, 60, 32, 6, "#c98a4b", 3);
    s += path(
        "M18 56 L18 50 Q18 44 24 44 L72 44 Q78 44 78 50 L78 56 Q72 64 66 56 Q60 64 54 56 "
        "Q48 64 42 56 Q36 64 30 56 Q24 64 18 56 Z",
        "#ff9fc4", 2.5);
    s += stroke("M22 70 L74 70", "#ff9fc4", 3);
    // The two sets are both centred on x 48, so the shorter row still looks balanced. The
    // remaining candles therefore stand in other places than on the plain card.
    for (const double x : odd ? std::vector<double>{36, 60} : std::vector<double>{30, 48, 66}) {
        // Each candle runs from y 28 to y 44, where the icing begins.
        s += rect(x - 3, 28, 6, 16, 2, "#9fd0ff", 2);
        s += path("M" + num(x) + " 16 C" + num(x + 5) + " 22 " + num(x + 4) + " 27 " + num(x) +
                      " 27 C" + num(x - 4) + " 27 " + num(x - 5) + " 22 " + num(x) + " 16 Z",
                  "#ffb627", 1.5);
    }
    return s;
}

// A house under the sky: the roof is red, or blue on the odd card.
std::string house(bool odd) {
    std::string s = plain(0, 0, 96, 96, "#bfe9ff") + cloud(8, 10, 0.7);
    s += plain(0, 72, 96, 24, "#7fd257") + stroke("M0 72 L96 72", kLine, 2.5);
    s += rect(22, 44, 46, 34, 2, kCream, 3);
    // The chimney comes before the roof, which hides its foot: the roof's slope passes x 62 at
    // about y 35, just above the chimney's end at y 36.
    s += rect(54, 18, 8, 18, 1, "#c98a4b", 2.5);
    s += path("M16 46 L45 20 L74 46 Z", odd ? "#4f7cff" : "#ef5b5b", 3);
    s += rect(39, 58, 12, 20, 2, "#c98a4b", 2.5) + circle(48, 68, 1.5, kLine, 0);
    s += rect(26, 52, 10, 10, 1, "#9fdcff", 2) + rect(54, 52, 10, 10, 1, "#9fdcff", 2);
    s += rect(80, 56, 5, 20, 1, "#b9835a", 2) + circle(82, 50, 10, "#4fbf5f", 2.5);
    return s;
}

// A snowman in the snow with a top hat; the odd card has no hat.
std::string snowman(bool odd) {
    std::string s = plain(0, 0, 96, 96, "#cfe6ff");
    for (const auto& [x, y] :
         std::vector<std::pair<int, int>>{{12, 14}, {80, 20}, {20, 44}, {72, 50}, {86, 8}})
        s += circle(x, y, 2, kWhite, 0);
    s += path("M0 74 Q48 64 96 74 L96 96 L0 96 Z", kWhite, 2.5);
    // The head is drawn after the body and overlaps it from y 50 to y 53. The scarf then covers
    // the joint.
    s += circle(48, 68, 18, kWhite, 3) + circle(48, 40, 13, kWhite, 3);
    s += path("M34 50 Q48 58 62 50 L62 55 Q48 63 34 55 Z", "#ef5b5b", 2) +
         rect(54, 52, 7, 14, 2, "#ef5b5b", 2);
    s += circle(43, 37, 2, kLine, 0) + circle(53, 37, 2, kLine, 0);
    s += path("M48 41 L60 44 L48 45 Z", "#ff9f43", 1.5);
    s += circle(48, 64, 2, kLine, 0) + circle(48, 72, 2, kLine, 0);
    // The brim lies across the top of the head, which begins at y 27, so without the hat the head
    // is still a complete circle.
    if (!odd) s += rect(34, 26, 28, 4, 1, "#3b3f4a", 2.5) + rect(39, 10, 18, 17, 2, "#3b3f4a", 2.5);
    return s;
}

// A car on the road: red, or yellow on the odd card.
std::string car(bool odd) {
    std::string s = plain(0, 0, 96, 96, "#bfe9ff") + sun(78, 16, 7) + cloud(10, 12, 0.8);
    s += plain(0, 70, 96, 26, "#8a8f9c") + stroke("M0 70 L96 70", kLine, 2.5);
    s += stroke("M4 84 L20 84 M34 84 L50 84 M64 84 L80 84", kWhite, 3);
    const std::string paintColour = odd ? "#ffd23f" : "#ef5b5b";
    s += path("M12 66 L14 52 L30 50 L38 38 L62 38 L72 50 L84 52 L86 66 Z", paintColour, 3);
    s += path("M40 42 L48 42 L48 50 L34 50 Z", "#9fdcff", 2) +
         path("M52 42 L60 42 L67 50 L52 50 Z", "#9fdcff", 2);
    s += shine(20, 54, 24, 3, 0.5);
    // The wheels follow the body so that they cover its lower edge at y 66; they reach down to y
    // 75, onto the road.
    s += circle(30, 67, 8, "#3b3f4a", 2.5) + circle(30, 67, 3, "#c9c3bb", 0);
    s += circle(68, 67, 8, "#3b3f4a", 2.5) + circle(68, 67, 3, "#c9c3bb", 0);
    return s;
}

// Outer space: a ringed planet beside a rocket; the odd planet lost its ring.
std::string space(bool odd) {
    std::string s = plain(0, 0, 96, 96, "#24295c");
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {10, 12}, {30, 80}, {84, 14}, {60, 86}, {88, 60}, {8, 56}})
        s += path(starPoints(x, y, 3, 1.3), "#fff3b0", 0);
    if (!odd)
        s += "<path d='M10 44 A30 9 -20 0 0 70 26' fill='none' stroke='#ffd23f' "
             "stroke-width='6' opacity='0.9'/>";
    s += circle(38, 36, 18, "#ff9f43", 3) + stroke("M22 30 Q38 36 55 28", "#e0703a", 3);
    s += shine(28, 24, 10, 4, 0.5);
    if (!odd)
        s += "<path d='M70 26 A30 9 -20 0 1 10 44' fill='none' stroke='" + std::string(kLine) +
             "' stroke-width='9'/><path d='M70 26 A30 9 -20 0 1 10 44' fill='none' "
             "stroke='#ffd23f' stroke-width='5'/>";
    // The rocket is drawn upright around (0, 0), turned 35 degrees to the right and only then
    // moved. Its nose at (0, -22) ends up near (82.6, 46).
    s += group("translate(70 64) rotate(35)",
               path("M0 -22 C8 -14 8 4 6 12 L-6 12 C-8 4 -8 -14 0 -22 Z", kWhite, 2.5) +
                   circle(0, -6, 4, "#9fdcff", 2) + path("M-6 4 L-12 14 L-6 12 Z", "#ef5b5b", 2) +
                   path("M6 4 L12 14 L6 12 Z", "#ef5b5b", 2) +
                   path("M-4 13 L0 24 L4 13 Z", "#ffb627", 1.5));
    return s;
}

// The right answer: a bold green ring with a tick badge.
std::string markRight() {
    // No background is painted, so the card can be seen through the mark. The green stroke of 7
    // lies on an outline of 12, which leaves a 2.5-unit edge on both sides.
    std::string body = circle(48, 48, 36, "none", 12) +
                       "<circle cx='48' cy='48' r='36' fill='none' stroke='#5fd35f' "
                       "stroke-width='7'/>";
    body += circle(74, 74, 13, "#5fd35f", 3) + stroke("M67 74 L72 79 L81 69", kLine, 7) +
            stroke("M67 74 L72 79 L81 69", kWhite, 3.5);
    return SvgMarkup::document(kCard, kCard, body);
}

// A wrong answer: a red cross over the card.
std::string markWrong() {
    const std::string d = "M24 24 L72 72 M72 24 L24 72";
    // One path is stroked twice, 20 wide and then 12, which gives the red cross a dark border of 4
    // units.
    return SvgMarkup::document(kCard, kCard,
                               stroke(d, kLine, 20) + stroke(d, "#ef5b5b", 12) +
                                   stroke("M27 27 L40 40 M69 27 L56 40", "#ffb0b0", 3));
}

}  // namespace

std::vector<FindDiffArt::Picture> FindDiffArt::pictures() {
    // The position here decides the file number, so moving an entry renames its pictures. With
    // fewer than kPairs entries the rest would be empty functions, which throw when called; with
    // more the array does not compile.
    const std::function<std::string(bool)> scenes[kPairs] = {
        room, garden, beach, toyShelf, fishBowl, cake, house, snowman, car, space,
    };
    std::vector<Picture> out;
    for (int i = 0; i < kPairs; ++i) {
        char base[32];
        // Numbers start at 1 and have two digits: index 0 gives "mini_fd_pic01_" and index 9
        // "mini_fd_pic10_".
        std::snprintf(base, sizeof base, "mini_fd_pic%02d_", i + 1);
        out.push_back({kSheet, std::string(base) + "a.png", card(scenes[i](false)), kCard, kCard});
        out.push_back({kSheet, std::string(base) + "b.png", card(scenes[i](true)), kCard, kCard});
    }
    out.push_back({kSheet, "mini_fd_mark_right.png", markRight(), kCard, kCard});
    out.push_back({kSheet, "mini_fd_mark_wrong.png", markWrong(), kCard, kCard});
    return out;
}
