#pragma once

#include <memory>
#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class Widget;
}
class BaseNode;

// Every screen and dialog. `create(data)` → constructor → `init(data)` →
// `onCreate(data)` (the screen builds itself) → listed in LayerManager. When it
// is removed with clean-up, its subtree is cleaned up first (dialogs inside go
// first), then `onDestroy()` runs, then it leaves the list.
class BaseLayer : public engine::Layer {
public:
    ~BaseLayer() override;

    // The back key reached this layer (it is the newest live one); nothing by
    // default.
    virtual void backKeyPressed();
    // Builds the screen; runs inside `init`. Nothing by default.
    virtual void onCreate(void* data);
    // Tears the screen down; runs once, during its clean-up, and only for a
    // screen whose `create` succeeded. Nothing by default.
    virtual void onDestroy();
    // A touch on a wired widget of one of this layer's layout trees: the
    // widget, its name and the phase (0 began, 1 moved, 2 ended, 3 cancelled).
    // Nothing by default.
    virtual void onTouchEvent(engine::Widget* widget, const std::string& name, int type);
    // A broadcast from SceneManager::sendNotify; nothing by default.
    virtual void onNotify(unsigned int id, void* data);

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

    // Loads a layout file as a wrapper whose touches arrive in `onTouchEvent`
    // while this layer exists. The wrapper is returned, not added (it may go
    // anywhere). The flag changes nothing. A missing file gives null and makes
    // the screen's `create` fail.
    BaseNode* LoadUIFile(const char* path, bool flag = false);

protected:
    BaseLayer() = default;
    // Engine layer initialisation, then `onCreate(data)`, then listing. False
    // when a layout file that `onCreate` asked for was missing: the half-built
    // screen's subtree is then cleaned up (dialogs it made leave the list), its
    // own `onDestroy` never runs and it is never listed.
    virtual bool init(void* data);

    // The construction pattern every screen class shares: null (and the
    // half-built screen freed) when `init` fails, else autoreleased.
    template <typename T>
    static T* createLayer(void* data) {
        bool (BaseLayer::*init)(void*) = &BaseLayer::init;
        return engine::createWith(new T(), init, data);
    }

private:
    using engine::Layer::init;
    bool _layoutMissing = false;
    bool _destroyed = false;
    // False once this layer is gone, so a layout tree that outlives it (added
    // elsewhere) reports nothing instead of reaching freed memory.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
