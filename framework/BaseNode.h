#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class Widget;
}

// The wrapper around one layout file: the loaded tree is stretched to the
// visible area and laid out, every widget that takes touches when the file is
// loaded reports them to one callback by name, and nodes are found by name
// anywhere in the tree (depth first, parent before children, in child order;
// names need not be unique and the first one wins).
class BaseNode : public engine::Node {
public:
    // Where every touch on a wired widget goes: the widget, its name and the
    // phase (0 began, 1 moved, 2 ended, 3 cancelled).
    using TouchCallback =
        std::function<void(engine::Widget* widget, const std::string& name, int type)>;

    // The tree of the layout file `path`, wrapped; null for a null path or
    // when the file cannot be loaded ("can't find file(PATH)" is logged). The
    // flag changes nothing.
    static BaseNode* create(const char* path, bool flag = false);
    // The same around a tree that is already built; null for a null node.
    static BaseNode* create(engine::Node* node, bool flag = false);
    ~BaseNode() override;

    // Makes `node` the root: anchored at its corner, sized to the visible
    // area, laid out, added as the only child, and its touchable widgets
    // wired. Always true.
    bool init(engine::Node* node, bool flag);

    engine::Node* getRootNode() const { return _rootNode; }
    // The first node named `name` from the wrapper down (the root node is the
    // first one tested), or null.
    engine::Node* findWithByName(const char* name);
    // Appends every descendant of `node` named `name` (every descendant for a
    // null name) to `out`, depth first.
    void searchAllChidren(std::vector<engine::Node*>& out, engine::Node* node, const char* name);
    // Wires the widgets named `name` (all when null) that take touches right
    // now to this wrapper's routing. Widgets switched on later, or made later
    // by code, need another call.
    void resetWidgetTouchEvent(const char* name = nullptr);
    // The routing step: hands a widget's touch to the callback under the
    // widget's name; nothing for a null or non-widget sender or no callback.
    void addTouchEventListener(engine::Ref* sender, int type);

    void setTouchCallback(TouchCallback callback) { _touchCallback = std::move(callback); }

private:
    BaseNode();
    using engine::Node::init;

    TouchCallback _touchCallback;
    engine::Node* _rootNode = nullptr;  // held as the child
    // False once this wrapper is gone, so a wired widget that outlives it (a
    // clone added elsewhere) reports nothing instead of reaching freed memory.
    std::shared_ptr<bool> _alive;
};
