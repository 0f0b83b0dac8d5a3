#pragma once

#include <string>
#include <vector>

#include "content/compiler/ContentTables.h"

// The organ close-ups of stages 3 to 7, in the patients' style
// (docs/content/style.md): the drape backdrops, the heart, the stomach, the
// lungs, the knee and the foot, the close button, the heart monitor and its
// eight trace frames, the stomach X-ray with what each patient swallowed, the
// foot X-ray with its breaks and set bones, the lungs' flames, and the stitch
// pictures of the inner cuts.
class CloseUpArt {
public:
    struct Picture {
        std::string sheet;  // kSheet, or "-" for a loose picture
        std::string name;   // frame name, or the pack path of a loose picture
        std::string svg;
        int width = 0, height = 0;
    };

    static constexpr const char* kSheet = "ImgRes/CloseUp";
    static constexpr int kOrganSize = 480;
    static constexpr int kBackWidth = 640, kBackHeight = 1136;

    // The loose backdrop of an organ ("heart", "stomach", "lung", "knee").
    static std::string backdropFile(const std::string& organ) {
        return "ImgRes/BgTexture/closeup_" + organ + ".png";
    }
    static std::string organFrame(const std::string& organ) { return "organ_" + organ + ".png"; }

    static std::vector<Picture> pictures(const ContentTables& tables);
};
