/*
 * Wraps a layout tree, sizes it to the visible area and funnels the touches of its widgets into
 * one callback. Both ways of creating end in `init`, which lays the tree out, adopts it and wires
 * it; wiring and lookup by name share one depth-first search. A wired widget's listener checks a
 * shared flag before it reaches back into the wrapper.
 */
#include "framework/BaseNode.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/LayoutPass.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"

BaseNode::BaseNode() : _alive(std::make_shared<bool>(true)) {}

BaseNode::~BaseNode() {
    *_alive = false;
}

BaseNode* BaseNode::create(const char* path, bool flag) {
    if (!path) return nullptr;
    engine::Node* root = engine::LayoutLoader::load(path);
    if (!root) {
        engine::log("can't find file(%s)", path);
        return nullptr;
    }
    return create(root, flag);
}

BaseNode* BaseNode::create(engine::Node* node, bool flag) {
    if (!node) return nullptr;
    // The typed pointer picks this overload, as the class also pulls in the base class's `init`.
    bool (BaseNode::*init)(engine::Node*, bool) = &BaseNode::init;
    return engine::createWith(new BaseNode(), init, node, flag);
}

bool BaseNode::init(engine::Node* node, bool) {
    _rootNode = node;
    node->setAnchorPoint({0.0f, 0.0f});
    // Layouts made with relative positions and sizes stretch to the device.
    node->setContentSize(engine::Director::getInstance()->getVisibleSize());
    engine::LayoutPass::run(node);
    addChild(node);
    // Read after the layout pass, so the wrapper takes the size the pass left on the root.
    setContentSize(node->getContentSize());
    // Needs the tree attached, since the search starts at the wrapper's children. The callback is
    // looked up at touch time, so it can be set after this.
    resetWidgetTouchEvent(nullptr);
    return true;
}

engine::Node* BaseNode::findWithByName(const char* name) {
    std::vector<engine::Node*> found;
    searchAllChidren(found, this, name);
    return found.empty() ? nullptr : found.front();
}

void BaseNode::searchAllChidren(std::vector<engine::Node*>& out, engine::Node* node,
                                const char* name) {
    if (!node) return;
    for (engine::Node* child : node->getChildren()) {
        // The starting node itself is not tested. Adding a match before descending puts parents
        // ahead of their children, which `findWithByName` relies on.
        if (!name || child->getName() == name) out.push_back(child);
        searchAllChidren(out, child, name);
    }
}

void BaseNode::resetWidgetTouchEvent(const char* name) {
    std::vector<engine::Node*> nodes;
    searchAllChidren(nodes, this, name);
    for (engine::Node* node : nodes) {
        auto* widget = dynamic_cast<engine::Widget*>(node);
        if (!widget || !widget->isTouchEnabled()) continue;
        widget->addTouchEventListener(
            [this, alive = _alive](engine::Widget* sender, engine::Widget::TouchEventType type) {
                if (*alive) addTouchEventListener(sender, static_cast<int>(type));
            });
    }
}

void BaseNode::addTouchEventListener(engine::Ref* sender, int type) {
    auto* widget = dynamic_cast<engine::Widget*>(sender);
    if (!widget || !_touchCallback) return;
    // The handler may change screens and so free this wrapper and its callback.
    engine::RefPtr<BaseNode> keepAlive(this);
    // The copy keeps the running function intact if the handler sets another callback. The name is
    // copied too, so it stays valid if the widget goes.
    const TouchCallback callback = _touchCallback;
    callback(widget, std::string(widget->getName()), type);
}
