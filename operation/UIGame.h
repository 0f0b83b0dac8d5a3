#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/math/Vec2.h"
#include "framework/BaseLayer.h"

class BaseNode;
class QFNowPropStutas;
class QFPropBaseData;
namespace engine {
class ImageView;
class Layout;
class Node;
class Sprite;
class Timeline;
class Widget;
}  // namespace engine

// The operation screen: one stage of one patient's treatment. The patient
// lies on the bed; the tool bar offers one instrument at a time, pulsing; the
// player drags it onto the nearest symptom of its group (or lifts the finger
// anywhere), the instrument's animation plays, the symptom goes or changes,
// the patient's face reacts, and the instrument flies back. When every
// instrument is done the stage is recorded and the result layer ends it.
//
// What is treated comes from content: the patient's resource path and the
// stage select the patient layout, the tool bar (its panel order is the
// offer order) and one symptom-group layout per instrument; the catalogue
// gives each instrument its animation, sound, scales and tears.
class UIGame : public BaseLayer {
public:
    // Shows the result layer over `screen`: kind 1 balloons (the call-back
    // runs when they are done), kind 2 the photo (told when the tool bar
    // slides in or out). The app wires the real layer; the operation screen
    // only knows this hook.
    using ResultMaker =
        std::function<void(BaseLayer* screen, int kind, std::function<void()> balloons,
                           std::function<void(bool)> photo)>;
    static void setResultMaker(ResultMaker maker);
    // Opens the unlock dialog for the lock cover `lock` inside `owner`; the
    // dialog tells `done(lock, true)` once the instrument is unlocked. The
    // app wires the real dialog.
    using UnlockMaker = std::function<void(BaseLayer* owner, engine::Widget* lock,
                                           std::function<void(engine::Widget*, bool)> done)>;
    static void setUnlockMaker(UnlockMaker maker);

    using Handler = std::function<void(const std::string& name)>;

    static constexpr float kBarX = 0.0f, kBarY = 130.0f;
    static constexpr int kMenuZOrder = 10;
    static constexpr int kHintZOrder = 5;
    static constexpr int kCloseUpZOrder = 10;
    static constexpr int kOrganZOrder = 99;  // the scalpel's organ close-up
    static constexpr int kFootZOrder = 10;   // the last stage, played in the foot close-up
    static constexpr int kVideoZOrder = 99999;
    static constexpr float kFlightSpeed = 480.0f;  // points per second, to and from a target
    static constexpr float kPageWidth = 640.0f;
    static constexpr float kFinishResultDelay = 1.5f;
    static constexpr float kFootFinishResultDelay = 1.1f;
    static constexpr float kEffectSeconds = 2.0f;

    // Null when the patient layout or the tool bar is missing.
    static UIGame* create(void* data);
    ~UIGame() override;

    void onCreate(void* data) override;
    // On the last stage the first entry opens the foot close-up, so that it is
    // the newest layer and hears the back key first.
    void onEnter() override;
    // Asks for the stage selection.
    void backKeyPressed() override;
    // Stops a looping instrument sound that is still playing.
    void onDestroy() override;
    // "dj_…" panels: every phase to the hand; other widgets on touch end.
    void onTouchEvent(engine::Widget* widget, const std::string& name, int type) override;

    // ---- building ----
    // Puts every field back to its first value.
    virtual void initVariable();
    // Loads the patient layout (the bed moved for stages 2 and 6, the clothes
    // shown only after stage 6).
    virtual void initLayer();
    // Loads the stage's tool bar into "Panel_PropBar".
    virtual void initPropBar();
    // Loads the menu with the home button.
    virtual void initMenu();
    // One status per panel, lock covers, and the symptom group of each panel.
    virtual void initGameSymptom();
    // Loads the plate for picked-out objects.
    virtual void initPlate();
    // Notes where the eyeballs rest.
    virtual void initEyeBallPos();
    // Keeps "Panel_TiShi" as the holder of hint arrows.
    virtual void initTishiPanle();
    // The video offer button sliding in and out at the top.
    virtual void createPlayVideo();

    // ---- the hand ----
    // Offers the first instrument not done whose panel exists: it pulses and
    // takes touches.
    virtual void createPropScaleAniate();
    // Stops every panel's pulse; each gets its resting scale.
    virtual void clearPropScaleAniate(int kind);
    // Slides the bar to its second page once the first has nothing left.
    virtual void createPageButtonPromptAnimate();
    // An instrument panel's touch (ignored while instrument touches are off).
    virtual void onTouchProp(engine::Widget* widget, const std::string& name, int type);
    virtual void onTouchPropBegan(engine::Widget* panel);
    virtual void onTouchPropMove(engine::Widget* panel);
    virtual void onTouchPropEnd(engine::Widget* panel);

    // ---- the treatment ----
    // Moves the held copy onto `target` and starts its animation there.
    virtual void playPropAnimate(int start, int end, bool loop, bool move);
    // The animation's last frame: the instrument's end handler.
    virtual void onActionTimelineCallFunc();
    // Sends the held copy back to its panel; the next instrument is offered.
    virtual void clearPropAnimate();
    // Ends the stage once: records it, flushes, shows the result layer.
    virtual void createResult(int kind);
    // The hint arrows over the targets of an instrument, or none at all.
    virtual void isShowTiShiJianTou(const std::string& name, bool show);
    // The help card of the held instrument (show), or its exit (hide).
    virtual void createPropNoticePic(QFPropBaseData* prop, bool show);

    // ---- statuses ----
    virtual void setPropToNowPropStutas(const std::string& name, bool done);
    virtual bool getPropToNowPropStutas(const std::string& name) const;
    // Every instrument done (true for an empty bar).
    virtual bool isGameOver() const;

    // ---- the patient's face ----
    // Waiting: blinks every 3.3 s.
    virtual void createRoleNormalAnimate();
    // An instrument was picked up: a frightened face for a second.
    virtual void createRoleFearAnimate();
    // An instrument works: crying with tears, or frightened without.
    virtual void createRoleCryAnimate(bool tears);
    // Asleep for the rest of the stage, with the sleep letters.
    virtual void createRoleSleepAnimate();

    // ---- close-ups ----
    // The arm X-ray: the scan, then a tap on the break sets the bone.
    virtual void showSbSg();
    // The blood-pressure gauge: the column rises and falls twice.
    virtual void showXyy();
    // The heart monitor slides in, traces four beats and slides out.
    virtual void showXty();
    // The stomach X-ray slides in and shows what was swallowed.
    virtual void showShXg();
    // The foot X-ray: the scan, then taps on the break set the bones.
    virtual void showJiaoXg();

    // The organ close-up opened by the scalpel reports: true when treated.
    void callBackFunc_ssd(bool treated);
    // The foot close-up of the last stage is over (treated or backed out):
    // the patient is shown dressed and the photo ends the stage.
    void callBackFunc_jiao(bool treated);

    // The result layer's hand-backs.
    void qiQiuCallBackFunc();
    void photoCallBackFunc(bool in);

    engine::Node* findTargetBaseNode(const std::string& name) const;
    BaseNode* getRoleNode() const { return _roleNode; }
    BaseNode* getPropBarNode() const { return _propBarNode; }
    engine::Widget* getDragProp() const { return _dragProp.get(); }
    bool isPropTouchEnabled() const { return _propTouchEnabled; }
    bool isSleeping() const { return _isSleeping; }
    int getStitchCount() const { return _stitchCount; }

protected:
    UIGame() = default;
    friend class BaseLayer;

    // A lock cover's dialog answered: on an unlock the cover goes and the
    // panel waits grey until it is offered again.
    void getPropStutas(engine::Widget* lock, bool unlocked);
    void openUnlockDialog(engine::Widget* lock);
    // A tap on the foot X-ray's break.
    void setFootBone();
    static const std::string& curPath();
    static int curStage();

    void addCallFunc_PropInit();
    void addCallFunc_PropPrompt();
    void addCallFunc_FindTarget();
    void addCallFunc_AnimateStart();
    void addCallFunc_AnimateEnd();
    void addCallFunc_ClearAnimate();
    static void call(const std::map<std::string, Handler>& table, const std::string& name);
    void fillGroupTable(std::map<std::string, Handler>& table,
                        void (UIGame::*generic)(const std::string&));

    void initGroupDisease(const std::string& name);
    void findTargetGroupDisease(const std::string& name);
    void findTarget(const std::string& name);
    engine::ImageView* findTargetMode_1(engine::Node* group, const engine::Vec2& point) const;
    void initHitObject(const std::string& name);
    void animateStartGroupDisease(const std::string& name);
    void animateEndGroupDisease(const std::string& name);
    void clearPropAnimateGroupDisease(const std::string& name);
    void arrive(int start, int end, bool loop);
    void stitch();
    void pickIntoPlate();
    void knockAway();
    // The finish layouts: the dressing stays, the instrument is done at once.
    void showFinish(const std::string& file, const std::string& name, BaseNode** keep);
    void endStageAfter(float seconds);
    void runGameOverTest();
    void revealGroup(const std::string& name);
    void removeTarget();
    void setArmBone();
    // The X-ray plate and the beam sweep; then `hint` pulses on the break.
    void runScan(BaseNode* closeUp, const char* beam, const std::string& hint);
    // The monitor or X-ray slides out; `name` is done.
    void closeSlidingCloseUp(BaseNode* closeUp, const std::string& name);
    void openOrganCloseUp();
    void openFootCloseUp();
    void squashThenOpen(engine::Widget* panel, float width, float height,
                        const std::function<void()>& open);
    void finishGauge(engine::Node* gauge);
    void stopLoopSound();

    void createCureEffect();
    void playCureEffectOn(engine::Node* node, int z, const engine::Vec2& position, float width,
                          float height);
    void createPropNoticePicHide();

    void isShowEyeBall(bool show);
    void isShowTear(bool show);
    void isShowEyeAnimate(bool tremble);
    void setEyeBallScale(float scale);
    void resetEyeBallPos();
    void showFace(const std::string& eyes, const std::string& mouth);
    void addSleepOverlay();
    std::string shutEyesFrame() const;
    bool isMonster() const;

    engine::Widget* propPanel(const std::string& name) const;
    engine::Node* propHolder() const;
    engine::Node* layoutNode(const char* name) const;
    engine::Node* panelLayout() const;
    engine::Vec2 screenPoint(const engine::Vec2& world) const;
    static engine::Node* findIn(engine::Node* root, const std::string& name);
    static engine::Vec2 worldOf(const engine::Node* node);
    bool hasTarget() const;

    BaseNode* _roleNode = nullptr;  // children of this screen or its trees
    BaseNode* _menuNode = nullptr;
    BaseNode* _propBarNode = nullptr;
    BaseNode* _plateNode = nullptr;
    BaseNode* _propAnimNode = nullptr;  // inside the held copy
    engine::RefPtr<BaseNode> _closeUpNode;
    BaseNode* _splintUiNode = nullptr;
    BaseNode* _bandageUiNode = nullptr;
    BaseNode* _sleepNode = nullptr;
    engine::Sprite* _noticePic = nullptr;
    engine::RefPtr<engine::ImageView> _target;
    engine::RefPtr<engine::Widget> _dragProp;
    engine::Layout* _hintPanel = nullptr;
    engine::Timeline* _propAnimTimeline = nullptr;  // runs on _propAnimNode
    std::map<std::string, BaseNode*> _groupNodes;
    int _stitchCount = 1;
    engine::RefVector<engine::Widget> _hitObjects;
    engine::Vec2 _touchOffset;
    engine::Vec2 _eyeBallPos[2];
    bool _propTouchEnabled = true;
    bool _eyesFixed = false;
    bool _isSleeping = false;
    engine::RefVector<QFNowPropStutas> _propStatuses;
    std::map<std::string, Handler> _propInitFuncs, _propPromptFuncs, _findTargetFuncs,
        _animateStartFuncs, _animateEndFuncs, _clearAnimateFuncs;

    unsigned _loopSoundId = 0;  // the held instrument's looping sound
    bool _armSetting = false;   // the bone is being set: later taps do nothing
    int _boneTaps = 0;          // taps on the foot X-ray's break
    bool _footOpened = false;
    bool _resultShown = false;  // the stage ends once
};
