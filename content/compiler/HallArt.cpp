/*
 * Draws the clinic hall, the stage selection, the notice card and the unlock dialog as SVG text.
 * Small icon functions return loose shapes around (0, 0), which buttons, tiles and labels move and
 * scale into place; the picture functions wrap their shapes into whole documents. pictures() calls
 * them and records for each result a sheet, a file name and a size, which has to match the
 * document's own. Later shapes cover earlier ones, so shadows come first and highlights, icons and
 * text last. Only the stage backdrops depend on the content tables; the rest is fixed.
 */
#include "content/compiler/HallArt.h"

#include "content/compiler/CharacterArt.h"
#include "content/compiler/SvgMarkup.h"
#include "content/compiler/SvgShapes.h"

namespace {

using namespace SvgShapes;

// Wraps flat() for rectangles: r rounds the corners and 0 keeps them square. Shadows and
// highlights use it because they want no outline, unlike rect().
std::string flatRect(double x, double y, double w, double h, double r, const std::string& fill,
                     double opacity = 1) {
    return flat("rect x='" + num(x) + "' y='" + num(y) + "' width='" + num(w) + "' height='" +
                    num(h) + "' rx='" + num(r) + "'",
                fill, opacity);
}

// The shapes of a drawn document without its outer element, to place it in
// another picture.
std::string inner(const std::string& document) {
    // The first '>' is taken as the end of the opening svg tag, so the document must begin with
    // that tag; a declaration before it would leave the svg tag in the result.
    const std::size_t open = document.find('>');
    const std::size_t close = document.rfind("</svg>");
    // Needs both marks to be present. Only the outer element goes; groups and gradient definitions
    // inside are kept.
    return document.substr(open + 1, close - open - 1);
}

// A pressable button: a soft shadow under a rounded, outlined body with a
// highlight across its top, and the icon in the middle of the body.
std::string button(int width, int height, const std::string& colour, const std::string& icon) {
    // The body leaves 4 free at the left, right and top and 10 below, where the shadow shows. A
    // 120 by 120 button gets a body of 112 by 106 with corners of about 34, and its shadow ends at
    // y 118.
    const double w = width - 8, h = height - 14, r = std::min(w, h) * 0.32;
    // The icon's origin goes to the middle of the body, not of the picture: (60, 57) for a 120 by
    // 120 button. The highlight is inset by part of the corner radius so that it stays inside the
    // rounded outline.
    return SvgMarkup::document(
        width, height,
        flatRect(4, 12, w, h, r, kLine, 0.28) + rect(4, 4, w, h, r, colour, 5) +
            flatRect(4 + r * 0.45, 9, w - r * 0.9, h * 0.36, h * 0.18, kWhite, 0.38) +
            group("translate(" + num(width / 2.0) + " " + num(4 + h / 2) + ")", icon));
}

// ---- icons, drawn around (0, 0) in a box of about 70 ----

std::string backIcon() {
    // One closed outline for shaft and head, so no line crosses the arrow where they meet.
    return path("M26 -11 L-2 -11 L-2 -26 L-28 0 L-2 26 L-2 11 L26 11 Z", kWhite, 4);
}

std::string controllerIcon() {
    return path(
               "M-30 -14 Q-34 -18 -24 -18 L24 -18 Q34 -18 32 -8 L36 14 Q38 26 26 24 L14 12 L-14 12 "
               "L-26 24 Q-38 26 -36 14 Z",
               kWhite, 4) +
           rect(-24, -6, 16, 6, 2, "#7a6cf0", 2) + rect(-19, -11, 6, 16, 2, "#7a6cf0", 2) +
           circle(14, -7, 4, kRed, 2) + circle(22, 1, 4, kGold, 2);
}

std::string closeIcon() {
    // Both bars are in a single path, so they get their outline together and neither cuts across
    // the other.
    return outlinedStroke("M-14 -14 L14 14 M14 -14 L-14 14", 9);
}

// The gem is drawn in a 70 by 70 box. The shift by -35 applies before the scale, so s resizes it
// about its centre, and callers place it by that centre.
std::string gemShape(double s) {
    return group("scale(" + num(s) + ") translate(-35 -35)",
                 path("M14 26 L26 10 L44 10 L56 26 L35 60 Z", "#4fd1e8", 4) +
                     path("M14 26 L56 26", "none", 3) +
                     flat("path d='M26 10 L35 26 L44 10 Z'", kWhite, 0.45) +
                     flat("path d='M14 26 L35 26 L35 60 Z'", "#2a9bc0", 0.45));
}

// The shackle is stroked twice, 14 wide in the line colour and 7 wide in grey, which leaves a dark
// rim of 3.5 on each side. The body comes afterwards and covers the open lower ends.
std::string padlock(double s) {
    return group("scale(" + num(s) + ")",
                 stroke("M-16 -8 L-16 -22 A16 16 0 0 1 16 -22 L16 -8", kLine, 14) +
                     stroke("M-16 -8 L-16 -22 A16 16 0 0 1 16 -22 L16 -8", "#c9d3dc", 7) +
                     rect(-26, -10, 52, 40, 9, kGold, 4) + circle(0, 6, 6, kLine, 0) +
                     rect(-2.5, 6, 5, 14, 2, kLine, 0));
}

// ---- the room ----

std::string room() {
    // SVG's y runs downwards, so the 600 counted from the bottom is turned into a distance from
    // the top. The wall pieces, the sign and the clock are placed relative to this value and
    // follow it if the room's height changes.
    const double floorTop = HallArt::kRoomHeight - 600;  // the wall meets the floor at y 600
    std::string body;
    // The wall: soft mint with wallpaper stripes, a wainscot and a rail.
    body += flatRect(0, 0, 640, floorTop, 0, "#cfeee0");
    // Stripes 18 wide at every 40, so the plain wall colour shows for 22 between them.
    for (int x = 0; x < 640; x += 40)
        body += flatRect(x, 0, 18, floorTop, 0, "#bfe6d4", 0.7);
    // The wainscot covers the lowest 150 of the wall and hides the stripes there, so it has to
    // follow them.
    body += flatRect(0, floorTop - 150, 640, 150, 0, "#9fd3c0");
    // Seven panels, at x 20 to 620; the last one runs off the right edge.
    for (int x = 20; x < 640; x += 100)
        body += rect(x, floorTop - 130, 80, 110, 10, "#aedcca", 3);
    // Both rails start at -10 and are 660 wide, which puts their outlined ends outside the picture
    // so that they seem to run on.
    body += rect(-10, floorTop - 162, 660, 16, 6, "#f6e3c1", 4);
    body += rect(-10, floorTop - 14, 660, 20, 4, "#e9c79a", 4);
    // The floor: warm planks in perspective rows.
    body += flatRect(0, floorTop + 6, 640, 600, 0, "#f3d2a2");
    // Twelve rows of 50 cover the 600 of floor below the wall.
    for (int row = 0; row < 12; ++row) {
        const double y = floorTop + 6 + row * 50;
        body += stroke("M0 " + num(y) + " L640 " + num(y), "#d9b07a", 3);
        for (int k = 0; k < 5; ++k) {
            // Odd rows are shifted by 60 so that the joints of neighbouring rows do not line up:
            // 0, 140, 280 and so on against 60, 200, 340.
            const double x = (row % 2 ? 60 : 0) + k * 140;
            body += stroke("M" + num(x) + " " + num(y) + " L" + num(x) + " " + num(y + 50),
                           "#d9b07a", 3);
        }
    }
    // A rug under the chairs.
    body += "<ellipse cx='200' cy='" + num(floorTop + 300) + "' rx='190' ry='150' fill='#ffb3a7'" +
            " stroke='" + kLine + "' stroke-width='4'/>";
    // A dashed ring on the same centre as the rug but about 30 smaller each way; it is not filled,
    // so the rug's colour stays visible.
    body += "<ellipse cx='200' cy='" + num(floorTop + 300) +
            "' rx='160' ry='122' fill='none' stroke='#ffffff' stroke-width='5' "
            "stroke-dasharray='14 10' opacity='0.8'/>";
    // The clinic's sign and a clock on the wall, a plant by the desk.
    const double signY = floorTop - 420;
    // The shadow is the sign's own rectangle moved down by 8. Both bars of the cross are centred
    // on (249, signY + 37), the middle of the red square; a change to the square has to move them
    // too.
    body += flatRect(208, signY + 8, 224, 74, 24, kLine, 0.25) +
            rect(208, signY, 224, 74, 24, kWhite, 5) + rect(226, signY + 14, 46, 46, 8, kRed, 3) +
            flatRect(244, signY + 20, 10, 34, 2, kWhite) +
            flatRect(232, signY + 32, 34, 10, 2, kWhite);
    // Three bars in place of writing, 120, 90 and 60 long, each starting 4 further right than the
    // one above.
    for (int i = 0; i < 3; ++i)
        body += flatRect(288 + i * 4, signY + 20 + i * 16, 120 - i * 30, 8, 4, "#9fd3c0");
    // The clock's face comes first, as its fill would hide the hub and hands. Both hands start at
    // the face's centre, and the longer one points straight up.
    body += circle(430, floorTop - 470, 34, kWhite, 5) + circle(430, floorTop - 470, 3, kLine, 0) +
            stroke("M430 " + num(floorTop - 470) + " L430 " + num(floorTop - 494), kLine, 4) +
            stroke("M430 " + num(floorTop - 470) + " L448 " + num(floorTop - 462), kLine, 4);
    // The leaves reach down to floorTop + 40 and the pot starts at floorTop + 10, so the pot,
    // painted second, hides where they end.
    body += "<path d='M596 " + num(floorTop + 40) + " Q560 " + num(floorTop - 40) + " 590 " +
            num(floorTop - 90) + " Q610 " + num(floorTop - 30) + " 620 " + num(floorTop - 100) +
            " Q640 " + num(floorTop - 20) + " 616 " + num(floorTop + 40) + " Z'" +
            paint("#6bd46b", 4) + "/>" + rect(584, floorTop + 10, 44, 48, 8, "#ff9f43", 4);
    return SvgMarkup::document(HallArt::kRoomWidth, HallArt::kRoomHeight, body);
}

std::string door(bool open) {
    std::string body = rect(6, 6, 128, 228, 10, "#e9c79a", 5);  // the frame
    // Both states share the frame and the same 104 by 216 opening, so exchanging the pictures does
    // not make the door jump. The open leaf is 216 high at its hinge and 232 at its free edge,
    // which makes it seem to swing towards the viewer.
    if (open) {
        body += rect(18, 18, 104, 216, 4, "#4c3a52", 4) +
                flatRect(18, 180, 104, 54, 0, "#6c5a72", 0.8) +
                path("M18 18 L-4 4 L-4 236 L18 234 Z", "#7cc8f4", 4) +
                flatRect(-2, 40, 8, 60, 3, kWhite, 0.5);
    } else {
        // The closed leaf fills the opening exactly; the window, lower panel and knob lie on top
        // of it.
        body += rect(18, 18, 104, 216, 4, "#7cc8f4", 4) + rect(34, 34, 72, 64, 8, "#dff2fd", 3) +
                rect(34, 116, 72, 96, 8, "#6cb8e4", 3) + circle(108, 130, 6, kGold, 3) +
                flatRect(40, 40, 20, 40, 6, kWhite, 0.6);
    }
    return SvgMarkup::document(140, 240, group("translate(0 0)", body));
}

std::string chair() {
    // Painted from back to front: backrest with its highlight, then the seat over its lower edge,
    // then the legs.
    return SvgMarkup::document(
        120, 130,
        rect(14, 6, 92, 70, 20, "#5aa9f0", 5) + flatRect(24, 14, 72, 18, 9, kWhite, 0.35) +
            rect(6, 70, 108, 26, 12, "#4a8fd6", 5) + rect(16, 94, 10, 34, 4, "#9aa7b3", 4) +
            rect(94, 94, 10, 34, 4, "#9aa7b3", 4));
}

std::string desk() {
    // The table top overlaps the front panel's upper edge and so hides its outline there. The
    // cross's bars share their centre (130, 90) with the red square.
    return SvgMarkup::document(
        260, 180,
        flatRect(8, 24, 248, 150, 18, kLine, 0.25) + rect(4, 14, 252, 150, 18, kWhite, 5) +
            rect(4, 4, 252, 30, 12, "#ffb3a7", 5) + flatRect(16, 8, 228, 10, 5, kWhite, 0.5) +
            rect(100, 60, 60, 60, 10, kRed, 4) + flatRect(122, 68, 16, 44, 3, kWhite) +
            flatRect(108, 82, 44, 16, 3, kWhite) + stroke("M24 150 L236 150", "#e9c27d", 3));
}

// The nurse behind the desk: her head (blinking and talking) and her body
// (writing on a clip board) are separate frames.
std::string nurseHead(int frame) {
    // Frames count from 1: 3 has shut eyes, 2 and 4 an open mouth, and 1 and 5 are the same
    // resting face. Eyes and mouth are the only parts that differ, so the head stays still while
    // the frames play.
    const bool shut = frame == 3;
    const bool talk = frame == 2 || frame == 4;
    // Collects both eyes, centred on x 46 and 74. A shut eye is a curve sagging from y 62; an open
    // one is a dark dot with a white glint at its upper right.
    std::string eyes;
    for (const double x : {46.0, 74.0})
        eyes += shut ? stroke("M" + num(x - 7) + " 62 Q" + num(x) + " 68 " + num(x + 7) + " 62",
                              kLine, 4)
                     : circle(x, 62, 5.5, kLine, 0) +
                           flat("circle cx='" + num(x + 2) + "' cy='60' r='2'", kWhite);
    const std::string mouth = talk ? path("M50 82 Q60 96 70 82 Z", "#b5473c", 3)
                                   : stroke("M50 84 Q60 92 70 84", kLine, 4);
    // The back hair goes under the face and the fringe and cap over it. Eyes, cheeks and mouth
    // come last so that nothing covers them.
    return SvgMarkup::document(
        120, 120,
        "<ellipse cx='60' cy='58' rx='48' ry='46'" + paint("#7a4a2e", 5) + "/>" +
            circle(60, 66, 38, "#f7d3b5", 5) +
            path("M24 54 Q30 24 60 24 Q90 24 96 54 Q80 38 60 40 Q40 38 24 54 Z", "#7a4a2e", 4) +
            path("M34 26 L40 6 L80 6 L86 26 Q60 18 34 26 Z", kWhite, 4) +
            flatRect(56, 9, 8, 14, 2, kRed) + flatRect(53, 12, 14, 8, 2, kRed) + eyes +
            flat("ellipse cx='36' cy='76' rx='7' ry='4'", "#f48a8a", 0.6) +
            flat("ellipse cx='84' cy='76' rx='7' ry='4'", "#f48a8a", 0.6) + mouth);
}

std::string nurseBody(int frame) {
    // The offset is 0, 8, -8 and 8 for frames 1 to 4, so the hand moves from side to side across
    // the sheet.
    const double pen = frame == 1 ? 0 : (frame % 2 ? -8 : 8);
    // Only the last group moves: hand and pen share one translate and stay together, while body,
    // board and written lines are the same in each frame.
    return SvgMarkup::document(
        150, 130,
        path("M20 130 Q22 40 75 34 Q128 40 130 130 Z", "#ffb3c7", 5) +
            path("M60 36 L75 60 L90 36", "none", 4) + rect(40, 56, 62, 70, 6, "#e9c79a", 4) +
            rect(46, 64, 50, 56, 3, kWhite, 3) +
            stroke("M54 80 L88 80 M54 94 L84 94 M54 108 L78 108", "#9aa7b3", 3) +
            group("translate(" + num(pen) + " 0)",
                  circle(108, 96, 13, "#f7d3b5", 4) + rect(92, 70, 8, 34, 3, "#5aa9f0", 3)));
}

// ---- bubbles, card, hand, lock ----

std::string bubble() {
    // The tail belongs to the same path as the round part, so the outline runs around both without
    // a line between them. The faint triangle beneath acts as the tail's shadow.
    return SvgMarkup::document(
        110, 110,
        flat("path d='M18 98 L30 78 L44 86 Z'", kLine, 0.25) +
            path("M55 8 C90 8 104 30 104 50 C104 74 84 90 56 90 C48 90 42 89 36 87 L16 100 L24 80 "
                 "C12 72 6 62 6 50 C6 30 22 8 55 8 Z",
                 kWhite, 5) +
            flat("ellipse cx='38' cy='26' rx='16' ry='7'", "#dff2fd", 0.9));
}

std::string painIcon() {  // impatient: a throbbing bandaged thumb
    // The bandage lies across the thumb and is a little wider than it, 28 against 24, so it seems
    // to wrap around.
    return SvgMarkup::document(60, 60,
                               rect(18, 14, 24, 40, 12, "#f2c29b", 4) +
                                   rect(16, 22, 28, 14, 4, "#f6e3c1", 3) +
                                   outlinedStroke("M8 10 L14 16 M52 10 L46 16 M30 2 L30 8", 3) +
                                   flat("circle cx='30' cy='44' r='5'", "#e8473c", 0.6));
}

std::string sadIcon() {  // sad: a tear and a broken heart
    // The crack is stroked after the heart's fill, which would otherwise hide it.
    return SvgMarkup::document(
        60, 60,
        path("M30 52 C8 36 6 20 18 14 C24 11 28 14 30 18 C32 14 36 11 42 14 C54 20 52 36 30 52 Z",
             "#ff6b8a", 4) +
            stroke("M30 18 L26 28 L33 34 L28 44", kLine, 3) +
            path("M50 30 Q56 40 50 46 Q44 40 50 30 Z", "#7cc8f4", 3));
}

std::string cryingIcon() {  // desperate: a wailing face
    // The shut eyes are arcs with their middle raised, and the two tears mirror each other about x
    // 30.
    return SvgMarkup::document(60, 60,
                               circle(30, 30, 24, kGold, 4) +
                                   stroke("M18 26 Q22 22 26 26 M34 26 Q38 22 42 26", kLine, 3) +
                                   path("M22 38 Q30 52 38 38 Z", "#b5473c", 3) +
                                   path("M18 30 Q14 44 18 50 Q22 44 18 30 Z", "#7cc8f4", 2) +
                                   path("M42 30 Q38 44 42 50 Q46 44 42 30 Z", "#7cc8f4", 2));
}

std::string recordCard() {  // the medical record: a clip board with a cross
    // The paper is painted over the board and the clip over both. The grey bars have different
    // lengths so that they look like lines of writing.
    return SvgMarkup::document(
        64, 76,
        flatRect(6, 10, 56, 64, 8, kLine, 0.25) + rect(4, 6, 56, 66, 8, "#e9c79a", 4) +
            rect(10, 14, 44, 52, 4, kWhite, 3) + rect(22, 2, 20, 10, 3, "#9aa7b3", 3) +
            rect(26, 22, 12, 12, 2, kRed, 0) + flatRect(16, 42, 32, 4, 2, "#9aa7b3") +
            flatRect(16, 50, 26, 4, 2, "#9aa7b3") + flatRect(16, 58, 30, 4, 2, "#9aa7b3"));
}

std::string hand() {  // a pointing glove, finger to the upper left
    // The glove is drawn upright and then turned by 30 degrees about (48, 60). A negative angle
    // turns anticlockwise on screen, which brings the finger to the upper left; the cuff is in the
    // group so that it turns too.
    return SvgMarkup::document(
        96, 110,
        group("rotate(-30 48 60)",
              path("M40 10 Q48 4 54 12 L56 52 L70 50 Q82 50 82 62 L82 84 Q82 104 60 104 L44 104 "
                   "Q26 104 24 86 L22 62 Q22 54 32 56 L36 58 L36 16 Q36 12 40 10 Z",
                   kWhite, 5) +
                  stroke("M56 62 L56 74 M68 62 L68 74", "#c9d3dc", 3) +
                  rect(30, 96, 44, 14, 4, kGold, 4)));
}

// The dark plate is only 55 percent opaque, so what lies under the cover still shows through. The
// price is painted into the picture beside the gem, so a changed price needs the picture to be
// made again.
std::string lockCover(int price) {
    return SvgMarkup::document(
        160, 200,
        "<rect x='6' y='6' width='148' height='188' rx='26' fill='#3c3844' opacity='0.55' "
        "stroke='#ffffff' stroke-width='4' stroke-dasharray='12 8'/>" +
            group("translate(80 86)", padlock(1.3)) + flatRect(18, 140, 124, 46, 23, kLine, 0.3) +
            rect(18, 134, 124, 46, 23, "#fff3b0", 4) + group("translate(44 157)", gemShape(0.42)) +
            word(std::to_string(price), false, 96, 170, 30, "#ff9f43", 6));
}

// The lit and unlit signs have the same shapes in the same places and differ only in colour and
// opacity, so one can replace the other without a jump. The stars stand at x 30, 70 and 110,
// centred on the 140.
std::string miniSign(bool lit) {
    std::string stars;
    for (int i = 0; i < 3; ++i)
        stars += path(starPoints(30 + i * 40, 18, 11, 5), lit ? kGold : "#d9cbb8", 3);
    return SvgMarkup::document(
        140, 40, flatRect(8, 6, 124, 30, 15, lit ? "#fff3b0" : kWhite, lit ? 0.9 : 0.4) + stars);
}

// ---- the stage selection ----

// The tile of stage n: a round badge with the stage's picture, full colour
// when it can be played (`on`), faded grey otherwise.
std::string stageTile(int number, bool on) {
    static const char* colours[] = {"#ff7eb6", "#ffa94d", "#5cc96b", "#4aa3f0",
                                    "#b57ce8", "#ff6b6b", "#4fd1e8"};
    // The number must be 1 to 7, because a playable tile reads the colour at number - 1: stage 3
    // takes index 2, the green. An unplayable tile does not use the table.
    const std::string fill = on ? colours[number - 1] : "#c8c2bb";
    // The icons are filled with this ink, so one drawing serves both states; only the plaster's
    // pad picks its own colour.
    const std::string ink = on ? kWhite : "#ebe6e0";
    std::string icon;
    // Each icon is drawn around (0, 0) and reaches at most about 40 from it, so that it fits the
    // dashed ring of radius 62.
    switch (number) {
        case 1:  // a plaster
            icon = group("rotate(-35)", rect(-40, -14, 80, 28, 13, ink, 4) +
                                            rect(-12, -14, 24, 28, 4, on ? "#fde6cc" : "#ddd", 3));
            break;
        case 2:  // tweezers
            // Two long arms that meet at the lower left and spread towards the upper right.
            icon = path("M-30 30 L6 -34 L12 -30 L-22 30 Z", ink, 4) +
                   path("M-30 30 L24 -26 L28 -20 L-24 34 Z", ink, 4);
            break;
        case 3:  // a heart
            icon = path(
                "M0 30 C-34 6 -30 -28 -10 -28 C-4 -28 0 -22 0 -18 C0 -22 4 -28 10 -28 C30 "
                "-28 34 6 0 30 Z",
                ink, 4);
            break;
        case 4:  // a stomach
            icon = path(
                "M-10 -34 L-4 -18 Q-28 -14 -26 10 Q-22 34 6 30 Q34 24 28 -2 Q24 -18 6 -16 "
                "L0 -34 Z",
                ink, 4);
            break;
        case 5:  // lungs
            // The right lung is the left one with the sign of each x turned round; keep the two in
            // step when changing one.
            icon = path("M-6 -30 L-6 -6 Q-14 -24 -26 -16 Q-36 6 -28 28 Q-12 32 -6 18 Z", ink, 4) +
                   path("M6 -30 L6 -6 Q14 -24 26 -16 Q36 6 28 28 Q12 32 6 18 Z", ink, 4);
            break;
        case 6:  // a knee: two bones meeting
            // The round joint comes last and covers the place where the two bones meet.
            icon = rect(-12, -38, 24, 40, 10, ink, 4) + rect(-12, 2, 24, 38, 10, ink, 4) +
                   circle(0, 0, 14, ink, 4);
            break;
        default:  // a foot
            icon = path(
                "M-14 -34 Q8 -36 8 -8 Q10 14 24 20 Q30 32 12 34 L-16 34 Q-26 34 -24 14 "
                "Q-22 -4 -22 -18 Q-22 -32 -14 -34 Z",
                ink, 4);
            break;
    }
    // Controls the highlight directly and the dashed ring with 0.3 added: 0.7 for a playable tile
    // and 0.45 for a grey one.
    const double shine = on ? 0.4 : 0.15;
    // The icon is centred at y 82, slightly above the badge's middle at 85. The highlight is
    // painted before it and so never dulls the icon.
    return SvgMarkup::document(
        170, 170,
        flat("circle cx='85' cy='93' r='74'", kLine, 0.28) + circle(85, 85, 74, fill, 6) +
            circle(85, 85, 60, "none", 0) +
            "<circle cx='85' cy='85' r='62' fill='none' stroke='#ffffff' stroke-width='4' "
            "stroke-dasharray='10 8' opacity='" +
            num(shine + 0.3) + "'/>" +
            flat("ellipse cx='62' cy='42' rx='30' ry='14' transform='rotate(-25 62 42)'", kWhite,
                 shine) +
            group("translate(85 82)", icon));
}

std::string badge(int kind) {  // 1 next, 2 open, 3 locked
    // The kind also numbers the file name in pictures(). The fill alone marks kind 2; kind 1 adds
    // a star and kind 3 a padlock, both at the left end so that the rest of the badge stays free.
    const char* fill = kind == 1 ? kGold : (kind == 2 ? "#5cc96b" : "#9aa7b3");
    std::string body = flatRect(6, 12, 148, 44, 22, kLine, 0.28) +
                       rect(6, 6, 148, 44, 22, fill, 4) + flatRect(20, 10, 120, 12, 6, kWhite, 0.4);
    if (kind == 1) body += path(starPoints(22, 28, 16, 7), "#ff9f43", 3);
    if (kind == 3) body += group("translate(17 30)", padlock(0.4));
    return SvgMarkup::document(160, 58, body);
}

std::string stageLabel(int number, bool chinese) {
    // Stage 3 reads "Stage 3" or "第3关". The flag also goes to caption() with the text, so the two
    // must agree, and the Chinese text is set larger, 30 against 26.
    const std::string text =
        chinese ? "第" + std::to_string(number) + "关" : "Stage " + std::to_string(number);
    return caption(text, chinese, 130, 48, chinese ? 30 : 26);
}

// The stage screen behind one patient: a sky and ground in the patient's
// colours, a few shapes of its story and the patient itself at the bottom.
std::string stageBackdrop(const ContentTables::Patient& patient) {
    struct Theme {
        const char* path;
        const char* sky;
        const char* ground;
        const char* accent;
    };
    // One row for each resource path in GameNames::kPaths. A new patient needs a row here to get
    // colours of its own.
    static const Theme themes[] = {
        {"dashu", "#bfe8ff", "#8fd36b", "#ff6b6b"}, {"cs", "#ffe9c9", "#f3d2a2", "#ff9f43"},
        {"player", "#c7ecff", "#6bd46b", kWhite},   {"gw", "#d9ccff", "#8a6cc4", "#7cf0f4"},
        {"rz", "#c9d6ff", "#5a6a9a", "#ffd23f"},    {"rzr", "#ffd9d9", "#6bb46b", "#c8323c"},
    };
    // The first row is the fallback, so a path without a row still gets a complete picture.
    Theme theme = themes[0];
    for (const Theme& t : themes)
        if (patient.path == t.path) theme = t;
    const double h = HallArt::kRoomHeight;
    std::string body = flatRect(0, 0, 640, h, 0, theme.sky);
    // Soft clouds or bubbles of the accent colour across the sky.
    for (int i = 0; i < 7; ++i) {
        // The remainders scatter the clouds without random numbers, so each run draws the same
        // sky. For i = 4: x = 60 + 388 = 448, y = 140 + 524 % 420 = 244, r = 26 + 14 = 40.
        const double x = 60 + (i * 97) % 560, y = 140 + (i * 131) % 420, r = 26 + (i % 3) * 14;
        body +=
            flat("circle cx='" + num(x) + "' cy='" + num(y) + "' r='" + num(r) + "'", kWhite, 0.45);
        // Each cloud has a star in the patient's accent colour near its upper right edge.
        body += path(starPoints(x + r, y - r * 0.6, 10, 4), theme.accent, 2);
    }
    // The hills start at h - 260 on the left and end at h - 290 on the right, then the shape runs
    // down to the bottom corners to fill the rest.
    body += "<path d='M0 " + num(h - 260) + " Q160 " + num(h - 320) + " 320 " + num(h - 270) +
            " Q480 " + num(h - 220) + " 640 " + num(h - 290) + " L640 " + num(h) + " L0 " + num(h) +
            " Z'" + paint(theme.ground, 5) + "/>";
    // The figure is a complete document, so inner() removes its svg tag before it is placed. It is
    // scaled first and moved second, so its own origin lands at (430, h - 330). It follows the
    // ground and therefore stands in front of it.
    body +=
        group("translate(430 " + num(h - 330) + ") scale(1.3)",
              inner(CharacterArt::figure(patient.look, CharacterArt::Pose::Stand, 0,
                                         CharacterArt::Eyes::Open, CharacterArt::Mouth::Smile)));
    return SvgMarkup::document(HallArt::kRoomWidth, HallArt::kRoomHeight, body);
}

// ---- the notice card and the unlock dialog ----

std::string noticeCard() {
    // The card has two areas: a filled panel from x 22 to 278 and an outlined one from 296 to 578.
    // They do not overlap, and the tab is painted last, over the card's upper edge.
    return SvgMarkup::document(
        600, 460,
        flatRect(10, 22, 584, 432, 40, kLine, 0.3) + rect(8, 8, 584, 432, 40, kCream, 6) +
            rect(22, 70, 256, 300, 24, "#dff2fd", 4) +
            "<rect x='296' y='40' width='282' height='380' rx='20' fill='none' stroke='#e9c27d' "
            "stroke-width='3' stroke-dasharray='10 9'/>" +
            rect(220, 2, 160, 36, 14, "#ff7eb6", 4) + flatRect(236, 6, 128, 10, 5, kWhite, 0.45));
}

std::string dialogFrame() {
    // The blue header is a rectangle rounded on all corners. The flat strip from y 70 to 100
    // squares off its lower two, and the line at y 104 then closes it against the cream body.
    return SvgMarkup::document(
        520, 560,
        flatRect(8, 20, 504, 532, 44, kLine, 0.3) + rect(8, 8, 504, 532, 44, kCream, 6) +
            rect(8, 8, 504, 96, 44, "#4aa3f0", 6) + flatRect(14, 70, 492, 30, 0, "#4aa3f0") +
            stroke("M10 104 L510 104", kLine, 5) + group("translate(260 60)", padlock(0.9)) +
            flatRect(60, 20, 400, 22, 11, kWhite, 0.35) + circle(260, 210, 78, kWhite, 4) +
            group("translate(260 214)", padlock(2.0)) +
            "<path d='M40 520 L480 520' fill='none' stroke='#f3d9a4' stroke-width='4' "
            "stroke-dasharray='12 10'/>");
}

std::string buyIcon() {
    // The text comes from the price constant rather than a literal, so the picture shows the new
    // price once it is made again.
    return group("translate(-50 0)", gemShape(0.7)) +
           word(std::to_string(HallArt::kInstrumentPrice), false, 22, 14, 40, "#fff3b0", 7);
}

std::string slotIcon() {  // a slot machine with three stars
    std::string reels;
    // Reels are 22 wide at every 24, which leaves a gap of 2. Each star's x is its reel's left
    // edge plus 11: -25, -1 and 23.
    for (int i = 0; i < 3; ++i)
        reels += rect(-36 + i * 24, -14, 22, 28, 4, kWhite, 3) +
                 path(starPoints(-25 + i * 24, 0, 8, 3.5), kGold, 2);
    // The case comes before the reels, which lie on it; the lever and its knob stick out at the
    // right.
    return rect(-44, -24, 88, 48, 10, "#ff6b6b", 4) + reels + stroke("M50 -18 L50 6", kLine, 5) +
           circle(50, -22, 6, kGold, 3);
}

}  // namespace

// Entries name a sheet and a picture on it. Where the sheet is "-", the name is a whole path
// instead.
std::vector<HallArt::Picture> HallArt::pictures(const ContentTables& tables) {
    std::vector<Picture> out;
    const std::string hall = "ImgRes/UIHall";
    out.push_back({hall, "hall_bg.png", room(), kRoomWidth, kRoomHeight});
    // The three doors get the same drawing under their own names, each with a closed and an open
    // ("_on") picture.
    for (int n = 1; n <= 3; ++n) {
        const std::string name = "hall_door_" + std::to_string(n);
        out.push_back({hall, name + ".png", door(false), 140, 240});
        out.push_back({hall, name + "_on.png", door(true), 140, 240});
    }
    out.push_back({hall, "hall_yz.png", chair(), 120, 130});
    out.push_back({hall, "hall_zhuozi.png", desk(), 260, 180});
    // The loop variable is both the file's number and the frame passed on, so the count must cover
    // the frames nurseHead() tells apart.
    for (int n = 1; n <= 5; ++n)
        out.push_back({hall, "hall_hs_head_" + std::to_string(n) + ".png", nurseHead(n), 120, 120});
    for (int n = 1; n <= 4; ++n)
        out.push_back({hall, "hall_hs_st_" + std::to_string(n) + ".png", nurseBody(n), 150, 130});
    out.push_back({hall, "hall_bubble.png", bubble(), 110, 110});
    out.push_back({hall, "hall_bq_1.png", painIcon(), 60, 60});
    out.push_back({hall, "hall_bq_2.png", sadIcon(), 60, 60});
    out.push_back({hall, "hall_bq_bh_2.png", cryingIcon(), 60, 60});
    out.push_back({hall, "hall_bl.png", recordCard(), 64, 76});
    out.push_back({hall, "hall_shou.png", hand(), 96, 110});
    out.push_back({hall, "hall_zs.png",
                   SvgMarkup::document(80, 80, group("translate(40 40)", gemShape(1.0))), 80, 80});
    // The cover shows the price of a role, while the dialog's buy button shows that of an
    // instrument.
    out.push_back({hall, "hall_lock.png", lockCover(kRolePrice), 160, 200});
    out.push_back({hall, "hall_mini_txt.png", miniSign(false), 140, 40});
    out.push_back({hall, "hall_mini_txt_on.png", miniSign(true), 140, 40});
    out.push_back(
        {hall, "hall_btn_mini.png", button(120, 120, "#7a6cf0", controllerIcon()), 120, 120});
    out.push_back({hall, "hall_btn_back.png", button(104, 104, kRed, backIcon()), 104, 104});

    const std::string stage = "ImgRes/UISelStage";
    // Four pictures per stage: the tile faded and in colour, and the label in English and Chinese.
    // The bound of 7 is also the number of tile colours.
    for (int n = 1; n <= 7; ++n) {
        const std::string name = "select_stage_" + std::to_string(n);
        out.push_back({stage, name + ".png", stageTile(n, false), 170, 170});
        out.push_back({stage, name + "_on.png", stageTile(n, true), 170, 170});
        const std::string label = "select_leve_" + std::to_string(n);
        out.push_back({stage, label + ".png", stageLabel(n, false), 130, 48});
        out.push_back({stage, label + "_cn.png", stageLabel(n, true), 130, 48});
    }
    for (int kind = 1; kind <= 3; ++kind)
        out.push_back(
            {stage, "select_level_" + std::to_string(kind) + ".png", badge(kind), 160, 58});
    // One backdrop per patient in the tables, named after its resource path; patients sharing a
    // path would produce the same name twice.
    for (const auto& patient : tables.patients())
        out.push_back({"-", "ImgRes/SelStage/select_bg_" + patient.path + ".png",
                       stageBackdrop(patient), kRoomWidth, kRoomHeight});
    out.push_back({stage, "select_btn_back.png", button(104, 104, kRed, backIcon()), 104, 104});

    out.push_back({"-", "ImgRes/rwsm_bg/rwsm_bg.png", noticeCard(), 600, 460});

    const std::string dialog = "ImgRes/UIDialog";
    out.push_back({dialog, "xw_kuang.png", dialogFrame(), 520, 560});
    out.push_back({dialog, "xw_btn_buy.png", button(210, 110, "#5cc96b", buyIcon()), 210, 110});
    out.push_back({dialog, "xw_btn_win.png", button(210, 110, "#ff8a3d", slotIcon()), 210, 110});
    out.push_back({dialog, "xw_btn_close.png", button(88, 88, kRed, closeIcon()), 88, 88});
    const std::string xunwen = "ImgRes/UIXunWen";
    // The dialog's captions are separate from the buttons, which carry only icons, so just these
    // need a picture per language. Both versions have the same size and can take each other's
    // place.
    for (const bool chinese : {false, true}) {
        const std::string suffix = chinese ? "_cn.png" : ".png";
        out.push_back({xunwen, "xw_txt_buy" + suffix,
                       caption(chinese ? "购买" : "Buy it", chinese, 200, 56, chinese ? 36 : 32),
                       200, 56});
        out.push_back(
            {xunwen, "xw_txt_win" + suffix,
             caption(chinese ? "玩游戏赢取" : "Win it", chinese, 200, 56, chinese ? 32 : 32), 200,
             56});
    }
    return out;
}
