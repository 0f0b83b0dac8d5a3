#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Walks every tool bar of one patient's seven stages the way the operation
// screen offers them (one instrument at a time, in child order, hidden
// symptom groups revealed by the instruments that reveal them) and reports
// every way a stage could fail to reach its end. The pack is seen through
// `Pack`, so the rules run on a compiled pack and on small test fixtures alike.
class PlayabilityRules {
public:
    struct Panel {
        std::string name;
        double x = 0;
        bool locked = false;  // has a "Panel_Lock" cover
    };
    struct Bar {
        std::string file;
        std::vector<Panel> panels;  // the children of "Panel_Prop", in order
    };
    struct Instrument {
        std::string animateName;
        double scaleMax = 0, scaleMin = 0;
    };

    // What the rules need to know about the pack.
    struct Pack {
        // A tool bar by file name; nothing when the file is missing or unreadable.
        std::function<std::optional<Bar>(const std::string& file)> toolBar;
        // The catalogue record of an instrument; nothing when it has none.
        std::function<std::optional<Instrument>(const std::string& name)> instrument;
        // Target names under "Panel_Parent" of a group layout; nothing when missing.
        std::function<std::optional<std::vector<std::string>>(const std::string& file)> targets;
        // Whether a layout file exists, and whether it has a node of that name.
        std::function<bool(const std::string& file)> hasLayout;
        std::function<bool(const std::string& file, const std::string& node)> hasNode;
        // Seconds of a layout's timeline; nothing when it has none.
        std::function<std::optional<double>(const std::string& file)> timelineSeconds;
        // A picture found through the search paths, and a frame in some sheet.
        std::function<bool(const std::string& name)> hasPicture;
        std::function<bool(const std::string& name)> hasFrame;
    };

    // Every problem of one patient's stages, each naming the file and rule.
    static std::vector<std::string> check(const Pack& pack, const std::string& path);
};
