/*
 * Checks one patient's tool bars against numbered rules and returns the broken ones as text, each
 * line naming a file and a rule. PlayabilityRules::check loads the bars stage by stage through the
 * Pack callbacks and hands each to Walker::bar, which tests the panels singly, then their order,
 * then what they reveal to one another. Walker and check append to the same vector, so problems
 * come out in the order they were found, and one problem does not stop the check. Rules that
 * compare bars with each other stay in check, because a Walker sees one bar at a time.
 */
#include "content/check/PlayabilityRules.h"

#include <algorithm>
#include <map>
#include <set>

#include "content/compiler/GameNames.h"

namespace {

using Bar = PlayabilityRules::Bar;
using Pack = PlayabilityRules::Pack;

// A name in this set gets its R2 line and leaves panel() before the catalogue is asked, but
// order() and walk() still see it.
const std::set<std::string> kUnusable = {"dj_tuibd", "dj_gwjiaobd"};
// Done without returning to their panel: no end test follows them.
const std::set<std::string> kNoEndTest = {"dj_jiaban", "dj_hxq", "dj_xty", "dj_stomachxg"};
// Finish rows that end the bar (or the close-up) by themselves.
const std::set<std::string> kEnding = {"dj_shabu", "dj_jbbd", "dj_knee", "dj_xigaibd", "dj_jiaobd"};
// The count is tested only when the group layout was found and lists a target; an empty list gets
// its own R4 line instead of R14.
const std::set<std::string> kOneTarget = {
    "dj_shoushudao", "dj_nei_zhen", "dj_jiaban", "dj_hxq",  "dj_shabu",  "dj_jbbd", "dj_knee",
    "dj_xigaibd",    "dj_jiaobd",   "dj_xyy",    "dj_sbxg", "dj_jiaoxg", "dj_zhen"};
// dj_zhen is not listed because its ban in a close-up depends on the stage; panel() tests it
// separately.
const std::set<std::string> kNotInCloseUp = {"dj_shoushudao", "dj_sbxg", "dj_zsq", "dj_hxq"};

// What the needle's closed wound reveals on each stage.
std::string stitchReveal(int stage) {
    // On stages 1, 3 and 5 the fall-through answer is dj_yaogao. walk() feeds the result to its
    // reveal step, so a stage 2 bar with dj_zhen must also hold dj_shabu.
    if (stage == 6) return "dj_xigaibd";
    if (stage == 2 || stage == 4 || stage == 7) return "dj_shabu";
    return "dj_yaogao";
}

// Holds the pack and the problem list by reference, so both must outlive it. What is learnt about
// one bar lives in locals of order() and walk(), which lets one Walker serve each stage in turn.
class Walker {
public:
    Walker(const Pack& pack, std::string path, std::vector<std::string>& problems)
        : _pack(pack), _path(std::move(path)), _problems(problems) {}

    void bar(const Bar& bar, int stage, bool closeUp);

private:
    void report(const std::string& file, const std::string& rule, const std::string& text) {
        _problems.push_back(file + ": " + rule + " " + text);
    }
    void panel(const Bar& bar, const PlayabilityRules::Panel& panel, int stage, bool closeUp);
    void order(const Bar& bar, bool closeUp);
    void walk(const Bar& bar, int stage, bool closeUp);

    const Pack& _pack;
    std::string _path;
    std::vector<std::string>& _problems;
};

// Tests that need one panel and no neighbours. The missing-record return has to stay ahead of the
// rest, which dereferences the record.
void Walker::panel(const Bar& bar, const PlayabilityRules::Panel& panel, int stage, bool closeUp) {
    const std::string& name = panel.name;
    if (kUnusable.contains(name)) {
        report(bar.file, "R2", name + " has no symptom group: its stage can never end");
        return;
    }
    const auto record = _pack.instrument(name);
    if (!record) {
        report(bar.file, "R1", "panel " + name + " is not an instrument of the catalogue");
        return;
    }
    if (record->animateName.empty()) {
        report(bar.file, "R3", name + " has no animation layout in the catalogue");
    } else {
        const std::string animation = GameNames::animationLayout(record->animateName);
        // The layout is looked up before its timeline, so a missing file gives one R3 line and no
        // misleading R18.
        if (!_pack.hasLayout(animation)) {
            report(bar.file, "R3", name + " needs " + animation);
        } else if (name != "dj_xty" && name != "dj_stomachxg") {
            // Both limits are inclusive: a dj_xyy timeline of 4.8 s passes and 4.9 s is reported,
            // while dj_sbxg passes at 60 s and is reported at 59. An absent timeline is tested
            // first because the comparisons dereference the value.
            const auto seconds = _pack.timelineSeconds(animation);
            if (!seconds)
                report(animation, "R18", "has no timeline, so " + name + " never finishes");
            else if (name == "dj_xyy" && *seconds > 4.8)
                report(animation, "R18", "must end within 4.8 s, before the gauge does");
            else if ((name == "dj_sbxg" || name == "dj_jiaoxg") && *seconds < 60)
                report(animation, "R18", "must outlast its close-up (at least 60 s)");
        }
    }
    // Both scales default to 0 in Instrument, so the exact comparison also catches a record that
    // never set them.
    if (record->scaleMax == 0 || record->scaleMin == 0)
        report(bar.file, "R3", name + " has a zero Scale_Max or Scale_Min");

    // An empty layout name means there is no group file to look for at this stage, so the target
    // rules are skipped.
    const std::string group = GameNames::groupLayout(name, _path, stage);
    if (!group.empty()) {
        const auto targets = _pack.targets(group);
        if (!targets) {
            report(bar.file, "R4", name + " needs its symptom group " + group);
        } else if (targets->empty()) {
            report(group, "R4", "has no target under Panel_Parent");
        } else if (kOneTarget.contains(name) && targets->size() != 1) {
            report(group, "R14",
                   name + " needs exactly one target, found " + std::to_string(targets->size()));
        }
        // Stands outside the chain above, so a group already reported for its target count still
        // has its pictures checked.
        if (targets && (name == "dj_niezi" || name == "dj_qianzi"))
            for (const auto& target : *targets)
                if (!_pack.hasPicture(target + ".png"))
                    report(group, "R17", "target " + target + " has no picture " + target + ".png");
    }
    const std::string finish = GameNames::finishLayout(name, _path);
    if (!finish.empty() && !_pack.hasLayout(finish))
        report(bar.file, "R4", name + " needs its finish layout " + finish);
    if (panel.locked && !closeUp)
        report(bar.file, "R9", name + " is locked on the main screen, where a lock cannot open");
    // Independent of the R9 test above: a locked panel on the main screen without its frame gets
    // both lines.
    if (panel.locked && !_pack.hasFrame(GameNames::lockFrame(name)))
        report(bar.file, "R9", "locked " + name + " needs the frame " + GameNames::lockFrame(name));
    if (closeUp) {
        if (kNotInCloseUp.contains(name))
            report(bar.file, "R10", name + " cannot work inside a close-up");
        if (name == "dj_zhen" && stage >= 3 && stage <= 6)
            report(bar.file, "R10", "dj_zhen stays hidden in this close-up");
        // The node is sought in the close-up's screen layout, not in the tool bar that holds the
        // panel.
        if (name == "dj_langtou" &&
            !_pack.hasNode(GameNames::closeUpScreen(_path, stage), "Panel_zdx_pos"))
            report(bar.file, "R10", "dj_langtou needs Panel_zdx_pos in the close-up layout");
    } else {
        if (name == "dj_jiaoxg") report(bar.file, "R10", "dj_jiaoxg works only in a close-up bar");
        // The same range, 3 to 6, decides in walk() whether dj_shoushudao reveals dj_zhen.
        if (name == "dj_shoushudao" && (stage < 3 || stage > 6))
            report(bar.file, "R16", "dj_shoushudao opens a close-up only on stages 3-6");
    }
}

// Tests the sequence of panels, comparing each one with the panel before it in child order.
void Walker::order(const Bar& bar, bool closeUp) {
    const auto& panels = bar.panels;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const auto& item = panels[i];
        // Insertion fails for a name already seen, so three copies of one instrument give two
        // lines.
        if (!seen.insert(item.name).second) report(bar.file, "R1", item.name + " appears twice");
        const bool pageTwo = item.x > 640;
        // Page one is 0 < x < 640 and page two 640 < x < 1280; the borders themselves belong to
        // neither. A close-up has page one only, so x = 700 is fine in a main bar and R13 in a
        // close-up.
        if (item.x <= 0 || item.x >= 1280 || item.x == 640 || (closeUp && pageTwo))
            report(bar.file, "R13", item.name + " lies outside the bar's pages");
        // Equal positions fail too: x must rise strictly from child to child.
        if (i > 0 && item.x <= panels[i - 1].x)
            report(bar.file, "R5",
                   item.name + " is offered after " + panels[i - 1].name +
                       " but does not sit to its right");
        // True only at the step from page one to page two, for example from x = 600 to x = 700.
        // The panel on the left must be one after which the bar can turn.
        if (i > 0 && pageTwo && panels[i - 1].x < 640) {
            const std::string& last = panels[i - 1].name;
            if (kNoEndTest.contains(last) || kEnding.contains(last))
                report(bar.file, "R13", "the bar never turns the page after " + last);
        }
        if (kEnding.contains(item.name) && i + 1 != panels.size())
            report(bar.file, "R11", item.name + " ends the bar, so it must be the last");
    }
    // Has to come before back(), which is undefined on an empty vector.
    if (panels.empty()) {
        report(bar.file, "R11", "holds no instrument");
        return;
    }
    if (kNoEndTest.contains(panels.back().name))
        report(bar.file, "R11", "last instrument " + panels.back().name + " cannot end the bar");
    const auto needle = std::find_if(panels.begin(), panels.end(),
                                     [](const auto& p) { return p.name == "dj_zhen"; });
    const auto inner = std::find_if(panels.begin(), panels.end(),
                                    [](const auto& p) { return p.name == "dj_nei_zhen"; });
    // Both must be found before they are compared, since end() would count as a position after the
    // last panel. With duplicates, the first of each name is compared.
    if (needle != panels.end() && inner != panels.end() && inner < needle)
        report(bar.file, "R15", "dj_zhen must come before dj_nei_zhen (one stitch counter)");
}

// Offers the panels one at a time and follows what each reveals.
void Walker::walk(const Bar& bar, int stage, bool closeUp) {
    // Names of the whole bar, gathered up front, so that a reveal can be checked against panels
    // not offered yet.
    std::set<std::string> held;
    for (const auto& item : bar.panels)
        held.insert(item.name);
    std::set<std::string> revealed;
    bool calm = false;  // a sleep instrument has worked
    auto reveal = [&](const std::string& by, const std::string& what) {
        if (!held.contains(what))
            report(bar.file, "R8", by + " reveals " + what + ", which this bar does not hold");
        revealed.insert(what);
    };
    for (const auto& item : bar.panels) {
        const std::string& name = item.name;
        // Runs before this panel's own reveals, so a panel cannot uncover itself. In a stage 4
        // main bar dj_shoushudao reveals dj_zhen, which reveals dj_shabu; whichever of them start
        // hidden must follow in that order.
        if (!GameNames::groupVisibleAtStart(name, stage) && !revealed.contains(name))
            report(bar.file, "R7", name + " is offered while its targets are still hidden");
        if (name == "dj_zsq" || name == "dj_hxq") calm = true;
        if (name == "dj_shoushudao") {
            if (!calm && !closeUp)
                report(bar.file, "R16", "put dj_zsq or dj_hxq before dj_shoushudao");
            if (!closeUp && stage >= 3 && stage <= 6) reveal(name, "dj_zhen");
        }
        // Applies in the main bar and in the close-up alike, unlike the reveals of dj_shoushudao
        // and dj_sbxg.
        if (name == "dj_zhen") reveal(name, stitchReveal(stage));
        if (name == "dj_sbxg" && !closeUp) reveal(name, "dj_yaogao");
    }
}

void Walker::bar(const Bar& bar, int stage, bool closeUp) {
    for (const auto& item : bar.panels)
        panel(bar, item, stage, closeUp);
    order(bar, closeUp);
    walk(bar, stage, closeUp);
}

}  // namespace

std::vector<std::string> PlayabilityRules::check(const Pack& pack, const std::string& path) {
    std::vector<std::string> problems;
    Walker walker(pack, path, problems);
    std::map<std::string, std::vector<std::string>> finishes;  // instrument → bars using it
    // Main bars run to stage 6 and close-ups start at stage 3, so stages 1 and 2 have a main bar
    // only, 3 to 6 have both, and stage 7 has a close-up only.
    for (int stage = 1; stage <= GameNames::kStages; ++stage) {
        std::optional<Bar> main, closeUp;
        if (stage <= 6) {
            main = pack.toolBar(GameNames::mainBar(path, stage));
            if (!main) problems.push_back(GameNames::mainBar(path, stage) + ": missing tool bar");
        }
        if (stage >= 3) {
            closeUp = pack.toolBar(GameNames::closeUpBar(path, stage));
            if (!closeUp)
                problems.push_back(GameNames::closeUpBar(path, stage) + ": missing tool bar");
        }
        if (main) walker.bar(*main, stage, false);
        if (closeUp) walker.bar(*closeUp, stage, true);
        // Compares each pair of panels and files the clash under the close-up bar.
        if (main && closeUp)
            for (const auto& item : main->panels)
                for (const auto& other : closeUp->panels)
                    if (item.name == other.name)
                        problems.push_back(closeUp->file + ": R6 " + item.name +
                                           " is in the main bar of the same stage too");
        // A missing bar becomes a null pointer and is skipped. The pointers refer to this stage's
        // locals, so what must last beyond the stage, the file name, is copied into finishes.
        for (const auto* bar : {main ? &*main : nullptr, closeUp ? &*closeUp : nullptr}) {
            if (!bar) continue;
            for (const auto& item : bar->panels) {
                if (!GameNames::finishLayout(item.name, path).empty())
                    finishes[item.name].push_back(bar->file);
                // Testing closeUp first keeps the empty optional from being dereferenced when only
                // the main bar exists.
                const bool inCloseUp = closeUp && bar == &*closeUp;
                const bool footBar = inCloseUp && stage == 7;
                const bool kneeBar = inCloseUp && stage == 6;
                // dj_jiaobd passes only in the stage 7 close-up and dj_knee only in the stage 6
                // one; a main bar is wrong for both.
                if ((item.name == "dj_jiaobd" && !footBar) || (item.name == "dj_knee" && !kneeBar))
                    problems.push_back(bar->file + ": R12 " + item.name + " belongs in the " +
                                       (item.name == "dj_knee" ? "knee" : "foot") + " close-up");
            }
        }
    }
    // Needs the finished map, so it runs after the last stage. Bars were added in stage order,
    // main before close-up, so bars[1] is the second use, and an instrument gets one line even
    // with three uses.
    for (const auto& [name, bars] : finishes)
        if (bars.size() > 1)
            problems.push_back(bars[1] + ": R12 " + name +
                               " is used on two stages, but its finish layout is per patient");
    return problems;
}
