#pragma once

#include <string>

// Drawing code for the operation screen's pictures, in the patients' style
// (docs/content/style.md): the instruments' icons, the symptoms the
// instruments treat, the finished dressings and the lock cover.
//
// Every icon shares one 140 × 140 canvas with the instrument lying on the
// diagonal and its working tip at (28, 28) from the bottom-left corner, so
// the tool bar can put the working point of every panel at the same spot.
class OperationArt {
public:
    static constexpr int kIconSize = 140;
    static constexpr int kTipX = 28, kTipY = 28;  // from the bottom-left, y up

    // The icon of an instrument by its name without "dj_" ("niezi").
    static std::string icon(const std::string& shortName);
    // True when `icon` can draw it.
    static bool hasIcon(const std::string& shortName);

    struct Picture {
        std::string svg;
        int width = 0, height = 0;
    };
    // A symptom by its look ("splinter", "wound", ...); `variant` (1, 2, …)
    // changes small details so repeated objects differ. Throws
    // std::out_of_range for an unknown look.
    static Picture symptom(const std::string& look, int variant);
    static bool hasSymptom(const std::string& look);
    // What a finishing instrument leaves on the patient ("jiaban" → the splint).
    static Picture finish(const std::string& shortName);
    static bool hasFinish(const std::string& shortName);
    // An open cut on a width × 40 canvas; `open` 1 is fresh, towards 0 it
    // closes to a thin line.
    static Picture gash(int width, double open);
    // The 140-wide cut with `stitches` of `of` stitches in `thread`.
    static Picture stitchedGash(int stitches, int of, const std::string& thread);
    // The cover of a locked instrument: a padlock and its price in gems.
    static Picture lockCover(int price);
};
