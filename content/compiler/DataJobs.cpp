/*
 * Turns the content tables and the files of the data folder into the pack's config files: XML,
 * JSON, plists and two plain copies. Each write method hands the PackWriter an output path, the
 * source files behind it and a callback that returns the whole text; nothing here writes to disk
 * itself. The callbacks hold references to locals of the method that makes them, so produce has to
 * call them before it returns. No job reads what another has produced, so their order in run
 * carries no data. A source file that can't be opened or a bad promotion key leaves as a
 * ContentError.
 */
#include "content/compiler/DataJobs.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cctype>
#include <fstream>
#include <iterator>

#include "content/compiler/ContentError.h"
#include "content/compiler/Encoding.h"
#include "content/compiler/GameNames.h"
#include "content/compiler/PackWriter.h"
#include "content/compiler/PlistValue.h"
#include "content/compiler/SvgRenderer.h"
#include "content/compiler/TsvTable.h"

namespace fs = std::filesystem;

namespace {

using JsonWriter = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// Runs `fill` on a pretty writer and gives the text with a final newline.
template <typename Fill>
std::string json(const Fill& fill) {
    // The callback has to write exactly one complete JSON value, here always an array with its end
    // call. The text is copied out of the buffer by its size before buffer and writer go out of
    // scope.
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.SetIndent(' ', 2);
    fill(writer);
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

// The overload picked by the C++ type decides the JSON form: a string is quoted, an int 1 gives 1
// and a double 1 gives 1.0. Each call writes a key and its value as a pair, so it belongs between
// StartObject and EndObject.
void field(JsonWriter& writer, const char* key, const std::string& value) {
    writer.Key(key);
    // The length is passed along, so the text isn't measured up to its first zero byte.
    writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}
void field(JsonWriter& writer, const char* key, int value) {
    writer.Key(key);
    writer.Int(value);
}
void field(JsonWriter& writer, const char* key, double value) {
    writer.Key(key);
    writer.Double(value);
}

std::string readFile(const fs::path& file) {
    // Binary mode keeps line endings and every other byte as they are in the source. An empty file
    // gives an empty string, not an error.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file, "cannot be read");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A promoted app's icon: a rounded tile in the app's colour with its letter.
std::string promoteIcon(const std::string& colour, const std::string& letter) {
    // The view box matches the 96 by 96 picture, so one unit is one pixel. The tile spans 4 to 92
    // and half its 4-wide outline lies outside it, reaching 2 to 94, which leaves a clear margin
    // of 2. The letter is escaped because a character such as & would break the markup.
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 96 96'>"
        "<rect x='4' y='4' width='88' height='88' rx='20' fill='" +
        colour +
        "' stroke='#3b2a20' stroke-width='4'/>"
        "<circle cx='30' cy='26' r='10' fill='#ffffff' opacity='0.35'/>"
        "<text x='48' y='66' font-family='DejaVu Sans' font-weight='bold' font-size='48' "
        "text-anchor='middle' fill='#ffffff' stroke='#3b2a20' stroke-width='2'>" +
        Encoding::xmlEscape(letter) + "</text></svg>";
    return SvgRenderer::render(svg, 96, 96, "promoted icon " + letter).encodePng();
}

}  // namespace

DataJobs::DataJobs(const ContentTables& tables, fs::path dataDir)
    : _tables(tables), _dataDir(std::move(dataDir)) {}

void DataJobs::run(PackWriter& pack) const {
    writeRoles(pack);
    writeCatalogue(pack);
    writeHelpLists(pack);
    writeStringTables(pack);
    writePromotion(pack);
    writeShareTexts(pack);
    for (const auto& [output, source] :
         {std::pair{"Config/QFBase/AppConfig.xml", "AppConfig.xml"},
          std::pair{"Config/MiniGames/mgDatas.dat", "mgDatas.dat"}}) {
        // The copied file is its own only source, as nothing from the tables goes into it.
        const fs::path file = _dataDir / source;
        pack.produce(output, {file}, [&file] { return readFile(file); });
    }
}

void DataJobs::writeRoles(PackWriter& pack) const {
    pack.produce("Config/role.dat", _tables.sources(), [this] {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<roles>\n";
        for (const auto& patient : _tables.patients()) {
            // The texts are escaped so that a & or < in a patient's info can't break the XML. The
            // notices are not part of this file; writeStringTables puts them into the resource
            // tables.
            xml += "  <role_info><role_id>" + std::to_string(patient.roleId) +
                   "</role_id><res_name>" + Encoding::xmlEscape(patient.resName) +
                   "</res_name><info>" + Encoding::xmlEscape(patient.info) + "</info><info_cn>" +
                   Encoding::xmlEscape(patient.infoCn) + "</info_cn></role_info>\n";
        }
        return xml + "</roles>\n";
    });
}

void DataJobs::writeCatalogue(PackWriter& pack) const {
    pack.produce("Config/Data_Prop.json", _tables.sources(), [this] {
        return json([this](JsonWriter& writer) {
            writer.StartArray();
            for (const auto& item : _tables.instruments()) {
                writer.StartObject();
                field(writer, "ID", item.id);
                field(writer, "CN_Name", item.cnName);
                field(writer, "EN_Name", item.name);
                field(writer, "is_tear", item.isTear);
                field(writer, "Animate_Name", item.animateName);
                field(writer, "Animate_Start", item.animateStart);
                field(writer, "Animate_End", item.animateEnd);
                // The loop flag and the two points are the same for every instrument and have no
                // column behind them; a change here changes the whole catalogue.
                field(writer, "Animate_Loop", 0);
                field(writer, "Animate_Point", std::string("0,0"));
                field(writer, "Anchor_Point", std::string("0.5,0.5"));
                field(writer, "Scale_Max", item.scaleMax);
                field(writer, "Scale_Min", item.scaleMin);
                field(writer, "Sound_Name", item.sound);
                writer.EndObject();
            }
            writer.EndArray();
        });
    });
}

void DataJobs::writeHelpLists(PackWriter& pack) const {
    // Every instrument of the stage, main bar and close-up bar: the close-up
    // reads the same list.
    for (const char* path : GameNames::kPaths)
        for (int stage = 1; stage <= GameNames::kStages; ++stage)
            pack.produce(GameNames::helpList(path, stage), _tables.sources(), [this, stage] {
                // The callback takes the stage but not the path: all patients get the same list
                // for a stage, and only the file name differs.
                return json([this, stage](JsonWriter& writer) {
                    writer.StartArray();
                    // Ids start at 1 in each list and run on from the main bar into the close-up
                    // bar: after three main offers, the first close-up offer gets 4.
                    int id = 0;
                    for (const auto& offer : _tables.stageOffers(stage)) {
                        writer.StartObject();
                        field(writer, "id", ++id);
                        field(writer, "prop_name", offer.instrument);
                        field(writer, "help_name", GameNames::helpName(offer.instrument));
                        writer.EndObject();
                    }
                    writer.EndArray();
                });
            });
}

void DataJobs::writeStringTables(PackWriter& pack) const {
    const fs::path strings = _dataDir / "strings.tsv";
    // A copy, because strings.tsv has to join the sources of these outputs without changing the
    // list the other jobs share.
    std::vector<fs::path> sources = _tables.sources();
    sources.push_back(strings);
    for (const bool chinese : {false, true}) {
        // The tips table.
        pack.produce(chinese ? "Config/St_cn.plist" : "Config/St.plist", sources,
                     [&strings, chinese] {
                         // Rows of other tables are passed over without an error, so a misspelt
                         // table name simply leaves its text out. Entries keep the order of the
                         // file.
                         PlistValue::Dict dict;
                         for (const auto& row : TsvTable::read(strings).rows())
                             if (row.get("table") == "St")
                                 dict.emplace_back(row.get("key"), row.get(chinese ? "cn" : "en"));
                         return PlistValue(std::move(dict)).toDocument();
                     });
        // The resource table: the notice font and texts, keyed both by the
        // patient's resource path and by its hall name.
        pack.produce(chinese ? "Config/Rc_cn.plist" : "Config/Rc_en.plist", sources,
                     [this, &strings, chinese] {
                         PlistValue::Dict dict;
                         dict.emplace_back("font_black28_1", chinese ? "fonts/font_black28_1_cn.fnt"
                                                                     : "fonts/font_black28_1.fnt");
                         for (const auto& patient : _tables.patients()) {
                             const std::string& text =
                                 chinese ? patient.noticeCn : patient.noticeEn;
                             // For the path "dashu" with the hall name "hall_rw_dashu" this gives
                             // role_dashu and role_hall_rw_dashu, both with the same notice.
                             dict.emplace_back("role_" + patient.path, text);
                             dict.emplace_back("role_" + patient.resName, text);
                         }
                         // These rows are added after the font and the notices with no check for a
                         // key already present, so a row should not reuse one of those names.
                         for (const auto& row : TsvTable::read(strings).rows())
                             if (row.get("table") == "Rc")
                                 dict.emplace_back(row.get("key"), row.get(chinese ? "cn" : "en"));
                         return PlistValue(std::move(dict)).toDocument();
                     });
    }
}

void DataJobs::writePromotion(PackWriter& pack) const {
    const fs::path file = _dataDir / "promote.tsv";
    pack.produce("Config/Promote_Data.json", {file}, [&file] {
        const TsvTable table = TsvTable::read(file);
        return json([&table](JsonWriter& writer) {
            writer.StartArray();
            for (const auto& row : table.rows()) {
                // The first bad character throws with the row's file and line, and the half-built
                // JSON is dropped with its buffer. The cast matters for UTF-8 text: its bytes
                // above 127 can be negative as char, which isalnum doesn't accept.
                const std::string& key = row.get("Name_EN");
                // The key becomes an XML element name in the saved record.
                for (const char c : key)
                    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
                        throw ContentError(row.file(), row.line(),
                                           "Name_EN may hold letters, digits and _ only");
                writer.StartObject();
                field(writer, "ID", row.getInt("ID"));
                // The icon is drawn as a PNG, compressed with zlib and then put into base64, since
                // raw bytes can't stand in a JSON string. A reader has to undo the steps in
                // reverse order.
                field(writer, "Icon",
                      Encoding::base64(Encoding::zlibCompress(
                          promoteIcon(row.get("icon_colour"), row.get("icon_letter")))));
                field(writer, "Name_EN", key);
                field(writer, "Name_CN", row.get("Name_CN"));
                field(writer, "New_GemNumber", row.getInt("New_GemNumber"));
                field(writer, "GemNumber", row.getInt("GemNumber"));
                field(writer, "Android", row.get("Android"));
                field(writer, "Android_Order", row.getInt("Android_Order"));
                // The WinPhone pair is written empty and 0 for each app, with no column behind it,
                // so the keys are present in every entry.
                field(writer, "WinPhone", std::string());
                field(writer, "WinPhone_Order", 0);
                writer.EndObject();
            }
            writer.EndArray();
        });
    });
}

void DataJobs::writeShareTexts(PackWriter& pack) const {
    const fs::path file = _dataDir / "sharetext.tsv";
    // Both languages come from the same file, so it is the source of both outputs.
    for (const char* lang : {"en", "cn"}) {
        pack.produce(std::string("Config/sharetext/ShareText_") + lang + ".json", {file},
                     [&file, lang] {
                         const TsvTable table = TsvTable::read(file);
                         return json([&table, lang](JsonWriter& writer) {
                             writer.StartArray();
                             for (const auto& row : table.rows()) {
                                 // A row counts only if its lang is exactly "en" or "cn"; a
                                 // language without rows still gets a valid, empty array.
                                 if (row.get("lang") != lang) continue;
                                 writer.StartObject();
                                 field(writer, "Text", row.get("text"));
                                 writer.EndObject();
                             }
                             writer.EndArray();
                         });
                     });
    }
}
