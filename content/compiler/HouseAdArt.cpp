/*
 * Draws a round close button as SVG in a normal and a pressed state, and returns both as loose
 * pictures, marked by the "-" sheet. One function draws both at the same canvas size, so swapping
 * them moves only the button's face.
 */
#include "content/compiler/HouseAdArt.h"

#include <string>

#include "content/compiler/SvgMarkup.h"

namespace {

std::string num(double value) {
    return SvgMarkup::number(value, 1);
}

// Shadow, disc, highlight and cross; pressed sits lower, darker, no shadow.
std::string closeButton(int size, bool pressed) {
    // At size 60 this gives c = 30 and r = 24, with y = 33 when pressed. The margin of 6 leaves
    // room for the outline, the shadow 4 lower and the pressed shift of 3.
    const double c = size / 2.0, r = size / 2.0 - 6, y = pressed ? c + 3 : c;
    const std::string fill = pressed ? "#c94242" : "#ef5b5b";
    const std::string line = SvgMarkup::kOutline;
    // The arms reach a fixed 12 from the centre, so the cross does not grow with `size`.
    const std::string cross = "M" + num(c - 12) + " " + num(y - 12) + " L" + num(c + 12) + " " +
                              num(y + 12) + " M" + num(c + 12) + " " + num(y - 12) + " L" +
                              num(c - 12) + " " + num(y + 12);
    std::string body;
    if (!pressed)
        body += "<circle cx='" + num(c) + "' cy='" + num(c + 4) + "' r='" + num(r) + "' fill='" +
                line + "' opacity='0.28'/>";
    body += "<circle cx='" + num(c) + "' cy='" + num(y) + "' r='" + num(r) + "' fill='" + fill +
            "' stroke='" + line + "' stroke-width='4'/>";
    body += "<ellipse cx='" + num(c) + "' cy='" + num(y - r * 0.5) + "' rx='" + num(r * 0.6) +
            "' ry='" + num(r * 0.28) + "' fill='#ffffff' opacity='" + (pressed ? "0.2" : "0.4") +
            "'/>";
    // The same cross is stroked twice, 14 wide and then 7, leaving a dark border of 3.5 around the
    // white.
    body += "<path d='" + cross + "' fill='none' stroke='" + line +
            "' stroke-width='14' stroke-linecap='round'/>";
    body += "<path d='" + cross +
            "' fill='none' stroke='#ffffff' stroke-width='7' "
            "stroke-linecap='round'/>";
    return SvgMarkup::document(size, size, body);
}

}  // namespace

std::vector<ScreenArt::Picture> HouseAdArt::pictures() {
    return {
        {"-", "ImgRes/QFBase/QFAdsCloseBtn.png", closeButton(kCloseSize, false), kCloseSize,
         kCloseSize},
        {"-", "ImgRes/QFBase/QFAdsCloseBtn_on.png", closeButton(kCloseSize, true), kCloseSize,
         kCloseSize},
    };
}
