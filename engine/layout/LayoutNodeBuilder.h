#pragma once

#include <rapidjson/document.h>

#include <string>

namespace engine {

class LayoutInfo;
class LayoutJson;
class ListView;
class Node;
class Widget;
struct PictureRef;

// Turns the node entries of one layout file into engine nodes (see
// docs/formats/layout.md): picks the kind, applies the common and the kind's
// own properties, and builds the children in file order.
class LayoutNodeBuilder {
public:
    // Deeper trees are refused (and so is the file).
    static constexpr int kMaxDepth = 64;

    explicit LayoutNodeBuilder(std::string source);

    // The tree of `entry`, autoreleased; null when it is nested too deep.
    Node* build(const rapidjson::Value& entry);

    // Loads the sheet of `ref` if it names one; used for every picture.
    static void loadSheetOf(const PictureRef& ref);

    // A node just made, seen as each of the kinds the builder cares about
    // (null where it is not one), so no casts are needed while building.
    struct Built {
        Node* node = nullptr;
        Widget* widget = nullptr;
        LayoutInfo* info = nullptr;
        ListView* list = nullptr;
    };

private:
    Built buildNode(const rapidjson::Value& entry, int depth);
    void applyCommon(Node* node, const LayoutJson& fields) const;
    void applyWidget(Widget* widget, const LayoutJson& fields) const;
    void applyLayoutData(LayoutInfo* info, const std::string& name, const LayoutJson& fields) const;
    void addChildren(const Built& parent, const LayoutJson& fields, int depth);

    std::string _source;
    bool _tooDeep = false;
};

}  // namespace engine
