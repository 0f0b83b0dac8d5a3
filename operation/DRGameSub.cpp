/*
 * Runs one organ or foot close-up as a layer of its own, on the treatment code inherited from
 * UIGame. Creation only fills the handler tables; initGameSub then finds the stage in a table,
 * loads the screen and its tool bar and offers the first instrument. The inherited code carries
 * the treatment on to createResult, while the close button and the back key lead out early. These
 * ways all end in finish, which reports to the owner and removes the layer, so the owner has to
 * set its callback beforehand.
 */
#include "operation/DRGameSub.h"

#include "data/QFGameShared.h"
#include "data/QFNowPropStutas.h"
#include "engine/actions/Repeat.h"
#include "engine/base/Log.h"
#include "engine/resources/Animate.h"
#include "engine/resources/TextureCache.h"
#include "engine/timeline/Timeline.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"
#include "framework/BaseNode.h"
#include "platform/QFSound.h"

namespace {

struct CloseUpRow {
    int stage;
    const char* screen;
    const char* bar;  // followed by the patient's resource path when `perPatient`
    bool perPatient;
};

constexpr CloseUpRow kCloseUps[] = {
    {3, "UIFile/UIXinZang.csb", "UIFile/Prop/UIProp_xz_", true},
    {4, "UIFile/UIStomach.csb", "UIFile/Prop/UIProp_stomach", false},
    {5, "UIFile/UILung.csb", "UIFile/Prop/UIProp_Lung_", true},
    {6, "UIFile/UIXiGai.csb", "UIFile/Prop/UIProp_knee_", true},
    {7, "UIFile/UIJiao.csb", "UIFile/Prop/UIProp_jiao_", true},
};

// The monster's foot has a layout of its own.
constexpr const char* kMonsterFoot = "UIFile/UIJiaogw.csb";

// The foot layouts' pictures, too big to keep once the foot is healed.
constexpr const char* kFootPictures[] = {"BgTexture/jiao_bg", "BgTexture/jiao_dw",
                                         "BgTexture/jiao_rw"};

}  // namespace

DRGameSub* DRGameSub::create() {
    return createLayer<DRGameSub>(nullptr);
}

void DRGameSub::onCreate(void*) {
    _finished = nullptr;
    // Empties the handler tables, so it has to come before the calls that fill them.
    initVariable();
    addCallFunc_PropInit();
    addCallFunc_PropPrompt();
    addCallFunc_FindTarget();
    addCallFunc_AnimateStart();
    addCallFunc_AnimateEnd();
    addCallFunc_ClearAnimate();
}

void DRGameSub::onEnter() {
    // Goes past UIGame::onEnter, which on stage 7 would open another foot close-up inside this
    // one.
    BaseLayer::onEnter();
}

void DRGameSub::addCallBackFunc(Finished finished) {
    _finished = std::move(finished);
}

bool DRGameSub::initGameSub(int stage) {
    const CloseUpRow* row = nullptr;
    for (const CloseUpRow& each : kCloseUps)
        if (each.stage == stage) row = &each;
    if (!row) {
        engine::log("DRGameSub: no close-up for stage %d", stage);
        return false;
    }
    const std::string& path = curPath();
    // For the path "gw" on stage 7 only the screen is swapped; the bar still follows the row and
    // is "UIFile/Prop/UIProp_jiao_gw.csb".
    const std::string screen =
        stage == 7 && path.starts_with("gw") ? kMonsterFoot : std::string(row->screen);
    _roleNode = LoadUIFile(screen.c_str());
    if (!_roleNode) return false;
    addChild(_roleNode);
    const std::string bar = row->bar + (row->perPatient ? path : "") + ".csb";
    _propBarNode = LoadUIFile(bar.c_str());
    engine::Node* holder = layoutNode("Panel_PropBar");
    if (!_propBarNode || !holder) {
        engine::log("DRGameSub: the close-up of stage %d has no tool bar", stage);
        return false;
    }
    _propBarNode->setPosition(kBarX, kBarY);
    holder->addChild(_propBarNode);
    // Needs the bar in place, because it reads the instruments from it.
    initGameSymptom();
    if (stage == 5)
        for (const char* fire : {"zdx_fire_a", "zdx_fire_b"})
            if (engine::Node* flame = layoutNode(fire))
                if (engine::Animate* flicker = QFGameShared::createAnimateByTexture(
                        std::string(fire) + "_%d.png", 1, 4, 0.15f))
                    flame->runAction(engine::RepeatForever::create(flicker));
    initPlate();
    initTishiPanle();
    createPropScaleAniate();
    // The new nodes hold their textures by now, so those stay.
    engine::TextureCache::getInstance().removeUnusedTextures();
    return true;
}

void DRGameSub::onTouchEvent(engine::Widget* widget, const std::string& name, int type) {
    if (name.starts_with("dj_")) {
        onTouchProp(widget, name, type);
        return;
    }
    if (type != static_cast<int>(engine::Widget::TouchEventType::Ended)) return;
    if (name == "Panel_Lock") {
        openUnlockDialog(widget);
    } else if (name == "Button_Close") {
        backKeyPressed();
    } else if (name == "Panel_jiegu") {
        setFootBone();
    }
    // The backdrop takes every other touch, so nothing underneath is hit.
}

void DRGameSub::backKeyPressed() {
    QFSound::getInstance()->playGameSound("btn_click");
    finish(false);
}

void DRGameSub::createResult(int) {
    // The inherited code passes 1 or 2 here; both count as treated.
    finish(true);
}

void DRGameSub::finish(bool treated) {
    // Reported once: the close-up goes with the report.
    Finished finished = std::move(_finished);
    // Cleared before the call, so a callback that leads back here finds nothing left to report.
    _finished = nullptr;
    if (finished) finished(treated);
    removeFromParentAndCleanup(true);
}

void DRGameSub::onDestroy() {
    UIGame::onDestroy();
    for (const char* picture : kFootPictures)
        QFGameShared::removeOnePngFile(picture);
}
