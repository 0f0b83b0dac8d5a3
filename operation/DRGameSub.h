#pragma once

#include <functional>

#include "operation/UIGame.h"

// An organ close-up over the sleeping patient: the heart, the stomach, the
// lungs or the knee, opened by the scalpel on stages 3 to 6, or the foot,
// where the whole of the last stage is played. It has its own tool bar,
// symptoms, plate and stitch count, and no face to react; its backdrop takes
// every touch it does not route, so nothing underneath can be hit. When its
// instruments are all done it reports true and goes; the back key or the close
// button report false.
class DRGameSub : public UIGame {
public:
    using Finished = std::function<void(bool treated)>;

    static constexpr int kFirstStage = 3, kLastStage = 7;

    static DRGameSub* create();

    // Heard once, when the close-up is over.
    void addCallBackFunc(Finished finished);
    // Loads the close-up of `stage` (3 to 7) with its tool bar and offers the
    // first instrument. False (logged) when the stage has none or a layout
    // is missing; the caller then removes it.
    bool initGameSub(int stage);

    // Only the tables: the close-up is built by `initGameSub`.
    void onCreate(void* data) override;
    // Enters like any layer: a close-up opens no foot close-up of its own.
    void onEnter() override;
    // Lets the foot's background pictures go.
    void onDestroy() override;
    // "dj_…" to the hand; lock covers open the unlock dialog; the close
    // button backs out; "Panel_jiegu" sets the foot's bones.
    void onTouchEvent(engine::Widget* widget, const std::string& name, int type) override;
    // Backs out: reports false and goes.
    void backKeyPressed() override;
    // Reports true and goes (whatever the kind).
    void createResult(int kind) override;

    // The close-up has no patient layout of its own to build, no second page
    // and no face: these do nothing.
    void initLayer() override {}
    void initPropBar() override {}
    void initEyeBallPos() override {}
    void createPageButtonPromptAnimate() override {}
    void createRoleNormalAnimate() override {}
    void createRoleFearAnimate() override {}
    void createRoleCryAnimate(bool) override {}
    void createRoleSleepAnimate() override {}
    void onNotify(unsigned int, void*) override {}

protected:
    DRGameSub() = default;
    friend class BaseLayer;

private:
    void finish(bool treated);

    Finished _finished;
};
