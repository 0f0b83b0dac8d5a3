#include "content/compiler/JewelsArt.h"

#include <cmath>
#include <numbers>

#include "content/compiler/SvgShapes.h"

namespace {

using namespace SvgShapes;

struct Point {
    double x, y;
};

constexpr int kBox = JewelsArt::kBox;
constexpr int kJewel = JewelsArt::kJewel;
// The first cell's centre from the box's edges: the board's margin plus half a cell.
constexpr double kFirstCell = (kBox - 574) / 2.0 + 35;
constexpr Point kCentre{35, 33};
// Light comes from the upper left (y grows downwards in the pictures).
constexpr Point kLight{-0.55, -0.83};

struct Gem {
    const char* light;
    const char* mid;
    const char* dark;
    std::vector<Point> outline;  // around kCentre, clockwise on screen
};

std::vector<Point> regular(int corners, double radius, double firstAngle) {
    std::vector<Point> out;
    for (int i = 0; i < corners; ++i) {
        const double a = (firstAngle + 360.0 * i / corners) * std::numbers::pi / 180.0;
        out.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return out;
}

// Six kinds that differ in shape as much as in colour.
const std::vector<Gem>& gems() {
    static const std::vector<Gem> kGems = {
        // a red cushion
        {"#ffb0a8",
         "#f03a3a",
         "#9c1026",
         {{-27, -19}, {-19, -27}, {19, -27}, {27, -19}, {27, 19}, {19, 27}, {-19, 27}, {-27, 19}}},
        // an orange hexagon
        {"#ffd29a", "#ff8a1e", "#b84600", regular(6, 30, -90)},
        // a yellow triangle
        {"#fff5b0", "#ffd21e", "#b98400", {{0, -31}, {31, 22}, {-31, 22}}},
        // a green emerald cut, upright
        {"#b8f7a8",
         "#2fc24a",
         "#0f6e2a",
         {{-14, -30}, {14, -30}, {22, -22}, {22, 22}, {14, 30}, {-14, 30}, {-22, 22}, {-22, -22}}},
        // a blue round brilliant
        {"#b4e2ff", "#2f8ff0", "#123f9c", regular(16, 29, -90)},
        // a purple diamond
        {"#edc8ff", "#a04ae6", "#52168f", {{-18, -23}, {18, -23}, {31, -9}, {0, 30}, {-31, -9}}},
    };
    return kGems;
}

Point centroid(const std::vector<Point>& points) {
    Point c{0, 0};
    for (const Point& p : points) {
        c.x += p.x;
        c.y += p.y;
    }
    return {c.x / static_cast<double>(points.size()), c.y / static_cast<double>(points.size())};
}

std::string polygon(const std::vector<Point>& points, double dx = 0, double dy = 0) {
    std::string d;
    for (std::size_t i = 0; i < points.size(); ++i)
        d += (i == 0 ? "M" : " L") + num(kCentre.x + points[i].x + dx) + " " +
             num(kCentre.y + points[i].y + dy);
    return d + " Z";
}

// The outline pulled toward `about` by `factor` and lifted a little toward
// the light, as a cut jewel's flat top sits.
std::vector<Point> table(const std::vector<Point>& outline, const Point& about, double factor) {
    std::vector<Point> out;
    for (const Point& p : outline)
        out.push_back(
            {about.x + (p.x - about.x) * factor - 1.5, about.y + (p.y - about.y) * factor - 2.0});
    return out;
}

std::string gradients(const Gem& gem) {
    return "<defs><linearGradient id='body' x1='0' y1='0' x2='0.3' y2='1'><stop offset='0' "
           "stop-color='" +
           std::string(gem.light) + "'/><stop offset='0.45' stop-color='" + gem.mid +
           "'/><stop offset='1' stop-color='" + gem.dark +
           "'/></linearGradient><radialGradient id='top' cx='0.35' cy='0.3' r='0.8'><stop "
           "offset='0' stop-color='#ffffff'/><stop offset='0.35' stop-color='" +
           gem.light + "'/><stop offset='1' stop-color='" + gem.mid +
           "'/></radialGradient><linearGradient id='rim' x1='0' y1='0' x2='1' y2='1'><stop "
           "offset='0' "
           "stop-color='#ffffff' stop-opacity='0.85'/><stop offset='0.55' stop-color='#ffffff' "
           "stop-opacity='0'/></linearGradient><clipPath id='cut'><path d='" +
           polygon(gem.outline) + "'/></clipPath></defs>";
}

// The sloped faces between the rim and the flat top, lit or shaded by how
// they face the light.
std::string facets(const Gem& gem, const std::vector<Point>& top, const Point& middle) {
    std::string body;
    const std::size_t n = gem.outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Point& a = gem.outline[i];
        const Point& b = gem.outline[(i + 1) % n];
        double nx = b.y - a.y, ny = -(b.x - a.x);
        const double length = std::hypot(nx, ny);
        nx /= length;
        ny /= length;
        if (nx * ((a.x + b.x) / 2 - middle.x) + ny * ((a.y + b.y) / 2 - middle.y) < 0) {
            nx = -nx;
            ny = -ny;
        }
        const double lit = nx * kLight.x + ny * kLight.y;
        const std::vector<Point> face = {a, b, top[(i + 1) % n], top[i]};
        body += lit > 0 ? flat("path d='" + polygon(face) + "'", "#ffffff", 0.08 + 0.5 * lit)
                        : flat("path d='" + polygon(face) + "'", gem.dark, 0.1 - 0.45 * lit);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const Point& a = gem.outline[i];
        const Point& t = top[i];
        body += "<path d='M" + num(kCentre.x + a.x) + " " + num(kCentre.y + a.y) + " L" +
                num(kCentre.x + t.x) + " " + num(kCentre.y + t.y) +
                "' stroke='#ffffff' stroke-width='1' opacity='0.4'/>";
    }
    return body;
}

// Bold white bands across the jewel (mode 1) or up it (mode 2).
std::string stripes(int mode) {
    std::string bands;
    for (const double offset : {-13.0, 0.0, 13.0}) {
        const std::string band =
            mode == 1
                ? "rect x='0' y='" + num(kCentre.y + offset - 3.5) + "' width='70' height='7'"
                : "rect x='" + num(kCentre.x + offset - 3.5) + "' y='0' width='7' height='70'";
        bands += "<" + band + " fill='#ffffff' opacity='0.92' stroke='" + std::string(kLine) +
                 "' stroke-width='1.2' stroke-opacity='0.45'/>";
    }
    return "<g clip-path='url(#cut)'>" + bands + "</g>";
}

std::string jewel(int kind, int mode) {
    const Gem& gem = gems()[static_cast<std::size_t>(kind)];
    const Point middle = centroid(gem.outline);
    const std::vector<Point> top = table(gem.outline, middle, kind == 3 ? 0.6 : 0.52);
    std::string body = gradients(gem);
    // The drop shadow, then the body and its faces.
    body += flat("path d='" + polygon(gem.outline, 1.5, 3.5) + "'", "#000000", 0.3);
    body += "<path d='" + polygon(gem.outline) + "' fill='url(#body)'/>";
    body += facets(gem, top, middle);
    if (kind == 3)  // the emerald's step between rim and top
        body += "<path d='" + polygon(table(gem.outline, middle, 0.8)) +
                "' fill='none' stroke='#ffffff' stroke-width='1' opacity='0.45'/>";
    body += "<path d='" + polygon(top) +
            "' fill='url(#top)' stroke='#ffffff' stroke-width='1.2' "
            "stroke-opacity='0.6'/>";
    if (mode != 0) body += stripes(mode);
    // A lit bevel just inside the rim on the side facing the light.
    std::vector<Point> bevel;
    for (const Point& p : gem.outline)
        bevel.push_back({middle.x + (p.x - middle.x) * 0.88, middle.y + (p.y - middle.y) * 0.88});
    body += "<path d='" + polygon(bevel) + "' fill='none' stroke='url(#rim)' stroke-width='2.2'/>";
    body += "<path d='" + polygon(gem.outline) + "' fill='none' stroke='" + std::string(kLine) +
            "' stroke-width='3'/>";
    // The glint on the upper left and a small sparkle.
    const double gx = kCentre.x + middle.x - 9, gy = kCentre.y + middle.y - 12;
    body += "<ellipse cx='" + num(gx) + "' cy='" + num(gy) +
            "' rx='8' ry='4' transform='rotate(-35 " + num(gx) + " " + num(gy) +
            ")' fill='#ffffff' opacity='0.8'/>";
    body +=
        flat("path d='" +
                 starPoints(kCentre.x + middle.x + 11, kCentre.y + middle.y - 13, 6, 1.4, 4) + "'",
             "#ffffff", 0.95);
    return SvgMarkup::document(kJewel, kJewel, body);
}

// The box: a glossy candy-pink frame around a dark plum well with the
// board's checker of cells.
std::string box() {
    std::string body =
        "<defs><linearGradient id='frame' x1='0' y1='0' x2='0' y2='1'><stop offset='0' "
        "stop-color='#ffb3e0'/><stop offset='1' stop-color='#c2449e'/></linearGradient>"
        "<linearGradient id='well' x1='0' y1='0' x2='0' y2='1'><stop offset='0' "
        "stop-color='#4a2774'/><stop offset='1' stop-color='#2a1448'/></linearGradient></defs>";
    body += flat("rect x='6' y='10' width='600' height='598' rx='34'", "#000000", 0.25);
    body += rect(3, 3, kBox - 8, kBox - 8, 32, "url(#frame)", 5);
    body += flat("rect x='34' y='6' width='540' height='7' rx='3.5'", "#ffffff", 0.5);
    body += rect(13, 13, kBox - 26, kBox - 26, 22, "url(#well)", 3);
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            const double x = kFirstCell + 72 * col - 34, y = kFirstCell + 72 * row - 34;
            body +=
                flat("rect x='" + num(x) + "' y='" + num(y) + "' width='68' height='68' rx='12'",
                     "#ffffff", (row + col) % 2 == 0 ? 0.16 : 0.07);
        }
    return SvgMarkup::document(kBox, kBox, body);
}

// The ring a jewel leaves as it goes.
std::string ring() {
    constexpr int s = 80;
    std::string body =
        "<circle cx='40' cy='40' r='29' fill='none' stroke='#3b2a20' stroke-width='10' "
        "opacity='0.3'/><circle cx='40' cy='40' r='29' fill='none' stroke='#fff3a0' "
        "stroke-width='6'/><circle cx='40' cy='40' r='29' fill='none' stroke='#ffffff' "
        "stroke-width='2'/>";
    for (int i = 0; i < 6; ++i) {
        const double a = (i * 60 - 90) * std::numbers::pi / 180;
        body += flat(
            "path d='" + starPoints(40 + 31 * std::cos(a), 40 + 31 * std::sin(a), 8, 2, 4) + "'",
            "#ffffff", 1);
    }
    return SvgMarkup::document(s, s, body);
}

// Half of a stripe's blast: a bright streak whose round head leads the way it
// flies (`towards` 0 left, 1 right, 2 down, 3 up on screen).
std::string streak(int towards) {
    const bool upright = towards >= 2;
    const int w = upright ? 24 : 40, h = upright ? 40 : 24;
    const std::string defs =
        "<defs><radialGradient id='glow' cx='0.5' cy='0.5' r='0.5'><stop offset='0' "
        "stop-color='#ffffff'/><stop offset='0.5' stop-color='#fff3a0'/><stop offset='1' "
        "stop-color='#ffb02e'/></radialGradient></defs>";
    // Drawn heading left, then turned.
    const std::string shape =
        "<path d='M-16 0 C-16 -8 -6 -9 2 -7 L20 0 L2 7 C-6 9 -16 8 -16 0 Z' fill='#ffc83f' "
        "opacity='0.5' transform='scale(1.15 1.5)'/><path d='M-16 0 C-16 -8 -6 -9 2 -7 L20 0 "
        "L2 7 C-6 9 -16 8 -16 0 Z' fill='url(#glow)' stroke='#ff9a2e' stroke-width='1.5'/>";
    static constexpr int kTurn[] = {0, 180, 270, 90};
    return SvgMarkup::document(w, h,
                               defs + group("translate(" + num(w / 2.0) + " " + num(h / 2.0) +
                                                ") rotate(" + std::to_string(kTurn[towards]) + ")",
                                            shape));
}

}  // namespace

std::vector<JewelsArt::Picture> JewelsArt::pictures() {
    std::vector<Picture> out;
    auto add = [&](const std::string& name, std::string svg, int w, int h) {
        out.push_back({kSheet, name, std::move(svg), w, h});
    };
    add("mini_jw_box.png", box(), kBox, kBox);
    static constexpr const char* kModes[] = {"n", "h", "v"};
    for (int kind = 0; kind < 6; ++kind)
        for (int mode = 0; mode < 3; ++mode)
            add("mini_jw_icon_" + std::to_string(kind) + "_" + kModes[mode] + ".png",
                jewel(kind, mode), kJewel, kJewel);
    add("mini_jw_ring_0.png", ring(), 80, 80);
    // The game flies "h_right" to the left and "h_left" to the right.
    add("mini_jw_h_right.png", streak(0), 40, 24);
    add("mini_jw_h_left.png", streak(1), 40, 24);
    add("mini_jw_v_down.png", streak(2), 24, 40);
    add("mini_jw_v_up.png", streak(3), 24, 40);
    return out;
}
