#include "framework/BaseLayer.h"

#include "app/LayerManager.h"
#include "engine/base/RefPtr.h"
#include "framework/BaseNode.h"

BaseLayer::~BaseLayer() {
    *_alive = false;
}

void BaseLayer::backKeyPressed() {}
void BaseLayer::onCreate(void*) {}
void BaseLayer::onDestroy() {}
void BaseLayer::onTouchEvent(engine::Widget*, const std::string&, int) {}
void BaseLayer::onNotify(unsigned int, void*) {}

void BaseLayer::onEnter() {
    engine::Layer::onEnter();
}
void BaseLayer::onExit() {
    engine::Layer::onExit();
}

bool BaseLayer::init(void* data) {
    if (!engine::Layer::init()) return false;
    onCreate(data);
    if (_layoutMissing) {
        // Its subtree is torn down like a removed screen's (dialogs it made
        // leave the list), but its own `onDestroy`, which undoes what a
        // finished `onCreate` set up, does not run.
        _destroyed = true;
        cleanup();
        return false;
    }
    LayerManager::getInstance()->addLayer(this);
    return true;
}

void BaseLayer::cleanup() {
    engine::Layer::cleanup();  // dialogs inside are cleaned up first
    if (_destroyed) return;
    _destroyed = true;
    engine::RefPtr<BaseLayer> keepAlive(this);  // the list may hold the last reference
    onDestroy();
    LayerManager::getInstance()->removeLayer(this);
}

BaseNode* BaseLayer::LoadUIFile(const char* path, bool flag) {
    BaseNode* node = BaseNode::create(path, flag);
    if (!node) {
        _layoutMissing = true;
        return nullptr;
    }
    node->setAnchorPoint({0.0f, 0.0f});
    node->setTouchCallback(
        [this, alive = _alive](engine::Widget* widget, const std::string& name, int type) {
            if (!*alive) return;
            // A handler that changes screens frees this layer; not before it returns.
            engine::RefPtr<BaseLayer> keepAlive(this);
            onTouchEvent(widget, name, type);
        });
    return node;
}
