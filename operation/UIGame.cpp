/*
 * Runs an operation stage: the player drags instruments from a tool bar onto wounds in the
 * patient's layout until all are treated. onCreate builds the screen with one status per
 * instrument, and createPropScaleAniate offers the first one not done. A touch makes a copy that
 * is dragged, flies to a target, plays its animation and goes home through clearPropAnimate, which
 * marks the instrument done once no target is left. Handler tables keyed by instrument name supply
 * the steps in between. The copy, the target and the touch flag are shared by all steps, so each
 * way out has to reset them.
 */
#include "operation/UIGame.h"

#include <algorithm>

#include "operation/DRGameSub.h"

#include "app/SceneManager.h"
#include "data/QFCatalogue.h"
#include "data/QFGameDatas.h"
#include "data/QFGameShared.h"
#include "data/QFNowPropStutas.h"
#include "data/QFPropBaseData.h"
#include "data/QFPropHelpImg.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Jump.h"
#include "engine/actions/Move.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/Visibility.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/math/Rect.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/resources/Animate.h"
#include "engine/scene/Director.h"
#include "engine/timeline/Timeline.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"
#include "framework/BaseNode.h"
#include "framework/ButtonPress.h"
#include "framework/ToolHelper.h"
#include "platform/QFPlatforms.h"
#include "platform/QFSound.h"
#include "platform/UIVideo.h"

namespace {

// A static inside a function is built on first use, so a maker can be set before any screen
// exists. One maker serves every UIGame; while it is empty, createResult logs instead of showing a
// layer.
UIGame::ResultMaker& resultMaker() {
    static UIGame::ResultMaker maker;
    return maker;
}

UIGame::UnlockMaker& unlockMaker() {
    static UIGame::UnlockMaker maker;
    return maker;
}

// The instruments the handler tables know, in registration order.
constexpr const char* kInstruments[] = {
    "dj_niezi",   "dj_qianzi",    "dj_zhen",   "dj_nei_zhen", "dj_yaogao", "dj_sbxg",
    "dj_jiaban",  "dj_jbbd",      "dj_xty",    "dj_xyy",      "dj_hxq",    "dj_shoushudao",
    "dj_langtou", "dj_stomachxg", "dj_zsq",    "dj_shabu",    "dj_tzq",    "dj_bingdai",
    "dj_xigaibd", "dj_knee",      "dj_jiaoxg", "dj_tuibd",    "dj_jiaobd", "dj_gwjiaobd",
    "dj_mozhang", "dj_shuiguan",  "dj_jgq",
};

// Group layouts by instrument: the file's middle part, whether it shows from
// the start, and its z-order in "Panel_Layout". First match by prefix, except
// the inner needle, which must match whole (it would also match "dj_nei_…").
struct GroupRow {
    const char* prefix;
    const char* part;
    bool exact;
    int z;
};
// "dj_niezi" with the path "cs" on stage 1 loads "UIFile/RERirov/nidus_niezi_cs_1.csb". An
// instrument without a row, such as "dj_xty" or "dj_stomachxg", gets no group and so never finds a
// target; those two work through a close-up that slides in.
constexpr GroupRow kGroups[] = {
    {"dj_niezi", "niezi", false, 0},     {"dj_qianzi", "qianzi", false, 0},
    {"dj_zhen", "zhen", false, -1},      {"dj_nei_zhen", "neizhen", true, -1},
    {"dj_yaogao", "yaogao", false, 0},   {"dj_shabu", "shabu", false, 0},
    {"dj_sbxg", "gbxg", false, 10},      {"dj_jiaban", "jb", false, 0},
    {"dj_jbbd", "jbbd", false, -1},      {"dj_xyy", "xyy", false, 0},
    {"dj_hxq", "hxq", false, 0},         {"dj_shoushudao", "ssd", false, 5},
    {"dj_langtou", "langtou", false, 0}, {"dj_zsq", "zsq", false, 0},
    {"dj_tzq", "tzq", false, 0},         {"dj_bingdai", "bingdai", false, 0},
    {"dj_xigaibd", "xigaibd", false, 0}, {"dj_knee", "gaizi", false, 0},
    {"dj_jiaoxg", "jiaoxg", false, 0},   {"dj_jiaobd", "jiaobd", false, 0},
    {"dj_mozhang", "mozhang", false, 0}, {"dj_shuiguan", "shuiguan", false, 0},
    {"dj_jgq", "jgq", false, 0},
};

// Groups that start hidden wait for revealGroup. The needle's group on stages 3 to 6 is shown when
// the scalpel opens the organ; "dj_shabu" and "dj_xigaibd" are shown by the last stitch.
bool groupVisibleAtStart(const std::string& name, int stage) {
    if (name.starts_with("dj_zhen")) return stage == 1 || stage == 2 || stage == 7;
    if (name.starts_with("dj_yaogao")) return stage == 2 || stage == 7;
    return !name.starts_with("dj_shabu") && !name.starts_with("dj_xigaibd");
}

// The needle's rule: how many uses close the wound, the pictures between,
// and which group the closed wound reveals.
struct StitchRow {
    int stage;  // 0 = any other stage
    const char* path;
    bool exact;
    const char* picture;  // + the use number + ".png"
    int uses;
    const char* reveals;
};
// Within a stage the row with the empty path has to stay last, because every path begins with it
// and rows after it would not be reached.
constexpr StitchRow kStitches[] = {
    {1, "dashu", false, "zdx_jp_sk_", 5, "dj_yaogao"},
    {1, "cs", false, "zdx_cd_sk_", 2, "dj_yaogao"},
    {1, "player", false, "zdx_shaozi_sk_", 2, "dj_yaogao"},
    {1, "rzr", false, "zdx_gj_sk_", 1, "dj_yaogao"},
    {1, "rz", true, "zdx_shaozi_sk_", 2, "dj_yaogao"},
    {1, "", false, "zdx_shuijin_sk_", 2, "dj_yaogao"},
    {3, "", false, "zdx_daokou_", 3, "dj_yaogao"},
    {5, "", false, "zdx_daokou_", 3, "dj_yaogao"},
    {6, "", false, "zdx_daokou_", 3, "dj_xigaibd"},
    {0, "", false, "zdx_daokou_", 3, "dj_shabu"},
};

// Takes the first row whose stage and path both fit. Stage 0 serves the stages without rows of
// their own: stage 2 ends at the last row, with three uses and then "dj_shabu" revealed.
const StitchRow& stitchRow(int stage, const std::string& path) {
    for (const StitchRow& row : kStitches) {
        if (row.stage != 0 && row.stage != stage) continue;
        if (row.stage == 0 && (stage == 1 || stage == 3 || stage == 5 || stage == 6)) continue;
        const bool pathMatches = row.exact ? path == row.path : path.starts_with(row.path);
        if (pathMatches) return row;
    }
    return kStitches[std::size(kStitches) - 1];
}

// Instruments whose sound loops until their close-up stops it.
bool loopsSound(const std::string& name) {
    return name == "dj_sbxg" || name == "dj_jiaoxg" || name == "dj_stomachxg";
}

// "UIFile/RERirov/nidus_jbui_" + path + ".csb" and the like.
std::string withPath(const std::string& prefix, const std::string& path,
                     const std::string& suffix = ".csb") {
    return prefix + path + suffix;
}

QFPropBaseData* record(const std::string& name) {
    return QFGameShared::getInstance()->getPropBaseDataByName(name);
}

engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return {size.width / 2, size.height / 2};
}

// The monitor and the stomach X-ray wait off to the right and slide in.
engine::Vec2 offRight(const engine::Node* layout) {
    const engine::Size& size = layout->getContentSize();
    return {size.width + 100, size.height / 2};
}

}  // namespace

void UIGame::setResultMaker(ResultMaker maker) {
    resultMaker() = std::move(maker);
}

void UIGame::setUnlockMaker(UnlockMaker maker) {
    unlockMaker() = std::move(maker);
}

int UIGame::curStage() {
    return QFGameShared::getInstance()->getCurStageIndex();
}

const std::string& UIGame::curPath() {
    return QFGameShared::getInstance()->getRoleResPath();
}

UIGame* UIGame::create(void* data) {
    return createLayer<UIGame>(data);
}

UIGame::~UIGame() = default;

// ---------------------------------------------------------------- building

void UIGame::initVariable() {
    _roleNode = _menuNode = _propBarNode = _plateNode = _propAnimNode = nullptr;
    _closeUpNode = nullptr;
    _splintUiNode = _bandageUiNode = _sleepNode = nullptr;
    _noticePic = nullptr;
    _target = nullptr;
    _dragProp = nullptr;
    _hintPanel = nullptr;
    _propAnimTimeline = nullptr;
    _groupNodes.clear();
    // Starts at 1 because the count is also the number in the next wound picture's name.
    _stitchCount = 1;
    _hitObjects.clear();
    _touchOffset = {};
    _eyeBallPos[0] = _eyeBallPos[1] = {};
    _propTouchEnabled = true;
    _eyesFixed = false;
    _isSleeping = false;
    _propStatuses.clear();
    for (auto* table : {&_propInitFuncs, &_propPromptFuncs, &_findTargetFuncs, &_animateStartFuncs,
                        &_animateEndFuncs, &_clearAnimateFuncs})
        table->clear();
}

void UIGame::onCreate(void*) {
    // Also empties the handler tables, so it has to run before the calls that fill them.
    initVariable();
    addCallFunc_PropInit();
    addCallFunc_PropPrompt();
    addCallFunc_FindTarget();
    addCallFunc_AnimateStart();
    addCallFunc_AnimateEnd();
    addCallFunc_ClearAnimate();
    QFCatalogue::getHelpImage();
    // The last stage is played in the foot close-up, opened on entry; the
    // patient comes back when it is over.
    if (curStage() != 7) {
        // The order carries the build. The role layout holds the panels in which the tool bar and
        // the wound groups hang, and the bar supplies the instruments. The eye positions are
        // recorded before the normal face sets the eyes back to them. The offer comes last, as it
        // walks the statuses made by initGameSymptom.
        initLayer();
        if (!_roleNode) return;  // logged; the screen fails to build
        initPropBar();
        if (!_propBarNode) return;
        initMenu();
        initGameSymptom();
        initPlate();
        initEyeBallPos();
        createRoleNormalAnimate();
        initTishiPanle();
        createPropScaleAniate();
    } else {
        QFGameShared::removeAllImgRes();
    }
    createPlayVideo();
    QFPlatforms::getInstance()->setAdPos(0);
    QFPlatforms::getInstance()->setAdView(true, this);
}

void UIGame::onEnter() {
    BaseLayer::onEnter();
    // The flag keeps a second entry from opening another foot close-up.
    if (curStage() == 7 && !_footOpened) {
        _footOpened = true;
        openFootCloseUp();
    }
}

// A close-up that cannot be made or loaded goes to the same ending as a finished one, so stage 7
// still reaches its result. The layer is added before initGameSub and taken off again if that
// fails; on success its own finish calls back and removes it.
void UIGame::openFootCloseUp() {
    DRGameSub* foot = DRGameSub::create();
    if (!foot) {
        callBackFunc_jiao(false);
        return;
    }
    foot->addCallBackFunc([this](bool treated) { callBackFunc_jiao(treated); });
    addChild(foot, kFootZOrder);
    if (!foot->initGameSub(7)) {
        foot->removeFromParentAndCleanup(true);
        callBackFunc_jiao(false);
    }
}

void UIGame::callBackFunc_jiao(bool) {
    // Treated or backed out, the stage counts as played and ends with the photo.
    QFGameShared::removeAllImgRes();
    // Builds the patient now, since onCreate leaves that out on stage 7. No tool bar is loaded, so
    // the tray is hidden and no instrument has a status on this screen.
    initLayer();
    if (engine::Node* tray = layoutNode("Prop_pan")) tray->setVisible(false);
    initMenu();
    initEyeBallPos();
    createRoleNormalAnimate();
    createResult(2);
}

// Leads from the end of the scalpel's animation into the organ layer. The needle's group is
// revealed underneath, so it is there to be sewn when the organ layer goes. If that layer cannot
// be made or loaded, a false report sends the scalpel back untreated.
void UIGame::openOrganCloseUp() {
    DRGameSub* organ = DRGameSub::create();
    if (organ) {
        organ->addCallBackFunc([this](bool treated) { callBackFunc_ssd(treated); });
        addChild(organ, kOrganZOrder);
    }
    revealGroup("dj_zhen");
    if (organ && organ->initGameSub(curStage())) return;
    if (organ) organ->removeFromParentAndCleanup(true);
    callBackFunc_ssd(false);
}

// With the target removed, the flight home finds nothing left and marks the instrument done. After
// a false report the target is still there, so the instrument stays undone and is offered again.
void UIGame::callBackFunc_ssd(bool treated) {
    if (treated) removeTarget();
    clearPropAnimate();
}

void UIGame::initLayer() {
    _roleNode = LoadUIFile(withPath("UIFile/Role/UIRole_", curPath()).c_str());
    if (!_roleNode) return;
    addChild(_roleNode);
    const int stage = curStage();
    if (engine::Node* bed = layoutNode("role_bed")) {
        if (stage == 6) bed->setPositionY(100);
        // On stage 2 a bed placed at 200 moves to 320 for the path "gw" and to 250 for the others;
        // stage 6 ignores the authored height.
        if (stage == 2) bed->setPositionY(bed->getPositionY() + (curPath() == "gw" ? 120 : 50));
    }
    if (engine::Node* clothes = layoutNode("role_yifu")) clothes->setVisible(stage > 6);
}

// For the path "cs" on stage 1 the file is "UIFile/Prop/UIProp_cs_1.csb". The bar is hung in a
// panel of the role layout, so initLayer has to run first.
void UIGame::initPropBar() {
    const std::string file =
        withPath("UIFile/Prop/UIProp_", curPath(), "_" + std::to_string(curStage()) + ".csb");
    engine::log("cur prop file name is %s", file.c_str());
    _propBarNode = LoadUIFile(file.c_str());
    engine::Node* holder = layoutNode("Panel_PropBar");
    if (!_propBarNode || !holder) return;
    _propBarNode->setPosition(kBarX, kBarY);
    holder->addChild(_propBarNode);
}

void UIGame::initMenu() {
    _menuNode = LoadUIFile("UIFile/UIMenu.csb");
    if (_menuNode) addChild(_menuNode, kMenuZOrder);
}

// Makes one status for each widget in the bar, in child order, and that is the order in which
// instruments are offered. The panels start untouchable; createPropScaleAniate opens them one at a
// time. The init table then loads the wounds that belong to each known instrument.
void UIGame::initGameSymptom() {
    engine::Node* holder = propHolder();
    if (!holder) return;
    for (engine::Node* child : holder->getChildren()) {
        auto* panel = dynamic_cast<engine::Widget*>(child);
        if (!panel) continue;
        panel->setTouchEnabled(false);
        QFNowPropStutas* status = QFNowPropStutas::create();
        status->propName = panel->getName();
        status->stutas = 0;
        _propStatuses.pushBack(status);
        if (engine::Node* lock = findIn(panel, "Panel_Lock")) {
            // The saved flag is kept per instrument, for example "Panel_Lock_dj_xyy". A locked
            // icon is tinted to 125, and later code takes a red value of 255 to mean that the icon
            // is not dimmed.
            const bool unlocked =
                QFGameDatas::getInstance()->getPropLockStutas("Panel_Lock_" + panel->getName());
            lock->setVisible(!unlocked);
            if (engine::Node* pos = findIn(panel, "Panel_Pos"))
                pos->setColor(unlocked ? engine::Color3B{255, 255, 255}
                                       : engine::Color3B{125, 125, 125});
        }
        if (QFPropBaseData* prop = record(panel->getName())) call(_propInitFuncs, prop->EN_Name);
    }
}

// Loads the wounds of one instrument, once per name. Without a row, a layout panel or a file no
// entry is made; the instrument then finds no target, flies home from its first use and is marked
// done there, so the stage does not hang on it.
void UIGame::initGroupDisease(const std::string& name) {
    if (_groupNodes.contains(name)) return;
    const GroupRow* row = nullptr;
    for (const GroupRow& each : kGroups)
        if (each.exact ? name == each.prefix : name.starts_with(each.prefix)) {
            row = &each;
            break;
        }
    engine::Node* layout = panelLayout();
    if (!row || !layout) return;
    const std::string file = engine::formatString("UIFile/RERirov/nidus_%s_%s_%d.csb", row->part,
                                                  curPath().c_str(), curStage());
    BaseNode* group = LoadUIFile(file.c_str());
    if (!group) return;  // logged by the loader; the instrument has no targets
    group->setPosition(centreOf(layout));
    group->setCascadeOpacityEnabled(true);
    group->setVisible(groupVisibleAtStart(name, curStage()));
    layout->addChild(group, row->z);
    _groupNodes[name] = group;
}

void UIGame::initPlate() {
    _plateNode = LoadUIFile("UIFile/UIPlate.csb");
    if (_plateNode) addChild(_plateNode);
}

// Records where the layout put the eyes. resetEyeBallPos returns to these points, so this has to
// run before any face moves them.
void UIGame::initEyeBallPos() {
    for (int i = 0; i < 2; ++i)
        if (engine::Node* eye = layoutNode(("Img_Eyes_" + std::to_string(i)).c_str()))
            _eyeBallPos[i] = eye->getPosition();
}

void UIGame::initTishiPanle() {
    _hintPanel = dynamic_cast<engine::Layout*>(layoutNode("Panel_TiShi"));
    if (_hintPanel) _hintPanel->setLocalZOrder(kHintZOrder);
}

void UIGame::createPlayVideo() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    UIVideo* video = UIVideo::create({visible.width / 2, visible.height - 42});
    if (!video) return;
    addChild(video, kVideoZOrder);
    // The video hangs 42 units below the top edge, and the move of 84 takes it to 42 above it. The
    // two moves cancel out, so the round of 15.5 s can repeat without drifting.
    video->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::DelayTime::create(5.0f),
        engine::MoveBy::create(0.25f, {0.0f, 84.0f}),
        engine::DelayTime::create(10.0f),
        engine::MoveBy::create(0.25f, {0.0f, -84.0f}),
    })));
}

// ---------------------------------------------------------------- tables

void UIGame::call(const std::map<std::string, Handler>& table, const std::string& name) {
    // A name without an entry, or with an empty handler, is passed over in silence.
    const auto it = table.find(name);
    if (it != table.end() && it->second) it->second(name);
}

// Every instrument runs the generic group step of its table, except the heart
// monitor, whose close-up does all of its work.
void UIGame::fillGroupTable(std::map<std::string, Handler>& table,
                            void (UIGame::*generic)(const std::string&)) {
    // Binds one member function to all the names. Look-ups use the full name, so an instrument
    // missing from the list runs none of these steps, and the clear table cannot mark it done.
    for (const char* name : kInstruments)
        table[name] = std::string(name) == "dj_xty"
                          ? Handler([](const std::string&) {})
                          : Handler([this, generic](const std::string& n) { (this->*generic)(n); });
}

void UIGame::addCallFunc_PropInit() {
    fillGroupTable(_propInitFuncs, &UIGame::initGroupDisease);
}

void UIGame::addCallFunc_PropPrompt() {}  // no instrument prompts on its own

void UIGame::addCallFunc_FindTarget() {
    fillGroupTable(_findTargetFuncs, &UIGame::findTargetGroupDisease);
}

void UIGame::addCallFunc_AnimateStart() {
    fillGroupTable(_animateStartFuncs, &UIGame::animateStartGroupDisease);
}

void UIGame::addCallFunc_AnimateEnd() {
    fillGroupTable(_animateEndFuncs, &UIGame::animateEndGroupDisease);
}

void UIGame::addCallFunc_ClearAnimate() {
    fillGroupTable(_clearAnimateFuncs, &UIGame::clearPropAnimateGroupDisease);
}

// ---------------------------------------------------------------- statuses

void UIGame::setPropToNowPropStutas(const std::string& name, bool done) {
    // Names are taken as unique: the first match is changed, and an unknown name changes nothing.
    for (QFNowPropStutas* status : _propStatuses)
        if (status->propName == name) {
            status->stutas = done ? 1 : 0;
            return;
        }
}

bool UIGame::getPropToNowPropStutas(const std::string& name) const {
    for (const QFNowPropStutas* status : _propStatuses)
        if (status->propName == name) return status->stutas != 0;
    // An instrument without a status counts as not done.
    return false;
}

bool UIGame::isGameOver() const {
    return std::all_of(_propStatuses.begin(), _propStatuses.end(),
                       [](const QFNowPropStutas* status) { return status->stutas != 0; });
}

// ---------------------------------------------------------------- the offer

void UIGame::createPropScaleAniate() {
    // Picks the first undone instrument that has a panel in the bar; when there is none, nothing
    // is offered. Later instruments stay untouchable until their turn. Earlier ones keep their
    // touch, but a finished one only flies back when it is used again.
    engine::Widget* panel = nullptr;
    for (const QFNowPropStutas* status : _propStatuses)
        if (!status->stutas && (panel = propPanel(status->propName))) break;
    if (!panel) return;
    // A panel freed from its lock comes back white with a sparkle.
    auto restoreColour = [panel] {
        engine::Node* pos = findIn(panel, "Panel_Pos");
        // Acts on a dimmed icon whose cover has been taken off. A cover that is merely hidden
        // still counts as present, but its icon is already white from initGameSymptom.
        if (findIn(panel, "Panel_Lock") || !pos || pos->getColor().r == 255) return false;
        pos->setColor(panel->getColor());
        return true;
    };
    if (restoreColour())
        playCureEffectOn(panel, 9, centreOf(panel), panel->getContentSize().width,
                         panel->getContentSize().height);
    if (const QFPropBaseData* prop = record(panel->getName()))
        panel->runAction(engine::RepeatForever::create(engine::Sequence::create({
            // One pulse lasts 1 s. The check between its halves whitens an icon whose lock is
            // removed while the panel is on offer, without the sparkle that the check above gives.
            engine::ScaleTo::create(0.5f, prop->Scale_Min),
            engine::CallFunc::create([restoreColour] { restoreColour(); }),
            engine::ScaleTo::create(0.5f, prop->Scale_Max),
        })));
    panel->setTouchEnabled(true);
}

void UIGame::clearPropScaleAniate(int) {
    for (const QFNowPropStutas* status : _propStatuses) {
        engine::Widget* panel = propPanel(status->propName);
        if (!panel) continue;
        // Stopping a pulse can leave the panel at any size in between, so it is set back to its
        // resting scale.
        panel->stopAllActions();
        if (const QFPropBaseData* prop = record(status->propName)) panel->setScale(prop->Scale_Max);
    }
}

// Slides the bar to its second page once nothing on the first is left to do. Panels with x between
// 0 and kPageWidth make up the first page: one undone instrument among them returns at once, and
// without a panel outside that range there is nothing to slide to.
void UIGame::createPageButtonPromptAnimate() {
    engine::Node* holder = propHolder();
    if (!holder) return;
    bool furtherPages = false;
    for (const engine::Node* child : holder->getChildren()) {
        const float x = child->getPositionX();
        if (x > 0 && x < kPageWidth) {
            if (!getPropToNowPropStutas(child->getName())) return;
        } else {
            furtherPages = true;
        }
    }
    // Once the bar shows its second page there is nothing more to slide.
    if (!furtherPages || holder->getPositionX() == -kPageWidth) return;
    const float y = holder->getPositionY();
    holder->runAction(engine::Sequence::create({
        engine::CallFunc::create([] { QFSound::getInstance()->playGameSound("sound_Page"); }),
        engine::MoveTo::create(0.25f, {-kPageWidth, y}),
    }));
}

// ---------------------------------------------------------------- the hand

void UIGame::onTouchEvent(engine::Widget* widget, const std::string& name, int type) {
    // Instruments get every touch phase, because a drag needs the start and the moves; the buttons
    // below act on the end of a touch.
    if (name.starts_with("dj_")) {
        onTouchProp(widget, name, type);
        return;
    }
    if (type != static_cast<int>(engine::Widget::TouchEventType::Ended)) return;
    if (name == "Panel_jiegu") {
        setArmBone();
    } else if (name == "Button_Huli") {
        QFSound::getInstance()->playGameSound("btn_click");
        widget->stopAllActions();
        widget->setTouchEnabled(false);
    } else if (name == "Button_Home") {
        QFSound::getInstance()->playGameSound("btn_click");
        QFPlatforms::getInstance()->showInterAD();
        ButtonPress::play(
            widget, [] { SceneManager::getInstance()->execute(ExecuteHall, nullptr); },
            ButtonPress::Rebound::Squash);
    }
    // "Panel_Lock" on this screen does nothing: locks belong in close-up bars.
}

void UIGame::onTouchProp(engine::Widget* widget, const std::string&, int type) {
    // Off from a release until the copy is home, or until a close-up or finish picture has ended
    // the use, so a second instrument cannot start in between.
    if (!_propTouchEnabled) return;
    using Type = engine::Widget::TouchEventType;
    switch (static_cast<Type>(type)) {
        case Type::Began:
            onTouchPropBegan(widget);
            break;
        case Type::Moved:
            onTouchPropMove(widget);
            break;
        case Type::Ended:
        // A canceled touch has to end the drag as well: a copy left on the screen would make every
        // later pick-up return at once.
        case Type::Canceled:
            onTouchPropEnd(widget);
            break;
    }
}

// Picks an instrument up: its panel in the bar is hidden, and a copy holding the instrument's
// animation node is dragged instead. Only an instrument not yet done frightens the patient,
// collects targets to hit and shows arrows.
void UIGame::onTouchPropBegan(engine::Widget* panel) {
    if (_dragProp) return;
    clearPropScaleAniate(1);
    // Touched at (120, 80) on a panel at (100, 100), the offset is (20, −20). Taking it off each
    // later touch point keeps the copy at the same place under the finger.
    _touchOffset = panel->getTouchBeganPosition() - panel->getWorldPosition();
    QFPropBaseData* prop = record(panel->getName());
    if (!prop) return;  // a panel the catalogue does not know cannot be used
    // The monitor and the stomach X-ray are not carried: a squash opens them.
    if (!getPropToNowPropStutas(prop->EN_Name)) {
        if (prop->EN_Name == "dj_xty") {
            // Returns before a copy exists, so clearPropAnimate has no part in this;
            // closeSlidingCloseUp marks the instrument done and turns the touches on again.
            squashThenOpen(panel, 0.7f, 0.75f, [this] { showXty(); });
            return;
        }
        if (prop->EN_Name == "dj_stomachxg") {
            squashThenOpen(panel, 0.3f, 0.35f, [this] { showShXg(); });
            return;
        }
    }

    _dragProp = panel->clone();
    _dragProp->setTouchEnabled(false);
    _dragProp->setPosition(screenPoint(panel->getTouchBeganPosition() - _touchOffset));
    _dragProp->setScale(1.0f);
    addChild(_dragProp.get());

    engine::Node* icon = findIn(panel, "Icon_" + prop->EN_Name);
    engine::Node* copyPos = findIn(_dragProp.get(), "Panel_Pos");
    const std::string animation = "UIFile/Animate/" + prop->Animate_Name;
    _propAnimNode = copyPos ? BaseNode::create(animation.c_str()) : nullptr;
    if (_propAnimNode) {
        _propAnimNode->setName("Icon_" + prop->EN_Name);
        if (icon) _propAnimNode->setPosition(icon->getPosition());
        // The animation tree is plain nodes: let the copy's tint reach the picture.
        _propAnimNode->setCascadeColorEnabled(true);
        _propAnimNode->getRootNode()->setCascadeColorEnabled(true);
        _propAnimNode->setColor(copyPos->getColor());
        copyPos->addChild(_propAnimNode);
        _propAnimTimeline = engine::LayoutLoader::loadTimeline(animation);
        if (_propAnimTimeline) {
            // The end of the animation is the moment the treatment takes effect: this call leads
            // to the handler in the end table.
            _propAnimTimeline->setLastFrameCallFunc([this] { onActionTimelineCallFunc(); });
            _propAnimNode->runAction(_propAnimTimeline);
        }
    }
    panel->setVisible(false);
    // An icon still dimmed by its lock shows no help picture.
    if (copyPos && copyPos->getColor().r == 255) createPropNoticePic(prop, true);
    if (!getPropToNowPropStutas(prop->EN_Name)) {
        createRoleFearAnimate();
        initHitObject(prop->EN_Name);
        isShowTiShiJianTou(prop->EN_Name, true);
    }
}

// Ends the drag by itself when the copy's "Panel_Hit" point enters a target's box, so the player
// need not let go. The test comes before the copy is moved and so works with the place it had
// after the previous move.
void UIGame::onTouchPropMove(engine::Widget* panel) {
    if (!_dragProp) return;
    engine::Node* hit = findIn(findIn(_dragProp.get(), "Panel_Pos"), "Panel_Hit");
    if (hit) {
        const engine::Vec2 point = worldOf(hit);
        // A copy of the list, because onTouchPropEnd clears the member while this loop is still
        // inside it.
        const engine::RefVector<engine::Widget> targets = _hitObjects;
        for (engine::Widget* target : targets) {
            // Centred on the target's position with its unscaled size.
            const engine::Size& size = target->getContentSize();
            const engine::Vec2 centre = worldOf(target);
            // A target of 60 by 40 at (200, 100) gives a box from (170, 80) to (230, 120).
            const engine::Rect box(centre.x - size.width / 2, centre.y - size.height / 2,
                                   size.width, size.height);
            if (box.containsPoint(point)) {
                onTouchPropEnd(panel);
                return;
            }
        }
    }
    _dragProp->setPosition(screenPoint(panel->getTouchMovePosition() - _touchOffset));
}

// Reached from a release, a cancel or a contact during a move. The nearest target is taken however
// far away it is, so letting go anywhere starts the treatment while a target is left. A finished
// instrument, or one without a target, goes straight home.
void UIGame::onTouchPropEnd(engine::Widget*) {
    if (!_dragProp) return;
    // After a contact the finger is still down; with the touches off, its later moves and release
    // return early in onTouchProp.
    _propTouchEnabled = false;
    createPropNoticePic(nullptr, false);
    const std::string name = _dragProp->getName();
    QFPropBaseData* prop = record(name);
    if (!prop || getPropToNowPropStutas(name)) {
        clearPropAnimate();
        return;
    }
    _hitObjects.clear();
    isShowTiShiJianTou(prop->EN_Name, false);
    call(_findTargetFuncs, prop->EN_Name);
    if (hasTarget()) {
        playPropAnimate(prop->Animate_Start, prop->Animate_End, false, true);
        return;
    }
    // Nothing left to treat: the copy goes back, and the return marks it done.
    engine::log("UIGame: %s has no target, it goes back", name.c_str());
    clearPropAnimate();
}

// Forgets the old target first, so a missing group leaves none. The distance is measured from the
// copy's own position, while findTarget measures from its "Panel_Pos".
void UIGame::findTargetGroupDisease(const std::string& name) {
    _target = nullptr;
    engine::Node* group = findTargetBaseNode(name);
    if (!group || !_dragProp) return;
    _target = findTargetMode_1(group, _dragProp->getWorldPosition());
}

// The search used at the end of the flight home. With a missing group it leaves the target as it
// was, so the caller has to clear that beforehand, as clearPropAnimate does.
void UIGame::findTarget(const std::string& name) {
    engine::Node* group = findTargetBaseNode(name);
    if (!group || !_dragProp) return;
    engine::Node* pos = findIn(_dragProp.get(), "Panel_Pos");
    _target = findTargetMode_1(group, pos ? worldOf(pos) : _dragProp->getWorldPosition());
}

// Compares the image views directly under "Panel_Parent" and skips other children. On a tie the
// earlier child stays, because only a smaller distance replaces it.
engine::ImageView* UIGame::findTargetMode_1(engine::Node* group, const engine::Vec2& point) const {
    engine::Node* parent = findIn(group, "Panel_Parent");
    if (!parent) return nullptr;
    engine::ImageView* nearest = nullptr;
    float best = 0;
    for (engine::Node* child : parent->getChildren()) {
        auto* target = dynamic_cast<engine::ImageView*>(child);
        if (!target) continue;
        const float distance = (worldOf(target) - point).length();
        if (!nearest || distance < best) {
            nearest = target;
            best = distance;
        }
    }
    return nearest;
}

void UIGame::initHitObject(const std::string& name) {
    engine::Node* group = findTargetBaseNode(name);
    engine::Node* parent = group ? findIn(group, "Panel_Parent") : nullptr;
    if (!parent) return;
    _hitObjects.clear();
    for (engine::Node* child : parent->getChildren())
        if (auto* widget = dynamic_cast<engine::Widget*>(child)) _hitObjects.pushBack(widget);
}

engine::Node* UIGame::findTargetBaseNode(const std::string& name) const {
    const auto it = _groupNodes.find(name);
    return it == _groupNodes.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- the treatment

void UIGame::playPropAnimate(int start, int end, bool loop, bool move) {
    if (!_dragProp || !hasTarget()) return;
    const engine::Vec2 copy = _dragProp->getWorldPosition();
    const engine::Vec2 target = worldOf(_target.get());
    // The speed is constant, so a longer way takes longer; without a move the duration is 0 and
    // the copy is put on the target directly.
    const float duration = move ? (target - copy).length() / kFlightSpeed : 0.0f;
    engine::Node* pos = findIn(_dragProp.get(), "Panel_Pos");
    // Aims so that "Panel_Pos", not the copy's own origin, lands on the target: a copy at (100,
    // 100) with "Panel_Pos" at (130, 150) and a target at (400, 300) give (370, 250).
    const engine::Vec2 destination = copy - (pos ? worldOf(pos) : copy) + target;
    _dragProp->runAction(engine::Sequence::create({
        engine::ActionEase::create(engine::EaseCurve::ExponentialOut,
                                   engine::MoveTo::create(duration, screenPoint(destination))),
        engine::CallFunc::create([this, start, end, loop] { arrive(start, end, loop); }),
    }));
}

// Starts the treatment on landing: the start handler changes the wound, the sound begins, the face
// reacts and the timeline plays the instrument's frames. The target is tested again because the
// flight took time and it may be gone by now.
void UIGame::arrive(int start, int end, bool loop) {
    if (!_dragProp) return;
    if (!hasTarget()) {
        clearPropAnimate();
        return;
    }
    const QFPropBaseData* prop = record(_dragProp->getName());
    if (!prop) return;
    call(_animateStartFuncs, prop->EN_Name);
    // The word "null" in the data stands for no sound, just like an empty name.
    if (!prop->Sound_Name.empty() && prop->Sound_Name != "null") {
        if (loopsSound(prop->EN_Name)) {
            // There is room for one loop id, so a running loop is stopped before its id is
            // overwritten and lost.
            stopLoopSound();
            _loopSoundId = QFSound::getInstance()->playGameSoundLoop(prop->Sound_Name, true);
        } else {
            QFSound::getInstance()->playGameSound(prop->Sound_Name);
        }
    }
    if (prop->is_tear == 1)
        createRoleCryAnimate(true);
    else
        createRoleNormalAnimate();
    if (_propAnimTimeline) _propAnimTimeline->gotoFrameAndPlay(start, end, loop);
}

// Decides what happens while the animation plays. A fade only hides the target: it stays in its
// parent, so hasTarget still holds until the end handler or a close-up removes it.
void UIGame::animateStartGroupDisease(const std::string& name) {
    if (!hasTarget()) return;
    auto fadeTarget = [this](float seconds) {
        _target->runAction(engine::FadeTo::create(seconds, 0));
    };
    if (name.starts_with("dj_niezi") || name.starts_with("dj_qianzi")) {
        // A target's node name is also the name of its picture, so the tool can show the piece it
        // takes hold of.
        if (auto* object = dynamic_cast<engine::Sprite*>(findIn(_propAnimNode, "dj_obj")))
            object->setTexture(_target->getName() + ".png");
    } else if (name.starts_with("dj_zhen") || name.starts_with("dj_nei_zhen")) {
        // the needle's work shows when its animation ends
    } else if (name.starts_with("dj_sbxg")) {
        // Hidden and not removed, since the copy is needed again for the flight home once the
        // close-up is over.
        _dragProp->setVisible(false);
        showSbSg();
    } else if (name.starts_with("dj_jiaoxg")) {
        _dragProp->setVisible(false);
        showJiaoXg();
    } else if (name.starts_with("dj_xyy")) {
        _dragProp->setVisible(false);
        fadeTarget(1.0f);
        showXyy();
    } else if (name.starts_with("dj_langtou")) {
        fadeTarget(5.5f);
    } else if (name.starts_with("dj_jgq")) {
        fadeTarget(3.0f);
    } else {
        fadeTarget(1.0f);
    }
}

void UIGame::onActionTimelineCallFunc() {
    if (!_dragProp) return;
    // The handler may send the copy (and this timeline) away.
    engine::RefPtr<engine::Widget> keep = _dragProp;
    if (const QFPropBaseData* prop = record(_dragProp->getName()))
        call(_animateEndFuncs, prop->EN_Name);
}

// Finishes the treatment by instrument, in one of three ways. clearPropAnimate flies the copy home
// and lets a new search decide whether the instrument is done; showFinish drops the copy and marks
// the instrument itself; a close-up takes over and comes back later. A branch that does none of
// these would leave the touches off.
void UIGame::animateEndGroupDisease(const std::string& name) {
    // Comes before the branches, so the sleeping face that two of them set is not replaced.
    createRoleNormalAnimate();
    const std::string& path = curPath();
    auto is = [&name](const char* prefix) { return name.starts_with(prefix); };
    if (is("dj_niezi") || is("dj_qianzi")) {
        pickIntoPlate();
    } else if (is("dj_zhen")) {
        stitch();
    } else if (is("dj_nei_zhen")) {
        // Takes two uses: the first loads "zdx_xz_sb_1.png" and raises the count to 2, the second
        // loads picture 2 and marks the instrument done. The status is set by name because the
        // target stays in place, and the search on the way home would still find it.
        if (hasTarget())
            _target->loadTexture(engine::formatString("zdx_xz_sb_%d.png", _stitchCount),
                                 engine::PictureSource::File);
        clearPropAnimate();
        if (_stitchCount > 1) setPropToNowPropStutas(name, true);
        ++_stitchCount;
    } else if (is("dj_jiaban")) {
        showFinish(withPath("UIFile/RERirov/nidus_jbui_", path), name, &_splintUiNode);
        runGameOverTest();
    } else if (is("dj_hxq")) {
        showFinish(withPath("UIFile/RERirov/nidus_hxqui_", path), name, nullptr);
        createRoleSleepAnimate();
        runGameOverTest();
    } else if (is("dj_shabu")) {
        showFinish(withPath("UIFile/RERirov/nidus_shabuui_", path), name, nullptr);
        // Ends the stage after the delay, whatever the statuses of the other instruments are.
        endStageAfter(kFinishResultDelay);
    } else if (is("dj_jbbd")) {
        showFinish(withPath("UIFile/RERirov/nidus_jbbdui_", path), name, &_bandageUiNode);
        endStageAfter(kFinishResultDelay);
    } else if (is("dj_xyy")) {
        removeTarget();  // the gauge may have removed it first
    } else if (is("dj_knee")) {
        showFinish("UIFile/RERirov/nidus_gaiziui.csb", name, nullptr);
        endStageAfter(kFinishResultDelay);
    } else if (is("dj_xigaibd")) {
        showFinish(withPath("UIFile/RERirov/nidus_xigaibdui_", path), name, nullptr);
        endStageAfter(kFinishResultDelay);
    } else if (is("dj_langtou")) {
        knockAway();
        clearPropAnimate();
    } else if (is("dj_zsq")) {
        createRoleSleepAnimate();
        removeTarget();
        clearPropAnimate();
    } else if (is("dj_jiaobd")) {
        showFinish(withPath("UIFile/RERirov/nidus_jiaobdui_", path), name, nullptr);
        endStageAfter(kFootFinishResultDelay);
    } else if (is("dj_shoushudao")) {
        openOrganCloseUp();
    } else if (is("dj_sbxg") || is("dj_jiaoxg")) {
        // Their close-up finishes them; the long animation only holds the pose.
    } else {
        createCureEffect();
        removeTarget();
        clearPropAnimate();
    }
}

// Lays the pulled piece on the plate. Plate and copy both travel for 1 s and meet at the plate's
// outer place. The copy starts home 0.5 s after that, before the plate slides back at 2 s. Without
// a plate the copy goes home at once, and the target is removed all the same.
void UIGame::pickIntoPlate() {
    engine::Widget* plate =
        _plateNode ? dynamic_cast<engine::Widget*>(_plateNode->findWithByName("Img_Pan")) : nullptr;
    removeTarget();
    if (!plate) {
        clearPropAnimate();
        return;
    }
    const engine::Size size = plate->getContentSize();
    plate->runAction(engine::Sequence::create({
        engine::MoveBy::create(1.0f, {size.width, 0.0f}),
        engine::DelayTime::create(1.0f),
        engine::MoveBy::create(1.0f, {-size.width, 0.0f}),
    }));
    // The place the plate will have after its slide, not the one it has now.
    const engine::Vec2 drop = plate->getWorldPosition() + engine::Vec2{size.width, 0.0f};
    _dragProp->runAction(engine::Sequence::create({
        engine::MoveTo::create(1.0f, screenPoint(drop)),
        engine::CallFunc::create([this, plate] {
            auto* object = dynamic_cast<engine::Sprite*>(findIn(_propAnimNode, "dj_obj"));
            if (object && object->getSpriteFrame()) {
                engine::Sprite* copy =
                    engine::Sprite::createWithSpriteFrame(object->getSpriteFrame());
                const engine::Size plateSize = plate->getContentSize();
                const int r1 = ToolHelper::getRandom_int(0, 10000);
                const int r2 = ToolHelper::getRandom_int(0, 10000);
                // Adds 0 to 49 units across and 0 to 29 up to a fixed base point, so several
                // pieces do not all lie on one spot.
                copy->setPosition(plateSize.width * 0.4f + static_cast<float>(r1 % 50),
                                  plateSize.height * 0.55f + static_cast<float>(r2 % 30));
                // A piece 300 wide is shown 90 wide; one of 200 keeps its size.
                if (copy->getContentSize().width > 200) copy->setScale(0.3f);
                plate->addChild(copy);
                object->setVisible(false);
            }
            if (_propAnimTimeline) _propAnimTimeline->gotoFrameAndPause(0);
        }),
        engine::DelayTime::create(0.5f),
        engine::CallFunc::create([this] { clearPropAnimate(); }),
    }));
}

// On stage 1 with a path beginning "dashu", uses 1 to 4 load "zdx_jp_sk_1.png" to
// "zdx_jp_sk_4.png", and the fifth removes the wound and reveals "dj_yaogao". A row with one use
// closes the wound at once and shows no picture.
void UIGame::stitch() {
    const StitchRow& row = stitchRow(curStage(), curPath());
    if (_stitchCount < row.uses) {
        if (hasTarget())
            _target->loadTexture(row.picture + std::to_string(_stitchCount) + ".png",
                                 engine::PictureSource::File);
    } else {
        removeTarget();
        revealGroup(row.reveals);
        // The step below makes this 1 again, ready for another wound.
        _stitchCount = 0;
    }
    ++_stitchCount;
    clearPropAnimate();
}

void UIGame::knockAway() {
    if (!hasTarget()) return;
    engine::Node* place = layoutNode("Panel_zdx_pos");
    // The monster's crystal shards all go with one blow.
    const bool all = curPath() == "gw";
    if (all) QFSound::getInstance()->playGameSound("sound_boli");
    // Collected first, with a reference on each piece: every removal below changes the parent's
    // list of children, which must not happen while that list is being walked.
    std::vector<engine::RefPtr<engine::Node>> pieces;
    if (all && _target->getParent()) {
        for (engine::Node* child : _target->getParent()->getChildren())
            pieces.emplace_back(child);
    } else {
        pieces.emplace_back(_target.get());
    }
    for (const auto& piece : pieces) {
        auto* view = dynamic_cast<engine::ImageView*>(piece.get());
        // A sprite on this screen does the flying, so the piece itself can leave its parent at
        // once and no longer counts as a target.
        engine::Sprite* flying = view ? view->createSprite() : nullptr;
        if (flying) {
            // Read while the piece still has its parent, because worldOf converts through it.
            flying->setPosition(screenPoint(worldOf(view)));
            flying->setOpacity(view->getDisplayedOpacity());
            addChild(flying);
            std::vector<engine::FiniteTimeAction*> steps;
            if (place)
                steps.push_back(engine::JumpTo::create(0.5f, screenPoint(worldOf(place)), 100, 1));
            steps.push_back(engine::DelayTime::create(0.1f));
            steps.push_back(engine::FadeOut::create(all ? 0.3f : 0.1f));
            steps.push_back(engine::RemoveSelf::create());
            flying->runAction(engine::Sequence::create(steps));
        }
        piece->removeFromParentAndCleanup(true);
    }
}

// Puts the finished picture on the patient and retires the instrument. The copy is dropped without
// a flight home, so the panel hidden at pick-up stays hidden and the clear table is not run; the
// status, the touch flag and the next offer are therefore handled here. If the picture cannot be
// loaded, the instrument is still finished.
void UIGame::showFinish(const std::string& file, const std::string& name, BaseNode** keep) {
    engine::Node* layout = panelLayout();
    BaseNode* finish = layout ? LoadUIFile(file.c_str()) : nullptr;
    if (finish) {
        finish->setPosition(centreOf(layout));
        finish->setCascadeOpacityEnabled(true);
        layout->addChild(finish, 0);
        if (keep) *keep = finish;
    }
    if (_dragProp) {
        _dragProp->setVisible(false);
        _dragProp->removeFromParentAndCleanup(true);
        _dragProp = nullptr;
        _propAnimNode = nullptr;
        _propAnimTimeline = nullptr;
    }
    removeTarget();
    setPropToNowPropStutas(name, true);
    _propTouchEnabled = true;
    createPropScaleAniate();
}

void UIGame::endStageAfter(float seconds) {
    // On the screen: the copy is already gone.
    runAction(engine::Sequence::create({
        engine::DelayTime::create(seconds),
        engine::CallFunc::create([this] { createResult(1); }),
    }));
}

// Kind 1 ends the stages below 7 and kind 2 the last one. Several endings can lead to
// createResult; on this screen the first call counts and the others return.
void UIGame::runGameOverTest() {
    createPageButtonPromptAnimate();
    if (isGameOver()) createResult(curStage() < 7 ? 1 : 2);
}

void UIGame::revealGroup(const std::string& name) {
    if (engine::Node* group = findTargetBaseNode(name))
        group->setVisible(true);
    else
        engine::log("UIGame: no group of %s to reveal", name.c_str());
}

void UIGame::removeTarget() {
    if (hasTarget()) _target->removeFromParentAndCleanup(true);
}

// A wound counts while it hangs in the tree. The pointer owns a reference and can still hold a
// wound that removeTarget took off, so the parent has to be tested too.
bool UIGame::hasTarget() const {
    return _target && _target->getParent();
}

// Sends the copy home and settles the instrument. On arrival the clear table searches for a target
// once more, the panel takes the copy's place and the next instrument is offered. Touches return
// in the last step, where the stage also ends if every status is set. Without a copy nothing
// happens.
void UIGame::clearPropAnimate() {
    if (!_dragProp) return;
    stopLoopSound();
    const std::string name = _dragProp->getName();
    engine::Widget* panel = propPanel(name);
    // Without a panel of that name there is no place to fly to: all the bar's panels are shown,
    // the copy is dropped and the touches return at once, with no status set.
    if (!panel) {
        if (engine::Node* holder = propHolder())
            for (engine::Node* child : holder->getChildren())
                child->setVisible(true);
        _dragProp->removeFromParentAndCleanup(true);
        _dragProp = nullptr;
        _target = nullptr;
        _propTouchEnabled = true;
        return;
    }
    engine::Node* pos = findIn(_dragProp.get(), "Panel_Pos");
    const engine::Vec2 home = panel->getWorldPosition();
    const float duration =
        (home - (pos ? worldOf(pos) : _dragProp->getWorldPosition())).length() / kFlightSpeed;
    const QFPropBaseData* prop = record(name);
    // The scale at which panels rest in the bar, so copy and panel have the same size when they
    // change places.
    const float rest = prop ? prop->Scale_Max : panel->getScale();
    // A flight still running on the copy would work against the way home.
    _dragProp->stopAllActions();
    _dragProp->runAction(engine::Spawn::create({
        engine::Sequence::create({
            engine::ActionEase::create(engine::EaseCurve::BackOut,
                                       engine::MoveTo::create(duration, screenPoint(home))),
            engine::CallFunc::create([this, name, panel] {
                // Cleared before the handler runs, so that hasTarget then tells what the new
                // search found and nothing older.
                _target = nullptr;
                // The copy has to be set still: findTarget returns early without it, and an
                // instrument with wounds left would then be marked done. The copy is let go only
                // after this call.
                call(_clearAnimateFuncs, name);
                panel->setVisible(true);
                _dragProp = nullptr;
                _propAnimNode = nullptr;
                _propAnimTimeline = nullptr;
                createPropScaleAniate();
                createPageButtonPromptAnimate();
            }),
            engine::RemoveSelf::create(),
            engine::CallFunc::create([this] {
                _propTouchEnabled = true;
                if (isGameOver()) createResult(curStage() < 7 ? 1 : 2);
            }),
        }),
        engine::ScaleTo::create(duration, rest),
    }));
}

// Done means that no target is left, not that the instrument was used once: with three wounds in
// the group, the first two flights home leave the status at 0 and the third sets it.
void UIGame::clearPropAnimateGroupDisease(const std::string& name) {
    findTarget(name);
    if (!hasTarget()) setPropToNowPropStutas(name, true);
}

void UIGame::createResult(int kind) {
    if (_resultShown) return;  // the stage ends once
    _resultShown = true;
    QFGameShared* shared = QFGameShared::getInstance();
    // Ids run one ahead of the index, so index 0 looks up id 1.
    if (QFCuravelRoleInfo* role = shared->getRoleInfoByID(shared->getRoleResIndex() + 1))
        role->recordFinishedStage(curStage());
    else
        engine::log("UIGame: no patient of id %d to record", shared->getRoleResIndex() + 1);
    QFGameDatas::getInstance()->FlushGameData();
    // The result layer comes from a maker set from outside. It is given two callbacks: one leaves
    // this screen, the other moves the home button aside and back.
    if (resultMaker())
        resultMaker()(
            this, kind, [this] { qiQiuCallBackFunc(); },
            [this](bool in) { photoCallBackFunc(in); });
    else
        engine::log("UIGame: no result layer to show (kind %d)", kind);
    QFSound::getInstance()->playGameSound("sound_GameOver");
}

void UIGame::qiQiuCallBackFunc() {
    SceneManager::getInstance()->execute(ExecuteSelStage, nullptr);
}

void UIGame::photoCallBackFunc(bool in) {
    engine::Node* home = _menuNode ? _menuNode->findWithByName("Button_Home") : nullptr;
    if (!home) return;
    // A button 90 wide moves by 120, to the left when the flag is true and to the right when it is
    // false. The move is relative, so the two calls have to alternate for the button to return to
    // its place.
    const float shift = home->getContentSize().width + 30;
    home->runAction(engine::ActionEase::create(
        engine::EaseCurve::SineOut, engine::MoveBy::create(0.5f, {in ? -shift : shift, 0.0f})));
}

void UIGame::backKeyPressed() {
    SceneManager::getInstance()->execute(ExecuteSelStage, nullptr);
}

void UIGame::onDestroy() {
    // The loop plays in the audio system and not on a node, so removing the screen's nodes would
    // not end it.
    stopLoopSound();
}

void UIGame::stopLoopSound() {
    // An id of 0 stands for no loop, so calling this twice does nothing more.
    if (_loopSoundId) QFSound::getInstance()->stopTagGameSound(_loopSoundId);
    _loopSoundId = 0;
}

// ---------------------------------------------------------------- effects, hints, help

void UIGame::createCureEffect() {
    // The sparkle takes its place from the target, so this has to run before removeTarget.
    if (!hasTarget()) return;
    QFSound::getInstance()->playGameSound("sound_effect2");
    engine::ParticleSystem* sparkle = engine::ParticleSystem::create("Particle/Start2.plist");
    if (!sparkle) return;
    sparkle->setPosition(screenPoint(worldOf(_target.get())));
    addChild(sparkle);
    sparkle->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kEffectSeconds), engine::RemoveSelf::create()}));
}

void UIGame::playCureEffectOn(engine::Node* node, int z, const engine::Vec2& position, float width,
                              float height) {
    QFSound::getInstance()->playGameSound("sound_effect2");
    engine::ParticleSystem* sparkle = engine::ParticleSystem::create("Particle/Start2.plist");
    if (!sparkle) return;
    // Spreads the particles over the node: on a panel of 100 by 80 they start up to 50 units
    // across and 40 up or down from the given point.
    sparkle->setPosVar({width / 2, height / 2});
    sparkle->setPosition(position);
    node->addChild(sparkle, z);
    sparkle->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kEffectSeconds), engine::RemoveSelf::create()}));
}

// Shows a pulsing arrow for each target that has a direct child "Img_jt", with that child's
// anchor, place and rotation. Hiding empties the whole hint panel. For an instrument without a
// group it does nothing either way.
void UIGame::isShowTiShiJianTou(const std::string& name, bool show) {
    engine::Node* group = findTargetBaseNode(name);
    engine::Node* parent = group ? findIn(group, "Panel_Parent") : nullptr;
    if (!parent || !_hintPanel) return;
    if (!show) {
        _hintPanel->removeAllChildren();
        return;
    }
    for (engine::Node* target : parent->getChildren()) {
        engine::Node* place = target->getChildByName("Img_jt");
        if (!place) continue;
        engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName("obj_jt.png");
        if (!arrow) continue;  // logged by the engine; no arrow then
        arrow->setAnchorPoint(place->getAnchorPoint());
        // The marker and the hint panel have different parents, so the point goes through world
        // space.
        arrow->setPosition(_hintPanel->convertToNodeSpace(worldOf(place)));
        arrow->setRotation(place->getRotationSkewX());
        arrow->setVisible(true);
        _hintPanel->addChild(arrow);
        arrow->runAction(engine::RepeatForever::create(engine::Sequence::create({
            engine::ScaleTo::create(0.3f, 0.4f),
            engine::ScaleTo::create(0.3f, 0.5f),
        })));
    }
}

void UIGame::createPropNoticePic(QFPropBaseData* prop, bool show) {
    if (!show) {
        createPropNoticePicHide();
        return;
    }
    const QFPropHelpImg* help =
        prop ? QFGameShared::getInstance()->getHelpImgInfoByName(prop->EN_Name) : nullptr;
    if (!help) return;
    createPropNoticePicHide();
    engine::Sprite* picture = engine::Sprite::create("ImgRes/help/" + help->help_name + ".png");
    if (!picture) return;  // logged by the engine; no help then
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Hangs from the middle of the top edge, so it grows downwards: from 0.75 to 1, then back to
    // 0.9.
    picture->setAnchorPoint({0.5f, 1.0f});
    picture->setScale(0.75f);
    picture->setPosition(visible.width / 2, visible.height);
    addChild(picture);
    _noticePic = picture;
    picture->runAction(engine::Sequence::create({
        engine::ActionEase::create(engine::EaseCurve::SineOut,
                                   engine::ScaleTo::create(0.15f, 1.0f)),
        engine::ActionEase::create(engine::EaseCurve::SineOut, engine::ScaleTo::create(0.1f, 0.9f)),
    }));
}

void UIGame::createPropNoticePicHide() {
    if (!_noticePic) return;
    _noticePic->stopAllActions();
    _noticePic->runAction(engine::Sequence::create({
        engine::ActionEase::create(engine::EaseCurve::SineOut, engine::ScaleTo::create(0.1f, 1.0f)),
        engine::ScaleTo::create(0.08f, 0.1f),
        engine::RemoveSelf::create(),
    }));
    // Forgotten while it still shrinks, so a new picture can appear beside it and a second hide
    // does not start its exit again.
    _noticePic = nullptr;
}

// ---------------------------------------------------------------- close-ups

void UIGame::showSbSg() {
    // Opens the X-ray of the arm. The copy stays hidden and instrument touches stay off while it
    // is open; the tap on "Panel_jiegu" does not go through that touch flag, and it is what ends
    // the view, by way of setArmBone.
    engine::Node* layout = panelLayout();
    BaseNode* closeUp =
        layout ? LoadUIFile(withPath("UIFile/RERirov/nidus_jiegu_", curPath()).c_str()) : nullptr;
    if (!closeUp) {
        // Without its close-up the X-ray cannot work: the instrument goes back.
        if (_dragProp) _dragProp->setVisible(true);
        clearPropAnimate();
        return;
    }
    _closeUpNode = closeUp;
    // Allows the one finish that setArmBone makes for each close-up.
    _armSetting = false;
    closeUp->setCascadeOpacityEnabled(true);
    closeUp->setPosition(centreOf(layout));
    layout->addChild(closeUp, kCloseUpZOrder);
    runScan(closeUp, "zdx_sb_bg", "zdx_sb_ts");
}

// Moves the arm and the beam in opposite directions, 120 units to either side of their start and
// back, in 1.7 s including the first delay. When the arm is back, the loop sound stops and the
// hint to tap begins to pulse.
void UIGame::runScan(BaseNode* closeUp, const char* beamName, const std::string& hintName) {
    const engine::Vec2 up{0.0f, 120.0f};
    if (engine::Node* arm = closeUp->findWithByName("x_shoubi")) {
        const engine::Vec2 p = arm->getPosition();
        arm->runAction(engine::Sequence::create({
            engine::DelayTime::create(0.2f),
            engine::MoveTo::create(0.5f, p + up),
            engine::MoveTo::create(0.5f, p - up),
            engine::MoveTo::create(0.5f, p),
            engine::CallFunc::create([this, closeUp, hintName] {
                stopLoopSound();
                engine::Node* hint = closeUp->findWithByName(hintName.c_str());
                // Taps before the prompt already began the setting.
                if (!hint || _armSetting || _boneTaps > 0) return;
                hint->setVisible(true);
                hint->runAction(engine::RepeatForever::create(engine::Sequence::create({
                    engine::ScaleTo::create(0.5f, 1.0f),
                    engine::ScaleTo::create(0.5f, 0.8f),
                })));
            }),
        }));
    }
    if (engine::Node* beam = closeUp->findWithByName(beamName)) {
        const engine::Vec2 q = beam->getPosition();
        beam->runAction(engine::Sequence::create({
            engine::DelayTime::create(0.2f),
            engine::MoveTo::create(0.5f, q - up),
            engine::MoveTo::create(0.5f, q + up),
            engine::MoveTo::create(0.5f, q),
        }));
    }
}

// The foot's counterpart of showSbSg, with one layout for paths beginning "gw" and one for all
// others. When it cannot be loaded, the instrument goes home with its target still there, so it is
// not marked done.
void UIGame::showJiaoXg() {
    engine::Node* layout = panelLayout();
    const char* file = isMonster() ? "UIFile/RERirov/nidus_jiaogu_gw.csb"
                                   : "UIFile/RERirov/nidus_jiaogu_dashu.csb";
    BaseNode* closeUp = layout ? LoadUIFile(file) : nullptr;
    if (!closeUp) {
        if (_dragProp) _dragProp->setVisible(true);
        clearPropAnimate();
        return;
    }
    _closeUpNode = closeUp;
    _armSetting = false;
    _boneTaps = 0;  // every foot X-ray counts its own taps
    closeUp->setCascadeOpacityEnabled(true);
    closeUp->setPosition(centreOf(layout));
    layout->addChild(closeUp, kCloseUpZOrder);
    runScan(closeUp, "zdx_jiao_bg", "zdx_sb_ts_1");
}

// Each tap sets one break. With two breaks, the first tap hides hint 1, shows bone picture 1 and
// starts hint 2; the second hides hint 2, shows picture 2 and begins the ending. From then on the
// flag turns further taps away.
void UIGame::setFootBone() {
    if (!_closeUpNode || _armSetting) return;
    BaseNode* closeUp = _closeUpNode.get();
    QFSound::getInstance()->playGameSound("btn_click");
    stopLoopSound();
    ++_boneTaps;
    // The monster's foot has two breaks, the others three.
    const int breaks = isMonster() ? 2 : 3;
    if (engine::Node* hint =
            closeUp->findWithByName(("zdx_sb_ts_" + std::to_string(_boneTaps)).c_str())) {
        hint->stopAllActions();
        hint->setVisible(false);
    }
    if (auto* bones = dynamic_cast<engine::Sprite*>(closeUp->findWithByName("zdx_jiao_dk")))
        bones->setSpriteFrame(engine::formatString(
            isMonster() ? "zdx_jiao_gw_xf_%d.png" : "zdx_jiaor_xf_%d.png", _boneTaps));
    if (_boneTaps < breaks) {
        if (engine::Node* next =
                closeUp->findWithByName(("zdx_sb_ts_" + std::to_string(_boneTaps + 1)).c_str())) {
            next->setVisible(true);
            next->runAction(engine::RepeatForever::create(engine::Sequence::create({
                engine::ScaleTo::create(0.5f, 1.0f),
                engine::ScaleTo::create(0.5f, 0.8f),
            })));
        }
        return;
    }
    _armSetting = true;
    closeUp->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.5f),
        engine::CallFunc::create([this] {
            // Let go before the view leaves the screen, so no later tap works on it; the layout
            // holds the view until the last step.
            _closeUpNode = nullptr;
            removeTarget();
            if (_dragProp) _dragProp->setVisible(true);
            clearPropAnimate();
        }),
        engine::RemoveSelf::create(),
    }));
}

void UIGame::openUnlockDialog(engine::Widget* lock) {
    if (!unlockMaker()) {
        engine::log("UIGame: no unlock dialog to show");
        return;
    }
    // The dialog receives the cover and hands it back with the outcome.
    unlockMaker()(this, lock,
                  [this](engine::Widget* cover, bool unlocked) { getPropStutas(cover, unlocked); });
}

void UIGame::getPropStutas(engine::Widget* lock, bool unlocked) {
    // Only a real unlock opens the cover; a failed or closed dialog changes nothing.
    if (!unlocked || !lock) return;
    engine::RefPtr<engine::Widget> keep(lock);
    // This grey is what createPropScaleAniate looks for. With the cover gone and red at 125, a
    // panel already on offer turns white within its next pulse, and one offered later turns white
    // with the sparkle.
    if (engine::Node* panel = lock->getParent())
        if (engine::Node* pos = findIn(panel, "Panel_Pos")) pos->setColor({125, 125, 125});
    lock->removeFromParentAndCleanup(true);
    QFSound::getInstance()->playGameSound("sound_effect2");
}

// Four steps of 0.1 s: for 0.7 and 0.75 the scale goes to (0.7, 0.75), (0.65, 0.6), (0.65, 0.75)
// and (0.7, 0.7), and then the close-up is opened. Touches go off here and come back in
// closeSlidingCloseUp.
void UIGame::squashThenOpen(engine::Widget* panel, float width, float height,
                            const std::function<void()>& open) {
    _propTouchEnabled = false;
    panel->stopAllActions();
    panel->runAction(engine::Sequence::create({
        engine::ScaleTo::create(0.1f, width, height),
        engine::ScaleTo::create(0.1f, width - 0.05f, height - 0.15f),
        engine::ScaleTo::create(0.1f, width - 0.05f, height),
        engine::ScaleTo::create(0.1f, width, width),
        engine::CallFunc::create(open),
    }));
}

void UIGame::showXty() {
    engine::Node* layout = panelLayout();
    BaseNode* monitor = layout ? LoadUIFile("UIFile/RERirov/nidus_xty.csb") : nullptr;
    if (!monitor) {
        closeSlidingCloseUp(nullptr, "dj_xty");
        return;
    }
    monitor->setCascadeOpacityEnabled(true);
    monitor->setPosition(offRight(layout));
    layout->addChild(monitor, 0);
    monitor->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.2f),
        engine::ActionEase::create(engine::EaseCurve::SineInOut,
                                   engine::MoveTo::create(0.6f, centreOf(layout))),
        engine::DelayTime::create(0.3f),
        engine::CallFunc::create([this, monitor] {
            stopLoopSound();
            _loopSoundId = QFSound::getInstance()->playGameSoundLoop("sound_dj_tzq", true);
            engine::Node* trace = monitor->findWithByName("sprite_xt");
            engine::Animate* beat = QFGameShared::createAnimate("xt_%d.png", 1, 8, 0.12f);
            engine::FiniteTimeAction* beats = nullptr;
            if (beat && trace) {
                beats = engine::Repeat::create(beat, 4);
            } else {
                // Without the trace the monitor still shows for as long.
                engine::log("UIGame: the heart monitor has no trace to play");
                beats = engine::DelayTime::create(4 * 8 * 0.12f);
            }
            // Either node belongs to the monitor's own tree, so the monitor is still there when
            // the last step closes it.
            engine::Node* runner = beat && trace ? trace : monitor;
            runner->runAction(engine::Sequence::create({
                beats,
                engine::CallFunc::create(
                    [this, monitor] { closeSlidingCloseUp(monitor, "dj_xty"); }),
            }));
        }),
    }));
}

// Takes the same way as showXty, but with fades in place of a trace. The cover clears over 2 s
// while the two pictures behind it come up in 1 s, and the 2 s delay lets the cover finish before
// the view slides out.
void UIGame::showShXg() {
    engine::Node* layout = panelLayout();
    BaseNode* xray = layout ? LoadUIFile("UIFile/RERirov/nidus_stomachxg.csb") : nullptr;
    if (!xray) {
        closeSlidingCloseUp(nullptr, "dj_stomachxg");
        return;
    }
    auto* swallowed = dynamic_cast<engine::Sprite*>(xray->findWithByName("xg_sh"));
    // The picture depends on the patient: "xg_sh_cs.png" for the path "cs".
    if (swallowed) swallowed->setTexture(withPath("xg_sh_", curPath(), ".png"));
    xray->setCascadeOpacityEnabled(true);
    xray->setPosition(offRight(layout));
    layout->addChild(xray, 0);
    xray->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.2f),
        engine::ActionEase::create(engine::EaseCurve::SineInOut,
                                   engine::MoveTo::create(0.6f, centreOf(layout))),
        engine::DelayTime::create(0.3f),
        engine::CallFunc::create([this, xray] {
            if (engine::Node* cover = xray->findWithByName("sm_xg_pm"))
                cover->runAction(engine::FadeOut::create(2.0f));
            stopLoopSound();
            _loopSoundId = QFSound::getInstance()->playGameSoundLoop("sound_dj_xguang", true);
            for (const char* name : {"sm_xg_bg", "xg_sh"})
                if (engine::Node* shown = xray->findWithByName(name)) {
                    shown->setOpacity(0);
                    shown->runAction(engine::FadeIn::create(1.0f));
                }
        }),
        engine::DelayTime::create(2.0f),
        engine::CallFunc::create([this, xray] { closeSlidingCloseUp(xray, "dj_stomachxg"); }),
    }));
}

// Does for these instruments what the flight home does for the others, as they have no copy and no
// target: it marks them done by name, turns the touches on, offers the next one and tests for the
// end of the stage. Without a close-up this happens at once, otherwise after the slide.
void UIGame::closeSlidingCloseUp(BaseNode* closeUp, const std::string& name) {
    stopLoopSound();
    auto done = [this, name] {
        setPropToNowPropStutas(name, true);
        _propTouchEnabled = true;
        createPropScaleAniate();
        runGameOverTest();
    };
    engine::Node* layout = panelLayout();
    if (!closeUp || !layout) {
        done();
        return;
    }
    // In a layout 800 wide the view goes from 400 to 1200, half a width past the right edge.
    closeUp->runAction(engine::Sequence::create({
        engine::ActionEase::create(
            engine::EaseCurve::SineOut,
            engine::MoveBy::create(0.6f, {layout->getContentSize().width, 0.0f})),
        engine::RemoveSelf::create(),
        engine::CallFunc::create(done),
    }));
}

// One tap is enough here, unlike the foot. It shows the set bone for 0.5 s, then closes the view
// and sends the instrument home.
void UIGame::setArmBone() {
    // One finish per close-up: taps while it runs do nothing.
    if (!_closeUpNode || _armSetting) return;
    _armSetting = true;
    QFSound::getInstance()->playGameSound("btn_click");
    stopLoopSound();
    BaseNode* closeUp = _closeUpNode.get();
    if (engine::Node* hint = closeUp->findWithByName("zdx_sb_ts")) {
        hint->stopAllActions();
        hint->setVisible(false);
    }
    if (auto* bone = dynamic_cast<engine::Sprite*>(closeUp->findWithByName("zdx_sb_dk")))
        bone->setTexture(isMonster() ? "zdx_sb_xf.png" : "zdx_sbr_xf.png");
    closeUp->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.5f),
        engine::CallFunc::create([this] {
            _closeUpNode = nullptr;
            // On stage 1 this group starts hidden, so it has to be shown for the next instrument
            // to have its wound in sight. The target is removed after it, so the flight home can
            // mark this one done.
            revealGroup("dj_yaogao");
            removeTarget();
            if (_dragProp) _dragProp->setVisible(true);
            clearPropAnimate();
        }),
        engine::RemoveSelf::create(),
    }));
}

// Runs the gauge twice: the column grows to 20 times its height and falls back, 2.4 s a round with
// the pauses, so the gauge closes after 4.8 s. A missing layout or column goes straight to
// finishGauge, which accepts a null gauge.
void UIGame::showXyy() {
    engine::Node* layout = panelLayout();
    BaseNode* gauge =
        layout ? LoadUIFile(withPath("UIFile/RERirov/nidus_xyyui_", curPath()).c_str()) : nullptr;
    engine::Node* column = gauge ? gauge->findWithByName("spt_xyy") : nullptr;
    if (!column) {
        finishGauge(gauge);
        return;
    }
    gauge->setCascadeOpacityEnabled(true);
    gauge->setPosition(centreOf(layout));
    layout->addChild(gauge, kCloseUpZOrder);
    column->runAction(engine::Sequence::create({
        engine::Repeat::create(
            engine::Sequence::create({
                engine::ActionEase::create(engine::EaseCurve::SineInOut,
                                           engine::ScaleTo::create(1.0f, 1.0f, 20.0f)),
                engine::DelayTime::create(0.2f),
                engine::ActionEase::create(engine::EaseCurve::SineOut,
                                           engine::ScaleTo::create(1.0f, 1.0f, 1.0f)),
                engine::DelayTime::create(0.2f),
            }),
            2),
        engine::CallFunc::create([this, gauge] { finishGauge(gauge); }),
    }));
}

// Sends the instrument home. The animation's own end handler only removes the target, so the copy
// waits for the gauge however long the animation is.
void UIGame::finishGauge(engine::Node* gauge) {
    if (gauge) {
        gauge->setVisible(false);
        gauge->removeFromParentAndCleanup(true);
    }
    // Whichever ends first, the gauge or the cuff's animation, takes the cuff off.
    removeTarget();
    if (_dragProp) _dragProp->setVisible(true);
    clearPropAnimate();
}

// ---------------------------------------------------------------- the face

bool UIGame::isMonster() const {
    return curPath().starts_with("gw");
}

std::string UIGame::shutEyesFrame() const {
    return curPath() + (isMonster() ? "_eye_3.png" : "_eye_5.png");
}

// An empty name leaves that part as it is, so a blink can change the eyes without touching the
// mouth.
void UIGame::showFace(const std::string& eyes, const std::string& mouth) {
    if (auto* face = dynamic_cast<engine::Sprite*>(layoutNode("Sprite_Face")))
        if (!eyes.empty()) face->setSpriteFrame(eyes);
    if (auto* lips = dynamic_cast<engine::Sprite*>(layoutNode("Sprite_mouth")))
        if (!mouth.empty()) lips->setSpriteFrame(mouth);
}

// The eyeballs are nodes of their own beside the face sprite, so a picture with shut eyes needs
// them hidden separately.
void UIGame::isShowEyeBall(bool show) {
    for (int i = 0; i < 2; ++i)
        if (engine::Node* eye = layoutNode(("Img_Eyes_" + std::to_string(i)).c_str()))
            eye->setVisible(show);
}

// Tears are numbered from 1, the eyes from 0. The old drip is stopped in either case, so repeated
// calls do not pile up actions.
void UIGame::isShowTear(bool show) {
    for (int i = 1; i <= 2; ++i) {
        engine::Node* tear = layoutNode(("Sprite_Tears_" + std::to_string(i)).c_str());
        if (!tear) continue;
        tear->stopAllActions();
        tear->setVisible(show);
        if (!show) continue;
        if (engine::Animate* drip = QFGameShared::createAnimate("public_yl_%d.png", 1, 2, 0.12f))
            tear->runAction(engine::RepeatForever::create(drip));
    }
}

// The jump goes nowhere, so the eyes tremble on the spot: ten hops of 2 units in 0.1 s. Stopping
// it can catch an eye in mid-hop; resetEyeBallPos, which the faces call, puts it back.
void UIGame::isShowEyeAnimate(bool tremble) {
    for (int i = 0; i < 2; ++i) {
        engine::Node* eye = layoutNode(("Img_Eyes_" + std::to_string(i)).c_str());
        if (!eye) continue;
        eye->stopAllActions();
        if (tremble)
            eye->runAction(engine::RepeatForever::create(engine::JumpBy::create(0.1f, {}, 2, 10)));
    }
}

void UIGame::setEyeBallScale(float scale) {
    for (int i = 0; i < 2; ++i)
        if (engine::Node* eye = layoutNode(("Img_Eyes_" + std::to_string(i)).c_str()))
            eye->setScale(scale);
}

void UIGame::resetEyeBallPos() {
    for (int i = 0; i < 2; ++i)
        if (engine::Node* eye = layoutNode(("Img_Eyes_" + std::to_string(i)).c_str()))
            eye->setPosition(_eyeBallPos[i]);
}

// The resting face: open eyes for 3 s, then shut for 0.3 s, over and over. It first undoes what
// the other faces changed, namely eye position and size, tears and running frames.
void UIGame::createRoleNormalAnimate() {
    // Sleep outlasts this call, so the handlers can ask for the normal face after each treatment
    // without waking the patient.
    if (_isSleeping) return;
    resetEyeBallPos();
    setEyeBallScale(0.95f);
    isShowTear(false);
    engine::Node* face = layoutNode("Sprite_Face");
    engine::Node* mouth = layoutNode("Sprite_mouth");
    if (mouth) mouth->stopAllActions();
    if (face) {
        face->stopAllActions();
        const std::string& path = curPath();
        // The sequence goes on after this method has returned, so it keeps its own copy of the
        // path.
        face->runAction(engine::RepeatForever::create(engine::Sequence::create({
            engine::CallFunc::create([this, path] {
                showFace(path + "_eye_1.png", path + "_mouth_1.png");
                isShowEyeBall(true);
            }),
            engine::DelayTime::create(3.0f),
            engine::CallFunc::create([this] {
                showFace(shutEyesFrame(), "");
                isShowEyeBall(false);
            }),
            engine::DelayTime::create(0.3f),
        })));
    }
    isShowEyeAnimate(false);
}

// Shows a fixed face with the eyes a little smaller and 5 units lower. The positions are reset
// first, so two frights in a row do not lower the eyes by 10.
void UIGame::createRoleFearAnimate() {
    if (_isSleeping) return;
    _eyesFixed = true;
    resetEyeBallPos();
    setEyeBallScale(0.9f);
    engine::Node* face = layoutNode("Sprite_Face");
    if (face) face->stopAllActions();
    if (engine::Node* mouth = layoutNode("Sprite_mouth")) mouth->stopAllActions();
    showFace(curPath() + "_eye_2.png", curPath() + "_mouth_2.png");
    for (int i = 0; i < 2; ++i)
        if (engine::Node* eye = layoutNode(("Img_Eyes_" + std::to_string(i)).c_str()))
            eye->setPosition(eye->getPosition() - engine::Vec2{0.0f, 5.0f});
    isShowEyeAnimate(false);
    isShowEyeBall(true);
    if (face)
        face->runAction(engine::Sequence::create({
            engine::DelayTime::create(1.0f),
            engine::CallFunc::create([this] { _eyesFixed = false; }),
        }));
}

// With tears, the mouth runs through its frames and the eyeballs tremble; the eye frames run as
// well, except for paths beginning "gw". Without tears only the eye picture changes, and drips
// left from before are stopped.
void UIGame::createRoleCryAnimate(bool tears) {
    if (_isSleeping) return;
    resetEyeBallPos();
    setEyeBallScale(0.8f);
    engine::Node* face = layoutNode("Sprite_Face");
    engine::Node* mouth = layoutNode("Sprite_mouth");
    if (face) face->stopAllActions();
    if (mouth) mouth->stopAllActions();
    const std::string& path = curPath();
    if (tears) {
        if (face && !isMonster())
            if (engine::Animate* cry =
                    QFGameShared::createAnimate(path + "_eye_%d.png", 3, 4, 0.12f))
                face->runAction(engine::RepeatForever::create(cry));
        if (mouth)
            if (engine::Animate* wail =
                    QFGameShared::createAnimate(path + "_mouth_%d.png", 3, 4, 0.12f))
                mouth->runAction(engine::RepeatForever::create(wail));
    } else {
        showFace(path + "_eye_2.png", "");
    }
    isShowTear(tears);
    isShowEyeAnimate(tears);
    isShowEyeBall(true);
}

// Sets the flag first, which shuts out the other three faces from then on. The eyes close at once,
// and the overlay follows 0.2 s later.
void UIGame::createRoleSleepAnimate() {
    _isSleeping = true;
    resetEyeBallPos();
    setEyeBallScale(0.95f);
    engine::Node* face = layoutNode("Sprite_Face");
    if (face) face->stopAllActions();
    if (engine::Node* mouth = layoutNode("Sprite_mouth")) mouth->stopAllActions();
    if (face)
        face->runAction(engine::Sequence::create({
            engine::CallFunc::create([this] {
                showFace(shutEyesFrame(), curPath() + "_mouth_2.png");
                isShowEyeBall(false);
            }),
            engine::DelayTime::create(0.2f),
            engine::CallFunc::create([this] { addSleepOverlay(); }),
        }));
    isShowEyeAnimate(false);
}

// Adds the overlay once: a later call finds the node set and returns. If it cannot be loaded, the
// patient sleeps without it.
void UIGame::addSleepOverlay() {
    engine::Node* layout = panelLayout();
    if (_sleepNode || !layout) return;
    _sleepNode = LoadUIFile("UIFile/RERirov/ui_sleep_cs.csb");
    if (!_sleepNode) return;
    _sleepNode->setPosition(centreOf(layout));
    _sleepNode->setCascadeOpacityEnabled(true);
    layout->addChild(_sleepNode);
    BaseNode* overlay = _sleepNode;
    auto show = [overlay](int which) {
        return engine::CallFunc::create([overlay, which] {
            // Shows the one letter asked for and hides the others; 0 hides all three.
            for (int i = 1; i <= 3; ++i)
                if (engine::Node* letter =
                        overlay->findWithByName(("sprite_sleep_" + std::to_string(i)).c_str()))
                    letter->setVisible(which > 0 && i == which);
        });
    };
    // Letters 1, 2 and 3 and then none, 0.2 s each, make a round of 0.8 s. The action runs on the
    // overlay itself and so ends with it.
    overlay->runAction(engine::RepeatForever::create(engine::Sequence::create({
        show(1),
        engine::DelayTime::create(0.2f),
        show(2),
        engine::DelayTime::create(0.2f),
        show(3),
        engine::DelayTime::create(0.2f),
        show(0),
        engine::DelayTime::create(0.2f),
    })));
}

// ---------------------------------------------------------------- look-ups

engine::Node* UIGame::findIn(engine::Node* root, const std::string& name) {
    // Null in gives null out, so searches can be nested without a test in between.
    if (!root) return nullptr;
    for (engine::Node* child : root->getChildren()) {
        // Depth first: a child is compared before its own children, and its whole branch before
        // the next sibling, so the first match in that order wins. The root's own name is not
        // compared.
        if (child->getName() == name) return child;
        if (engine::Node* found = findIn(child, name)) return found;
    }
    return nullptr;
}

// A node's position is given in its parent's space, so the parent does the conversion; without a
// parent the position is returned unchanged.
engine::Vec2 UIGame::worldOf(const engine::Node* node) {
    const engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// Copies, flying pieces and loose sparkles are children of this screen, so their positions have to
// be given in its own space.
engine::Vec2 UIGame::screenPoint(const engine::Vec2& world) const {
    return convertToNodeSpace(world);
}

engine::Node* UIGame::layoutNode(const char* name) const {
    return _roleNode ? _roleNode->findWithByName(name) : nullptr;
}

engine::Node* UIGame::panelLayout() const {
    return layoutNode("Panel_Layout");
}

engine::Node* UIGame::propHolder() const {
    return _propBarNode ? _propBarNode->findWithByName("Panel_Prop") : nullptr;
}

// Searches only the direct children of the holder, unlike findIn. Null when there is no bar, no
// such child or the child is not a widget.
engine::Widget* UIGame::propPanel(const std::string& name) const {
    engine::Node* holder = propHolder();
    return holder ? dynamic_cast<engine::Widget*>(holder->getChildByName(name)) : nullptr;
}
