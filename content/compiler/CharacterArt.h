#pragma once

#include <string>

#include "content/compiler/ContentTables.h"

// Draws the patients as SVG from their looks, in one cartoon style (see
// docs/content/style.md): a dark warm outline, flat fills with one shade,
// big round heads. Every picture of one kind shares its canvas, so overlays
// (eyes shut over the hall figure, the mouth over the face) line up when the
// layout puts them at the same place.
class CharacterArt {
public:
    enum class Eyes { Open, Frightened, Shut, CryA, CryB, Angry, Sad };
    enum class Mouth { Smile, Frightened, CryA, CryB, Frown, Wobble, Hidden };
    enum class Pose { Stand, Walk, Seated };

    static constexpr int kFigureWidth = 160, kFigureHeight = 200;
    static constexpr int kFaceSize = 300;
    static constexpr int kPortraitWidth = 240, kPortraitHeight = 280;

    // A whole figure for the hall: `step` 0–7 is the walking phase.
    static std::string figure(const ContentTables::Look& look, Pose pose, int step, Eyes eyes,
                              Mouth mouth);
    // Only the shut eyes of a figure, with the brows of its mood (Open, Angry
    // or Sad), on the figure's canvas: the blink overlay.
    static std::string figureBlink(const ContentTables::Look& look, Eyes mood);
    // The operation screen's face (head without the mouth) and the mouth alone.
    static std::string face(const ContentTables::Look& look, Eyes eyes);
    static std::string mouth(const ContentTables::Look& look, Mouth mouth);
    // Head and shoulders for the patient notice card.
    static std::string portrait(const ContentTables::Look& look);
    // A loose eyeball, drawn over the open eyes by the operation screen.
    static std::string eyeball();

private:
    // Head parts in head space: a 200 × 200 box, the skull centred at (100, 110).
    static std::string headBack(const ContentTables::Look& look);
    static std::string headFront(const ContentTables::Look& look, Eyes eyes);
    static std::string eyesPart(const ContentTables::Look& look, Eyes eyes);
    static std::string brows(const ContentTables::Look& look, Eyes mood);
    static std::string mouthPart(const ContentTables::Look& look, Mouth mouth);
    static std::string body(const ContentTables::Look& look, Pose pose, int step);
};
