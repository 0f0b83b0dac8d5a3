#pragma once

#include "app/ExecuteType.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace engine {
class EventListenerKeyboard;
class Scene;
}  // namespace engine
class BaseLayer;

// The root layer of the one scene: swaps whole screens by id, routes the back
// key to the newest live screen layer and broadcasts notifications. It is not
// a BaseLayer, so it is never in the LayerManager list itself.
class SceneManager : public engine::Layer {
public:
    // Made on first call (null if its initialisation fails); kept alive by the
    // scene that `scene()` builds.
    static SceneManager* getInstance();
    ~SceneManager() override;

    // Creates the app's one scene with this layer as its child and installs
    // the back-key listener. Called once, at launch.
    engine::Scene* scene();
    // Replaces the current screen by a new one of `type`; `data` goes to its
    // `create`. An id without a screen class, or a screen that fails to build,
    // leaves the root layer empty (and logged) with no current screen.
    void execute(ExecuteType type, void* data);
    // Prepares the root layer for a new screen: EffectNone removes every
    // child with clean-up; other values do nothing and give false.
    bool createEffect(ExecuteEffect effect);
    // Calls `onNotify` on every live screen layer, oldest first; handlers may
    // create or remove screens meanwhile.
    void sendNotify(unsigned int id, void* data);
    // The global back-key listener, for overlays that take the back key over
    // (they disable it while shown).
    engine::EventListenerKeyboard* getKeyboard() const { return _keyboard.get(); }
    // The screen added by the last `execute`, or null (also once it has been
    // taken off the root layer by other means).
    BaseLayer* getCurrentScreen() const;
    // The id the current screen was built from, or kNoScreen when there is
    // no current screen.
    static constexpr int kNoScreen = -1;
    int getCurrentScreenId() const;

protected:
    SceneManager() = default;

private:
    static BaseLayer* createScreen(ExecuteType type, void* data);
    void onBackKey();

    BaseLayer* _current = nullptr;  // not retained: the child list holds it
    ExecuteType _currentType = ExecuteSplash;
    engine::RefPtr<engine::EventListenerKeyboard> _keyboard;
};
