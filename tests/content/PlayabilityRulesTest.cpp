/*
 * Checks the playability rules against the plan in the content tables, without a compiled pack.
 * The plan as it stands must give no problems; each broken variant must give the problem its case
 * names. A pack answers questions about tool bars, targets and timelines through replaceable
 * functions, so a case breaks the plan by wrapping or replacing one of them. The tables are loaded
 * once and shared as constant data, and each case starts from a new pack, so no edit reaches the
 * next case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "content/check/PlanPack.h"
#include "content/compiler/ContentTables.h"
#include "content/compiler/GameNames.h"
#include "tests/content/ContentTestSupport.h"

namespace {

using Bar = PlayabilityRules::Bar;

// Loaded on first use and kept for the whole run, because both the intact and the broken variants
// are built from the same tables.
const ContentTables& plan() {
    static const ContentTables tables = ContentTables::load(DOCTOR_CONTENT_SOURCES "/data");
    return tables;
}

// One broken variant of the shipped plan: `edit` changes one tool bar (or the
// pack around it) and the walk must report `rule` for that patient.
struct Breakage {
    const char* what;
    std::function<void(PlayabilityRules::Pack&)> edit;
    const char* expected;
};

// Returns an edit that wraps the pack's tool bar lookup. The wrapper asks the earlier lookup and
// applies the change only to the named bar; other names, and a bar that does not exist, pass
// through as they are.
std::function<void(PlayabilityRules::Pack&)> editBar(const std::string& file,
                                                     std::function<void(Bar&)> change) {
    return [file, change](PlayabilityRules::Pack& pack) {
        // Copied before the member is replaced; a wrapper that called pack.toolBar itself would
        // recurse without end.
        auto original = pack.toolBar;
        pack.toolBar = [file, change, original](const std::string& name) {
            auto bar = original(name);
            if (bar && name == file) change(*bar);
            return bar;
        };
    };
}

// Searches all problems, since one edit may break more than one rule.
bool mentions(const std::vector<std::string>& problems, const std::string& text) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(text) != std::string::npos; });
}

}  // namespace

TEST(PlayabilityRules, ShippedPlanPlaysEveryStageToItsEnd) {
    // PlanPack's own check covers the whole plan, while the broken cases below check a single
    // patient.
    const std::vector<std::string> problems = PlanPack(plan()).check();
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(PlayabilityRules, BrokenBarsAreReported) {
    const std::string stage1 = GameNames::mainBar("dashu", 1);
    const std::string stage2 = GameNames::mainBar("dashu", 2);
    const std::string heart = GameNames::closeUpBar("dashu", 3);
    // Panel indices follow the plan: stage 1 starts with dj_langtou, and stage 2 has dj_jiaban at
    // index 4 and the ending dj_jbbd at index 5. Swapping 3 and 4 there moves dj_jiaban to the end
    // of page 1. Most swaps exchange names and leave x alone, so the order of positions stays
    // valid; the child order case swaps x instead. If the plan's bars are rearranged, these
    // indices have to follow.
    const std::vector<Breakage> cases = {
        {"misnamed panel", editBar(stage1, [](Bar& b) { b.panels[1].name = "dj_niez"; }),
         "R1 panel dj_niez is not an instrument"},
        {"last instrument cannot end the bar", editBar(stage2, [](Bar& b) { b.panels.pop_back(); }),
         "R11 last instrument dj_jiaban cannot end the bar"},
        {"ending finish not last",
         editBar(stage2, [](Bar& b) { std::swap(b.panels[4].name, b.panels[5].name); }),
         "R11 dj_jbbd ends the bar"},
        {"salve before the needle reveals it",
         editBar(stage1, [](Bar& b) { std::swap(b.panels[2].name, b.panels[3].name); }),
         "R7 dj_yaogao is offered while its targets are still hidden"},
        {"needle without what it reveals", editBar(stage1, [](Bar& b) { b.panels.pop_back(); }),
         "R8 dj_zhen reveals dj_yaogao"},
        {"lock on the main screen", editBar(stage1, [](Bar& b) { b.panels[0].locked = true; }),
         "R9 dj_langtou is locked on the main screen"},
        {"scalpel in a close-up",
         editBar(heart, [](Bar& b) { b.panels[1].name = "dj_shoushudao"; }),
         "R10 dj_shoushudao cannot work inside a close-up"},
        {"unusable instrument", editBar(stage1, [](Bar& b) { b.panels[1].name = "dj_tuibd"; }),
         "R2 dj_tuibd"},
        {"child order against x order",
         editBar(stage1, [](Bar& b) { std::swap(b.panels[0].x, b.panels[1].x); }), "R5"},
        {"page 1 ends on an instrument that never returns",
         editBar(stage2, [](Bar& b) { std::swap(b.panels[3].name, b.panels[4].name); }),
         "R13 the bar never turns the page after dj_jiaban"},
        {"close-up bar with a second page", editBar(heart, [](Bar& b) { b.panels.back().x = 700; }),
         "R13"},
        {"missing symptom group",
         [](PlayabilityRules::Pack& pack) {
             auto original = pack.targets;
             pack.targets = [original](const std::string& file) {
                 // An empty optional stands for a layout that does not exist; other files still
                 // get the plan's answer.
                 return file == GameNames::groupLayout("dj_niezi", "dashu", 1) ? std::nullopt
                                                                               : original(file);
             };
         },
         "R4 dj_niezi needs its symptom group"},
        {"scalpel group with two targets",
         [](PlayabilityRules::Pack& pack) {
             auto original = pack.targets;
             pack.targets = [original](const std::string& file) {
                 auto targets = original(file);
                 // Adds a target to the one already planned, so the count becomes two; the name
                 // itself plays no part in the expected text.
                 if (file == GameNames::groupLayout("dj_shoushudao", "dashu", 3))
                     targets->push_back("second");
                 return targets;
             };
         },
         "R14 dj_shoushudao needs exactly one target"},
        {"gauge animation outlasting the gauge",
         [](PlayabilityRules::Pack& pack) {
             // Replaces the lookup outright instead of wrapping it. The one named animation lasts
             // 6.0 s, which is 1.2 s over the limit of 4.8, and any other file is given 90 s.
             pack.timelineSeconds = [](const std::string& file) -> std::optional<double> {
                 return file == "UIFile/Animate/Animate_xyy.csb" ? 6.0 : 90.0;
             };
         },
         "R18 must end within 4.8 s"},
    };
    for (const auto& broken : cases) {
        // Built anew for each case and kept in scope while its pack is in use.
        PlanPack planned(plan());
        PlayabilityRules::Pack pack = planned.pack();
        broken.edit(pack);
        // Only this patient is checked, so each edit above has to touch a bar or group of dashu.
        const auto problems = PlayabilityRules::check(pack, "dashu");
        EXPECT_TRUE(mentions(problems, broken.expected))
            << broken.what << ": expected \"" << broken.expected << "\", got "
            << (problems.empty() ? std::string("nothing") : problems.front());
    }
}

TEST(PlayabilityRules, FinishInstrumentOnTwoStagesIsReported) {
    // The bandage finish layout is per patient, so a second stage would reuse it.
    PlanPack planned(plan());
    PlayabilityRules::Pack pack = planned.pack();
    // editBar only builds the edit; the trailing call applies it to the pack. It renames the last
    // instrument of stage 4, and the rule fires because another stage of gw already uses dj_jbbd.
    editBar(GameNames::mainBar("gw", 4), [](Bar& b) { b.panels.back().name = "dj_jbbd"; })(pack);
    EXPECT_TRUE(mentions(PlayabilityRules::check(pack, "gw"), "R12 dj_jbbd is used on two stages"));
}
