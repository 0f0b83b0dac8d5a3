#pragma once

#include <array>
#include <string>

// The file names the game's code builds from a patient's resource path, a
// stage number and an instrument name. The compiler writes files under these
// names and the check looks for them, so both read them from here.
class GameNames {
public:
    // Resource paths by role_id − 1.
    static constexpr std::array<const char*, 6> kPaths = {"dashu", "cs", "player",
                                                          "gw",    "rz", "rzr"};
    static constexpr int kStages = 7;

    // "UIFile/RERirov/nidus_<g>_<path>_<stage>.csb"; "" for instruments without
    // a symptom group ("dj_xty", "dj_stomachxg", the unusable ones).
    static std::string groupLayout(const std::string& instrument, const std::string& path,
                                   int stage);
    // Whether the instrument's group shows before its turn comes.
    static bool groupVisibleAtStart(const std::string& instrument, int stage);
    // "UIFile/Prop/UIProp_<path>_<stage>.csb"; stages 1–6.
    static std::string mainBar(const std::string& path, int stage);
    // The organ close-up's bar of stages 3–7; "" on stages 1 and 2.
    static std::string closeUpBar(const std::string& path, int stage);
    // The organ close-up layout of stages 3–7; "" on stages 1 and 2.
    static std::string closeUpScreen(const std::string& path, int stage);
    // The finish layout an instrument shows when it is done; "" when none.
    static std::string finishLayout(const std::string& instrument, const std::string& path);
    // "UIFile/Animate/" + Animate_Name.
    static std::string animationLayout(const std::string& animateName);
    // "help_<name without dj_>", the help picture of the help lists.
    static std::string helpName(const std::string& instrument);
    // "hl_<name without dj_>.png", the unlock icon of a locked instrument.
    static std::string lockFrame(const std::string& instrument);
    // "Config/Prop_<path>_<stage>.json".
    static std::string helpList(const std::string& path, int stage);

private:
    static std::string shortName(const std::string& instrument);
};
