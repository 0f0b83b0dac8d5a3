#pragma once

#include <string>
#include <utility>
#include <vector>

#include "content/compiler/ContentTables.h"
#include "content/compiler/LayoutDocument.h"

// The operation screen's layouts, made from the treatment plan by templates:
// every tool bar (one instrument panel per offer, in offer order), every
// symptom group (the look's targets around the group's place), the finish
// layouts and the instruments' animation layouts with their timelines.
class OperationLayouts {
public:
    // Sheets the generated layouts use.
    static constexpr const char* kIconSheet = "ImgRes/instruments";
    static constexpr const char* kSymptomSheet = "ImgRes/operation";

    // Frame and picture names shared with the art that draws them.
    static std::string iconFrame(const std::string& instrument);
    static std::string symptomFrame(const std::string& look, int variant);
    static std::string finishFrame(const std::string& instrument);
    static std::string lockFrame() { return "prop_lock.png"; }
    static std::string emptyFrame() { return "anim_empty.png"; }
    // Tweezers and pliers pick objects whose loose picture is "<target>.png".
    static bool picksObjects(const std::string& instrument);
    // What a locked panel costs, as its cover shows.
    static constexpr int kLockPrice = 400;

    explicit OperationLayouts(const ContentTables& tables) : _tables(tables) {}

    // Every layout with its pack path ("ImgRes/UIFile/Prop/UIProp_cs_1.csb"), in a fixed order.
    std::vector<std::pair<std::string, LayoutDocument>> all() const;

private:
    LayoutDocument toolBar(const std::string& name,
                           const std::vector<ContentTables::Offer>& offers) const;
    LayoutDocument group(const std::string& name, const ContentTables::Offer& offer,
                         const std::string& path, int stage) const;
    LayoutDocument finish(const std::string& name, const ContentTables::Offer& offer,
                          const std::string& path, int stage) const;
    LayoutDocument animation(const ContentTables::Instrument& instrument) const;

    const ContentTables& _tables;
};
