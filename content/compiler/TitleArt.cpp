/*
 * Builds pictures as SVG text, each paired with a folder, a file name and a size, and a JSON list
 * that refers to some of them. Small functions in the unnamed namespace return either a fragment,
 * often drawn around (0, 0), or a whole document; pictures calls them in turn and collects the
 * results. Shapes are painted in the order their strings are joined, so whatever must lie on top
 * is added later. The kServerApps table feeds both pictures and serverList, which must build the
 * same file names from it.
 */
#include "content/compiler/TitleArt.h"

#include <cmath>
#include <numbers>

#include "content/compiler/CharacterArt.h"
#include "content/compiler/SvgMarkup.h"
#include "content/compiler/SvgShapes.h"

namespace {

using namespace SvgShapes;

constexpr const char* kGreen = "#5cc96b";
constexpr const char* kBlue = "#4aa3f0";
constexpr const char* kPink = "#ff7eb6";

// A pressable body: shadow, outlined rounded body, highlight, icon centred.
std::string buttonBody(double w, double h, const std::string& colour, const std::string& icon) {
    // The corner radius follows the shorter side. button(300, 150) gives a 292 by 136 body, so r
    // is 136 * 0.32 = 43.52; the highlight is inset by 0.45 r on each side to follow the rounded
    // corners.
    const double r = std::min(w, h) * 0.32;
    return flat("rect x='4' y='12' width='" + num(w) + "' height='" + num(h) + "' rx='" + num(r) +
                    "'",
                kLine, 0.28) +
           rect(4, 4, w, h, r, colour, 5) +
           flat("rect x='" + num(4 + r * 0.45) + "' y='9' width='" + num(w - r * 0.9) +
                    "' height='" + num(h * 0.36) + "' rx='" + num(h * 0.18) + "'",
                kWhite, 0.38) +
           group("translate(" + num(4 + w / 2) + " " + num(4 + h / 2) + ")", icon);
}

std::string button(int width, int height, const std::string& colour, const std::string& icon) {
    // The body starts at (4, 4) and its shadow 8 lower, so the shadow ends at 12 + height - 14, 2
    // units above the page's lower edge.
    return SvgMarkup::document(width, height, buttonBody(width - 8, height - 14, colour, icon));
}

// A round button: shadow, disc, highlight, icon.
std::string roundButton(int size, const std::string& colour, const std::string& icon) {
    // For size 110 the centre is 55 and the radius 49. The shadow then ends at 55 + 8 + 49 = 112,
    // inside the page height of 118; callers must list the picture as size by size + 8.
    const double c = size / 2.0, r = size / 2.0 - 6;
    return SvgMarkup::document(
        size, size + 8,
        flat("circle cx='" + num(c) + "' cy='" + num(c + 8) + "' r='" + num(r) + "'", kLine, 0.28) +
            circle(c, c, r, colour, 5) +
            flat("ellipse cx='" + num(c) + "' cy='" + num(c - r * 0.5) + "' rx='" + num(r * 0.62) +
                     "' ry='" + num(r * 0.3) + "'",
                 kWhite, 0.38) +
            group("translate(" + num(c) + " " + num(c) + ")", icon));
}

// ---- icons around (0, 0), about 70 across ----

std::string noteIcon(bool off) {
    // The stem follows the same points twice, wide and then narrow in white, which leaves a rim on
    // both sides. The note heads come after it and cover its two lower ends.
    std::string icon = path("M-14 18 L-14 -20 L22 -28 L22 10", "none", 12) +
                       stroke("M-14 18 L-14 -20 L22 -28 L22 10", kWhite, 5) +
                       "<ellipse cx='-22' cy='18' rx='11' ry='9'" + paint(kWhite, 4) + "/>" +
                       "<ellipse cx='14' cy='10' rx='11' ry='9'" + paint(kWhite, 4) + "/>";
    if (off) icon += stroke("M-30 -30 L30 30", kLine, 14) + stroke("M-30 -30 L30 30", kRed, 7);
    return icon;
}

std::string gamepadIcon() {
    return rect(-32, -18, 64, 38, 18, kWhite, 4) + rect(-23, -3, 16, 6, 2, kLine, 0) +
           rect(-18, -8, 6, 16, 2, kLine, 0) + circle(12, -4, 5, kRed, 3) +
           circle(22, 5, 5, kGold, 3);
}

std::string starIcon() {
    return path(starPoints(0, 2, 30, 13), kGold, 4) +
           flat("circle cx='-6' cy='-6' r='4'", kWhite, 0.8);
}

std::string playIcon() {
    return path("M-22 -30 L32 0 L-22 30 Z", kWhite, 5);
}

std::string giftBox(bool open) {
    const std::string box =
        rect(-28, -6, 56, 38, 6, "#ff6fa8", 4) + rect(-5, -6, 10, 38, 0, kGold, 3);
    // The transform turns the lid about (0, 0) first and then lifts it, since the rightmost step
    // of an SVG transform applies first. The closed lid uses the same group with 0 for both, so
    // one drawing serves both states.
    const double lift = open ? -14 : 0;
    const std::string lid =
        group("translate(0 " + num(lift) + ") rotate(" + (open ? "-12" : "0") + ")",
              rect(-32, -18, 64, 14, 5, "#ff8ec0", 4) + rect(-5, -18, 10, 14, 0, kGold, 3) +
                  path("M0 -18 C-18 -34 -26 -18 -8 -18 Z", kGold, 3) +
                  path("M0 -18 C18 -34 26 -18 8 -18 Z", kGold, 3));
    std::string sparkle;
    if (open)
        sparkle = path(starPoints(-22, -40, 9, 4, 4), kGold, 2) +
                  path(starPoints(24, -36, 7, 3, 4), kWhite, 2);
    return SvgMarkup::document(90, 90, group("translate(45 52)", box + lid + sparkle));
}

std::string gem(int size) {
    // The facets are laid out on a 70 by 70 grid and scaled to the page: gem(60) scales by 60 /
    // 70, about 0.857, outlines included.
    const std::string facets = path("M14 26 L26 10 L44 10 L56 26 L35 60 Z", "#4fd1e8", 4) +
                               path("M14 26 L56 26", "none", 3) +
                               flat("path d='M26 10 L35 26 L44 10 Z'", kWhite, 0.45) +
                               flat("path d='M14 26 L35 26 L35 60 Z'", "#2a9bc0", 0.45);
    return SvgMarkup::document(size, size, group("scale(" + num(size / 70.0) + ")", facets));
}

// ---- title screen ----

std::string cloud(double x, double y, double s) {
    // The scale also thins the outline: at 0.7 the width of 4 becomes 2.8.
    return group("translate(" + num(x) + " " + num(y) + ") scale(" + num(s) + ")",
                 path("M-60 20 C-80 20 -80 -8 -56 -8 C-52 -34 -14 -38 -4 -16 C10 -40 52 -32 50 -6 "
                      "C76 -8 78 20 56 20 Z",
                      kWhite, 4));
}

std::string backdrop() {
    // The gradient's id must match the url(#sky) fill. This rectangle covers the full page, so it
    // has to be the first thing painted.
    std::string sky =
        "<defs><linearGradient id='sky' x1='0' y1='0' x2='0' y2='1'>"
        "<stop offset='0' stop-color='#7fd0f5'/><stop offset='0.7' stop-color='#d6f1fb'/>"
        "</linearGradient></defs><rect width='640' height='1136' fill='url(#sky)'/>";
    // Sun rays behind the title.
    std::string rays;
    // Twelve wedges start 30 degrees apart and are pi / 14, about 12.9 degrees, wide, so about
    // 17.1 degrees of sky stay between them. The farthest page corner is about 895 units from
    // (320, 300), so edges of 900 run off the page.
    for (int i = 0; i < 12; ++i) {
        const double a = i * std::numbers::pi / 6, b = a + std::numbers::pi / 14;
        rays += flat("path d='M320 300 L" + num(320 + 900 * std::cos(a)) + " " +
                         num(300 + 900 * std::sin(a)) + " L" + num(320 + 900 * std::cos(b)) + " " +
                         num(300 + 900 * std::sin(b)) + " Z'",
                     kWhite, 0.18);
    }
    const std::string clouds = cloud(110, 520, 1.0) + cloud(540, 600, 0.8) + cloud(470, 160, 0.7);
    // The clinic: a cream building with a red cross, windows and a door.
    std::string clinic =
        rect(150, 640, 340, 300, 18, kCream, 6) +
        path("M130 650 L320 560 L510 650 Z", "#ff8a80", 6) + circle(320, 612, 30, kWhite, 5) +
        rect(312, 594, 16, 36, 3, "#e8473c", 0) + rect(302, 604, 36, 16, 3, "#e8473c", 0) +
        rect(278, 800, 84, 140, 14, "#8fd3f4", 5) + stroke("M320 800 L320 940", kLine, 4);
    // The windows stand 40 units in from the walls at 150 and 490, and leave the door between 278
    // and 362 free.
    for (const double wx : {190.0, 400.0})
        for (const double wy : {690.0, 800.0})
            clinic += rect(wx, wy, 50, 50, 8, "#bfe8fb", 4) +
                      flat("rect x='" + num(wx + 6) + "' y='" + num(wy + 6) +
                               "' width='14' height='14' rx='3'",
                           kWhite, 0.8);
    // The hills run 10 units past the left, right and bottom of the page, which keeps their
    // outline out of sight there. They are painted over the clinic, so they hide its lower edge.
    const std::string grass =
        path("M-10 930 C120 890 220 950 330 920 C440 890 540 930 650 905 L650 1146 L-10 1146 Z",
             "#8ad36b", 6) +
        flat(
            "path d='M-10 990 C140 960 260 1010 380 985 C500 960 580 995 650 975 L650 1146 "
            "L-10 1146 Z'",
            "#6fbf55", 0.9);
    std::string flowers;
    // x runs from 40 to 40 + 6 * 92 = 592, and the odd flowers are gold and sit 40 units lower.
    for (int i = 0; i < 7; ++i) {
        const double fx = 40 + i * 92, fy = 1010 + (i % 2) * 40;
        flowers += circle(fx, fy, 9, i % 2 ? kGold : "#ff7eb6", 3) + circle(fx, fy, 3, kWhite, 0);
    }
    // The order runs from back to front; moving grass ahead of clinic would bare the building's
    // base.
    return SvgMarkup::document(640, 1136, sky + rays + clouds + clinic + grass + flowers);
}

std::string titleWord(bool chinese) {
    // A plaque with a stitched edge, a red-cross badge and the name; narrow
    // enough to leave the top-left corner to the promoted app's icon.
    const std::string plaque =
        flat("rect x='14' y='40' width='372' height='168' rx='56'", kLine, 0.3) +
        rect(14, 28, 372, 168, 56, "#ffb347", 7) + rect(30, 44, 340, 136, 44, "#ffd27a", 0) +
        "<rect x='30' y='44' width='340' height='136' rx='44' fill='none' stroke='#fff3b0' "
        "stroke-width='4' stroke-dasharray='14 10'/>" +
        circle(350, 36, 32, kWhite, 6) + rect(343, 14, 14, 44, 4, "#e8473c", 0) +
        rect(328, 29, 44, 14, 4, "#e8473c", 0);
    // The Chinese name goes on one line at size 76; the English one is split over two lines at 58.
    // Both are placed at x 200, the plaque's middle.
    const std::string name = chinese ? word("医生诊所", true, 200, 142, 76, kWhite, 11)
                                     : word("Doctor", false, 200, 104, 58, kWhite, 10) +
                                           word("Clinic", false, 200, 166, 58, "#fff3b0", 10);
    return SvgMarkup::document(400, 220, plaque + name);
}

std::string newTip() {
    return SvgMarkup::document(56, 56,
                               path(starPoints(28, 29, 26, 17, 8), kRed, 4) +
                                   rect(24, 12, 8, 22, 4, kWhite, 0) +
                                   circle(28, 42, 4.5, kWhite, 0));
}

std::string eyeShine() {
    return SvgMarkup::document(
        14, 14,
        "<circle cx='7' cy='7' r='4.5' fill='#ffffff' stroke='#3b2a20' stroke-width='1' "
        "stroke-opacity='0.4'/>");
}

// ---- free-gems list ----

std::string promoteCard() {
    // The header strip is a rounded rectangle from y 8 to 126, so its lower corners curve in from
    // y 80 on. The flat bar from 80 to 122 fills those curves, and the line at 126 closes the
    // strip.
    return SvgMarkup::document(
        580, 820,
        flat("rect x='8' y='22' width='564' height='790' rx='46'", kLine, 0.3) +
            rect(8, 8, 564, 790, 46, kCream, 6) + rect(8, 8, 564, 118, 46, "#8e7cf0", 6) +
            flat("rect x='14' y='80' width='552' height='42'", "#8e7cf0") +
            stroke("M10 126 L570 126", kLine, 5) +
            flat("rect x='60' y='20' width='460' height='24' rx='12'", kWhite, 0.35) +
            "<path d='M40 780 L540 780' fill='none' stroke='#e9c27d' stroke-width='4' "
            "stroke-dasharray='12 10'/>");
}

std::string promoteRow() {
    return SvgMarkup::document(
        520, 140,
        flat("rect x='6' y='14' width='508' height='120' rx='30'", kLine, 0.2) +
            rect(6, 6, 508, 120, 30, kWhite, 4) + rect(20, 16, 100, 100, 22, "#f3e6ff", 4));
}

std::string newBadge() {
    return SvgMarkup::document(
        64, 64, path(starPoints(32, 33, 29, 14), kGold, 4) + circle(32, 34, 6, kRed, 0));
}

std::string glowBar() {
    // The page has promoteRow's size and the frame has no fill, so it can be laid over a row
    // without an offset and still show it.
    return SvgMarkup::document(
        520, 140,
        "<rect x='4' y='4' width='512' height='126' rx='32' fill='none' stroke='" +
            std::string(kGold) + "' stroke-width='8' opacity='0.9'/>");
}

std::string closeIcon() {
    // Both diagonals are one path, drawn at width 17 and then at 9 in white, so a rim of 4 units
    // remains on each side.
    return stroke("M-14 -14 L14 14 M14 -14 L-14 14", kLine, 17) +
           stroke("M-14 -14 L14 14 M14 -14 L-14 14", kWhite, 9);
}

std::string labelButton(const std::string& text, bool chinese, int width, int height,
                        const std::string& colour) {
    const double size = chinese ? 30 : 28;
    // The body's middle is 4 + (height - 14) / 2; the text sits 0.36 of its size below that, an
    // offset that suits text placed by its baseline. Height 78 at size 28 gives 36 + 10.08 =
    // 46.08.
    return SvgMarkup::document(width, height,
                               buttonBody(width - 8, height - 14, colour, "") +
                                   word(text, chinese, width / 2.0,
                                        (height - 14) / 2.0 + 4 + size * 0.36, size, kWhite, 7));
}

// ---- quit dialog ----

std::string quitCard() {
    // Measurements are taken from the constants, so the card follows a change to them. At 540 by
    // 500 the card ends at y 484, its shadow at 492, and the dashed line sits at 460.
    const int w = TitleArt::kQuitCardWidth, h = TitleArt::kQuitCardHeight;
    return SvgMarkup::document(
        w, h,
        flat("rect x='8' y='20' width='" + num(w - 16) + "' height='" + num(h - 28) + "' rx='40'",
             kLine, 0.3) +
            rect(8, 8, w - 16, h - 24, 40, kCream, 6) + "<path d='M40 " + num(h - 40) + " L" +
            num(w - 40) + " " + num(h - 40) +
            "' fill='none' stroke='#e9c27d' stroke-width='4' stroke-dasharray='12 10'/>");
}

// The dialog's title rides on the card's top edge as a ribbon.
std::string ribbon(const std::string& text, bool chinese) {
    return SvgMarkup::document(
        420, 72,
        flat("rect x='6' y='14' width='408' height='54' rx='27'", kLine, 0.3) +
            rect(6, 6, 408, 54, 27, "#5aa9f0", 5) +
            flat("rect x='30' y='11' width='360' height='16' rx='8'", kWhite, 0.35) +
            word(text, chinese, 210, chinese ? 45 : 44, chinese ? 32 : 30, kWhite, 7));
}

std::string pictureFrame() {
    // The page is 10 units larger than the promoted picture on each side. The line is centred 5
    // units in and is 8 wide, so its inner edge at 9 stays clear of a picture centred in the
    // frame. The paler 4-wide line on top leaves 2 units of kLine on both sides.
    const double w = TitleArt::kPromotePictureWidth + 20, h = TitleArt::kPromotePictureHeight + 20;
    return SvgMarkup::document(static_cast<int>(w), static_cast<int>(h),
                               "<rect x='5' y='5' width='" + num(w - 10) + "' height='" +
                                   num(h - 10) + "' rx='18' fill='none' stroke='" + kLine +
                                   "' stroke-width='8'/>" + "<rect x='5' y='5' width='" +
                                   num(w - 10) + "' height='" + num(h - 10) +
                                   "' rx='18' fill='none' stroke='#ffd27a' stroke-width='4'/>");
}

// The studio's own picture: its lantern fish and its name.
std::string studioLogo() {
    // pictures lists this drawing with kPromotePictureWidth and kPromotePictureHeight, so these
    // numbers must change along with those constants.
    return SvgMarkup::document(
        346, 200,
        rect(0, 0, 346, 200, 0, "#2a6aa3", 0) + circle(100, 104, 62, "#1f4e79", 5) +
            path("M60 104 C80 62 138 62 152 104 C138 146 80 146 60 104 Z", "#ff9f43", 5) +
            path("M152 104 L176 82 L176 126 Z", "#ff9f43", 5) + circle(88, 96, 7, kWhite, 3) +
            stroke("M96 68 Q110 34 138 40", kLine, 5) + circle(140, 40, 12, "#ffe066", 4) +
            word("Quillfen", false, 262, 100, 40, kWhite, 7) +
            word("Games", false, 262, 148, 34, "#ffe066", 7));
}

// ---- the reference server's apps ----

struct ServerApp {
    const char* id;
    const char* name;
    // Stem of the picture names: "puppyvet" becomes puppyvet_icon.png and puppyvet_picture.png in
    // both pictures and serverList.
    const char* file;
    const char* colour;
    const char* letter;
};
constexpr ServerApp kServerApps[] = {
    {"com.lanternfish.puppyvet", "PuppyVet", "puppyvet", "#f29e4c", "P"},
    {"com.lanternfish.dentistdash", "DentistDash", "dentistdash", "#4cb3f2", "D"},
    {"com.lanternfish.cakebakery", "CakeBakery", "cakebakery", "#e86fa8", "C"},
    // This game itself: listed by the server, never shown.
    {"com.quillfen.doctor", "DoctorClinic", "doctorclinic", "#5cc96b", "+"},
};

std::string cornerIcon(const ServerApp& app) {
    const int w = TitleArt::kCornerWidth, h = TitleArt::kCornerHeight;
    // The shape fills the top-left corner: straight along the top and left edges, with a curve
    // from (150, 40) to (0, 200) as its free side.
    return SvgMarkup::document(
        w, h,
        path("M0 0 L150 0 L150 40 C150 130 90 190 0 200 Z", app.colour, 6) +
            flat("path d='M10 8 L140 8 L140 30 C100 40 40 60 10 110 Z'", kWhite, 0.3) +
            word(app.letter, false, 56, 96, 72, kWhite, 9) +
            word("FREE", false, 56, 136, 24, "#fff3b0", 5));
}

std::string appPicture(const ServerApp& app) {
    const int w = TitleArt::kPromotePictureWidth, h = TitleArt::kPromotePictureHeight;
    std::string stars;
    for (int i = 0; i < 5; ++i)
        stars += path(starPoints(200 + i * 26, 160, 11, 5), kGold, 2);
    return SvgMarkup::document(w, h,
                               rect(0, 0, w, h, 0, app.colour, 0) +
                                   flat("circle cx='300' cy='20' r='120'", kWhite, 0.2) +
                                   rect(24, 40, 120, 120, 28, kWhite, 5) +
                                   word(app.letter, false, 84, 130, 84, app.colour, 8) +
                                   word(app.name, false, 250, 92, 30, kWhite, 6) + stars);
}

}  // namespace

// Each entry holds a folder, a file name, the SVG text, and the width and height. For the drawings
// made in this namespace the last two repeat the size given to the document, so change both
// together.
std::vector<TitleArt::Picture> TitleArt::pictures(const ContentTables& tables) {
    std::vector<Picture> out;
    const std::string head = "ImgRes/UIHead";
    out.push_back({head, "pt_bg.png", backdrop(), 640, 1136});
    for (const bool chinese : {false, true}) {
        const std::string suffix = chinese ? "_cn.png" : ".png";
        out.push_back({head, "pt_title" + suffix, titleWord(chinese), 400, 220});
        struct Caption {
            const char* name;
            const char* en;
            const char* cn;
        };
        for (const Caption& c :
             {Caption{"pt_an_mini", "Games", "小游戏"}, Caption{"pt_an_more", "Free", "免费"},
              Caption{"pt_an_rate", "Rate", "评分"}})
            out.push_back({head, c.name + suffix,
                           caption(chinese ? c.cn : c.en, chinese, 150, 50, chinese ? 32 : 30), 150,
                           50});
    }
    // The patient who greets the player: Max, eyes open and shut.
    const ContentTables::Patient* greeter = &tables.patients().front();
    // The first patient stands in unless one has the path "player"; with several, the last wins.
    // The list must not be empty, because front() is called on it.
    for (const auto& patient : tables.patients())
        if (patient.path == "player") greeter = &patient;
    using Art = CharacterArt;
    // Both greeter pictures use the same look, pose and size and differ only in the eyes, so one
    // can take the other's place. They are listed at twice the figure's size.
    out.push_back(
        {head, "pt_eye_2.png",
         Art::figure(greeter->look, Art::Pose::Stand, 0, Art::Eyes::Open, Art::Mouth::Smile),
         Art::kFigureWidth * 2, Art::kFigureHeight * 2});
    out.push_back(
        {head, "pt_eye_1.png",
         Art::figure(greeter->look, Art::Pose::Stand, 0, Art::Eyes::Shut, Art::Mouth::Smile),
         Art::kFigureWidth * 2, Art::kFigureHeight * 2});
    out.push_back({head, "pt_eyeball.png", eyeShine(), 14, 14});
    // roundButton's page is 8 units taller than wide to hold the shadow, hence 118 for 110 and 138
    // for 130.
    out.push_back({head, "pt_btn_music_1.png", roundButton(110, kBlue, noteIcon(false)), 110, 118});
    out.push_back(
        {head, "pt_btn_music_2.png", roundButton(110, "#9aa7b3", noteIcon(true)), 110, 118});
    out.push_back({head, "pt_btn_mini.png", roundButton(130, "#8e7cf0", gamepadIcon()), 130, 138});
    out.push_back({head, "pt_btn_rate.png", roundButton(130, "#ffa94d", starIcon()), 130, 138});
    out.push_back({head, "pt_btn_free.png", roundButton(130, kPink, ""), 130, 138});
    out.push_back({head, "pt_btn_play.png", button(300, 150, kGreen, playIcon()), 300, 150});
    out.push_back({head, "pt_an_more_1.png", giftBox(false), 90, 90});
    out.push_back({head, "pt_an_more_2.png", giftBox(true), 90, 90});
    out.push_back({head, "ms_new_tip.png", newTip(), 56, 56});
    out.push_back({head, "pt_zs.png", gem(60), 60, 60});

    const std::string promote = "ImgRes/UIPromote";
    out.push_back({promote, "promote_kuang.png", promoteCard(), 580, 820});
    out.push_back({promote, "promote_row.png", promoteRow(), 520, 140});
    out.push_back({promote, "promote_new.png", newBadge(), 64, 64});
    out.push_back({promote, "promote_new_bar.png", glowBar(), 520, 140});
    out.push_back({promote, "promote_btn_close.png", button(88, 88, kRed, closeIcon()), 88, 88});
    for (const bool chinese : {false, true}) {
        const std::string suffix = chinese ? "_cn.png" : ".png";
        out.push_back(
            {promote, "free_bt" + suffix,
             caption(chinese ? "免费宝石" : "Free gems", chinese, 380, 84, chinese ? 56 : 50), 380,
             84});
        out.push_back({promote, "tips" + suffix,
                       caption(chinese ? "安装并打开游戏，领取宝石！" : "Install a game, get gems!",
                               chinese, 500, 56, chinese ? 28 : 26, "#ff9f43"),
                       500, 56});
        out.push_back(
            {promote, "free_earn" + suffix,
             caption(chinese ? "赚取" : "Earn", chinese, 100, 44, chinese ? 26 : 24, "#ff9f43"),
             100, 44});
        out.push_back({promote, "free_get" + suffix,
                       labelButton(chinese ? "领取" : "Get", chinese, 150, 78, kGreen), 150, 78});
        out.push_back({promote, "free_install" + suffix,
                       labelButton(chinese ? "安装" : "Install", chinese, 150, 78, "#ff8a3d"), 150,
                       78});
    }

    // Entries with "-" for the folder carry the whole path in the file name.
    out.push_back({"-", "ImgRes/QFBase/QFQuitBG.png", quitCard(), kQuitCardWidth, kQuitCardHeight});
    out.push_back({"-", "ImgRes/QFBase/QFQuitIconFrame.png", pictureFrame(),
                   kPromotePictureWidth + 20, kPromotePictureHeight + 20});
    out.push_back({"-", "ImgRes/QFBase/QFQuitDefLogo.png", studioLogo(), kPromotePictureWidth,
                   kPromotePictureHeight});
    for (const bool chinese : {false, true}) {
        const std::string suffix = chinese ? "_cn.png" : ".png";
        const std::string base = "ImgRes/QFBase/";
        out.push_back({"-", base + "QFQuitTxtTitle" + suffix,
                       ribbon(chinese ? "要走了吗？" : "Leaving already?", chinese), 420, 72});
        out.push_back({"-", base + "QFQuitTxtThanks" + suffix,
                       caption(chinese ? "谢谢你来看病人！" : "Thanks for helping the patients!",
                               chinese, 500, 48, chinese ? 28 : 24, "#ff9f43"),
                       500, 48});
        out.push_back({"-", base + "QFQuitTxtRecom" + suffix,
                       caption(chinese ? "试试我们的其他游戏：" : "Try another of our games:",
                               chinese, 500, 44, chinese ? 26 : 22, "#5aa9f0"),
                       500, 44});
        out.push_back({"-", base + "QFTryBtn" + suffix,
                       labelButton(chinese ? "试玩" : "Try", chinese, 140, 76, kGreen), 140, 76});
        out.push_back({"-", base + "QFExitBtn" + suffix,
                       labelButton(chinese ? "退出" : "Exit", chinese, 140, 76, kRed), 140, 76});
        out.push_back({"-", base + "QFCancelBtn" + suffix,
                       labelButton(chinese ? "取消" : "Cancel", chinese, 140, 76, kBlue), 140, 76});
    }

    // Draws two pictures for each row of the table, the game's own row included, since serverList
    // links to both for each row too.
    for (const ServerApp& app : kServerApps) {
        const std::string folder = std::string(kServerFolder) + "/";
        out.push_back(
            {"-", folder + app.file + "_icon.png", cornerIcon(app), kCornerWidth, kCornerHeight});
        out.push_back({"-", folder + app.file + "_picture.png", appPicture(app),
                       kPromotePictureWidth, kPromotePictureHeight});
    }
    return out;
}

// The JSON is put together by hand and the table's strings go in unescaped, so they must hold no
// quotes or backslashes.
std::string TitleArt::serverList() {
    std::string apps;
    for (const ServerApp& app : kServerApps) {
        // JSON allows no comma after the last entry, so the comma goes before each one but the
        // first, when apps is still empty.
        if (!apps.empty()) apps += ",\n";
        // The links hold no folder: pictures puts kServerFolder in front of the file names, while
        // the address here is {{HOST}}/puppyvet_icon.png.
        const std::string base = std::string("{{HOST}}/") + app.file;
        // The key icon346x200 spells out the picture's size, so it is tied to kPromotePictureWidth
        // and kPromotePictureHeight.
        apps += std::string("    {\"id\": \"") + app.id + "\", \"name\": \"" + app.name +
                "\", \"icon\": \"" + base + "_icon.png\", \"icon346x200\": \"" + base +
                "_picture.png\", \"url\": \"market://details?id=" + app.id + "\"}";
    }
    return "{\n  \"apps\": [\n" + apps + "\n  ]\n}\n";
}
