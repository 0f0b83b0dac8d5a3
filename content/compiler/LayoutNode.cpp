/*
 * Builds up a layout tree and turns it into one JSON value. The property setters go through set,
 * which writes into the node's own object, while add stores finished children apart from it. Only
 * json() joins the two, from the node down through its children, and it leaves the nodes
 * unchanged.
 */
#include "content/compiler/LayoutNode.h"

LayoutNode::LayoutNode(const std::string& kind, const std::string& name) {
    _json.set("kind", kind);
    _json.set("name", name);
}

LayoutNode& LayoutNode::frame(const std::string& name, const std::string& key) {
    return set(key, JsonValue::Object{{"frame", name}});
}

LayoutNode& LayoutNode::file(const std::string& name, const std::string& key) {
    return set(key, JsonValue::Object{{"file", name}});
}

// Walks the dotted key one part at a time: "layout.percentX" finds or makes the object "layout",
// then writes "percentX" in it.
LayoutNode& LayoutNode::set(const std::string& key, JsonValue value) {
    JsonValue* target = &_json;
    std::string rest = key;
    for (auto dot = rest.find('.'); dot != std::string::npos; dot = rest.find('.')) {
        const std::string part = rest.substr(0, dot);
        // An object already there is put back with its members, so settings made earlier beside
        // the new one survive; any other value gives way to an empty object.
        const JsonValue* existing = target->find(part);
        target =
            &target->set(part, existing && existing->isObject() ? *existing : JsonValue::object());
        rest = rest.substr(dot + 1);
    }
    target->set(rest, std::move(value));
    return *this;
}

LayoutNode& LayoutNode::add(LayoutNode child) {
    _children.push_back(std::move(child));
    return *this;
}

JsonValue LayoutNode::json() const {
    JsonValue out = _json;
    // A leaf gets no "children" key at all.
    if (!_children.empty()) {
        JsonValue::Array children;
        children.reserve(_children.size());
        for (const auto& child : _children)
            children.push_back(child.json());
        out.set("children", std::move(children));
    }
    return out;
}
