/*
 * Walks the patients, stages and both bars of the ContentTables and turns their offers into node
 * trees wrapped in LayoutDocuments. all() drives the rest: it takes a file name from GameNames and
 * builds that name once, however often it comes up. toolBar() sets out the results of panel() page
 * by page, group() and finish() place pictures at an offer's position with the same bed offset,
 * and animation() adds key frames through workMotion(). The frame names come from the static
 * helpers, so the sheets must hold pictures under exactly those names.
 */
#include "content/compiler/OperationLayouts.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "content/compiler/GameNames.h"
#include "content/compiler/OperationArt.h"

namespace {

using Offer = ContentTables::Offer;

constexpr const char* kFolder = "ImgRes/";  // layouts lie under ImgRes/UIFile/…
constexpr double kPanelOnScreen = 112;      // every panel's size on screen, at rest
constexpr double kBarHeight = 140;
constexpr int kFps = 60;

// Only a leading "dj_" is cut: rfind with position 0 tests the start alone, so "dj_qianzi" gives
// "qianzi" and a name without the prefix passes unchanged.
std::string shortName(const std::string& instrument) {
    return instrument.rfind("dj_", 0) == 0 ? instrument.substr(3) : instrument;
}

// Drops folder and extension: "UIFile/Prop/UIProp_cs_1.csb" gives "UIProp_cs_1", which becomes the
// name of the root node.
std::string stem(const std::string& file) {
    return std::filesystem::path(file).stem().string();
}

// Panels sit 120 apart from x = 80 on each page; page 2 starts at 640.
double panelX(int page, int slot) {
    // Slots count from 0, so slot 4 of page 1 stands at 560 and slot 0 of page 2 at 720. A slot 5
    // on page 1 would land at 680, inside page 2.
    return (page - 1) * 640.0 + 80.0 + 120.0 * slot;
}

// The bed (and the body on it) is raised on stage 2, the monster's higher;
// it rests at y = 100 otherwise, which is where stage 6 puts it.
double bedRaise(const std::string& path, int stage) {
    // group() and finish() both add this to atY, so a symptom and its finish picture move by the
    // same amount.
    if (stage != 2) return 0;
    return path == "gw" ? 120 : 50;
}

LayoutNode panel(const ContentTables::Instrument& item, double x, bool locked) {
    // Authored at Scale_Max (the code restores that scale); the content is
    // scaled so every panel shows the same size on screen.
    const double size = kPanelOnScreen / item.scaleMax;
    // The three scales cancel out. With scaleMax 1.4, size is 112 / 1.4 = 80, the icon is fitted
    // into those 80, and the outer scale of 1.4 brings it back to 112. scaleMax must not be zero.
    const double inner = size / OperationArt::kIconSize;
    // The tip as a fraction of the icon serves both as anchor and, times size, as position.
    // Because the two agree, Panel_Pos still covers the outer panel exactly from 0 to size.
    const double tipX = static_cast<double>(OperationArt::kTipX) / OperationArt::kIconSize;
    const double tipY = static_cast<double>(OperationArt::kTipY) / OperationArt::kIconSize;
    LayoutNode pos("Panel", "Panel_Pos");
    // Its anchor is the working point: the icon's tip lands on the target.
    pos.anchor(tipX, tipY)
        .at(tipX * size, tipY * size)
        .size(OperationArt::kIconSize, OperationArt::kIconSize)
        .scale(inner)
        .color(255, 255, 255)
        .set("cascadeColor", true)
        .touch(false);
    pos.add(LayoutNode("Sprite", "Icon_" + item.name)
                .at(OperationArt::kIconSize / 2.0, OperationArt::kIconSize / 2.0)
                .frame(OperationLayouts::iconFrame(item.name)));
    // Centred on the tip and measured in icon units, so it shrinks along with the icon under the
    // scale of Panel_Pos.
    pos.add(LayoutNode("Panel", "Panel_Hit")
                .anchor(0.5, 0.5)
                .at(OperationArt::kTipX, OperationArt::kTipY)
                .size(16, 16)
                .touch(false));
    LayoutNode out("Panel", item.name);
    out.anchor(0.5, 0.5)
        .at(x, kBarHeight / 2)
        .size(size, size)
        .scale(item.scaleMax)
        .color(255, 255, 255)
        .touch(true)
        .add(std::move(pos));
    // The cover is as large as the whole panel and takes touches itself, while Panel_Pos below it
    // does not.
    if (locked)
        out.add(LayoutNode("Panel", "Panel_Lock")
                    .size(size, size)
                    .touch(true)
                    .frame(OperationLayouts::lockFrame(), "backgroundImage"));
    return out;
}

// One work stroke every half second for the first three seconds (or the
// whole timeline when shorter), then the pose holds until the end.
void workMotion(LayoutDocument& document, const std::string& node, int duration, double swing) {
    // A stroke is 30 frames, half a second at 60 frames a second. With a swing of 10 the node
    // turns to -10 at frame 8, to 6 at frame 18 and back to 0 at frame 30.
    constexpr int kStroke = 30;
    const int active = std::min(duration, 3 * kFps);
    // The keys at frame 0 keep both tracks filled even when the timeline is too short for one
    // stroke.
    std::vector<LayoutDocument::Key> turn{{0, 0.0, ""}}, push{{0, JsonValue::pair(0, 0), ""}};
    // Only whole strokes are added, so the motion ends at rest. A duration of 100 gives strokes at
    // 0, 30 and 60, and the last key is at 90.
    for (int start = 0; start + kStroke <= active; start += kStroke) {
        turn.push_back({start + 8, -swing, "easeOut"});
        turn.push_back({start + 18, swing * 0.6, "easeInOut"});
        turn.push_back({start + kStroke, 0.0, ""});
        push.push_back({start + 12, JsonValue::pair(-5, -5), "easeInOut"});
        push.push_back({start + kStroke, JsonValue::pair(0, 0), ""});
    }
    document.track(node, "rotation", std::move(turn));
    document.track(node, "position", std::move(push));
}

}  // namespace

std::string OperationLayouts::iconFrame(const std::string& instrument) {
    return "icon_" + shortName(instrument) + ".png";
}

std::string OperationLayouts::symptomFrame(const std::string& look, int variant) {
    return "sym_" + look + "_" + std::to_string(variant) + ".png";
}

std::string OperationLayouts::finishFrame(const std::string& instrument) {
    return "fin_" + shortName(instrument) + ".png";
}

// Compares the full name, prefix included. The answer decides whether group() uses loose files or
// sheet frames, and whether animation() adds a dj_obj node.
bool OperationLayouts::picksObjects(const std::string& instrument) {
    return instrument == "dj_niezi" || instrument == "dj_qianzi";
}

LayoutDocument OperationLayouts::toolBar(const std::string& name,
                                         const std::vector<Offer>& offers) const {
    // Starting at 1 keeps the holder at least one page wide.
    int pages = 1;
    for (const auto& offer : offers)
        pages = std::max(pages, offer.page);
    LayoutNode holder("Panel", "Panel_Prop");
    holder.at(0, -kBarHeight / 2).size(640.0 * pages, kBarHeight);
    // Counts the panels placed so far on each page; a page not seen yet starts at 0. Offers of
    // different pages may therefore be mixed: pages 1, 2, 1 give x = 80, 720 and 200.
    std::map<int, int> slots;
    for (const auto& offer : offers)
        holder.add(panel(*_tables.findInstrument(offer.instrument),
                         panelX(offer.page, slots[offer.page]++), offer.locked));
    LayoutDocument document(LayoutNode("Node", stem(name)).add(std::move(holder)));
    document.sheet(std::string(kIconSheet) + ".plist");
    return document;
}

LayoutDocument OperationLayouts::group(const std::string& name, const Offer& offer,
                                       const std::string& path, int stage) const {
    LayoutNode parent("Node", "Panel_Parent");
    const std::vector<std::string> targets = offer.targetNames(path);
    // Spreads the targets evenly around the offer's position. Three targets give k = -1, 0, 1, two
    // give -0.5 and 0.5, and a single one sits exactly on it.
    const double middle = (static_cast<double>(targets.size()) + 1) / 2;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const double k = static_cast<double>(i + 1) - middle;
        LayoutNode target("ImageView", targets[i]);
        target.anchor(0.5, 0.5)
            .at(offer.atX + k * offer.stepX, offer.atY + k * offer.stepY + bedRaise(path, stage))
            .touch(false);
        // The sheet is attached further down under the same test, so the two conditions must
        // change together.
        if (picksObjects(offer.instrument))
            target.file(targets[i] + ".png");
        else
            target.frame(symptomFrame(offer.look, static_cast<int>(i) + 1));
        // Where the hint arrow stands while the instrument is held: just above
        // the target, pointing down at it.
        const OperationArt::Picture look =
            OperationArt::symptom(offer.look, static_cast<int>(i) + 1);
        // Placed by its bottom centre in the target's own coordinates. For a picture 60 wide and
        // 40 high that is (30, 44).
        target.add(LayoutNode("ImageView", "Img_jt")
                       .anchor(0.5, 0)
                       .at(look.width / 2.0, look.height + 4.0)
                       .touch(false));
        parent.add(std::move(target));
    }
    LayoutDocument document(LayoutNode("Node", stem(name)).add(std::move(parent)));
    if (!picksObjects(offer.instrument)) document.sheet(std::string(kSymptomSheet) + ".plist");
    return document;
}

LayoutDocument OperationLayouts::finish(const std::string& name, const Offer& offer,
                                        const std::string& path, int stage) const {
    LayoutNode root("Node", stem(name));
    root.add(LayoutNode("Sprite", stem(finishFrame(offer.instrument)))
                 .at(offer.atX, offer.atY + bedRaise(path, stage))
                 .frame(finishFrame(offer.instrument)));
    LayoutDocument document(std::move(root));
    document.sheet(std::string(kSymptomSheet) + ".plist");
    return document;
}

// Builds a single "tool" node. That name must match the one given to workMotion(), since the
// tracks refer to their node by name.
LayoutDocument OperationLayouts::animation(const ContentTables::Instrument& item) const {
    // Frame 0 is the static icon, so the dragged copy shows one instrument.
    LayoutNode tool("Sprite", "tool");
    tool.frame(iconFrame(item.name));
    if (picksObjects(item.name))
        tool.add(LayoutNode("Sprite", "dj_obj")
                     .at(OperationArt::kTipX, OperationArt::kTipY)
                     .frame(emptyFrame()));
    LayoutDocument document(LayoutNode("Node", stem(item.animateName)).add(std::move(tool)));
    document.sheet(std::string(kIconSheet) + ".plist");
    // Adding 0.5 rounds to the nearest frame, so a product that falls just under a whole number,
    // such as 65.9999, gives 66 and not 65.
    const int duration = static_cast<int>(item.seconds * kFps + 0.5);
    document.timeline(kFps, duration);
    workMotion(document, "tool", duration, item.name == "dj_langtou" ? 25 : 10);
    return document;
}

std::vector<std::pair<std::string, LayoutDocument>> OperationLayouts::all() const {
    std::vector<std::pair<std::string, LayoutDocument>> out;
    std::set<std::string> made;
    // The first builder to claim a name wins and later ones are not run. The builders capture loop
    // variables by reference, which holds because put() calls them at once and never stores them.
    auto put = [&](const std::string& name, auto&& build) {
        if (made.insert(name).second) out.emplace_back(kFolder + name, build());
    };
    for (const auto& patient : _tables.patients()) {
        const std::string& path = patient.path;
        for (int stage = 1; stage <= GameNames::kStages; ++stage) {
            for (const bool closeUp : {false, true}) {
                const auto offers = _tables.bar(stage, closeUp);
                if (offers.empty()) continue;
                const std::string bar =
                    closeUp ? GameNames::closeUpBar(path, stage) : GameNames::mainBar(path, stage);
                put(bar, [&] { return toolBar(bar, offers); });
                for (const auto& offer : offers) {
                    const std::string groupFile =
                        GameNames::groupLayout(offer.instrument, path, stage);
                    if (!groupFile.empty() && !offer.look.empty())
                        put(groupFile, [&] { return group(groupFile, offer, path, stage); });
                    // The finish name does not depend on the stage, so the first stage that offers
                    // the instrument to this patient sets the picture's place, bed offset
                    // included.
                    const std::string finishFile = GameNames::finishLayout(offer.instrument, path);
                    if (!finishFile.empty())
                        put(finishFile, [&] { return finish(finishFile, offer, path, stage); });
                }
            }
        }
    }
    // Animations belong to an instrument and not to a patient, so they are added once, after the
    // patient loops.
    for (const auto& item : _tables.instruments())
        if (!item.animateName.empty()) {
            const std::string name = GameNames::animationLayout(item.animateName);
            put(name, [&] { return animation(item); });
        }
    return out;
}
