#pragma once

#include <string>
#include <vector>

#include "content/compiler/JsonValue.h"

// One node of a layout file under construction, in the engine's layout
// format (docs/formats/layout.md): a kind, a name, properties and children.
// The setters return the node so a tree reads top-down in code.
class LayoutNode {
public:
    LayoutNode(const std::string& kind, const std::string& name);

    LayoutNode& at(double x, double y) { return set("position", JsonValue::pair(x, y)); }
    LayoutNode& size(double width, double height) {
        return set("size", JsonValue::pair(width, height));
    }
    LayoutNode& anchor(double x, double y) { return set("anchor", JsonValue::pair(x, y)); }
    LayoutNode& scale(double factor) { return set("scale", factor); }
    LayoutNode& touch(bool enabled) { return set("touchEnabled", enabled); }
    LayoutNode& color(int r, int g, int b) { return set("color", JsonValue::Array{r, g, b}); }
    // A picture of the frame cache ("picture" for sprites and image views).
    LayoutNode& frame(const std::string& name, const std::string& key = "picture");
    // A picture file found through the search paths.
    LayoutNode& file(const std::string& name, const std::string& key = "picture");
    // Any property; "a.b" sets member b of the object property a.
    LayoutNode& set(const std::string& key, JsonValue value);
    LayoutNode& add(LayoutNode child);

    // The node with its children, as the file holds it.
    JsonValue json() const;

private:
    JsonValue _json;
    std::vector<LayoutNode> _children;
};
