#include "content/check/LayoutFile.h"

#include <rapidjson/document.h>

#include <fstream>
#include <iterator>

namespace {

double xOf(const rapidjson::Value& node) {
    if (node.HasMember("position")) {
        const auto& position = node["position"];
        if (position.IsArray() && position.Size() >= 1 && position[0].IsNumber())
            return position[0].GetDouble();
        if (position.IsObject() && position.HasMember("x") && position["x"].IsNumber())
            return position["x"].GetDouble();
    }
    if (node.HasMember("x") && node["x"].IsNumber()) return node["x"].GetDouble();
    return 0;
}

LayoutFile::Node readNode(const rapidjson::Value& value, int depth) {
    LayoutFile::Node node;
    if (!value.IsObject() || depth > 64) return node;
    if (value.HasMember("name") && value["name"].IsString()) node.name = value["name"].GetString();
    node.x = xOf(value);
    if (value.HasMember("children") && value["children"].IsArray())
        for (const auto& child : value["children"].GetArray())
            node.children.push_back(readNode(child, depth + 1));
    return node;
}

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
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError() || !document.IsObject()) return std::nullopt;
    const rapidjson::Value* root = &document;
    for (const char* key : {"root", "node"})
        if (document.HasMember(key) && document[key].IsObject()) root = &document[key];
    LayoutFile layout;
    layout._root = readNode(*root, 0);
    if (document.HasMember("timeline") && document["timeline"].IsObject()) {
        const auto& timeline = document["timeline"];
        double frames = 0, fps = 60;
        if (timeline.HasMember("duration") && timeline["duration"].IsNumber())
            frames = timeline["duration"].GetDouble();
        for (const char* key : {"fps", "frameRate", "speed"})
            if (timeline.HasMember(key) && timeline[key].IsNumber() &&
                timeline[key].GetDouble() > 0)
                fps = timeline[key].GetDouble();
        layout._timelineSeconds = frames / fps;
    }
    return layout;
}
