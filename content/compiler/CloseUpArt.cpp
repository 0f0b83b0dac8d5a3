/*
 * Draws the pictures of the inner close-ups as SVG and lists them for the content compiler. Small
 * shape helpers turn numbers into markup, the functions after them join shapes into an organ, an
 * X-ray or an animation frame, and pictures pairs each drawing with its sheet, name and size.
 * Later markup paints over earlier markup, so the order inside a function decides what hides what.
 * Coordinates are written for each picture's own canvas, so the size given in pictures has to suit
 * the numbers in its drawing.
 */
#include "content/compiler/CloseUpArt.h"

#include <cmath>

#include "content/compiler/BedsideArt.h"
#include "content/compiler/SvgMarkup.h"

namespace {

using Picture = CloseUpArt::Picture;
constexpr const char* kLine = SvgMarkup::kOutline;
// Stands in the place of a sheet: the names spelled out beside it are full ImgRes paths, those
// beside kSheet bare frame names.
constexpr const char* kLoose = "-";

std::string num(double value) {
    return SvgMarkup::number(value, 1);
}

// A line of 0 leaves no outline, as shades and highlights need; a fill of "none" leaves only the
// outline.
std::string paint(const std::string& fill, double line) {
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

std::string ellipse(double cx, double cy, double rx, double ry, const std::string& fill,
                    double line = 4) {
    return "<ellipse cx='" + num(cx) + "' cy='" + num(cy) + "' rx='" + num(rx) + "' ry='" +
           num(ry) + "'" + paint(fill, line) + "/>";
}

std::string path(const std::string& d, const std::string& fill, double line = 4) {
    return "<path d='" + d + "'" + paint(fill, line) + "/>";
}

std::string stroke(const std::string& d, const std::string& colour, double width,
                   double opacity = 1) {
    return "<path d='" + d + "' fill='none' stroke='" + colour + "' stroke-width='" + num(width) +
           "' opacity='" + num(opacity) + "'/>";
}

Picture picture(const std::string& sheet, const std::string& name, int w, int h,
                const std::string& body) {
    // w and h go both into the SVG canvas and into the record, so the two can't disagree.
    return {sheet, name, SvgMarkup::document(w, h, body), w, h};
}

// The green drape of the operating table with a window of `tint` where the
// organ shows, and the tiled wall above it.
std::string backdrop(const std::string& tint) {
    const int w = CloseUpArt::kBackWidth, h = CloseUpArt::kBackHeight;
    std::string out = rect(0, 0, w, h, 0, "#cfe9e4", 0);
    for (int x = 0; x < w; x += 64)
        out += rect(x, 0, 32, h, 0, "#c4e1db", 0);
    // The drape starts 10 left of the canvas and ends 10 right of it, so its side outlines fall
    // outside and it seems to run on.
    out += rect(-10, 180, w + 20, 820, 40, "#5fae8f", 6);
    for (int x = 40; x < w; x += 80)
        out += stroke("M" + num(x) + " 190 V990", "#4f9a7d", 4, 0.6);
    // The window follows w, but its gloss is written around x 320, so a new kBackWidth means
    // moving the gloss by hand.
    out += ellipse(w / 2.0, 560, 290, 330, tint, 6) + ellipse(w / 2.0, 560, 270, 310, "none", 0) +
           stroke("M60 560 Q320 920 580 560", "#ffffff", 6, 0.25);
    return out;
}

std::string heart() {
    std::string out = path(
        "M240 440 C120 360 40 280 50 180 C60 100 150 70 205 120 C220 133 232 150 240 170 "
        "C248 150 260 133 275 120 C330 70 420 100 430 180 C440 280 360 360 240 440 Z",
        "#e0463c", 7);
    // The vessel outlines are left open at the bottom: the fill still closes, but no line is drawn
    // where they join the heart.
    out += path("M190 120 Q185 60 210 30 L250 30 Q240 70 245 118", "#c23a33", 6) +
           path("M275 118 Q290 70 330 50 L350 75 Q320 95 305 128", "#3f8ccc", 6);
    out += stroke("M140 200 Q240 260 250 400", "#a8302a", 8, 0.6) +
           stroke("M330 170 Q300 260 250 400", "#a8302a", 6, 0.5) +
           ellipse(150, 170, 40, 24, "#ff8a80", 0);
    return out;
}

std::string stomach() {
    std::string out = path(
        "M150 40 L200 40 L205 130 C260 120 380 140 420 230 C460 330 390 430 270 440 "
        "C170 448 90 400 80 320 C74 260 120 240 150 250 C180 260 170 200 150 150 Z",
        "#f49ab0", 7);
    out += path("M420 330 Q450 360 440 420 L410 420 Q415 370 395 350 Z", "#e07a93", 5);
    out += stroke("M130 300 Q250 390 390 250", "#d46a85", 8, 0.6) +
           stroke("M180 330 Q270 380 360 300", "#d46a85", 5, 0.5) +
           ellipse(300, 220, 60, 26, "#ffc4d1", 0);
    return out;
}

std::string lungs() {
    // The windpipe and its branches come before the lungs, whose shapes then cover the branch
    // ends.
    std::string out = rect(220, 20, 40, 150, 14, "#e8eef2", 6);
    out += stroke("M240 160 Q200 200 170 220 M240 160 Q280 200 310 220", kLine, 10);
    for (const int side : {-1, 1}) {
        // side mirrors one outline about x 240. At -1 cx is 130, the outline starts at x 190 and
        // its outer side lies at 20; at 1 cx is 350 and the same points are 290 and 460.
        const double cx = 240 + side * 110;
        out += path("M" + num(cx - side * 60) + " 120 C" + num(cx + side * 40) + " 90 " +
                        num(cx + side * 120) + " 220 " + num(cx + side * 110) + " 400 C" +
                        num(cx + side * 60) + " 450 " + num(cx - side * 60) + " 440 " +
                        num(cx - side * 70) + " 380 C" + num(cx - side * 80) + " 280 " +
                        num(cx - side * 75) + " 180 " + num(cx - side * 60) + " 120 Z",
                    "#f2a0a6", 7);
        out += stroke(
            "M" + num(cx - side * 40) + " 220 Q" + num(cx) + " 260 " + num(cx + side * 30) + " 330",
            "#d47a82", 6, 0.6);
    }
    // Smoke has made them grey in patches.
    out += ellipse(150, 300, 40, 30, "#8d8d8d", 0) + ellipse(340, 260, 36, 26, "#8d8d8d", 0);
    return out;
}

std::string knee(const std::string& skin) {
    // Thigh and shin meet along y 230; the kneecap ellipse reaches from x 145 to 335 and covers
    // that seam.
    std::string out = path("M170 0 L310 0 L320 230 L160 230 Z", skin, 7) +
                      path("M160 230 L320 230 L310 480 L175 480 Z", skin, 7);
    out += ellipse(240, 235, 95, 80, skin, 7) + ellipse(240, 232, 55, 48, "#f6efe3", 5) +
           stroke("M200 230 Q240 260 280 230", "#d8c9ad", 4);
    return out;
}

std::string footSole(const std::string& skin) {
    // The sole seen from below, toes up, wide enough for the thorns and sores.
    std::string out = path(
        "M90 110 C90 60 330 40 390 90 C430 140 430 300 410 410 C395 470 320 490 240 488 "
        "C150 486 100 440 100 350 C100 250 90 180 90 110 Z",
        skin, 7);
    // Centre x, centre y and radius of each toe, the biggest first. They are painted after the
    // sole, so their outlines stay whole.
    const double toes[][3] = {
        {112, 84, 30}, {176, 58, 26}, {240, 50, 24}, {300, 56, 21}, {354, 76, 18}};
    for (const auto& toe : toes)
        out += circle(toe[0], toe[1], toe[2], skin, 5);
    // Painted last to cover the heel. With its outline it reaches y 553, so the canvas given in
    // pictures has to be at least that high.
    out += rect(110, 450, 260, 100, 30, "#ffffff", 6);  // the sock rolled down
    return out;
}

// The heart monitor: the screen, and the trace with its bright head at step k.
std::string monitor() {
    // The dark screen is 368 by 220 at (26, 26), the very size of a trace picture, so a trace laid
    // there fills it.
    return rect(6, 6, 408, 288, 26, "#4a4f6a", 8) + rect(26, 26, 368, 220, 12, "#0f2338", 4) +
           circle(50, 270, 9, "#6ee07a", 3) + circle(80, 270, 9, "#e0463c", 3) +
           rect(300, 260, 90, 20, 8, "#9aa7b3", 3);
}

std::string trace(int k) {
    // Two beats across the screen; the head moves 46 a frame.
    const double head = k * 46.0;
    std::string d = "M0 110";
    for (int x = 0; x <= static_cast<int>(head); x += 4) {
        // One beat is 184 wide. With samples 4 apart the line leaves 110 for 78 and 46, falls
        // through 58 and 114 to 170, then returns by 140 to 110 at phase 108. The formula's top of
        // 30 lies between two samples and is not drawn.
        const int phase = x % 184;
        double y = 110;
        if (phase > 80 && phase < 90) y = 110 - (phase - 80) * 8;
        if (phase >= 90 && phase < 100) y = 30 + (phase - 90) * 14;
        if (phase >= 100 && phase < 108) y = 170 - (phase - 100) * 7.5;
        d += " L" + num(x) + " " + num(y);
    }
    return stroke(d, "#6ee07a", 5) + circle(head, 110, 8, "#b6ffbf", 0);
}

std::string swallowed(const std::string& who) {
    // What each patient swallowed, as the X-ray shows it: pale on the dark.
    const std::string glow = "#eaf6ff";
    if (who == "dashu") return circle(60, 60, 40, glow, 5) + circle(60, 60, 24, "none", 4);
    if (who == "cs")
        return rect(30, 20, 60, 80, 10, glow, 5) + stroke("M45 40 H75 M45 60 H75", kLine, 4);
    if (who == "player")
        return rect(20, 30, 80, 34, 10, glow, 5) + circle(35, 78, 16, glow, 5) +
               circle(85, 78, 16, glow, 5);
    if (who.starts_with("gw"))
        return path("M60 8 L74 44 L112 46 L82 70 L92 108 L60 86 L28 108 L38 70 L8 46 L46 44 Z",
                    glow, 5);
    if (who == "rz") return rect(50, 30, 20, 84, 6, glow, 5) + circle(60, 26, 20, glow, 5);
    // Whoever isn't matched above gets this shape, so a patient added to the tables still has a
    // picture.
    return circle(36, 36, 26, glow, 5) + rect(54, 30, 56, 14, 4, glow, 4) +
           rect(94, 44, 10, 18, 2, glow, 3);
}

// The stomach's outline as the X-ray shows it, on the dark screen.
std::string stomachXray() {
    return rect(4, 4, 412, 392, 24, "#0f2338", 8) +
           stroke(
               "M150 60 L170 130 C230 120 330 140 350 220 C370 300 310 350 230 352 "
               "C160 354 100 320 96 260 C92 210 130 200 150 210",
               "#9fd8ff", 8, 0.7);
}

std::string xrayCover() {
    // Same frame and canvas as stomachXray, and opaque, so laid at the same place it hides the
    // X-ray completely.
    return rect(4, 4, 412, 392, 24, "#6d7a88", 8) + stroke("M60 200 H360", "#9aa7b3", 10, 0.6) +
           stroke("M60 240 H300", "#9aa7b3", 10, 0.6);
}

std::string closeButton() {
    return circle(40, 40, 34, "#e0463c", 6) + circle(40, 34, 22, "#ff8a80", 0) +
           stroke("M27 27 L53 53 M53 27 L27 53", "#ffffff", 9);
}

// The lungs' flame of frame k (1-4): it leans and flickers.
std::string flame(int k, bool blue) {
    // The tip swings while the base at y 118 stays: k 1 to 4 lean 9.9, -2.6, -9.3 and 4.9. The
    // inner flame takes half the lean and so moves less than the outer one.
    const double lean = std::sin(k * 1.7) * 10;
    const std::string outer = blue ? "#7ec8ff" : "#ff8a3c", inner = blue ? "#ffffff" : "#ffd23f";
    return path("M40 118 C8 100 10 60 " + num(34 + lean) + " " + num(10 + k * 3) +
                    " C50 50 74 70 70 96 C66 112 54 118 40 118 Z",
                outer, 4) +
           path("M40 112 C26 104 26 84 " + num(40 + lean / 2) + " " + num(52 + k * 2) +
                    " C52 80 56 100 40 112 Z",
                inner, 0);
}

// The foot bones on the X-ray with `set` of `breaks` breaks set.
std::string footBones(int set, int breaks) {
    std::string out =
        "<path d='M150 60 C150 20 260 10 300 40 C340 80 340 260 330 380 C320 450 "
        "260 470 210 460 C160 450 130 400 140 300 C150 200 150 120 150 60 Z' "
        "fill='#274a6a' opacity='0.8'/>";
    // Centre x and top y of the four long bones. The loop over breaks indexes this table, so
    // breaks must not exceed 4.
    const double bones[][2] = {{180, 60}, {220, 50}, {260, 55}, {300, 75}};
    for (const auto& bone : bones)
        out += rect(bone[0] - 10, bone[1], 20, 200, 10, "#eaf6ff", 3);
    out += ellipse(235, 360, 70, 80, "#eaf6ff", 3);
    for (int b = 0; b < breaks; ++b) {
        const double x = bones[b][0], y = bones[b][1] + 110;
        // Bones are set from the left: with set 1 and breaks 3 the first gets a green block and
        // the next two a red zigzag, each around 110 below the bone's top.
        out += b < set ? rect(x - 14, y - 8, 28, 16, 6, "#6ee07a", 3)
                       : stroke("M" + num(x - 14) + " " + num(y - 6) + " L" + num(x) + " " +
                                    num(y + 6) + " L" + num(x + 14) + " " + num(y - 6),
                                "#e0463c", 6);
    }
    return out;
}

}  // namespace

std::vector<Picture> CloseUpArt::pictures(const ContentTables& tables) {
    std::vector<Picture> out;
    const std::pair<const char*, const char*> organs[] = {
        {"heart", "#f7d9d6"}, {"stomach", "#f9e0e6"}, {"lung", "#e3e8f0"}, {"knee", "#f3eadb"}};
    for (const auto& [organ, tint] : organs)
        out.push_back(
            picture(kLoose, backdropFile(organ), kBackWidth, kBackHeight, backdrop(tint)));
    out.push_back(picture(kSheet, organFrame("heart"), kOrganSize, kOrganSize, heart()));
    out.push_back(picture(kSheet, organFrame("stomach"), kOrganSize, kOrganSize, stomach()));
    out.push_back(picture(kSheet, organFrame("lung"), kOrganSize, kOrganSize, lungs()));
    out.push_back(picture(kSheet, organFrame("knee"), kOrganSize, kOrganSize, knee("#f2c9a0")));
    out.push_back(picture(kSheet, "btn_close.png", 80, 80, closeButton()));
    out.push_back(picture(kSheet, "xty_monitor.png", 420, 300, monitor()));
    for (int k = 1; k <= 8; ++k)
        out.push_back(picture(kSheet, "xt_" + std::to_string(k) + ".png", 368, 220, trace(k)));
    out.push_back(picture(kSheet, "xg_bg.png", 420, 400, stomachXray()));
    out.push_back(picture(kSheet, "xg_cover.png", 420, 400, xrayCover()));
    // The file name carries the patient's path, so paths must differ or two patients would claim
    // one file.
    for (const auto& patient : tables.patients())
        out.push_back(picture(kLoose, "ImgRes/xg_sh_" + patient.path + ".png", 120, 120,
                              swallowed(patient.path)));
    for (int k = 1; k <= 4; ++k) {
        out.push_back(picture(kLoose, "ImgRes/zdx_fire_a_" + std::to_string(k) + ".png", 80, 120,
                              flame(k, false)));
        // The offset of 2 keeps the blue flame out of step with the orange one: in frame 1 it
        // leans -9.3 while the other leans 9.9.
        out.push_back(picture(kLoose, "ImgRes/zdx_fire_b_" + std::to_string(k) + ".png", 80, 120,
                              flame(k + 2, true)));
    }
    // The foot: the backdrop, the mat under it and the foot itself.
    out.push_back(picture(kLoose, "ImgRes/BgTexture/jiao_bg.png", kBackWidth, kBackHeight,
                          backdrop("#f3eadb")));
    out.push_back(picture(
        kLoose, "ImgRes/BgTexture/jiao_dw.png", 560, 200,
        rect(6, 6, 548, 188, 60, "#a8d8ea", 6) + stroke("M60 100 H500", "#ffffff", 8, 0.5)));
    out.push_back(picture(kLoose, "ImgRes/BgTexture/jiao_rw.png", kOrganSize, kOrganSize + 80,
                          footSole("#f2c9a0")));
    // The starting pictures, with nothing set yet: three breaks in this foot, two in the gw one.
    out.push_back(picture(kSheet, "xray_foot.png", kOrganSize, kOrganSize, footBones(0, 3)));
    out.push_back(picture(kSheet, "xray_foot_gw.png", kOrganSize, kOrganSize, footBones(0, 2)));
    // k is the number of breaks already set, so the last picture of the series shows all three
    // mended.
    for (int k = 1; k <= 3; ++k)
        out.push_back(picture(kSheet, "zdx_jiaor_xf_" + std::to_string(k) + ".png", kOrganSize,
                              kOrganSize, footBones(k, 3)));
    for (int k = 1; k <= 2; ++k)
        out.push_back(picture(kSheet, "zdx_jiao_gw_xf_" + std::to_string(k) + ".png", kOrganSize,
                              kOrganSize, footBones(k, 2)));
    // The inner cuts: the scalpel's cut closing over three needle uses, the
    // heart's wound over two.
    for (int k = 1; k <= 2; ++k) {
        // BedsideArt decides the size, so the svg, width and height are copied from its picture,
        // while sheet and name are given here.
        const BedsideArt::Picture cut = BedsideArt::stitchedWound(k, 3, "#3f8ccc");
        out.push_back({kLoose, "ImgRes/zdx_daokou_" + std::to_string(k) + ".png", cut.svg,
                       cut.width, cut.height});
        const BedsideArt::Picture wound = BedsideArt::stitchedWound(k, 2, "#e0463c");
        out.push_back({kLoose, "ImgRes/zdx_xz_sb_" + std::to_string(k) + ".png", wound.svg,
                       wound.width, wound.height});
    }
    return out;
}
