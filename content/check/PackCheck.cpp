/*
 * Checks a content pack and lists in words what is wrong with it. The instrument catalogue is read
 * first, since the help lists and the playability rules look instruments up in it. Then come the
 * fixed data checks, and after them the manifest rows, each of which is expanded and sent to the
 * check of its kind. A failed check adds a line to one shared list and the run goes on, so a
 * single run shows as many problems as it can reach. Parsed layouts are cached and shared by the
 * checks, and repeated lines are dropped at the end.
 */
#include "content/check/PackCheck.h"

#include <rapidjson/document.h>
#include <tinyxml2.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "content/check/LayoutFile.h"
#include "content/check/PackIndex.h"
#include "content/check/PlayabilityRules.h"
#include "content/compiler/ContentError.h"
#include "content/compiler/FontBaker.h"
#include "content/compiler/GameNames.h"
#include "content/compiler/TsvTable.h"

namespace fs = std::filesystem;

namespace {

// Compared with the bare name, before the folder and ".mp3" are added.
constexpr std::size_t kMaxSoundName = 27;

// A file that cannot be opened gives an empty text, which then fails the caller's own test of the
// content.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "<path>" and "{a..b}" expanded, leftmost first.
std::vector<std::string> expand(const std::string& name) {
    // The 6 is the length of "<path>". What follows the first mark goes through expand again, so
    // "<path>_{1..2}" gives two names for each patient.
    if (const auto at = name.find("<path>"); at != std::string::npos) {
        std::vector<std::string> out;
        for (const char* path : GameNames::kPaths)
            for (auto& each : expand(name.substr(0, at) + path + name.substr(at + 6)))
                out.push_back(std::move(each));
        return out;
    }
    // A mark that is not found makes the searches after it fail too, as a search from npos finds
    // nothing. A name without a complete range therefore comes back as it is.
    const auto open = name.find('{');
    const auto dots = name.find("..", open);
    const auto close = name.find('}', dots);
    if (open == std::string::npos || dots == std::string::npos || close == std::string::npos)
        return {name};
    // atoi stops at the first character that is not a digit: in "a{1..3}" it reads 1 from "1..3}"
    // and 3 from "3}", which gives a1, a2 and a3. The numbers are written back without leading
    // zeros.
    const int first = std::atoi(name.c_str() + open + 1), last = std::atoi(name.c_str() + dots + 2);
    std::vector<std::string> out;
    for (int k = first; k <= last; ++k)
        for (auto& each : expand(name.substr(0, open) + std::to_string(k) + name.substr(close + 1)))
            out.push_back(std::move(each));
    return out;
}

// Holds the state of one run. The checks return nothing to their caller; they add to `_problems`
// and, where the rest would make no sense, leave early.
class Checker {
public:
    // The index's own complaints start the list by assignment, so this has to come before anything
    // else reports. The catalogue is read here because later checks expect it filled.
    Checker(const fs::path& pack) : _index(pack) {
        _problems = _index.sheetProblems();
        readCatalogue();
    }

    void manifestRow(const std::string& kind, const std::string& name);
    void data();
    void playability();
    void findDiffData();
    // Callable only on a checker that is being given up, as it moves the list out.
    std::vector<std::string> problems() && { return std::move(_problems); }

private:
    void problem(const std::string& text) { _problems.push_back(text); }
    void readCatalogue();
    void roles();
    void helpLists();
    void stringTables();
    void sound(const std::string& name);
    void particle(const std::string& name);
    void font(const std::string& name);
    const LayoutFile* layout(const std::string& name);
    void pictures(const std::string& name, const LayoutFile& layout);
    void node(const std::string& row);
    void panelStructure(const std::string& bar, const LayoutFile::Node& panel);
    void targetStructure(const std::string& group, const LayoutFile::Node& target);

    PackIndex _index;
    std::vector<std::string> _problems;
    std::map<std::string, PlayabilityRules::Instrument> _catalogue;
    // Sound names collected while the catalogue is read and looked up later by data().
    std::vector<std::string> _sounds;
    // Failed reads are kept as empty entries, so a broken layout is not read again. A map does not
    // move its entries when others are added, so the pointers layout() hands out stay valid as
    // long as the checker.
    std::map<std::string, std::optional<LayoutFile>> _layouts;
    std::set<std::string> _structured;  // panels and targets already looked at
};

// When the file is missing or is no array the catalogue stays empty, and each instrument named by
// a help list is then reported as well.
void Checker::readCatalogue() {
    const auto file = _index.resolve("Config/Data_Prop.json");
    if (!file) return problem("Config/Data_Prop.json: missing");
    rapidjson::Document document;
    const std::string text = readText(*file);
    document.Parse(text.data(), text.size());
    if (document.HasParseError() || !document.IsArray())
        return problem("Config/Data_Prop.json: not a JSON array");
    for (const auto& record : document.GetArray()) {
        if (!record.IsObject() || !record.HasMember("EN_Name") || !record["EN_Name"].IsString()) {
            problem("Config/Data_Prop.json: a record without EN_Name");
            continue;
        }
        const std::string name = record["EN_Name"].GetString();
        // A key that is missing or of the wrong type reads as an empty text, and as 0 for numbers
        // below; neither is reported here.
        auto textOf = [&](const char* key) {
            return record.HasMember(key) && record[key].IsString()
                       ? std::string(record[key].GetString())
                       : std::string();
        };
        auto real = [&](const char* key) {
            return record.HasMember(key) && record[key].IsNumber() ? record[key].GetDouble() : 0.0;
        };
        // emplace keeps the first record of a name, so a repeated one is reported and its values
        // are not used.
        if (!_catalogue
                 .emplace(name, PlayabilityRules::Instrument{textOf("Animate_Name"),
                                                             real("Scale_Max"), real("Scale_Min")})
                 .second)
            problem("Config/Data_Prop.json: " + name + " is listed twice");
        const std::string sound = textOf("Sound_Name");
        // The word "null" written as text counts as having no sound, just as an empty text does.
        if (!sound.empty() && sound != "null") _sounds.push_back(sound);
    }
}

void Checker::sound(const std::string& name) {
    // A name that is too long is reported for that alone; the file is not looked up.
    if (name.size() > kMaxSoundName)
        return problem("sound " + name + ": longer than 27 characters");
    const auto file = _index.resolve(name + ".mp3");
    const std::string bytes = file ? readText(*file).substr(0, 3) : std::string();
    // Either an ID3 tag comes first or an MPEG frame does, which begins with eleven set bits: 0xff
    // and the top three bits of the next byte. 0xff 0xfb passes, as 0xfb & 0xe0 is 0xe0. The size
    // test keeps the two byte reads inside the text.
    const bool mp3 =
        bytes == "ID3" || (bytes.size() == 3 && static_cast<unsigned char>(bytes[0]) == 0xff &&
                           (static_cast<unsigned char>(bytes[1]) & 0xe0) == 0xe0);
    if (!mp3) problem("Sound/" + name + ".mp3: missing or not an mp3");
}

void Checker::particle(const std::string& name) {
    const auto file = _index.resolve(name);
    tinyxml2::XMLDocument document;
    // Being well-formed XML is enough for this step; the keys are then searched for in the raw
    // text.
    if (!file || document.LoadFile(file->c_str()) != tinyxml2::XML_SUCCESS)
        return problem(name + ": missing or not a property list");
    const std::string text = readText(*file);
    if (text.find("<key>maxParticles</key>") == std::string::npos)
        problem(name + ": has no maxParticles");
    const auto key = text.find("<key>textureFileName</key>");
    // A particle file that carries its picture as textureImageData needs no picture file beside
    // it.
    if (key != std::string::npos && text.find("<key>textureImageData</key>") == std::string::npos) {
        // The 8 is the length of "<string>". From "<string>a.png</string>" after the key this
        // takes "a.png", which is looked up in the folder of the particle file itself, not through
        // the index.
        const auto start = text.find("<string>", key) + 8;
        const std::string texture = text.substr(start, text.find("</string>", start) - start);
        if (!PackIndex::pngSize(file->parent_path() / texture))
            problem(name + ": its texture " + texture + " is missing");
    }
}

void Checker::font(const std::string& name) {
    const auto file = _index.resolve(name);
    if (!file) return problem(name + ": missing");
    const std::string text = readText(*file);
    // Only the page with id 0 is looked up, and its picture has to lie beside the font file.
    const auto page = text.find("page id=0 file=\"");
    if (text.find("common lineHeight=") == std::string::npos || page == std::string::npos)
        return problem(name + ": not a bitmap font");
    // The 16 is the length of the searched text up to and including the opening quote, so the name
    // runs from here to the next quote.
    const auto start = page + 16;
    const std::string picture = text.substr(start, text.find('"', start) - start);
    if (!PackIndex::pngSize(file->parent_path() / picture))
        problem(name + ": its page " + picture + " is missing");
}

// Null means the layout is missing or cannot be read. That is not reported here, so a caller that
// needs the layout has to say so itself.
const LayoutFile* Checker::layout(const std::string& name) {
    auto it = _layouts.find(name);
    if (it == _layouts.end()) {
        const auto file = _index.resolve(name);
        it = _layouts.emplace(name, file ? LayoutFile::read(*file) : std::nullopt).first;
        // Pictures are checked only when the layout is first read, so asking for it again does not
        // repeat their problems.
        if (it->second) pictures(name, *it->second);
    }
    return it->second ? &*it->second : nullptr;
}

// Every sheet a layout loads exists, and every picture it shows is a frame of
// those sheets or a picture file: a layout brings the frames it draws.
void Checker::pictures(const std::string& name, const LayoutFile& layout) {
    // Sheets are kept as paths relative to the pack's root, the form in which the index names the
    // sheet of a frame. Other spellings of the same path would not match below.
    std::set<std::string> sheets;
    for (const auto& sheet : layout.sheets()) {
        const auto file = _index.resolve(sheet);
        if (!file)
            problem(name + ": loads the missing sheet " + sheet);
        else
            sheets.insert(fs::relative(*file, _index.root()).generic_string());
    }
    using From = LayoutFile::Picture::From;
    for (const auto& picture : layout.pictures()) {
        const auto sheet = _index.frames().find(picture.name);
        // A frame that exists only in a sheet this layout does not load counts as missing.
        const bool frame = sheet != _index.frames().end() && sheets.contains(sheet->second);
        // An entry that says "frame" is not looked for as a file, so a loose picture of the same
        // name cannot stand in for it.
        const auto file = picture.from == From::Frame ? std::nullopt : _index.resolve(picture.name);
        const bool loose = file && PackIndex::pngSize(*file);
        if (picture.from == From::Frame && !frame)
            problem(name + ": frame " + picture.name + " is in no sheet the layout loads");
        else if (picture.from == From::File && !loose)
            problem(name + ": picture file " + picture.name + " is missing");
        else if (picture.from == From::FrameOrFile && !frame && !loose)
            problem(name + ": picture " + picture.name + " is neither a frame it loads nor a file");
    }
}

// "LAYOUT NODE KIND [touch|notouch] [hidden|shown]": the node exists with that
// kind ("any", or alternatives "Sprite|ImageView") and those settings in the file.
void Checker::node(const std::string& row) {
    std::vector<std::string> words;
    for (std::size_t start = 0; start < row.size();) {
        // Without another space the search gives npos, and min turns that into the end of the row.
        // Two spaces in a row give an empty word, which is left out.
        const std::size_t end = std::min(row.find(' ', start), row.size());
        if (end > start) words.push_back(row.substr(start, end - start));
        start = end + 1;
    }
    if (words.size() < 3) return problem("manifest: node row needs layout, node and kind: " + row);
    const LayoutFile* file = layout(words[0]);
    if (!file) return problem(words[0] + ": missing or not a layout");
    const LayoutFile::Node* found = file->root().find(words[1]);
    if (!found) return problem(words[0] + ": has no node " + words[1]);
    // The bars on both sides make whole kinds match: in "|Sprite|ImageView|" the kind Sprite is
    // found, but "|Image|" is not.
    const std::string kinds = "|" + words[2] + "|";
    if (words[2] != "any" && kinds.find("|" + found->kind + "|") == std::string::npos)
        problem(words[0] + ": " + words[1] + " is a " + found->kind + ", not " + words[2]);
    for (std::size_t i = 3; i < words.size(); ++i) {
        const std::string& flag = words[i];
        // A setting that holds fails the first two tests and reaches the last one, which lets the
        // four known words through and reports any other.
        if ((flag == "touch" && !found->touch) || (flag == "notouch" && found->touch))
            problem(words[0] + ": " + words[1] + " needs touch " +
                    (flag == "touch" ? "on" : "off") + " in the file");
        else if ((flag == "hidden" && found->visible) || (flag == "shown" && !found->visible))
            problem(words[0] + ": " + words[1] + " must be " +
                    (flag == "hidden" ? "hidden" : "visible") + " at load");
        else if (flag != "touch" && flag != "notouch" && flag != "hidden" && flag != "shown")
            problem("manifest: unknown node flag " + flag);
    }
}

// One row may stand for many names, and each is checked on its own, so a problem names the very
// file or frame. For the kind "rules" the name picks a whole group of checks instead of a file.
void Checker::manifestRow(const std::string& kind, const std::string& name) {
    for (const std::string& each : expand(name)) {
        if (kind == "file") {
            const auto file = _index.resolve(each);
            // An empty file is reported as missing too.
            if (!file || fs::file_size(*file) == 0) problem(each + ": missing");
        } else if (kind == "png") {
            const auto file = _index.resolve(each);
            if (!file || !PackIndex::pngSize(*file)) problem(each + ": missing or not a PNG");
        } else if (kind == "frame") {
            if (!_index.hasFrame(each)) problem("frame " + each + ": in no sprite sheet");
        } else if (kind == "sheetframe") {
            // "SHEET FRAME": a screen that loads only its own sheet needs the
            // frame in that one.
            const std::size_t space = each.find(' ');
            const std::string sheet = each.substr(0, space);
            const std::string frame = space == std::string::npos ? "" : each.substr(space + 1);
            // The sheet has to be written just as the index names it, since the two are compared
            // as text.
            const auto found = _index.frames().find(frame);
            if (found == _index.frames().end() || found->second != sheet)
                problem("frame " + frame + ": not in " + sheet);
        } else if (kind == "mp3") {
            sound(each);
        } else if (kind == "wav") {
            const auto file = _index.resolve("Sound/MiniGames/" + each + ".wav");
            const std::string head = file ? readText(*file).substr(0, 12) : std::string();
            // A WAV has "RIFF" at byte 0 and "WAVE" at byte 8; the four bytes between hold a size
            // and are not looked at. The length is tested first because compare throws when it
            // starts beyond the end of a text.
            if (head.size() < 12 || head.compare(0, 4, "RIFF") != 0 ||
                head.compare(8, 4, "WAVE") != 0)
                problem("Sound/MiniGames/" + each + ".wav: missing or not a WAV");
        } else if (kind == "particle") {
            particle(each);
        } else if (kind == "font") {
            font(each);
        } else if (kind == "layout") {
            // Loading is the check: the first load of a layout also checks its sheets and
            // pictures.
            if (!layout(each)) problem(each + ": missing or not a layout");
        } else if (kind == "node") {
            node(each);
        } else if (kind == "rules" && each == "playability") {
            playability();
        } else if (kind == "rules" && each == "finddiff") {
            findDiffData();
        } else {
            problem("manifest: unknown kind " + kind + " for " + each);
        }
    }
}

void Checker::roles() {
    const auto file = _index.resolve("Config/role.dat");
    tinyxml2::XMLDocument document;
    if (!file || document.LoadFile(file->c_str()) != tinyxml2::XML_SUCCESS ||
        !document.FirstChildElement())
        return problem("Config/role.dat: missing or not XML");
    std::set<int> ids;
    std::set<std::string> names;
    for (const auto* role = document.FirstChildElement()->FirstChildElement("role_info"); role;
         role = role->NextSiblingElement("role_info")) {
        const auto* id = role->FirstChildElement("role_id");
        const auto* res = role->FirstChildElement("res_name");
        // A missing or unreadable id becomes 0, which is out of range and so is reported below.
        const int value = id ? id->IntText(0) : 0;
        const std::string name = res && res->GetText() ? res->GetText() : "";
        // An id goes into the set only once it is known to be 1 to 6, and a repeat fails to
        // insert. Six entries at the end therefore mean that each id occurred.
        if (value < 1 || value > 6 || !ids.insert(value).second)
            problem("Config/role.dat: role_id " + std::to_string(value) + " is not a new id 1-6");
        // rfind from position 0 can match only at the start, which makes it a prefix test.
        if (name.rfind("hall_rw", 0) != 0 || !names.insert(name).second)
            problem("Config/role.dat: res_name " + name + " must be new and begin with hall_rw");
    }
    if (ids.size() != 6) problem("Config/role.dat: needs the six patients");
}

void Checker::helpLists() {
    for (const char* path : GameNames::kPaths)
        for (int stage = 1; stage <= GameNames::kStages; ++stage) {
            const std::string name = GameNames::helpList(path, stage);
            const auto file = _index.resolve(name);
            rapidjson::Document document;
            // A missing file leaves an empty text, which does not parse, so both cases end in the
            // same message.
            const std::string text = file ? readText(*file) : std::string();
            document.Parse(text.data(), text.size());
            if (!file || document.HasParseError() || !document.IsArray()) {
                problem(name + ": missing or not a JSON array");
                continue;
            }
            for (const auto& entry : document.GetArray()) {
                const bool ok = entry.IsObject() && entry.HasMember("id") && entry["id"].IsInt() &&
                                entry.HasMember("prop_name") && entry["prop_name"].IsString() &&
                                entry.HasMember("help_name") && entry["help_name"].IsString();
                if (!ok) {
                    // The entry's fields are tested first; only a complete entry has its
                    // instrument looked up in the catalogue.
                    problem(name + ": an entry lacks id, prop_name or help_name");
                } else if (!_catalogue.contains(entry["prop_name"].GetString())) {
                    problem(name + ": " + entry["prop_name"].GetString() +
                            " is not an instrument of the catalogue");
                }
            }
        }
}

// Each language's notice texts must be drawable with the font its table names.
void Checker::stringTables() {
    for (const char* table : {"St.plist", "St_cn.plist", "Rc_en.plist", "Rc_cn.plist"}) {
        const auto file = _index.resolve(table);
        tinyxml2::XMLDocument document;
        if (!file || document.LoadFile(file->c_str()) != tinyxml2::XML_SUCCESS) {
            problem(std::string(table) + ": missing or not a property list");
            continue;
        }
        // All four tables have to load, but only the two whose names begin with R go on to the
        // role texts and their font.
        if (table[0] != 'R') continue;
        std::map<std::string, std::string> values;
        const auto* dict = document.FirstChildElement("plist")
                               ? document.FirstChildElement("plist")->FirstChildElement("dict")
                               : nullptr;
        // A property list's dict holds keys and values as siblings in turn. The loop steps from
        // key to key and takes the element right after each as its value.
        for (const auto* key = dict ? dict->FirstChildElement("key") : nullptr; key;
             key = key->NextSiblingElement("key")) {
            const auto* value = key->NextSiblingElement();
            // A value without text is stored as an empty one, so its key still counts as present.
            if (key->GetText() && value)
                values[key->GetText()] = value->GetText() ? value->GetText() : "";
        }
        const auto fontFile = _index.resolve(values["font_black28_1"]);
        if (!fontFile) {
            problem(std::string(table) + ": font_black28_1 names no font of the pack");
            continue;
        }
        std::set<char32_t> glyphs;
        const std::string fnt = readText(*fontFile);
        // Each "char id=" entry of the font gives one code: the 8 skips the searched text and
        // strtoul stops at the space, so "char id=65 x=2" adds 65.
        for (auto at = fnt.find("char id="); at != std::string::npos;
             at = fnt.find("char id=", at + 1))
            glyphs.insert(static_cast<char32_t>(std::strtoul(fnt.c_str() + at + 8, nullptr, 10)));
        for (const char* path : GameNames::kPaths) {
            const std::string key = std::string("role_") + path;
            if (!values.contains(key)) {
                problem(std::string(table) + ": has no " + key);
                continue;
            }
            // Texts are compared by code point, not by byte, to match the ids in the font. One
            // report per text is enough, hence the break.
            for (const char32_t c : FontBaker::characters(values[key]))
                if (!glyphs.contains(c)) {
                    problem(std::string(table) + ": " + key + " uses a character its font lacks");
                    break;
                }
        }
    }
}

// Runs whatever the manifest says. The sounds checked here are those of the catalogue; the
// manifest can name more.
void Checker::data() {
    roles();
    helpLists();
    stringTables();
    if (_catalogue.size() != 27) problem("Config/Data_Prop.json: needs the 27 instruments");
    for (const auto& name : _sounds)
        sound(name);
}

// An instrument panel as the tool bar code uses it: it takes the touches
// (its children do not, except the lock cover), it is white while it is
// available, and it holds the working point, the icon and the tip.
void Checker::panelStructure(const std::string& bar, const LayoutFile::Node& panel) {
    const std::string at = bar + ": " + panel.name;
    if (panel.kind != "Panel" && panel.kind != "Layout") problem(at + " must be a Panel");
    if (!panel.touch) problem(at + " needs touch on in the file (L2)");
    if (panel.red != 255 || panel.green != 255 || panel.blue != 255)
        problem(at + " must be white, its colour shows the instrument is available");
    // Panel_Pos has to be a direct child of the panel, while the icon and Panel_Hit may lie at any
    // depth below it, as find searches the whole branch.
    const LayoutFile::Node* pos = nullptr;
    for (const auto& child : panel.children) {
        if (child.name == "Panel_Pos") pos = &child;
        // The rule turns round for one name: Panel_Lock is reported when it does not take touches,
        // any other child when it does.
        if (child.name == "Panel_Lock" ? !child.touch : child.touch)
            problem(at + ": " + child.name + " must " +
                    (child.name == "Panel_Lock" ? "take touches" : "not take touches") + " (L3)");
    }
    if (!pos) return problem(at + " has no Panel_Pos child");
    const LayoutFile::Node* icon = pos->find("Icon_" + panel.name);
    const LayoutFile::Node* hit = pos->find("Panel_Hit");
    if (!icon) problem(at + ": Panel_Pos has no Icon_" + panel.name);
    if (!hit) problem(at + ": Panel_Pos has no Panel_Hit");
    // A part that was not found has been reported above, so null is simply passed over.
    for (const auto* part : {icon, hit})
        if (part && part->touch) problem(at + ": " + part->name + " must not take touches (L3)");
}

// Targets are hit-tested as an unscaled box centred on their position (L7)
// and must leave the touches to the instruments (L3).
void Checker::targetStructure(const std::string& group, const LayoutFile::Node& target) {
    const std::string at = group + ": target " + target.name;
    // 0.5 and 1 are exact in a double, so comparing without a tolerance works. A target whose kind
    // is not centred and that writes no anchor has (0, 0) here and is reported.
    if (target.anchorX != 0.5 || target.anchorY != 0.5 || target.scaleX != 1 || target.scaleY != 1)
        problem(at + " needs anchor (0.5, 0.5) and scale 1 (L7)");
    if (target.touch) problem(at + " must not take touches (L3)");
}

// Gives the rules a view of the pack through callbacks and runs them once per patient. The
// callbacks do more than answer: a tool bar or target group the rules ask for also has its
// structure checked, so what they do not ask for is not looked at here. They hold `this` and are
// used only during this call.
void Checker::playability() {
    PlayabilityRules::Pack pack;
    pack.toolBar = [this](const std::string& file) -> std::optional<PlayabilityRules::Bar> {
        const LayoutFile* bar = layout(file);
        // A missing layout and a layout without Panel_Prop give the same empty answer, and nothing
        // is reported at this point.
        const LayoutFile::Node* holder = bar ? bar->root().find("Panel_Prop") : nullptr;
        if (!holder) return std::nullopt;
        PlayabilityRules::Bar out{file, {}};
        for (const auto& child : holder->children) {
            // A panel counts as locked when a direct child is named Panel_Lock, whether or not
            // that cover is visible.
            bool locked = false;
            for (const auto& part : child.children)
                locked = locked || part.name == "Panel_Lock";
            out.panels.push_back({child.name, child.x, locked});
            // The key joins file and panel, as in "bar#panel", so a panel in two bars is checked
            // in both, but only once in each however many patients use the bar.
            if (_structured.insert(file + "#" + child.name).second) panelStructure(file, child);
        }
        return out;
    };
    pack.instrument =
        [this](const std::string& name) -> std::optional<PlayabilityRules::Instrument> {
        // Looked up with find, since the map's [] would add an empty instrument for an unknown
        // name.
        const auto it = _catalogue.find(name);
        if (it == _catalogue.end()) return std::nullopt;
        return it->second;
    };
    pack.targets = [this](const std::string& file) -> std::optional<std::vector<std::string>> {
        const LayoutFile* group = layout(file);
        // Targets are the direct children of Panel_Parent; deeper nodes are not listed.
        const LayoutFile::Node* parent = group ? group->root().find("Panel_Parent") : nullptr;
        if (!parent) return std::nullopt;
        std::vector<std::string> names;
        for (const auto& child : parent->children) {
            names.push_back(child.name);
            if (_structured.insert(file + "#" + child.name).second) targetStructure(file, child);
        }
        return names;
    };
    pack.hasLayout = [this](const std::string& file) { return layout(file) != nullptr; };
    pack.hasNode = [this](const std::string& file, const std::string& node) {
        const LayoutFile* found = layout(file);
        return found && found->root().find(node);
    };
    // Nothing comes back both for a missing layout and for one without a timeline; hasLayout tells
    // the two apart.
    pack.timelineSeconds = [this](const std::string& file) -> std::optional<double> {
        const LayoutFile* found = layout(file);
        return found ? found->timelineSeconds() : std::nullopt;
    };
    pack.hasPicture = [this](const std::string& name) {
        const auto file = _index.resolve(name);
        return file && PackIndex::pngSize(*file).has_value();
    };
    pack.hasFrame = [this](const std::string& name) { return _index.hasFrame(name); };
    for (const char* path : GameNames::kPaths)
        for (auto& each : PlayabilityRules::check(pack, path))
            problem(std::move(each));
}

// Find the difference's pairs in the layout data: every level 1 to 10 has a
// pair with a grid of at least one column and row, and both pictures of
// every pair are frames of the game's own sheet (the only one it loads).
void Checker::findDiffData() {
    constexpr const char* kData = "Config/MiniGames/mgDatas.dat";
    constexpr const char* kSheet = "ImgRes/MiniGames/miniFindDiff.plist";
    const auto file = _index.resolve(kData);
    tinyxml2::XMLDocument document;
    if (!file || document.LoadFile(file->c_str()) != tinyxml2::XML_SUCCESS ||
        !document.RootElement())
        return problem(std::string(kData) + ": missing or not XML");
    auto text = [](const tinyxml2::XMLElement* group, const char* key) {
        const auto* element = group->FirstChildElement(key);
        return std::string(element && element->GetText() ? element->GetText() : "");
    };
    std::set<int> levels;
    const auto* section = document.RootElement()->FirstChildElement("find_diff");
    for (const auto* group = section ? section->FirstChildElement("diff_group") : nullptr; group;
         group = group->NextSiblingElement("diff_group")) {
        // A missing or unreadable number reads as 0. For a level that is outside 1 to 10 and helps
        // none of them; for columns or rows it is reported as less than one.
        const int level = std::atoi(text(group, "level").c_str());
        const std::string at = std::string(kData) + ": find_diff level " + std::to_string(level);
        // A pair without a grid does not count for its level, yet its pictures are still checked.
        // A pair with a grid counts even when one of its pictures is then reported.
        if (std::atoi(text(group, "cols").c_str()) < 1 ||
            std::atoi(text(group, "rows").c_str()) < 1)
            problem(at + " has a pair without columns or rows");
        else
            levels.insert(level);
        for (const char* key : {"img_a", "img_b"}) {
            const std::string frame = text(group, key);
            // The frame has to belong to exactly this sheet; being in another sheet of the pack is
            // not enough.
            const auto found = _index.frames().find(frame);
            if (found == _index.frames().end() || found->second != kSheet)
                problem(at + ": " + key + " " + frame + " is not a frame of " + kSheet);
        }
    }
    // One usable pair is enough for a level, and further pairs of the same level change nothing.
    for (int level = 1; level <= 10; ++level)
        if (!levels.contains(level))
            problem(std::string(kData) + ": find_diff has no usable pair for level " +
                    std::to_string(level));
}

}  // namespace

// An empty result means that no check found a problem. The playability and find-the-difference
// rules run only when the manifest has a row for them, unlike data().
std::vector<std::string> PackCheck::run(const fs::path& pack, const fs::path& manifest) {
    Checker checker(pack);
    checker.data();
    for (const auto& row : TsvTable::read(manifest).rows())
        checker.manifestRow(row.get("kind"), row.get("name"));
    // The move is needed to call problems(), which gives the list away, so the checker is not
    // asked again after this.
    std::vector<std::string> problems = std::move(checker).problems();
    // Shared tool bars (the stomach bar) are walked once per patient: report each problem once.
    std::vector<std::string> unique;
    std::set<std::string> seen;
    // The set takes a copy, and only then is the text moved into the result. The first of equal
    // lines keeps its place: A, B, A becomes A, B.
    for (auto& each : problems)
        if (seen.insert(each).second) unique.push_back(std::move(each));
    return unique;
}
