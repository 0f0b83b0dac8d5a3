/*
 * Lets PlayabilityRules run on the content tables before a pack exists. The constructor turns the
 * tables into lookup maps keyed by the names GameNames gives, then fills _pack with callbacks that
 * read those maps. check hands _pack to the rules once per patient path and joins what they
 * report. The maps must be complete before that, since a name absent from them reads as absent
 * from the pack.
 */
#include "content/check/PlanPack.h"

#include <map>
#include <set>

#include "content/compiler/GameNames.h"

namespace {

// Panels sit 120 apart from x = 80 on each page (page 2 starts at 640).
double panelX(int page, int slot) {
    // Pages count from 1 and slots from 0: page 2, slot 1 gives 640 + 80 + 120 = 840.
    return (page - 1) * 640.0 + 80.0 + 120.0 * slot;
}

}  // namespace

// Filled by the constructor and const from then on, so copies of a PlanPack can share one State.
struct PlanPack::State {
    std::map<std::string, PlayabilityRules::Bar> bars;
    std::map<std::string, std::vector<std::string>> groups;
    std::map<std::string, PlayabilityRules::Instrument> instruments;
    std::map<std::string, double> timelines;  // animation layout → seconds
    std::set<std::string> finishes;           // finish layouts the templates make
    std::set<std::string> frames;
};

PlanPack::PlanPack(const ContentTables& tables) {
    auto state = std::make_shared<State>();
    for (const auto& item : tables.instruments()) {
        state->instruments[item.name] = {item.animateName, item.scaleMax, item.scaleMin};
        // An instrument without an animation gets no timeline, so no layout is reported for it
        // either.
        if (!item.animateName.empty())
            state->timelines[GameNames::animationLayout(item.animateName)] = item.seconds;
    }
    for (const auto& patient : tables.patients())
        for (int stage = 1; stage <= GameNames::kStages; ++stage)
            for (const bool closeUp : {false, true}) {
                const auto offers = tables.bar(stage, closeUp);
                // No entry is made for an empty bar, so toolBar answers nothing for its file
                // instead of a bar without panels.
                if (offers.empty()) continue;
                const std::string file = closeUp ? GameNames::closeUpBar(patient.path, stage)
                                                 : GameNames::mainBar(patient.path, stage);
                PlayabilityRules::Bar bar{file, {}};
                // The next free slot of each page, starting at 0. Offers on pages 1, 2, 1 land at
                // x = 80, 720, 200.
                std::map<int, int> slots;
                for (const auto& offer : offers) {
                    bar.panels.push_back(
                        {offer.instrument, panelX(offer.page, slots[offer.page]++), offer.locked});
                    if (offer.locked) state->frames.insert(GameNames::lockFrame(offer.instrument));
                    const std::string group =
                        GameNames::groupLayout(offer.instrument, patient.path, stage);
                    if (!group.empty()) state->groups[group] = offer.targetNames(patient.path);
                    const std::string finish =
                        GameNames::finishLayout(offer.instrument, patient.path);
                    if (!finish.empty()) state->finishes.insert(finish);
                }
                state->bars[file] = std::move(bar);
            }
    _state = state;
    // The callbacks hold a bare pointer, kept valid by _state. A copy of the Pack taken through
    // pack() must not outlive the last PlanPack sharing this State.
    const State* s = state.get();
    _pack.toolBar = [s](const std::string& file) -> std::optional<PlayabilityRules::Bar> {
        const auto it = s->bars.find(file);
        if (it == s->bars.end()) return std::nullopt;
        return it->second;
    };
    _pack.instrument = [s](const std::string& name) -> std::optional<PlayabilityRules::Instrument> {
        const auto it = s->instruments.find(name);
        if (it == s->instruments.end()) return std::nullopt;
        return it->second;
    };
    _pack.targets = [s](const std::string& file) -> std::optional<std::vector<std::string>> {
        const auto it = s->groups.find(file);
        if (it == s->groups.end()) return std::nullopt;
        return it->second;
    };
    _pack.hasLayout = [s](const std::string& file) {
        // A finish layout exists here but has no length: timelineSeconds knows animation layouts
        // only.
        return s->timelines.contains(file) || s->finishes.contains(file);
    };
    // Close-up layouts are drawn later; the plan puts no hammer into a close-up.
    _pack.hasNode = [](const std::string&, const std::string&) { return false; };
    _pack.timelineSeconds = [s](const std::string& file) -> std::optional<double> {
        const auto it = s->timelines.find(file);
        if (it == s->timelines.end()) return std::nullopt;
        return it->second;
    };
    // The tweezers' pictures are named after their targets when the groups are drawn.
    _pack.hasPicture = [](const std::string&) { return true; };
    _pack.hasFrame = [s](const std::string& name) { return s->frames.contains(name); };
}

std::vector<std::string> PlanPack::check() const {
    std::vector<std::string> problems;
    // Paths come from GameNames, while the bars were named after the patients in the tables; a
    // path without a patient there finds no bars.
    for (const char* path : GameNames::kPaths)
        for (auto& each : PlayabilityRules::check(_pack, path))
            problems.push_back(std::move(each));
    return problems;
}
