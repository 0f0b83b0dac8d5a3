/*
 * Swaps whole screens under one root layer. A call to execute drops the current screen and its
 * images, clears whatever else hangs on the root, then builds the new screen through createScreen
 * and adds it. The back key and notifications go through the LayerManager list instead of the
 * current screen, so dialogs listed there get them too. The keyboard listener exists only once
 * scene() has run, so that call comes before getKeyboard is of use.
 */
#include "app/SceneManager.h"

#include <algorithm>

#include "app/LayerManager.h"
#include "app/QFSplashScene.h"
#include "data/QFGameShared.h"
#include "engine/base/Log.h"
#include "engine/base/RefVector.h"
#include "engine/base/Singleton.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/BaseLayer.h"
#include "operation/UIGame.h"
#include "screens/UIHall.h"
#include "screens/UIHead.h"
#include "screens/UIResult.h"
#include "screens/UISelStage.h"
#include "screens/UIXunWen.h"

namespace {

// The end of a stage on the operation screen: the result layer over it.
void showResult(BaseLayer* screen, int kind, std::function<void()> balloons,
                std::function<void(bool)> photo) {
    UIResult* result = UIResult::create();
    if (!result) return;
    screen->addChild(result);
    if (kind == 1) {
        // The balloon wait starts inside initLayer, so its call-back comes first.
        result->addCallBackFuncToQiQiu(std::move(balloons));
        result->initLayer(1);
    } else {
        result->initLayer(2);
        result->addCallBackFuncToPhoto(std::move(photo));
    }
}

// A lock cover in an organ close-up: the unlock dialog grows out of it.
void showUnlock(BaseLayer* owner, engine::Widget* lock,
                std::function<void(engine::Widget*, bool)> done) {
    UIXunWen* dialog = UIXunWen::create();
    if (!dialog) return;
    dialog->createInAnimate(lock, std::move(done));
    owner->addChild(dialog);
}

}  // namespace

SceneManager* SceneManager::getInstance() {
    return engine::Singleton<SceneManager>::get(
        [] { return engine::createWith(new SceneManager(), &SceneManager::init); });
}

// The listener's handler holds a plain pointer to this manager, so it has to leave the dispatcher
// before the manager is gone.
SceneManager::~SceneManager() {
    if (_keyboard && _keyboard->isRegistered())
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_keyboard.get());
    engine::Singleton<SceneManager>::forget(this);
}

engine::Scene* SceneManager::scene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(this);
    _keyboard = engine::EventListenerKeyboard::create();
    _keyboard->onKeyReleased = [this](int keyCode) {
        if (keyCode == engine::kKeyBack) onBackKey();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        _keyboard.get(), this);
    return scene;
}

void SceneManager::onBackKey() {
    engine::RefVector<BaseLayer>& layers = LayerManager::getInstance()->getLayerList();
    if (layers.empty()) return;
    // The handler may remove the layer (and so drop the list's reference).
    engine::RefPtr<BaseLayer> newest(layers.back());
    newest->backKeyPressed();
}

BaseLayer* SceneManager::createScreen(ExecuteType type, void* data) {
    BaseLayer* screen = nullptr;
    switch (type) {
        case ExecuteSplash:
            screen = QFSplashScene::create(data);
            break;
        case ExecuteHead:
            screen = UIHead::create();
            break;
        case ExecuteGame:
            // The operation screen opens its result layer and unlock dialog through these two
            // functions, set before create so that they are in place when the screen is built.
            UIGame::setResultMaker(&showResult);
            UIGame::setUnlockMaker(&showUnlock);
            screen = UIGame::create(data);
            break;
        case ExecuteHall:
            screen = UIHall::create(data);
            break;
        case ExecuteSelStage:
            screen = UISelStage::create(data);
            break;
        default:
            engine::log("SceneManager: no screen of id %d", static_cast<int>(type));
            return nullptr;
    }
    if (!screen) engine::log("SceneManager: screen %d could not be built", static_cast<int>(type));
    return screen;
}

BaseLayer* SceneManager::getCurrentScreen() const {
    const auto& children = getChildren();
    // The pointer is only compared with the children, not followed: _current is not retained, so
    // it may outlive a screen that was removed without execute. A null _current is not found
    // either and gives null.
    const bool onStage = std::find(children.begin(), children.end(), _current) != children.end();
    return onStage ? _current : nullptr;
}

int SceneManager::getCurrentScreenId() const {
    return getCurrentScreen() ? static_cast<int>(_currentType) : kNoScreen;
}

void SceneManager::execute(ExecuteType type, void* data) {
    // Forgotten first: whatever happens below, no stale screen stays current.
    BaseLayer* old = getCurrentScreen();
    _current = nullptr;
    if (old) {
        // Its whole subtree is cleaned up: dialogs inside leave the list too.
        removeChild(old, true);
        // Runs after the old screen has left the root, so its images are dropped once it no longer
        // shows them. With no old screen, as at launch, this is skipped.
        QFGameShared::removeAllImgRes();
    }
    // Also removes children that were not put here by execute, such as a preview layer.
    createEffect(EffectNone);
    BaseLayer* screen = createScreen(type, data);
    if (!screen) return;  // logged; the root layer stays empty
    // Set before addChild, so code that runs while the screen is being added finds both fields
    // already up to date.
    _current = screen;
    _currentType = type;
    addChild(screen);
}

bool SceneManager::createEffect(ExecuteEffect effect) {
    if (effect != EffectNone) return false;
    // Leaves _current as it is; getCurrentScreen copes by checking the child list.
    removeAllChildren();
    return true;
}

void SceneManager::sendNotify(unsigned int id, void* data) {
    // A retained copy: handlers may create or remove screens meanwhile.
    const engine::RefVector<BaseLayer> layers = LayerManager::getInstance()->getLayerList();
    // A layer removed by an earlier handler is still notified, since the copy keeps it alive; one
    // added meanwhile misses this round.
    for (BaseLayer* layer : layers)
        layer->onNotify(id, data);
}
