/*
 * Reads the instrument, patient and treatment tables into records and answers the lookups the
 * compiler makes on them. load() goes through the files in that order, because each treatment row
 * names an instrument that must already be known. The helpers above it parse the compound columns
 * of a treatment row and throw ContentError with file and line at the first fault, so a caller
 * gets complete tables or none. Afterwards the offers are filtered by stage and bar, and the
 * targets of an offer are counted and named for one patient.
 */
#include "content/compiler/ContentTables.h"

#include <algorithm>
#include <cstdlib>

#include "content/compiler/ContentError.h"
#include "content/compiler/OperationArt.h"
#include "content/compiler/TsvTable.h"

namespace fs = std::filesystem;

namespace {

// Any number other than 0 and 1 is refused, so a slip in the table cannot pass as true.
bool flag(const TsvTable::Row& row, const std::string& column) {
    const int value = row.getInt(column);
    if (value != 0 && value != 1)
        throw ContentError(row.file(), row.line(), column + " must be 0 or 1");
    return value == 1;
}

// "2;gw=4": a default count and per-patient exceptions.
void readTargets(const TsvTable::Row& row, ContentTables::Offer& offer) {
    const std::string& text = row.get("targets");
    // Walks the pieces between semicolons. For "2;gw=4" the first round sets targets to 2 and the
    // second sets targetsFor["gw"] to 4. The <= lets an empty piece be seen as well, so an empty
    // text or a trailing semicolon ends in the error below.
    std::size_t start = 0;
    bool first = true;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        const std::string piece = text.substr(start, end - start);
        const std::size_t equals = piece.find('=');
        try {
            // The default must come first and without "=", and every later piece must have one.
            // The throw for anything else lands in the same handler as stoi's own exceptions, so
            // they all give one message with the row's place.
            if (first && equals == std::string::npos)
                offer.targets = std::stoi(piece);
            else if (!first && equals != std::string::npos)
                offer.targetsFor[piece.substr(0, equals)] = std::stoi(piece.substr(equals + 1));
            else
                throw std::invalid_argument(piece);
        } catch (const std::exception&) {
            throw ContentError(row.file(), row.line(), "bad targets: " + text);
        }
        first = false;
        start = end + 1;
    }
}

// "x,y" → the two numbers; "-" → nothing.
bool readPair(const TsvTable::Row& row, const std::string& column, double& x, double& y) {
    const std::string& text = row.get(column);
    // With "-" the function leaves x and y untouched, and false tells the caller that no pair was
    // given.
    if (text == "-") return false;
    char* end = nullptr;
    x = std::strtod(text.c_str(), &end);
    if (*end != ',') throw ContentError(row.file(), row.line(), column + " must be x,y: " + text);
    const char* second = end + 1;
    y = std::strtod(second, &end);
    // Refuses a missing second number and any text after it: "300,-120" gives 300 and -120, but
    // "300," and "300,5,7" throw.
    if (end == second || *end != '\0')
        throw ContentError(row.file(), row.line(), column + " must be x,y: " + text);
    return true;
}

// Needs readTargets() to have run on the same offer, since it checks the counts stored there.
void readGroup(const TsvTable::Row& row, ContentTables::Offer& offer) {
    const std::string& look = row.get("look");
    const bool hasAt = readPair(row, "at", offer.atX, offer.atY);
    const bool hasStep = readPair(row, "step", offer.stepX, offer.stepY);
    // Without a look, at and step must both be "-", the default count 0 and the exceptions empty.
    // Otherwise there would be targets with no picture to show.
    if (look == "-") {
        if (hasAt || hasStep || offer.targets != 0 || !offer.targetsFor.empty())
            throw ContentError(row.file(), row.line(),
                               "an instrument without a look has no targets");
        return;
    }
    if (!OperationArt::hasSymptom(look))
        throw ContentError(row.file(), row.line(), "no drawing for the look " + look);
    if (!hasAt || !hasStep) throw ContentError(row.file(), row.line(), "a group needs at and step");
    // Set only after all checks have passed.
    offer.look = look;
}

}  // namespace

// Numbers run from 1, so a look "sore" with two targets gives sore_1 and sore_2. A count of 0
// gives an empty list.
std::vector<std::string> ContentTables::Offer::targetNames(const std::string& path) const {
    std::vector<std::string> names;
    for (int k = 1; k <= targetsOf(path); ++k)
        names.push_back(look + "_" + std::to_string(k));
    return names;
}

// A patient's exception wins over the default, even when it is 0.
int ContentTables::Offer::targetsOf(const std::string& path) const {
    const auto it = targetsFor.find(path);
    return it == targetsFor.end() ? targets : it->second;
}

ContentTables ContentTables::load(const fs::path& dataDir) {
    ContentTables tables;
    // The order matters: the loops below pick their file by index.
    tables._sources = {dataDir / "instruments.tsv", dataDir / "patients.tsv",
                       dataDir / "treatment.tsv"};

    for (const auto& row : TsvTable::read(tables._sources[0]).rows()) {
        Instrument item;
        item.id = row.getInt("ID");
        item.name = row.get("EN_Name");
        item.cnName = row.get("CN_Name");
        item.isTear = flag(row, "is_tear") ? 1 : 0;
        item.animateName = row.get("Animate_Name");
        item.animateStart = row.getInt("Animate_Start");
        item.animateEnd = row.getInt("Animate_End");
        item.scaleMax = row.getNumber("Scale_Max");
        item.scaleMin = row.getNumber("Scale_Min");
        item.sound = row.get("Sound_Name");
        item.seconds = row.getNumber("Seconds");
        // Looked up before the item is added, so it can match earlier rows only. Names have to be
        // unique because offers refer to instruments by name.
        if (tables.findInstrument(item.name))
            throw ContentError(row.file(), row.line(), "instrument listed twice: " + item.name);
        tables._instruments.push_back(std::move(item));
    }

    for (const auto& row : TsvTable::read(tables._sources[1]).rows()) {
        Patient patient;
        patient.roleId = row.getInt("role_id");
        patient.path = row.get("path");
        patient.resName = row.get("res_name");
        patient.info = row.get("info");
        patient.infoCn = row.get("info_cn");
        patient.noticeEn = row.get("notice_en");
        patient.noticeCn = row.get("notice_cn");
        // Filled by position, so these columns must keep the order of the look's fields.
        patient.look = {row.get("skin"), row.get("hair"), row.get("shirt"), row.get("headwear"),
                        row.get("face_extra")};
        tables._patients.push_back(std::move(patient));
    }

    for (const auto& row : TsvTable::read(tables._sources[2]).rows()) {
        Offer offer;
        offer.stage = row.getInt("stage");
        const std::string& bar = row.get("bar");
        if (bar != "main" && bar != "closeup")
            throw ContentError(row.file(), row.line(), "bar must be main or closeup: " + bar);
        offer.closeUp = bar == "closeup";
        offer.instrument = row.get("instrument");
        offer.page = row.getInt("page");
        offer.locked = flag(row, "locked");
        // Targets first, as readGroup() tests them.
        readTargets(row, offer);
        readGroup(row, offer);
        if (!tables.findInstrument(offer.instrument))
            throw ContentError(row.file(), row.line(), "unknown instrument " + offer.instrument);
        tables._offers.push_back(std::move(offer));
    }
    return tables;
}

// The pointer leads into _instruments, so it holds only as long as these tables live and the list
// does not grow. An unknown name gives nullptr, which load() uses for both of its checks.
const ContentTables::Instrument* ContentTables::findInstrument(const std::string& name) const {
    const auto it = std::find_if(_instruments.begin(), _instruments.end(),
                                 [&](const Instrument& item) { return item.name == name; });
    return it == _instruments.end() ? nullptr : &*it;
}

// Returns copies in the order of the table's rows; a stage without offers on that bar gives an
// empty list.
std::vector<ContentTables::Offer> ContentTables::bar(int stage, bool closeUp) const {
    std::vector<Offer> offers;
    for (const auto& offer : _offers)
        if (offer.stage == stage && offer.closeUp == closeUp) offers.push_back(offer);
    return offers;
}

// The main bar's offers come first and the close-up's after them, whatever their order in the
// file.
std::vector<ContentTables::Offer> ContentTables::stageOffers(int stage) const {
    std::vector<Offer> offers = bar(stage, false);
    const std::vector<Offer> closeUp = bar(stage, true);
    offers.insert(offers.end(), closeUp.begin(), closeUp.end());
    return offers;
}
