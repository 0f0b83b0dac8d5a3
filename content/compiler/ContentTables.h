#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The readable tables behind the pack (content/data/*.tsv): the instrument
// catalogue, the six patients with their looks, and the treatment plan. The
// compiler writes the data files and layouts from them; nothing else is read.
class ContentTables {
public:
    struct Instrument {
        int id = 0;
        std::string name;  // the key the tool-bar panels use ("dj_niezi")
        std::string cnName;
        int isTear = 0;
        std::string animateName;  // "" = may not be placed in a tool bar
        int animateStart = 0;
        int animateEnd = 0;
        double scaleMax = 0;
        double scaleMin = 0;
        std::string sound;
        double seconds = 0;  // length of the animation timeline
    };

    struct Look {
        std::string skin, hair, shirt, headwear, faceExtra;
    };

    struct Patient {
        int roleId = 0;
        std::string path;     // "dashu", "cs", ...
        std::string resName;  // hall frame prefix, "hall_rw_<path>"
        std::string info, infoCn, noticeEn, noticeCn;
        Look look;
    };

    // One instrument offered on a stage, in offer order.
    struct Offer {
        int stage = 0;
        bool closeUp = false;
        std::string instrument;
        int page = 1;
        bool locked = false;
        int targets = 0;
        std::map<std::string, int> targetsFor;  // per patient path exceptions
        std::string look;                       // how its symptoms look; "" = no group
        double atX = 0, atY = 0;                // the group's place around Panel_Layout's centre
        double stepX = 0, stepY = 0;            // from one target to the next

        int targetsOf(const std::string& path) const;
        // The targets' names, "<look>_1" …; the tweezers' loose pictures are
        // named after them.
        std::vector<std::string> targetNames(const std::string& path) const;
    };

    // Reads instruments.tsv, patients.tsv and treatment.tsv from `dataDir`;
    // a ContentError names the file and line of the first bad row.
    static ContentTables load(const std::filesystem::path& dataDir);

    const std::vector<Instrument>& instruments() const { return _instruments; }
    const std::vector<Patient>& patients() const { return _patients; }
    const std::vector<Offer>& offers() const { return _offers; }

    // Null when the catalogue has no such instrument.
    const Instrument* findInstrument(const std::string& name) const;
    // The offers of one bar of a stage, in order (empty when the stage has none).
    std::vector<Offer> bar(int stage, bool closeUp) const;
    // Every instrument placed on a stage: main bar first, then the close-up bar.
    std::vector<Offer> stageOffers(int stage) const;

    // The source files, for incremental rebuilds.
    const std::vector<std::filesystem::path>& sources() const { return _sources; }

private:
    std::vector<Instrument> _instruments;
    std::vector<Patient> _patients;
    std::vector<Offer> _offers;
    std::vector<std::filesystem::path> _sources;
};
