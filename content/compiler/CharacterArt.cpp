/*
 * Builds a patient's SVG pictures by joining strings of markup, where later text is painted on
 * top. The head is composed in its own head space, from headBack through headFront, which ends
 * with eyes and brows, to mouthPart; headPlace then scales and moves it onto a canvas. The hall
 * figure adds a body beneath the head, while the face leaves its mouth to a separate picture. The
 * blink and mouth overlays line up only because they repeat the headPlace numbers of the picture
 * they cover. No state is kept between calls.
 */
#include "content/compiler/CharacterArt.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "content/compiler/SvgMarkup.h"

namespace {

constexpr const char* kLine = SvgMarkup::kOutline;  // the outline of everything
constexpr const char* kTrousers = "#4a4f6a";
constexpr const char* kShoes = "#3b2a20";

std::string num(double value) {
    return SvgMarkup::number(value, 2);
}

// A colour a step darker, for the one shade each fill gets.
std::string darker(const std::string& hex, double factor = 0.82) {
    // The text must be "#rrggbb": the scan starts after the "#", and a colour it can't read stays
    // 0, which is black.
    unsigned rgb = 0;
    std::sscanf(hex.c_str() + 1, "%6x", &rgb);
    // Scales one channel and rounds it: white at 0.82 gives 255 * 0.82 = 209.1, so #d1d1d1. The
    // factor must not exceed 1, or a channel could need more than two hex digits and overrun the
    // eight characters of the buffer.
    auto channel = [&](int shift) {
        return static_cast<unsigned>(std::lround(((rgb >> shift) & 0xff) * factor));
    };
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", channel(16), channel(8), channel(0));
    return buffer;
}

std::string stroke(double width) {
    return " stroke='" + std::string(kLine) + "' stroke-width='" + num(width) + "'";
}

std::string group(const std::string& transform, const std::string& content) {
    return "<g transform='" + transform + "'>" + content + "</g>";
}

// Head space → canvas: the skull centre lands on (cx, cy) at `scale`.
std::string headPlace(double cx, double cy, double scale) {
    // SVG applies the scale first and the shift second, so the shift takes off the scaled centre:
    // for (80, 70) at 0.58 it is 80 - 58 = 22 and 70 - 63.8 = 6.2, which brings head point (100,
    // 110) to (80, 70).
    return "translate(" + num(cx - 100 * scale) + " " + num(cy - 110 * scale) + ") scale(" +
           num(scale) + ")";
}

// Eye centres in head space, 28 to either side of the skull's middle at x 100; eyes, tears and
// blink lids are all placed from them.
constexpr double kEyeY = 112, kEyeLeft = 72, kEyeRight = 128;

}  // namespace

// Everything here is painted before the skull, which then hides the inner half of the ears and the
// roots of the horns.
std::string CharacterArt::headBack(const ContentTables::Look& look) {
    std::string out;
    const std::string hood = look.shirt;
    if (look.headwear == "mask")  // the ninja hood sits behind the face
        out += "<ellipse cx='100' cy='104' rx='88' ry='86' fill='" + hood + "'" + stroke(5) + "/>";
    if (look.headwear == "horns") {
        out += "<path d='M52 62 Q30 30 40 6 Q58 34 76 50 Z' fill='#f3e3b3'" + stroke(5) + "/>";
        out += "<path d='M148 62 Q170 30 160 6 Q142 34 124 50 Z' fill='#f3e3b3'" + stroke(5) + "/>";
    }
    // Ears.
    out += "<circle cx='28' cy='116' r='15' fill='" + look.skin + "'" + stroke(5) + "/>";
    out += "<circle cx='172' cy='116' r='15' fill='" + look.skin + "'" + stroke(5) + "/>";
    return out;
}

std::string CharacterArt::brows(const ContentTables::Look& look, Eyes mood) {
    // With a mask no hair is drawn, so the brows take the outline colour instead of a shade of the
    // hair.
    const std::string colour =
        look.headwear == "mask" ? std::string(kLine) : darker(look.hair, 0.9);
    auto line = [&](double x1, double y1, double x2, double y2) {
        return "<path d='M" + num(x1) + " " + num(y1) + " L" + num(x2) + " " + num(y2) +
               "' stroke='" + colour + "' stroke-width='7' fill='none'/>";
    };
    // y grows downwards, and each line runs from the outer end to the inner one. Angry brows drop
    // from 84 to 96 towards the nose, sad and crying ones rise from 94 to 84. Open and Shut take
    // the nearly level default.
    switch (mood) {
        case Eyes::Angry:
            return line(56, 84, 86, 96) + line(144, 84, 114, 96);
        case Eyes::Sad:
        case Eyes::CryA:
        case Eyes::CryB:
            return line(58, 94, 86, 84) + line(142, 94, 114, 84);
        case Eyes::Frightened:
            return line(58, 80, 86, 76) + line(142, 80, 114, 76);
        default:
            return line(58, 90, 86, 88) + line(142, 90, 114, 88);
    }
}

std::string CharacterArt::eyesPart(const ContentTables::Look& look, Eyes eyes) {
    std::string out;
    auto openEye = [&](double x, double white, double pupil) {
        return "<circle cx='" + num(x) + "' cy='" + num(kEyeY) + "' r='" + num(white) +
               "' fill='#ffffff'" + stroke(4) + "/><circle cx='" + num(x + 1) + "' cy='" +
               num(kEyeY + 1) + "' r='" + num(pupil) + "' fill='" + kLine + "'/><circle cx='" +
               num(x + 3) + "' cy='" + num(kEyeY - 3) + "' r='" + num(pupil * 0.35) +
               "' fill='#ffffff'/>";
    };
    // A quadratic curve reaches only half way to its control point, so the lid sags 6 units, not
    // 12. figureBlink repeats this shape.
    auto shutEye = [&](double x) {
        return "<path d='M" + num(x - 13) + " " + num(kEyeY) + " Q" + num(x) + " " +
               num(kEyeY + 12) + " " + num(x + 13) + " " + num(kEyeY) + "'" + stroke(5) +
               " fill='none'/>";
    };
    // dir 1 draws ">" and -1 draws "<", so both points face the nose: the left eye goes from x 60
    // to 82 and back, the right from 140 to 118.
    auto squeezed = [&](double x, double dir) {
        return "<path d='M" + num(x - 12 * dir) + " " + num(kEyeY - 9) + " L" + num(x + 10 * dir) +
               " " + num(kEyeY) + " L" + num(x - 12 * dir) + " " + num(kEyeY + 9) + "'" +
               stroke(5) + " fill='none'/>";
    };
    // drop lengthens the streams, which end at y 174 for 0 and 184 for 10, so CryA and CryB shown
    // in turn make the tears run.
    auto tears = [&](double drop) {
        std::string streams;
        for (const double x : {kEyeLeft, kEyeRight})
            streams += "<path d='M" + num(x - 6) + " " + num(kEyeY + 10) + " Q" + num(x - 10) +
                       " " + num(kEyeY + 40 + drop) + " " + num(x - 4) + " " +
                       num(kEyeY + 62 + drop) + " L" + num(x + 6) + " " + num(kEyeY + 62 + drop) +
                       " Q" + num(x + 8) + " " + num(kEyeY + 40 + drop) + " " + num(x + 6) + " " +
                       num(kEyeY + 10) + " Z' fill='#7cc8f4' stroke='#3f8ccc' stroke-width='2'/>";
        return streams;
    };
    switch (eyes) {
        case Eyes::Open:
        case Eyes::Angry:
            out += openEye(kEyeLeft, 15, 7) + openEye(kEyeRight, 15, 7);
            break;
        case Eyes::Sad:
            // The eyes are one unit smaller than the lids' arc of 15, so the skin-coloured half
            // discs cover the white's upper edge and part of the pupil.
            out += openEye(kEyeLeft, 14, 7) + openEye(kEyeRight, 14, 7);
            // Heavy lids.
            for (const double x : {kEyeLeft, kEyeRight})
                out += "<path d='M" + num(x - 15) + " " + num(kEyeY - 1) + " A15 15 0 0 1 " +
                       num(x + 15) + " " + num(kEyeY - 1) + " Z' fill='" + look.skin + "'" +
                       stroke(4) + "/>";
            break;
        case Eyes::Frightened:
            out += openEye(kEyeLeft, 18, 4) + openEye(kEyeRight, 18, 4);
            break;
        case Eyes::Shut:
            out += shutEye(kEyeLeft) + shutEye(kEyeRight);
            break;
        case Eyes::CryA:
            out += tears(0) + squeezed(kEyeLeft, 1) + squeezed(kEyeRight, -1);
            break;
        case Eyes::CryB:
            out += tears(10) + squeezed(kEyeLeft, 1) + squeezed(kEyeRight, -1);
            break;
    }
    if (eyes == Eyes::Angry)
        out +=
            "<circle cx='54' cy='140' r='12' fill='#e8473c' opacity='0.45'/>"
            "<circle cx='146' cy='140' r='12' fill='#e8473c' opacity='0.45'/>";
    // Brows come last, so they lie over the lids, and over hair and headwear too, since headFront
    // calls this at its end.
    return out + brows(look, eyes);
}

// Paint order makes the picture: skull, jaw shade, hair or hood, headwear, extras, cheeks, nose,
// and the eyes on top. The first headwear test picks what replaces the plain hair, the second what
// goes over it, so a headwear not listed leaves plain hair.
std::string CharacterArt::headFront(const ContentTables::Look& look, Eyes eyes) {
    std::string out;
    out += "<ellipse cx='100' cy='110' rx='74' ry='70' fill='" + look.skin + "'" + stroke(5) + "/>";
    // One shade along the jaw.
    out += "<path d='M36 130 Q100 196 164 130 Q100 176 36 130 Z' fill='" + darker(look.skin, 0.9) +
           "' opacity='0.6'/>";
    if (look.headwear == "mask") {
        // The hood's face opening: cloth over the brow.
        out += "<path d='M26 96 Q100 26 174 96 Q172 60 100 34 Q28 60 26 96 Z' fill='" + look.shirt +
               "'" + stroke(5) + "/>";
    } else if (look.headwear == "horns") {
        out +=
            "<path d='M40 84 L54 58 L66 76 L82 48 L96 72 L112 46 L124 72 L142 52 L150 78 L162 "
            "86 Q130 56 100 56 Q64 56 40 84 Z' fill='" +
            look.hair + "'" + stroke(5) + "/>";
    } else {
        out +=
            "<path d='M28 104 Q30 40 100 38 Q170 40 172 104 Q150 70 100 68 Q52 70 28 104 Z' "
            "fill='" +
            look.hair + "'" + stroke(5) + "/>";
    }
    if (look.headwear == "cap") {
        out += "<path d='M34 80 Q40 26 100 24 Q160 26 166 80 Z' fill='#3a6fb0'" + stroke(5) + "/>";
        out += "<path d='M92 76 Q150 62 196 78 Q160 92 96 88 Z' fill='#2f5a90'" + stroke(5) + "/>";
    } else if (look.headwear == "chef") {
        out += "<circle cx='64' cy='30' r='26' fill='#ffffff'" + stroke(5) + "/>";
        out += "<circle cx='136' cy='30' r='26' fill='#ffffff'" + stroke(5) + "/>";
        out += "<circle cx='100' cy='18' r='30' fill='#ffffff'" + stroke(5) + "/>";
        out +=
            "<rect x='48' y='34' width='104' height='36' rx='8' fill='#ffffff'" + stroke(5) + "/>";
    } else if (look.headwear == "headband") {
        out += "<path d='M28 86 Q100 56 172 86 L172 102 Q100 72 28 102 Z' fill='#ffffff'" +
               stroke(4) + "/>";
        out += "<path d='M170 92 L196 80 L192 104 Z' fill='#ffffff'" + stroke(4) + "/>";
    }
    if (look.faceExtra == "bow")
        out += "<path d='M150 34 L184 18 L182 54 Z M150 34 L170 62 L134 60 Z' fill='#ffffff'" +
               stroke(4) + "/><circle cx='152' cy='38' r='8' fill='#ffffff'" + stroke(4) + "/>";
    if (look.faceExtra == "freckles")
        for (const double x : {50.0, 58.0, 142.0, 150.0})
            out += "<circle cx='" + num(x) + "' cy='134' r='2.5' fill='#b86a3c'/>";
    // Cheeks and nose.
    out +=
        "<circle cx='56' cy='140' r='11' fill='#f48a8a' opacity='0.35'/>"
        "<circle cx='144' cy='140' r='11' fill='#f48a8a' opacity='0.35'/>";
    out += "<ellipse cx='100' cy='132' rx='9' ry='7' fill='" + darker(look.skin) + "'" + stroke(3) +
           "/>";
    if (look.faceExtra == "moustache")
        out +=
            "<path d='M70 146 Q86 134 100 142 Q114 134 130 146 Q114 154 100 148 Q86 154 70 146 "
            "Z' fill='" +
            look.hair + "'" + stroke(4) + "/>";
    return out + eyesPart(look, eyes);
}

std::string CharacterArt::mouthPart(const ContentTables::Look& look, Mouth mouth) {
    // A moustache reaches down to about 150, so the mouth beneath it moves 6 units lower; every
    // shape below is measured from y.
    const double y = look.faceExtra == "moustache" ? 162 : 156;
    const std::string inside = "#8c2b2b";
    std::string out;
    switch (mouth) {
        // Returning here also skips the fangs at the end, so a hidden mouth draws nothing at all.
        case Mouth::Hidden:
            return {};
        case Mouth::Smile:
            out = "<path d='M82 " + num(y - 4) + " Q100 " + num(y + 14) + " 118 " + num(y - 4) +
                  "'" + stroke(5) + " fill='none'/>";
            break;
        case Mouth::Frightened:
            out = "<ellipse cx='100' cy='" + num(y + 2) + "' rx='10' ry='13' fill='" + inside +
                  "'" + stroke(4) + "/>";
            break;
        case Mouth::CryA:
        case Mouth::CryB: {
            // The mouth's bottom is at y + open + 6: 180 for CryA and 174 for CryB without a
            // moustache. The tongue's centre sits 6 higher with a half height of 5, so it stays
            // above the lower lip at both sizes.
            const double open = mouth == Mouth::CryA ? 18 : 12;
            out = "<path d='M78 " + num(y - 6) + " Q100 " + num(y - 12) + " 122 " + num(y - 6) +
                  " Q116 " + num(y + open + 6) + " 100 " + num(y + open + 6) + " Q84 " +
                  num(y + open + 6) + " 78 " + num(y - 6) + " Z' fill='" + inside + "'" +
                  stroke(4) + "/><ellipse cx='100' cy='" + num(y + open) +
                  "' rx='10' ry='5' fill='#e86f6f'/>";
            break;
        }
        case Mouth::Frown:
            out = "<path d='M84 " + num(y + 6) + " Q100 " + num(y - 8) + " 116 " + num(y + 6) +
                  "'" + stroke(5) + " fill='none'/>";
            break;
        case Mouth::Wobble:
            out = "<path d='M82 " + num(y + 4) + " Q91 " + num(y - 4) + " 100 " + num(y + 2) +
                  " Q109 " + num(y - 4) + " 118 " + num(y + 4) + "'" + stroke(4) + " fill='none'/>";
            break;
    }
    if (look.faceExtra == "fangs")
        out += "<path d='M86 " + num(y - 3) + " L90 " + num(y + 7) + " L94 " + num(y - 2) +
               " Z M106 " + num(y - 2) + " L110 " + num(y + 7) + " L114 " + num(y - 3) +
               " Z' fill='#ffffff'" + stroke(2.5) + "/>";
    return out;
}

std::string CharacterArt::body(const ContentTables::Look& look, Pose pose, int step) {
    // Runs 0, 1, 0, -1 over steps 0, 2, 4 and 6, one full stride in eight steps. It is 0 for the
    // other poses, which therefore ignore step.
    const double swing = pose == Pose::Walk ? std::sin(2 * std::numbers::pi * step / 8) : 0;
    std::string out;
    // The limb hangs from (x, y) and turns around that point, so the joint stays put while the
    // foot or hand at the far end swings. A positive angle turns clockwise on the screen, which
    // carries the end to the left.
    auto limb = [&](double x, double y, double length, double angle, const std::string& fill,
                    double width, const std::string& end) {
        return group("rotate(" + num(angle) + " " + num(x) + " " + num(y) + ")",
                     "<rect x='" + num(x - width / 2) + "' y='" + num(y) + "' width='" +
                         num(width) + "' height='" + num(length) + "' rx='" + num(width / 2) +
                         "' fill='" + fill + "'" + stroke(4) + "/><ellipse cx='" + num(x) +
                         "' cy='" + num(y + length) + "' rx='" + num(width * 0.62) + "' ry='" +
                         num(width * 0.5) + "' fill='" + end + "'" + stroke(4) + "/>");
    };
    if (pose == Pose::Seated) {
        // Knees apart, feet on the floor in front of the chair.
        out += limb(66, 154, 22, 14, kTrousers, 20, kShoes) +
               limb(94, 154, 22, -14, kTrousers, 20, kShoes);
    } else {
        out += limb(68, 152, 34, 18 * swing, kTrousers, 20, kShoes) +
               limb(92, 152, 34, -18 * swing, kTrousers, 20, kShoes);
    }
    // Arms swing against the legs.
    const double armSwing = pose == Pose::Walk ? -22 * swing : 0;
    out += limb(50, 114, 34, 10 + armSwing, look.shirt, 16, look.skin);
    out += limb(110, 114, 34, -10 + armSwing, look.shirt, 16, look.skin);
    // The shirt follows the limbs because it has to cover the joints where arms and legs begin.
    out += "<rect x='46' y='104' width='68' height='56' rx='18' fill='" + look.shirt + "'" +
           stroke(5) + "/>";
    out += "<path d='M50 142 Q80 152 110 142 L110 150 Q80 160 50 150 Z' fill='" +
           darker(look.shirt) + "' opacity='0.7'/>";
    // A patient's wristband.
    out += "<rect x='74' y='106' width='12' height='10' rx='3' fill='#ffffff'" + stroke(3) + "/>";
    return out;
}

std::string CharacterArt::figure(const ContentTables::Look& look, Pose pose, int step, Eyes eyes,
                                 Mouth mouth) {
    // Negative is up. The lift is 3 at steps 2 and 6, when the legs swing furthest, and 0 at steps
    // 0 and 4, so the figure bobs twice a stride.
    const double bob =
        pose == Pose::Walk ? -3 * std::abs(std::sin(2 * std::numbers::pi * step / 8)) : 0;
    const std::string head = group(headPlace(80, 70, 0.58),
                                   headBack(look) + headFront(look, eyes) + mouthPart(look, mouth));
    return SvgMarkup::document(
        kFigureWidth, kFigureHeight,
        group("translate(0 " + num(bob) + ")", body(look, pose, step) + head));
}

std::string CharacterArt::figureBlink(const ContentTables::Look& look, Eyes mood) {
    std::string lids;
    // The skin disc of radius 18 hides an open eye, which measures 15 plus half of its outline, 17
    // in all; the wider Frightened eye would show around it. The disc also cuts into the angry
    // brow, so the brows are drawn again on top.
    for (const double x : {kEyeLeft, kEyeRight})
        lids += "<circle cx='" + num(x) + "' cy='" + num(kEyeY) + "' r='18' fill='" + look.skin +
                "'/><path d='M" + num(x - 13) + " " + num(kEyeY) + " Q" + num(x) + " " +
                num(kEyeY + 12) + " " + num(x + 13) + " " + num(kEyeY) + "'" + stroke(5) +
                " fill='none'/>";
    // No bob is applied, so the blink fits standing and seated figures, and walking ones only at
    // the steps where the lift is 0.
    return SvgMarkup::document(kFigureWidth, kFigureHeight,
                               group(headPlace(80, 70, 0.58), lids + brows(look, mood)));
}

std::string CharacterArt::face(const ContentTables::Look& look, Eyes eyes) {
    // The placement must stay the same here and in mouth, or the mouth would slip off the face.
    return SvgMarkup::document(
        kFaceSize, kFaceSize,
        group(headPlace(150, 160, 1.35), headBack(look) + headFront(look, eyes)));
}

std::string CharacterArt::mouth(const ContentTables::Look& look, Mouth mouth) {
    return SvgMarkup::document(kFaceSize, kFaceSize,
                               group(headPlace(150, 160, 1.35), mouthPart(look, mouth)));
}

std::string CharacterArt::portrait(const ContentTables::Look& look) {
    // At scale 1 the skull ends at y 194 and the shoulders begin at 196, so the two outlines meet
    // without a neck.
    const std::string shoulders = "<path d='M20 280 Q24 200 120 196 Q216 200 220 280 Z' fill='" +
                                  look.shirt + "'" + stroke(5) + "/>";
    return SvgMarkup::document(
        kPortraitWidth, kPortraitHeight,
        shoulders + group(headPlace(120, 124, 1.0), headBack(look) + headFront(look, Eyes::Open) +
                                                        mouthPart(look, Mouth::Smile)));
}

// Only the dark pupil and its highlight are drawn, without a white, so the eye underneath has to
// supply that.
std::string CharacterArt::eyeball() {
    return SvgMarkup::document(24, 24,
                               std::string("<circle cx='12' cy='12' r='9' fill='") + kLine +
                                   "'/><circle cx='15' cy='8' r='3' fill='#ffffff'/>");
}
