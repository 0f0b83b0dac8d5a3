/*
 * Joins instrument names, patient paths and stage numbers into resource file names; it never looks
 * at the disk. Functions that choose from a table or a switch return an empty string when there is
 * no such file, so callers must test for that before using the result. The others join whatever
 * they are given without checking it.
 */
#include "content/compiler/GameNames.h"

#include <map>

namespace {

// The group layout's middle part per instrument: not always the instrument's name.
const std::map<std::string, std::string>& groupParts() {
    // Built on the first call and shared afterwards. An instrument that is not listed here has no
    // group layout.
    static const std::map<std::string, std::string> parts = {
        {"dj_niezi", "niezi"},       {"dj_qianzi", "qianzi"},   {"dj_zhen", "zhen"},
        {"dj_nei_zhen", "neizhen"},  {"dj_yaogao", "yaogao"},   {"dj_shabu", "shabu"},
        {"dj_sbxg", "gbxg"},         {"dj_jiaban", "jb"},       {"dj_jbbd", "jbbd"},
        {"dj_xyy", "xyy"},           {"dj_hxq", "hxq"},         {"dj_shoushudao", "ssd"},
        {"dj_langtou", "langtou"},   {"dj_zsq", "zsq"},         {"dj_tzq", "tzq"},
        {"dj_bingdai", "bingdai"},   {"dj_xigaibd", "xigaibd"}, {"dj_knee", "gaizi"},
        {"dj_jiaoxg", "jiaoxg"},     {"dj_jiaobd", "jiaobd"},   {"dj_mozhang", "mozhang"},
        {"dj_shuiguan", "shuiguan"}, {"dj_jgq", "jgq"},
    };
    return parts;
}

}  // namespace

// rfind with position 0 matches only at the start, so "dj_zhen" becomes "zhen" and a name without
// the prefix comes back unchanged.
std::string GameNames::shortName(const std::string& instrument) {
    return instrument.rfind("dj_", 0) == 0 ? instrument.substr(3) : instrument;
}

std::string GameNames::groupLayout(const std::string& instrument, const std::string& path,
                                   int stage) {
    // For "dj_jiaban", "cs" and 2 the table gives "jb" and the result is
    // "UIFile/RERirov/nidus_jb_cs_2.csb".
    const auto it = groupParts().find(instrument);
    if (it == groupParts().end()) return {};
    return "UIFile/RERirov/nidus_" + it->second + "_" + path + "_" + std::to_string(stage) + ".csb";
}

// Two instruments depend on the stage and two are hidden on each stage. Any other name counts as
// visible, even one without a group layout, so this does not tell whether a group exists.
bool GameNames::groupVisibleAtStart(const std::string& instrument, int stage) {
    if (instrument == "dj_zhen") return stage == 1 || stage == 2 || stage == 7;
    if (instrument == "dj_yaogao") return stage == 2 || stage == 7;
    return instrument != "dj_shabu" && instrument != "dj_xigaibd";
}

std::string GameNames::mainBar(const std::string& path, int stage) {
    return "UIFile/Prop/UIProp_" + path + "_" + std::to_string(stage) + ".csb";
}

// Stage 4 has one bar for all patients and ignores the path; the other close-up stages have one
// per path.
std::string GameNames::closeUpBar(const std::string& path, int stage) {
    switch (stage) {
        case 3:
            return "UIFile/Prop/UIProp_xz_" + path + ".csb";
        case 4:
            return "UIFile/Prop/UIProp_stomach.csb";
        case 5:
            return "UIFile/Prop/UIProp_Lung_" + path + ".csb";
        case 6:
            return "UIFile/Prop/UIProp_knee_" + path + ".csb";
        case 7:
            return "UIFile/Prop/UIProp_jiao_" + path + ".csb";
        default:
            return {};
    }
}

std::string GameNames::closeUpScreen(const std::string& path, int stage) {
    switch (stage) {
        case 3:
            return "UIFile/UIXinZang.csb";
        case 4:
            return "UIFile/UIStomach.csb";
        case 5:
            return "UIFile/UILung.csb";
        case 6:
            return "UIFile/UIXiGai.csb";
        case 7:
            // Only this stage's screen depends on the patient: a path starting with "gw" gets its
            // own layout, the others share one.
            return path.rfind("gw", 0) == 0 ? "UIFile/UIJiaogw.csb" : "UIFile/UIJiao.csb";
        default:
            return {};
    }
}

std::string GameNames::finishLayout(const std::string& instrument, const std::string& path) {
    static const std::map<std::string, std::string> finishes = {
        {"dj_jiaban", "jbui"}, {"dj_hxq", "hxqui"},         {"dj_shabu", "shabuui"},
        {"dj_jbbd", "jbbdui"}, {"dj_xigaibd", "xigaibdui"}, {"dj_jiaobd", "jiaobdui"},
    };
    // Answered before the table because this name has no path part. The table's entries do:
    // "dj_hxq" with "rz" gives "UIFile/RERirov/nidus_hxqui_rz.csb".
    if (instrument == "dj_knee") return "UIFile/RERirov/nidus_gaiziui.csb";
    const auto it = finishes.find(instrument);
    if (it == finishes.end()) return {};
    return "UIFile/RERirov/nidus_" + it->second + "_" + path + ".csb";
}

// Nothing is appended, so the name has to bring its own extension.
std::string GameNames::animationLayout(const std::string& animateName) {
    return "UIFile/Animate/" + animateName;
}

std::string GameNames::helpName(const std::string& instrument) {
    return "help_" + shortName(instrument);
}

// "dj_zhen" gives "hl_zhen.png", with the same shortening as the help picture's name.
std::string GameNames::lockFrame(const std::string& instrument) {
    return "hl_" + shortName(instrument) + ".png";
}

std::string GameNames::helpList(const std::string& path, int stage) {
    return "Config/Prop_" + path + "_" + std::to_string(stage) + ".json";
}
