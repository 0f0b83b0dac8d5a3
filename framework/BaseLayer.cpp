#include "framework/BaseLayer.h"

#include "app/LayerManager.h"
#include "engine/base/RefPtr.h"
#include "framework/BaseNode.h"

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
        // Torn down like a removed screen (dialogs it made leave the list),
        // never shown or listed.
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
    node->setTouchCallback([this](engine::Widget* widget, const std::string& name, int type) {
        // A handler that changes screens frees this layer; not before it returns.
        engine::RefPtr<BaseLayer> keepAlive(this);
        onTouchEvent(widget, name, type);
    });
    return node;
}
