#pragma once

#include <string>

#include "content/compiler/ContentTables.h"

// The pictures around the patient on the operation screen, in the style of
// docs/content/style.md: the room behind the bed, the bed, the body lying on
// it (the head is the face frames of CharacterArt), the patient's own clothes,
// the tray, the plate for picked-out objects, the menu's home button, the
// sleep letters, the arm X-ray and blood-pressure close-ups, the stitched
// wounds and the help cards shown while an instrument is held.
//
// The lying body shares one canvas with the body centre in its middle, so the
// symptom groups (placed around that centre, docs/content/treatment-plan.md)
// fall on the right limbs.
class BedsideArt {
public:
    static constexpr int kBodyWidth = 480, kBodyHeight = 880;
    static constexpr int kBedWidth = 580, kBedHeight = 940;
    // Where the body centre lies on the bed picture, from its bottom edge.
    static constexpr int kBodyCentreOnBed = 430;
    static constexpr int kRoomWidth = 640, kRoomHeight = 1136;

    struct Picture {
        std::string svg;
        int width = 0, height = 0;
    };

    static Picture room();
    static Picture bed();
    static Picture body(const ContentTables::Look& look);
    static Picture clothes(const ContentTables::Look& look);
    static Picture tray();
    static Picture plate();
    static Picture homeButton();
    static Picture sleepLetter();
    static Picture toolShelf();

    // The arm X-ray close-up: its frame, the X-ray of the forearm with the
    // break, the scanner beam, the tap hint, and the set bone (the monster's
    // is green).
    static Picture xrayFrame();
    static Picture xrayArm(const ContentTables::Look& look);
    static Picture xrayBeam();
    static Picture xrayBreak();
    static Picture xraySet(bool monster);
    static Picture tapHint();

    // The blood-pressure close-up: the gauge board and its mercury column at
    // a twentieth of its full height.
    static Picture gaugeBoard();
    static Picture gaugeColumn();
    static constexpr int kColumnHeight = 400;

    // The belly wound with `stitches` of `of` stitches done.
    static Picture stitchedWound(int stitches, int of, const std::string& thread);

    // The help card of an instrument: its icon (an SVG of the icon canvas)
    // over the look of the symptom it treats ("" for none).
    static Picture helpCard(const std::string& iconSvg, const std::string& symptomSvg,
                            int symptomWidth, int symptomHeight);
};
