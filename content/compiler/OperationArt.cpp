#include "content/compiler/OperationArt.h"

#include <functional>
#include <map>
#include <stdexcept>

#include "content/compiler/SvgMarkup.h"

namespace {

constexpr const char* kLine = SvgMarkup::kOutline;
constexpr const char* kSteel = "#c9d3dc";
constexpr const char* kSteelDark = "#9aa7b3";

std::string num(double value) {
    return SvgMarkup::number(value, 1);
}

// Fill and the outline of everything at a line weight.
std::string paint(const std::string& fill, double line = 4) {
    return " fill='" + fill + "' stroke='" + kLine + "' stroke-width='" + num(line) + "'";
}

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
    return "<path d='" + d + "' fill='none' stroke='" + colour + "' stroke-width='" + num(width) +
           "'" + extra + "/>";
}

// Icons are drawn lying along +x with the working tip at (0, 0); this puts
// that frame on the canvas diagonal with the tip at the shared working point.
std::string onDiagonal(const std::string& body) {
    const int tipY = OperationArt::kIconSize - OperationArt::kTipY;
    return SvgMarkup::document(OperationArt::kIconSize, OperationArt::kIconSize,
                               "<g transform='translate(" + std::to_string(OperationArt::kTipX) +
                                   " " + std::to_string(tipY) + ") rotate(-45)'>" + body + "</g>");
}

// A hand-held scanner with a coloured screen and a beam at the tip.
std::string scanner(const std::string& screen) {
    return strokePath("M0 0 L22 -10 M0 0 L22 10", "#ffe066", 5, " opacity='0.9'") +
           rect(22, -20, 62, 40, 10, "#e9edf1") + rect(30, -13, 34, 26, 5, screen, 3) +
           rect(84, -8, 38, 16, 7, "#4a4f6a");
}

// A roll of bandage with its loose end at the tip.
std::string roll(const std::string& colour, const std::string& stripe) {
    return path("M0 4 Q30 14 62 10 L62 -10 Q30 -6 0 -4 Z", colour, 3) + circle(86, 0, 30, colour) +
           circle(86, 0, 12, stripe, 3) + strokePath("M64 -20 Q86 -30 108 -20", stripe, 4);
}

const std::map<std::string, std::function<std::string()>>& icons() {
    static const std::map<std::string, std::function<std::string()>> table = {
        {"niezi",
         [] {
             return path("M0 -2 L110 -12 L118 -6 L118 6 L110 12 L0 2 L104 4 L104 -4 Z", kSteel) +
                    strokePath("M40 -6 L90 -10", kSteelDark, 3);
         }},
        {"qianzi",
         [] {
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
             return path("M0 -26 L8 -8 L26 -8 L12 4 L18 24 L0 12 L-18 24 L-12 4 L-26 -8 L-8 -8 Z",
                         "#ffd23f") +
                    rect(22, -5, 100, 10, 5, "#9b6bd3");
         }},
        {"shuiguan",
         [] {
             return path("M0 -8 L30 -14 L30 14 L0 8 Z", kSteel, 3) +
                    strokePath("M0 0 L-14 -8 M0 0 L-16 0 M0 0 L-14 8", "#7cc8f4", 4) +
                    strokePath("M30 0 Q60 30 84 0 T124 0", "#4f9d5b", 12) +
                    strokePath("M30 0 Q60 30 84 0 T124 0", kLine, 2, " opacity='0.4'");
         }},
        {"jgq",
         [] {
             return strokePath("M-10 0 H12", "#e0463c", 6) + rect(12, -14, 70, 28, 8, "#4a4f6a") +
                    circle(20, 0, 5, "#e0463c", 2) +
                    path("M60 14 L74 14 L88 40 L70 40 Z", "#4a4f6a") +
                    rect(82, -10, 38, 20, 6, kSteelDark, 3);
         }},
    };
    return table;
}

using Picture = OperationArt::Picture;

// A soft coloured patch (redness, bruises, dirt), a little lumpy.
Picture blotch(const std::string& colour, double opacity, int width, int height, int variant) {
    const double w = width / 2.0, h = height / 2.0, wob = 4 + variant % 3 * 2;
    const std::string d = "M" + num(w - w * 0.85) + " " + num(h) + " Q" + num(w - w * 0.8) + " " +
                          num(h - h * 0.9 - wob) + " " + num(w) + " " + num(h - h * 0.85) + " Q" +
                          num(w + w * 0.9 + wob) + " " + num(h - h * 0.8) + " " +
                          num(w + w * 0.85) + " " + num(h) + " Q" + num(w + w * 0.8) + " " +
                          num(h + h * 0.9) + " " + num(w) + " " + num(h + h * 0.85 - wob) + " Q" +
                          num(w - w * 0.9) + " " + num(h + h * 0.8 + wob) + " " +
                          num(w - w * 0.85) + " " + num(h) + " Z";
    return {SvgMarkup::document(
                width, height,
                "<path d='" + d + "' fill='" + colour + "' opacity='" + num(opacity) + "'/>"),
            width, height};
}

// A dashed outline marking where something goes (cuff, splint, bandage).
Picture outline(int width, int height, bool round) {
    const std::string dash =
        " stroke-dasharray='10 8' fill='#ffffff' fill-opacity='0.25' stroke='" +
        std::string(kLine) + "' stroke-opacity='0.55' stroke-width='4'";
    const std::string shape = round ? "<ellipse cx='" + num(width / 2.0) + "' cy='" +
                                          num(height / 2.0) + "' rx='" + num(width / 2.0 - 4) +
                                          "' ry='" + num(height / 2.0 - 4) + "'" + dash + "/>"
                                    : "<rect x='4' y='4' width='" + num(width - 8) + "' height='" +
                                          num(height - 8) + "' rx='12'" + dash + "/>";
    return {SvgMarkup::document(width, height, shape), width, height};
}

// A cut: a red line with a darker edge.
Picture cut(int width, bool dashed) {
    const int height = 40;
    const std::string d = "M8 24 Q" + num(width * 0.3) + " 12 " + num(width / 2.0) + " 20 T" +
                          num(width - 8.0) + " 16";
    const std::string extra = dashed ? " stroke-dasharray='12 9'" : "";
    return {SvgMarkup::document(
                width, height,
                strokePath(d, "#a32c2c", 12, extra) + strokePath(d, "#e85c50", 6, extra)),
            width, height};
}

Picture dotRing(const std::string& colour, int size) {
    const double c = size / 2.0;
    return {SvgMarkup::document(size, size,
                                "<circle cx='" + num(c) + "' cy='" + num(c) + "' r='" + num(c - 4) +
                                    "' fill='none' stroke='" + colour +
                                    "' stroke-width='4' stroke-dasharray='6 6'/>" +
                                    circle(c, c, size / 7.0, colour, 3)),
            size, size};
}

const std::map<std::string, std::function<Picture(int)>>& looks() {
    static const std::map<std::string, std::function<Picture(int)>> table = {
        // Scabs and stones the hammer knocks off.
        {"chip",
         [](int v) {
             const std::string fill = v % 2 ? "#9a8a7a" : "#b49a82";
             return Picture{
                 SvgMarkup::document(60, 52,
                                     path("M6 30 L18 8 L40 4 L56 20 L50 44 L22 48 Z", fill) +
                                         path("M20 20 L34 14", "none", 3)),
                 60, 52};
         }},
        {"splinter",
         [](int v) {
             const double tilt = (v - 2) * 6.0;
             return Picture{SvgMarkup::document(
                                80, 40,
                                "<g transform='rotate(" + num(tilt) + " 40 20)'>" +
                                    path("M4 22 L70 12 L76 20 L70 28 Z", "#c98b4a", 3) + "</g>"),
                            80, 40};
         }},
        {"glass",
         [](int v) {
             return Picture{
                 SvgMarkup::document(
                     64, 64,
                     path(v % 2 ? "M8 56 L30 6 L58 40 Z" : "M6 40 L40 6 L56 58 Z", "#bfe8ff", 3) +
                         strokePath("M24 40 L34 20", "#ffffff", 4)),
                 64, 64};
         }},
        {"clot",
         [](int) {
             return Picture{
                 SvgMarkup::document(
                     60, 52,
                     path("M8 28 Q10 6 30 8 Q54 4 52 28 Q56 48 30 46 Q6 48 8 28 Z", "#8e1f2a") +
                         circle(22, 20, 5, "#c2404c", 0)),
                 60, 52};
         }},
        {"swallowed",
         [](int v) {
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
                                                     "#fff6e0", 3)),
                            56, 44};
         }},
        {"thorn",
         [](int v) {
             const double tilt = (v - 2) * 10.0;
             return Picture{
                 SvgMarkup::document(48, 64,
                                     "<g transform='rotate(" + num(tilt) + " 24 32)'>" +
                                         path("M24 4 L34 56 L14 56 Z", "#4f9d5b", 3) + "</g>"),
                 48, 64};
         }},
        {"wound", [](int) { return cut(140, false); }},
        {"incision", [](int) { return cut(160, true); }},
        {"redness", [](int v) { return blotch("#e8473c", 0.45, 96, 72, v); }},
        {"bruise", [](int v) { return blotch("#8a5cc2", 0.55, 90, 70, v); }},
        {"swelling", [](int v) { return blotch("#f07a6a", 0.5, 140, 110, v); }},
        {"dirt", [](int v) { return blotch("#7a5a3a", 0.7, 90, 64, v); }},
        {"smoke", [](int v) { return blotch("#5c5c66", 0.6, 96, 72, v); }},
        {"sore", [](int v) { return blotch("#ff5a4a", 0.4, 84, 84, v); }},
        {"burn",
         [](int v) {
             Picture spot = blotch("#3b2a20", 0.7, 60, 60, v);
             // The red ring goes in before the closing tag.
             spot.svg.insert(spot.svg.size() - 6,
                             "<circle cx='30' cy='30' r='26' fill='none' stroke='#e0463c' "
                             "stroke-width='4'/>");
             return spot;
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
             for (int k = 0; k < 5; ++k)
                 wraps += rect(6, 14 + k * 32, 84, 34, 8, "#ffffff", 3);
             return Picture{SvgMarkup::document(96, 190, wraps), 96, 190};
         }},
        {"shabu",
         [] {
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
    return onDiagonal(icons().at(shortName)());
}

OperationArt::Picture OperationArt::symptom(const std::string& look, int variant) {
    return looks().at(look)(variant);
}

bool OperationArt::hasSymptom(const std::string& look) {
    return looks().contains(look);
}

OperationArt::Picture OperationArt::finish(const std::string& shortName) {
    return finishes().at(shortName)();
}

bool OperationArt::hasFinish(const std::string& shortName) {
    return finishes().contains(shortName);
}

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
