#pragma once

#include <memory>

#include "content/check/PlayabilityRules.h"
#include "content/compiler/ContentTables.h"

// The treatment plan seen as the pack it will become: tool bars with panels
// spaced along their pages, groups with the planned number of targets, the
// catalogue's records and timeline lengths. The compiler walks it before it
// writes anything, so a plan that cannot be played to its end fails the build.
class PlanPack {
public:
    explicit PlanPack(const ContentTables& tables);

    const PlayabilityRules::Pack& pack() const { return _pack; }
    // Every problem of every patient's stages.
    std::vector<std::string> check() const;

private:
    struct State;
    std::shared_ptr<const State> _state;
    PlayabilityRules::Pack _pack;
};
