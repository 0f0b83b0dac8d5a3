/*
 * Shows a layout and schedules the switch to the next screen as an action sequence on the layer
 * itself.
 */
#include "app/QFSplashScene.h"

#include "app/SceneManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "framework/BaseNode.h"

QFSplashScene* QFSplashScene::create(void* data) {
    return createLayer<QFSplashScene>(data);
}

void QFSplashScene::onCreate(void*) {
    initLayer();
}

void QFSplashScene::initLayer() {
    addChild(LoadUIFile(kLayoutFile));
    gotoGameLayer();
}

void QFSplashScene::gotoGameLayer() {
    // The call-back captures nothing and asks the singleton, as execute removes this layer while
    // its sequence is still running.
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kShowSeconds),
        engine::CallFunc::create(
            [] { SceneManager::getInstance()->execute(ExecuteHead, nullptr); }),
    }));
}
