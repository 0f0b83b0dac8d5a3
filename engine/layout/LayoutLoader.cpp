/*
 * Turns layout text into a node tree or a timeline. Both routes parse and check the document, load
 * the sprite sheets it lists, and then hand one part of it to a builder or reader. The versions
 * that take a path only read the file and pass that path on as the name used in log lines. A file
 * that cannot be read or parsed is logged and gives null, while lesser faults are logged and
 * loading goes on.
 */
#include "engine/layout/LayoutLoader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <optional>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/LayoutJson.h"
#include "engine/layout/LayoutNodeBuilder.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Node.h"
#include "engine/timeline/Timeline.h"
#include "engine/timeline/TimelineReader.h"

namespace engine {
namespace {

constexpr const char* kFormat = "doctor-layout";

// The text of a layout file, or nothing (logged) when it cannot be read.
std::optional<std::string> readFile(const std::string& relativePath) {
    FileUtils& files = FileUtils::getInstance();
    if (relativePath.empty() || !files.isFileExist(relativePath)) {
        log("LayoutLoader: can't find layout file %s", relativePath.c_str());
        return std::nullopt;
    }
    // The read gives an empty string if the file has vanished since the check; `parse` then
    // rejects that as a parse error.
    return files.getStringFromFile(relativePath);
}

// Parses `text` into `document`; false (logged) unless it is an object with a
// "root" node object.
bool parse(const std::string& text, const std::string& source, rapidjson::Document& document) {
    // Iterative parsing: deeply nested text cannot exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError()) {
        log("LayoutLoader: %s is not a layout file: %s at offset %zu", source.c_str(),
            rapidjson::GetParseError_En(document.GetParseError()), document.GetErrorOffset());
        return false;
    }
    // Text such as `[]` or `3` is valid JSON and passes the error check above, so the type needs a
    // test of its own.
    if (!document.IsObject()) {
        log("LayoutLoader: %s is not a layout file: the document is not an object", source.c_str());
        return false;
    }
    const rapidjson::Value* format = LayoutJson::find(document, "format");
    // A missing "format" is accepted silently, and a wrong one only logs. IsString comes first
    // because GetString may not be called on other types.
    if (format && !(format->IsString() && format->GetString() == std::string(kFormat)))
        log("LayoutLoader: %s: unexpected \"format\"; reading it anyway", source.c_str());
    // Required for timelines too, as both loaders share this function. Once it has passed,
    // `loadFromText` can index "root" without looking again.
    const rapidjson::Value* root = LayoutJson::find(document, "root");
    if (!root || !root->IsObject()) {
        log("LayoutLoader: %s is not a layout file: no \"root\" node", source.c_str());
        return false;
    }
    return true;
}

// A bad or unloadable sheet costs only its own frames: the rest are still tried and the load
// carries on. A "sheets" member that is not an array is logged by `LayoutJson::array` and treated
// as absent.
void loadSheets(const rapidjson::Document& document, const std::string& source) {
    const LayoutJson fields(document, source);
    const rapidjson::Value* sheets = fields.array("sheets");
    if (!sheets) return;
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    for (const auto& sheet : sheets->GetArray()) {
        if (!sheet.IsString()) {
            log("LayoutLoader: %s: a sheet name is not a string; skipped", source.c_str());
            continue;
        }
        // A sheet whose frames are all cached is not read again.
        if (!frames.addSpriteFramesWithFile(sheet.GetString()))
            log("LayoutLoader: %s: sheet %s could not be loaded", source.c_str(),
                sheet.GetString());
    }
}

}  // namespace

Node* LayoutLoader::load(const std::string& relativePath) {
    const std::optional<std::string> text = readFile(relativePath);
    return text ? loadFromText(*text, relativePath) : nullptr;
}

Node* LayoutLoader::loadFromText(const std::string& text, const std::string& sourceName) {
    rapidjson::Document document;
    if (!parse(text, sourceName, document)) return nullptr;
    // Sheets go first so that their frames are in the cache by the time nodes ask for pictures.
    loadSheets(document, sourceName);
    LayoutNodeBuilder builder(sourceName);
    // `document` is destroyed on return, so nodes must not keep pointers into it.
    return builder.build(document["root"]);
}

Timeline* LayoutLoader::loadTimeline(const std::string& relativePath) {
    const std::optional<std::string> text = readFile(relativePath);
    return text ? loadTimelineFromText(*text, relativePath) : nullptr;
}

// Parses the text afresh and builds no nodes, so it can be called without loading the layout
// itself.
Timeline* LayoutLoader::loadTimelineFromText(const std::string& text,
                                             const std::string& sourceName) {
    rapidjson::Document document;
    if (!parse(text, sourceName, document)) return nullptr;
    // The pictures of picture tracks come from the file's sheets too.
    loadSheets(document, sourceName);
    // `find` checks no type and gives null when the file has no "timeline"; either way the result
    // goes to the reader as it is.
    return TimelineReader::read(LayoutJson::find(document, "timeline"), sourceName);
}

}  // namespace engine
