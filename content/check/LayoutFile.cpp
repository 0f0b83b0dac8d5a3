/*
 * Reads a layout's JSON into a plain node tree and collects the sheets and pictures it names. The
 * tree is walked first, then the top-level sheets and the timeline; one reader serves both walks,
 * so pictures from nodes and from picture tracks end in one list. A wrongly typed property is
 * ignored and its default stays, while a parse error, a missing root or a tree that is too deep
 * gives no layout at all.
 */
#include "content/check/LayoutFile.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

namespace {

using Json = rapidjson::Value;

constexpr int kMaxDepth = 64;  // the loader refuses deeper trees

// The keys that hold pictures, per the kinds that have them.
constexpr const char* kPictureKeys[] = {"picture", "normal", "pressed", "disabled",
                                        "backgroundImage"};

// Takes one number for both halves or an array of two, so 0.5 gives (0.5, 0.5). On false `a` and
// `b` are untouched, and the node reader relies on that to keep the defaults it set before the
// call.
bool readPair(const Json& node, const char* key, double& a, double& b) {
    if (!node.HasMember(key)) return false;
    const Json& value = node[key];
    if (value.IsNumber()) {
        a = b = value.GetDouble();
        return true;
    }
    if (value.IsArray() && value.Size() == 2 && value[0].IsNumber() && value[1].IsNumber()) {
        a = value[0].GetDouble();
        b = value[1].GetDouble();
        return true;
    }
    return false;
}

bool centredKind(const std::string& kind) {
    static const std::set<std::string> centred = {"Sprite", "Button",    "ImageView",
                                                  "Text",   "TextAtlas", "TextBMFont"};
    return centred.contains(kind);
}

bool touchByDefault(const std::string& kind) {
    return kind == "Button" || kind == "ScrollView" || kind == "ListView";
}

// Walks the document once, gathering the pictures as it goes.
class LayoutReader {
public:
    // A plain string may mean a frame or a file, so it keeps the default FrameOrFile. An object
    // says which it is, and "frame" wins when both keys are there. Any other value adds nothing.
    void picture(const Json& value) {
        LayoutFile::Picture picture;
        if (value.IsString()) {
            picture.name = value.GetString();
        } else if (value.IsObject() && value.HasMember("frame") && value["frame"].IsString()) {
            picture.name = value["frame"].GetString();
            picture.from = LayoutFile::Picture::From::Frame;
            if (value.HasMember("sheet") && value["sheet"].IsString())
                picture.sheet = value["sheet"].GetString();
        } else if (value.IsObject() && value.HasMember("file") && value["file"].IsString()) {
            picture.name = value["file"].GetString();
            picture.from = LayoutFile::Picture::From::File;
        } else {
            return;
        }
        _pictures.push_back(std::move(picture));
    }

    // False stops the whole read: one child that is not an object, or one level too many, and the
    // caller drops the layout.
    bool node(const Json& value, LayoutFile::Node& node, int depth) {
        if (!value.IsObject() || depth > kMaxDepth) return false;
        if (value.HasMember("kind") && value["kind"].IsString())
            node.kind = value["kind"].GetString();
        if (value.HasMember("name") && value["name"].IsString())
            node.name = value["name"].GetString();
        readPair(value, "position", node.x, node.y);
        // The kind's default goes in before "anchor" is read, so a written anchor overrides it.
        // The other way round, a centred kind would lose its own anchor.
        if (centredKind(node.kind)) node.anchorX = node.anchorY = 0.5;
        readPair(value, "anchor", node.anchorX, node.anchorY);
        readPair(value, "scale", node.scaleX, node.scaleY);
        if (value.HasMember("visible") && value["visible"].IsBool())
            node.visible = value["visible"].GetBool();
        node.touch = touchByDefault(node.kind);
        if (value.HasMember("touchEnabled") && value["touchEnabled"].IsBool())
            node.touch = value["touchEnabled"].GetBool();
        if (value.HasMember("color") && value["color"].IsArray() && value["color"].Size() == 3) {
            const Json& c = value["color"];
            // All three must be integers, or the colour stays white as a whole.
            if (c[0].IsInt() && c[1].IsInt() && c[2].IsInt()) {
                node.red = c[0].GetInt();
                node.green = c[1].GetInt();
                node.blue = c[2].GetInt();
            }
        }
        for (const char* key : kPictureKeys)
            if (value.HasMember(key)) picture(value[key]);
        if (value.HasMember("children") && value["children"].IsArray())
            for (const auto& child : value["children"].GetArray()) {
                // The new child is filled in place. The recursion grows only that child's own
                // list, so the reference to it stays valid until the next sibling is added.
                node.children.emplace_back();
                if (!this->node(child, node.children.back(), depth + 1)) return false;
            }
        return true;
    }

    // Seconds from fps and duration; the duration defaults to the last key frame.
    double timelineSeconds(const Json& timeline) {
        double fps = 60, last = 0;
        if (timeline.HasMember("fps") && timeline["fps"].IsNumber() &&
            timeline["fps"].GetDouble() > 0)
            fps = timeline["fps"].GetDouble();
        if (timeline.HasMember("tracks") && timeline["tracks"].IsArray())
            for (const auto& track : timeline["tracks"].GetArray()) {
                if (!track.IsObject() || !track.HasMember("keys") || !track["keys"].IsArray())
                    continue;
                const bool pictures = track.HasMember("property") && track["property"].IsString() &&
                                      std::string(track["property"].GetString()) == "picture";
                for (const auto& key : track["keys"].GetArray()) {
                    if (key.IsObject() && key.HasMember("frame") && key["frame"].IsNumber())
                        last = std::max(last, key["frame"].GetDouble());
                    if (pictures && key.IsObject() && key.HasMember("value")) picture(key["value"]);
                }
            }
        // A written duration replaces the last key frame even when it is shorter: 30 at 60 fps
        // gives 0.5 seconds whatever the keys say.
        if (timeline.HasMember("duration") && timeline["duration"].IsNumber())
            last = timeline["duration"].GetDouble();
        return last / fps;
    }

    // Moves the list out, so it is called after both the tree and the timeline were read.
    std::vector<LayoutFile::Picture> takePictures() { return std::move(_pictures); }

private:
    std::vector<LayoutFile::Picture> _pictures;
};

}  // namespace

const LayoutFile::Node* LayoutFile::Node::find(const std::string& wanted) const {
    if (name == wanted) return this;
    for (const auto& child : children)
        if (const Node* found = child.find(wanted)) return found;
    return nullptr;
}

std::optional<LayoutFile> LayoutFile::read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    rapidjson::Document document;
    // The iterative parser keeps deep nesting off the call stack. That matters because the depth
    // limit is applied only later, when the parsed tree is walked.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError() || !document.IsObject() || !document.HasMember("root") ||
        !document["root"].IsObject())
        return std::nullopt;
    LayoutFile layout;
    LayoutReader reader;
    if (!reader.node(document["root"], layout._root, 0)) return std::nullopt;
    if (document.HasMember("sheets") && document["sheets"].IsArray())
        for (const auto& sheet : document["sheets"].GetArray())
            if (sheet.IsString()) layout._sheets.emplace_back(sheet.GetString());
    if (document.HasMember("timeline") && document["timeline"].IsObject())
        layout._timelineSeconds = reader.timelineSeconds(document["timeline"]);
    layout._pictures = reader.takePictures();
    // Sheets named by a picture entry count as loaded by the layout, like those of the top-level
    // list; repeats are kept.
    for (const auto& picture : layout._pictures)
        if (!picture.sheet.empty()) layout._sheets.push_back(picture.sheet);
    return layout;
}
