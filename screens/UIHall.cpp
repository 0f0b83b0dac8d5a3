/*
 * Runs a hall where patients walk in one at a time, sit down, lose patience and walk out again
 * unless the player picks one. A timer calls RandomRole(), which stops that timer for the length
 * of the walk; seat() lists the patient in QFGameShared and starts the timer again, and
 * initNewRoleAnimate() plays the whole wait as one action sequence. A touch goes through
 * touchRoleEvent(), walkToDoor() and enterDoor() to the stage selection. The shared list of seated
 * patients sets the limit for new arrivals, and a patient's node name ties it to its record there.
 * _touchAllowed lets one patient be picked per visit.
 */
#include "screens/UIHall.h"

#include <cmath>

#include "app/SceneManager.h"
#include "data/QFGameDatas.h"
#include "data/QFGameShared.h"
#include "data/QFGameUtils.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/resources/Animate.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "framework/BaseNode.h"
#include "minigames/miniGameShared.h"
#include "platform/QFPlatforms.h"
#include "platform/QFSound.h"
#include "platform/UIVideo.h"
#include "screens/UIReward.h"

namespace {

// The one touch type that onTouchEvent() acts on; the others are ignored, so one tap does its work
// once.
constexpr int kTouchEnded = 2;
// A timer is stopped by the key it was started with, so each schedule and unschedule pair has to
// use the same constant.
constexpr const char* kSpawnKey = "RandomRole";
constexpr const char* kHintKey = "updateTouchTishi";
// The hint hand is found again by this name when the patient is picked or leaves.
constexpr const char* kHandName = "ts_shou";
constexpr const char* kSparkle = "Particle/Start2.plist";
// Each name completes a sheet path, such as "MiniGames/miniDart", that miniGamesCallBack()
// releases. The sheet of a new mini game stays loaded there unless it is added to this list.
constexpr const char* kMiniGameSheets[] = {"AirJump", "Dart",    "FindDiff", "Fishing",
                                           "FlyBird", "Hamster", "Jewels",   "Krakout"};

// The waiting timeline, seconds after sitting down.
constexpr float kCalmAfter = 1.0f, kImpatientAfter = 5.0f, kSadAfter = 15.0f,
                kDesperateAfter = 25.0f, kLeaveAfter = 6.0f;

void click() {
    QFSound::getInstance()->playGameSound("btn_click");
}

void track(const char* event) {
    QFPlatforms::getInstance()->trackEvent(event);
}

// `action` repeated for ever on `node`, after whatever it ran is stopped;
// nothing when either is missing (a frame the content lacks).
void runForever(engine::Node* node, engine::ActionInterval* action) {
    if (!node) return;
    // Without this the old loop would keep running beside the new one, and both would set the same
    // node's picture or scale.
    node->stopAllActions();
    if (action) node->runAction(engine::RepeatForever::create(action));
}

// Only the resource name is joined on here; the %d is left for createAnimate to fill with the
// frame number from 1 to 8. The result may be null when the frames are missing, which runForever()
// accepts.
engine::ActionInterval* walking(const std::string& resName) {
    return QFGameShared::createAnimate(resName + "_%d.png", 1, 8, 0.1f);
}

// Takes either kind of picture node. A null node or one of another type is passed over, because
// both casts then give null.
void setFrame(engine::Node* node, const std::string& frame) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) sprite->setSpriteFrame(frame);
    if (auto* image = dynamic_cast<engine::ImageView*>(node))
        image->loadTexture(frame, engine::PictureSource::Frame);
}

engine::CallFunc* call(std::function<void()> work) {
    return engine::CallFunc::create(std::move(work));
}

// The bubble pops in from nothing: to full size, then settles at 0.9.
engine::Sequence* pop() {
    // ScaleTo starts from the scale the node has at that moment, so callers set the bubble to 0
    // first; otherwise nothing would be seen to pop. It takes 0.25 s.
    return engine::Sequence::create({
        engine::EaseSineOut::create(engine::ScaleTo::create(0.15f, 1.0f)),
        engine::EaseSineOut::create(engine::ScaleTo::create(0.1f, 0.9f)),
    });
}

// The eyes-shut overlay blinks; in a mood the hide step also swaps the
// overlay's and the figure's pictures to that mood's.
engine::Sequence* blink(engine::Node* overlay, engine::Node* figure,
                        const std::string& overlayFrame, const std::string& figureFrame) {
    // One round lasts 2.8 s: hidden for 2.5 s, then shown for 0.3 s. The pictures are swapped
    // while the overlay is hidden, so its change is not seen. An empty overlayFrame leaves both
    // pictures as they are, whatever figureFrame holds.
    return engine::Sequence::create({
        call([overlay, figure, overlayFrame, figureFrame] {
            overlay->setVisible(false);
            if (overlayFrame.empty()) return;
            setFrame(overlay, overlayFrame);
            setFrame(figure, figureFrame);
        }),
        engine::DelayTime::create(2.5f),
        engine::Show::create(),
        engine::DelayTime::create(0.3f),
    });
}

// The impatient and sad bubble: the complaint, then the record card.
engine::Sequence* complain(engine::Node* bubble, engine::Node* icon, const std::string& complaint) {
    // Builds a step that shrinks the bubble to nothing before the icon changes, so the new picture
    // first appears with the pop that follows.
    auto show = [bubble, icon](const std::string& frame) {
        return call([bubble, icon, frame] {
            bubble->setScale(0.0f);
            setFrame(icon, frame);
        });
    };
    // A round takes 3.7 s: a pop of 0.25 s and 1.5 s of complaint, a gap of 0.2 s, then another
    // pop and 1.5 s of the card.
    return engine::Sequence::create({
        show(complaint),
        pop(),
        engine::DelayTime::create(1.5f),
        show("hall_bl.png"),
        engine::DelayTime::create(0.2f),
        pop(),
        engine::DelayTime::create(1.5f),
    });
}

// The desperate bubble: a quick double beat with the crying face.
engine::Sequence* despair(engine::Node* icon) {
    // The face is set at scale 0, between the two beats. The first beat of the first round
    // therefore still shows the icon left by the sad mood; later rounds show the crying face in
    // both. One round takes 2 s.
    return engine::Sequence::create({
        engine::ScaleTo::create(0.15f, 1.0f),
        engine::ScaleTo::create(0.1f, 0.0f),
        call([icon] { setFrame(icon, "hall_bq_bh_2.png"); }),
        engine::DelayTime::create(0.5f),
        engine::ScaleTo::create(0.15f, 1.0f),
        engine::ScaleTo::create(0.1f, 0.9f),
        engine::DelayTime::create(1.0f),
    });
}

// A node's position is given in its parent's space, so the parent does the conversion. A node
// without a parent already has the position wanted.
engine::Vec2 worldPosition(const engine::Node* node) {
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                             : node->getPosition();
}

}  // namespace

UIHall* UIHall::create(void* data) {
    return createLayer<UIHall>(data);
}

// Null when the layout did not load or has no such node, so callers have to test what they get.
engine::Node* UIHall::find(const std::string& name) const {
    return _root ? _root->findWithByName(name.c_str()) : nullptr;
}

void UIHall::onCreate(void*) {
    _touchAllowed = true;
    _root = LoadUIFile(kLayoutFile);
    // Without the layout no timer starts, so no patient is brought in.
    if (!_root) return;
    addChild(_root);

    if (engine::Node* sign = find("hall_mini_txt"))
        runForever(sign, engine::Sequence::create({
                             call([sign] { setFrame(sign, "hall_mini_txt.png"); }),
                             engine::DelayTime::create(1.0f),
                             call([sign] { setFrame(sign, "hall_mini_txt_on.png"); }),
                             engine::DelayTime::create(0.3f),
                         }));
    if (engine::Node* table = find("hall_zhuozi")) table->setLocalZOrder(kTableZOrder);
    // The animation is tested before it goes into the sequence, because runForever() can detect a
    // missing action only at the outermost level.
    if (engine::ActionInterval* talk =
            QFGameShared::createAnimate("hall_hs_head_%d.png", 1, 5, 0.2f))
        runForever(find("hall_hs_head"),
                   engine::Sequence::create({talk, engine::DelayTime::create(0.3f)}));
    // The nurse sits still for 4 s, writes once, and is put back to the first picture so that the
    // next pause does not begin on the last writing frame.
    if (engine::ActionInterval* write =
            QFGameShared::createAnimate("hall_hs_st_%d.png", 1, 4, 0.15f))
        if (engine::Node* nurse = find("hall_hs_st"))
            runForever(nurse, engine::Sequence::create({
                                  engine::DelayTime::create(4.0f),
                                  write,
                                  call([nurse] { setFrame(nurse, "hall_hs_st_1.png"); }),
                                  engine::DelayTime::create(0.3f),
                              }));

    // The list belongs to the shared instance and outlives the screen. Records from an earlier
    // visit, such as that of the patient who was picked, would otherwise count against the limit
    // without anyone in the chairs.
    initHallData()->getCurRoleInfos().clear();
    initChairZOrder();
    schedule([this](float dt) { RandomRole(dt); }, kSpawnSeconds, kSpawnKey);
    schedule([this](float dt) { updateTouchTishi(dt); }, kHintSeconds, kHintKey);
    createPlayVideo();
    QFPlatforms::getInstance()->setAdView(false, this);
}

// Returns the shared instance and sets nothing up, despite being called from many places here.
QFGameShared* UIHall::initHallData() {
    return QFGameShared::getInstance();
}

// Chairs 1 to 4 form the upper row and the rest the lower, so that each chair is drawn with the
// patients of its row. A number with no chair in the layout is skipped.
void UIHall::initChairZOrder() {
    for (int seat = 1; seat <= QFGameShared::kMaxSeatedPatients; ++seat)
        if (engine::Node* chair = find(engine::formatString("hall_yz_%d", seat)))
            chair->setLocalZOrder(seat <= 4 ? kUpperRowZOrder : kLowerRowZOrder);
}

void UIHall::createPlayVideo() {
    // The centre sits 42 below the top edge and the move is 84, twice that, so the panel ends with
    // its centre 42 above the edge. The two moves are relative and cancel out, so it does not
    // drift over the rounds of 15.5 s.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    UIVideo* video = UIVideo::create({visible.width * 0.5f, visible.height - 42.0f});
    if (!video) return;
    addChild(video, kVideoZOrder);
    // Shown 5 s, then tucked above the top edge for 10 s.
    video->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::DelayTime::create(5.0f),
        engine::MoveBy::create(0.25f, {0.0f, 84.0f}),
        engine::DelayTime::create(10.0f),
        engine::MoveBy::create(0.25f, {0.0f, -84.0f}),
    })));
}

void UIHall::onDestroy() {
    unschedule(kSpawnKey);
}

// Does the same as the btn_back branch of onTouchEvent(), so a change to one belongs in the other.
void UIHall::backKeyPressed() {
    click();
    SceneManager::getInstance()->execute(ExecuteHead, nullptr);
}

// Each tick brings in one patient at most. A tick that finds the hall full, gets no role or lacks
// a node changes nothing and leaves the timer running, so a later tick tries again.
void UIHall::RandomRole(float) {
    QFGameShared* shared = initHallData();
    // The list holds seated patients, not one still walking in. The limit holds all the same,
    // because the timer stands still during the walk.
    if (static_cast<int>(shared->getCurRoleInfos().size()) >= QFGameShared::kMaxSeatedPatients)
        return;
    QFCuravelRoleInfo* role = shared->getRandomRoleInfo();
    if (!role) return;
    const int id = role->role_id;
    // The role id decides everything about the place: the row, the template to copy and the chair,
    // so a given role goes to the same chair each time.
    const bool upper = id <= kUpperRowLast;
    auto* model = dynamic_cast<engine::Widget*>(
        find(engine::formatString(upper ? "hall_rw_up_%d" : "hall_rw_down_%d", id)));
    engine::Node* chair = find(engine::formatString("hall_yz_%d", id));
    engine::Node* hall = find("hall_bg");
    if (!model || !chair || !hall) {
        // A patient the room has no place for; the others keep coming.
        engine::log("UIHall: no template or chair for patient %d (%s)", id, role->res_name.c_str());
        return;
    }
    unschedule(kSpawnKey);  // again when this one sits down

    const int z = upper ? kUpperRowZOrder : kLowerRowZOrder;
    // A copy is used, so the template stays in the layout for the next visit of the same role.
    engine::Widget* patient = model->clone();
    // Templates with a lock panel show it until the role has been bought. While it is visible the
    // patient can't be picked.
    if (engine::Node* lock = patient->getChildByName("Panel_Lock")) {
        lock->setVisible(!QFGameDatas::getInstance()->getIsUnLockRole());
        lock->setLocalZOrder(kLockZOrder);
    }
    patient->setVisible(true);
    // Touches stay off during the walk; initNewRoleAnimate() turns them on once the patient sits.
    patient->setTouchEnabled(false);
    // With the anchor at the bottom centre, the position marks the feet. touchRoleEvent() relies
    // on this when it aims for the middle of the body.
    patient->setAnchorPoint({0.5f, 0.0f});
    patient->setPosition(model->getPosition());
    hall->addChild(patient, z);

    const std::string resName = role->res_name;
    engine::Sprite* figure = engine::Sprite::createWithSpriteFrameName(resName + "_1.png");
    // With its first frame missing the patient gets an empty sprite, so the walk and the seating
    // still go on. The name "rw_sp" set next is how the later steps find the figure.
    if (!figure) figure = engine::Sprite::create();
    figure->setName("rw_sp");
    figure->setAnchorPoint({0.5f, 0.0f});
    if (engine::Node* placeholder = model->getChildByName("rw_sp"))
        figure->setPosition(placeholder->getPosition());
    patient->addChild(figure);
    runForever(figure, walking(resName));
    // The id and name are copied into the callback, so it does not depend on the role object still
    // being there when the walk ends.
    patient->runAction(engine::Sequence::create({
        engine::MoveTo::create(kWalkInSeconds, chair->getPosition()),
        call([this, patient, figure, id, resName] { seat(patient, figure, id, resName); }),
    }));
}

// Ends the walk, puts the patient on record and starts the wait. The record has to be in the list
// before initNewRoleAnimate() runs, as the actions started there hold a plain pointer to it and
// the list keeps it alive.
void UIHall::seat(engine::Widget* patient, engine::Sprite* figure, int roleId,
                  const std::string& resName) {
    figure->stopAllActions();
    patient->stopAllActions();
    figure->setSpriteFrame(resName + ".png");
    // Until now it carried the template's name, which starts the same way.
    patient->setName(resName);
    // From here the name links node and record: the node is looked up by the record's
    // getroleSpName(), and walkToDoor() and enterDoor() look up the record by the node's name.
    QFCurRoleInfo* cur =
        QFCurRoleInfo::create(roleId, roleId, engine::formatString("hall_yz_%d", roleId), resName);
    // Status 1 is a patient who is waiting and may be given the hint; startLeaving() sets it back
    // to 0.
    cur->setcurStatus(1);
    initHallData()->getCurRoleInfos().pushBack(cur);
    // Starts again the timer that RandomRole() stopped, so the next patient comes no sooner than
    // kSpawnSeconds after this one sat down.
    schedule([this](float dt) { RandomRole(dt); }, kSpawnSeconds, kSpawnKey);
    initNewRoleAnimate(cur);
}

void UIHall::initNewRoleAnimate(QFCurRoleInfo* cur) {
    engine::Node* hall = find("hall_bg");
    auto* patient =
        hall ? dynamic_cast<engine::Widget*>(hall->getChildByName(cur->getroleSpName())) : nullptr;
    if (!patient) return;
    // Turned on before the parts are checked, so a patient without a bubble or overlay can still
    // be picked. It has no timeline, though, and stays seated until then.
    patient->setTouchEnabled(true);
    engine::Node* figure = patient->getChildByName("rw_sp");
    engine::Node* overlay = patient->getChildByName("rw_cs_ce");
    engine::Node* bubble = patient->getChildByName("image_bl_bg");
    engine::Node* icon = bubble ? bubble->getChildByName("image_bl") : nullptr;
    if (!figure || !overlay || !bubble || !icon) {
        engine::log("UIHall: patient %s lacks its figure, overlay or bubble",
                    cur->getroleSpName().c_str());
        return;
    }
    const std::string name = patient->getName();
    // The record is retained by the seated list until the patient is gone.
    auto mood = [=](const std::string& suffix, const std::string& complaint) {
        // Both loops are replaced together. For "_rage" the overlay takes the name plus
        // "_rage_ce.png" and the figure the name plus "_rage.png", while the bubble alternates the
        // complaint with the card.
        return call([=] {
            runForever(overlay,
                       blink(overlay, figure, name + suffix + "_ce.png", name + suffix + ".png"));
            runForever(bubble, complain(bubble, icon, complaint));
        });
    };
    // Taken before startLeaving() shifts the patient, so the end point of the walk out is measured
    // from the chair.
    const engine::Vec2 seated = patient->getPosition();
    // Each delay counts from the step before it. The calm bubble comes 1 s after sitting down, the
    // impatient mood at 6 s, the sad one at 21 s, despair at 46 s and the departure at 52 s. The
    // whole wait is one sequence on the patient, so stopping the patient's actions ends it at any
    // stage.
    patient->runAction(engine::Sequence::create({
        engine::DelayTime::create(kCalmAfter),
        call([=] {
            overlay->setLocalZOrder(kBlinkZOrder);
            // Empty frame names give a plain blink that keeps the calm pictures.
            runForever(overlay, blink(overlay, figure, "", ""));
            bubble->stopAllActions();
            // Set to nothing before it is made visible, or the bubble would flash at its old size
            // ahead of the pop.
            bubble->setScale(0.0f);
            bubble->setVisible(true);
            bubble->runAction(pop());
        }),
        engine::DelayTime::create(kImpatientAfter),
        mood("_rage", "hall_bq_1.png"),
        engine::DelayTime::create(kSadAfter),
        mood("_bh", "hall_bq_2.png"),
        engine::DelayTime::create(kDesperateAfter),
        call([=] { runForever(bubble, despair(icon)); }),
        engine::DelayTime::create(kLeaveAfter),
        call([this, patient, cur] { startLeaving(patient, cur); }),
        engine::MoveTo::create(kWalkOutSeconds, {seated.x - kWalkOutDistance, seated.y}),
        call([this, patient, cur] {
            // The record goes last, since the list's reference is what keeps cur alive. Erasing it
            // frees a place, which the next tick of RandomRole() can fill.
            patient->removeFromParentAndCleanup(true);
            initHallData()->getCurRoleInfos().eraseObject(cur);
        }),
    }));
}

void UIHall::startLeaving(engine::Widget* patient, QFCurRoleInfo* cur) {
    for (const char* part : {"image_bl_bg", "rw_cs_ce"})
        if (engine::Node* node = patient->getChildByName(part)) {
            node->stopAllActions();
            node->setVisible(false);
        }
    // The hint hand would otherwise be carried along by a patient who can no longer be picked.
    if (engine::Node* hand = patient->getChildByName(kHandName)) hand->removeFromParent();
    // Keeps updateTouchTishi() from choosing this patient for the hint. The record itself stays
    // listed during the walk out, so the place still counts as taken.
    cur->setcurStatus(0);
    // One above its own row, so the patient passes in front of the chairs and of those still
    // seated there.
    patient->setLocalZOrder(cur->roleId > kUpperRowLast ? kLowerRowZOrder + 1
                                                        : kUpperRowZOrder + 1);
    patient->setPositionY(patient->getPosition().y - kStandUpDrop);
    patient->setTouchEnabled(false);
    runForever(patient->getChildByName("rw_sp"), walking(patient->getName()));
}

// Puts a pointing hand on a random seated patient, once. A tick that picks someone unsuitable does
// nothing, and the timer tries again with a new pick.
void UIHall::updateTouchTishi(float) {
    QFGameShared* shared = initHallData();
    auto& seated = shared->getCurRoleInfos();
    // With nobody seated, the range below would run from 0 to -1.
    if (seated.empty()) return;
    QFCurRoleInfo* cur = seated[static_cast<std::size_t>(
        QFGameUtils::getRandomInt(0, static_cast<int>(seated.size()) - 1))];
    if (cur->getcurStatus() != 1 || !shared->getIsShowGuide()) return;
    engine::Node* hall = find("hall_bg");
    engine::Node* patient = hall ? hall->getChildByName(cur->getroleSpName()) : nullptr;
    if (!patient) return;
    if (engine::Node* lock = patient->getChildByName("Panel_Lock"); lock && lock->isVisible())
        return;
    // The timer ends the search for this visit, and the flag in the shared data keeps later visits
    // from showing the hint again.
    unschedule(kHintKey);
    shared->setIsShowGuide(false);
    engine::Sprite* hand = engine::Sprite::createWithSpriteFrameName("hall_shou.png");
    if (!hand) return;
    hand->setName(kHandName);
    hand->setPosition(102.0f, 113.0f);
    hand->setRotation(-18.0f);
    patient->addChild(hand, kHandZOrder);
    // The hand shrinks to 0.8 of its size and then returns to exactly 1.0. The absolute second
    // step keeps the size from drifting from round to round, each of which lasts 1 s.
    hand->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::ScaleBy::create(0.5f, 0.8f),
        engine::ScaleTo::create(0.5f, 1.0f),
    })));
}

void UIHall::onTouchEvent(engine::Widget* widget, const std::string& name, int type) {
    if (type != kTouchEnded) return;
    // A seated patient carries its resource name, so that name has to begin with "hall_rw" for the
    // touch to arrive here.
    if (name.starts_with("hall_rw")) {
        if (!_touchAllowed) return;
        // The locked patient is chosen only once bought.
        if (engine::Node* lock = widget->getChildByName("Panel_Lock"); lock && lock->isVisible())
            return;
        // Cleared before anything moves, so a second tap can't send another patient off. In this
        // code just onCreate() sets it again.
        _touchAllowed = false;
        touchRoleEvent(widget, name);
    } else if (name == "btn_mini") {
        // Closed once a patient is picked, because the hall is then on its way to the stage
        // selection.
        if (_touchAllowed) openMiniGames();
    } else if (name == "btn_back") {
        click();
        SceneManager::getInstance()->execute(ExecuteHead, nullptr);
    } else if (name == "Panel_Lock") {
        buyLockedRole(widget);
    }
}

void UIHall::touchRoleEvent(engine::Widget* patient, const std::string&) {
    QFGameShared::getInstance()->setIsShowRoleNotice(true);
    if (engine::Node* hand = patient->getChildByName(kHandName)) hand->removeFromParent();
    // With both timers off, nobody new walks in and no hint appears while the picked patient is on
    // the way.
    unschedule(kHintKey);
    unschedule(kSpawnKey);

    auto* card = dynamic_cast<engine::Widget*>(find("hall_bl"));
    // The card's flight is decoration; without it the patient sets off at once.
    if (!card) {
        walkToDoor(patient);
        return;
    }
    engine::Widget* flying = card->clone();
    // World positions are used because the copy is added to this layer, while the card and the
    // patient sit under other parents.
    const engine::Vec2 from = worldPosition(card);
    flying->setPosition(from);
    addChild(flying);
    const engine::Size size = patient->getContentSize();
    // The patient's position is at the feet, so half the height is added to reach the body: 100 up
    // for a height of 200.
    const engine::Vec2 to = worldPosition(patient) + engine::Vec2(0.0f, size.height * 0.5f);
    // The time grows with the distance, so near and far patients get the same average speed. An
    // offset of 300 by 400 is 500 long and takes 500 / kCardSpeed seconds.
    const float seconds = std::hypot(to.x - from.x, to.y - from.y) / kCardSpeed;
    flying->runAction(engine::Sequence::create({
        engine::EaseExponentialOut::create(engine::MoveTo::create(seconds, to)),
        engine::DelayTime::create(0.5f),
        call([this, patient, flying, size] {
            playCureEffectOn(patient, kSparkleZOrder, {size.width * 0.5f, size.height * 0.5f},
                             size.width, size.height);
            // Hidden rather than removed: the card's own sequence still has to start the walk one
            // second later, and removing the card here would end it. RemoveSelf clears it away
            // afterwards.
            flying->setVisible(false);
        }),
        engine::DelayTime::create(1.0f),
        call([this, patient] { walkToDoor(patient); }),
        engine::RemoveSelf::create(),
    }));
}

void UIHall::playCureEffectOn(engine::Node* node, int zOrder, const engine::Vec2& position,
                              float width, float height) {
    QFSound::getInstance()->playGameSound("sound_effect2");
    engine::ParticleSystem* sparkle = engine::ParticleSystem::create(kSparkle);
    if (!sparkle) return;
    // The variance reaches to both sides of the centre, so half the width and height spread the
    // sparkles over the full area.
    sparkle->setPosVar({width * 0.5f, height * 0.5f});
    sparkle->setPosition(position);
    node->addChild(sparkle, zOrder);
    sparkle->runAction(
        engine::Sequence::create({engine::DelayTime::create(2.0f), engine::RemoveSelf::create()}));
}

void UIHall::walkToDoor(engine::Widget* patient) {
    // A missing record gives role id 0, which takes the upper row's route below.
    QFCurRoleInfo* cur = initHallData()->getCurRoleInfoByName(patient->getName());
    const int roleId = cur ? cur->roleId : 0;
    for (const char* part : {"image_bl_bg", "rw_cs_ce"})
        if (engine::Node* node = patient->getChildByName(part)) node->stopAllActions();
    // This ends the waiting sequence, which would otherwise go on to walk the patient out of the
    // hall and remove it.
    patient->stopAllActions();

    const int doorNumber = QFGameUtils::getRandomInt(1, 3);
    engine::Node* door = find(engine::formatString("hall_door_%d", doorNumber));
    engine::Node* figure = patient->getChildByName("rw_sp");
    if (!door || !figure) {
        engine::log("UIHall: no door %d or figure for %s", doorNumber, patient->getName().c_str());
        return;
    }
    patient->setLocalZOrder(patient->getLocalZOrder() + 1);
    patient->setPositionY(patient->getPosition().y - kStandUpDrop);
    const std::string resName = patient->getName();
    runForever(figure, walking(resName));

    auto waypoint = [this](const char* name) {
        engine::Node* node = find(name);
        return node ? node->getPosition() : engine::Vec2();
    };
    // The steps are collected first because the route differs in length. The upper row needs 2.3 s
    // to its waypoint; the lower row needs 2.2 s, or 4.5 s by way of two waypoints when the door
    // is number 3. The last 2 s to the door are the same for all.
    std::vector<engine::FiniteTimeAction*> steps;
    auto walkTo = [&](const char* name, float pause) {
        steps.push_back(engine::MoveTo::create(2.0f, waypoint(name)));
        steps.push_back(engine::DelayTime::create(pause));
    };
    if (roleId <= kUpperRowLast) {
        walkTo("Node_up", 0.3f);
    } else if (doorNumber == 3) {
        walkTo("Node_down", 0.3f);
        walkTo("Node_up_up", 0.2f);
    } else {
        walkTo("Node_down", 0.2f);
    }
    steps.push_back(call([patient, figure, resName, doorNumber] {
        // The figure is the sprite that RandomRole() created under the name "rw_sp", which is what
        // the cast relies on.
        auto* sprite = static_cast<engine::Sprite*>(figure);
        runForever(sprite, walking(resName));
        sprite->setFlippedX(doorNumber == 3);
        patient->setLocalZOrder(0);
    }));
    // Walking and shrinking to 0.7 run side by side, so the patient seems to move into the
    // distance.
    steps.push_back(engine::Spawn::create({
        engine::MoveTo::create(2.0f, door->getPosition()),
        engine::ScaleTo::create(2.0f, 0.7f),
    }));
    steps.push_back(call([this, patient, door] { enterDoor(patient, door); }));
    // Leaves the changed door in view for a moment before the screen is switched.
    steps.push_back(engine::DelayTime::create(0.3f));
    steps.push_back(call([patient, figure] {
        patient->stopAllActions();
        figure->stopAllActions();
        SceneManager::getInstance()->execute(ExecuteSelStage, nullptr);
    }));
    patient->runAction(engine::Sequence::create(steps));
}

void UIHall::enterDoor(engine::Widget* patient, engine::Node* door) {
    patient->setLocalZOrder(0);
    // The picture follows from the node's name: "hall_door_2" takes "hall_door_2_on.png".
    setFrame(door, door->getName() + "_on.png");
    QFSound::getInstance()->playGameSound("sound_Page");
    QFCurRoleInfo* cur = initHallData()->getCurRoleInfoByName(patient->getName());
    // Role ids count from 1 and this index from 0, so role 1 passes 0. It is set before the stage
    // selection is opened, 0.3 s later.
    if (cur) QFGameShared::getInstance()->setRoleResPath(cur->roleId - 1);
}

void UIHall::buyLockedRole(engine::Widget* lock) {
    QFGameDatas* datas = QFGameDatas::getInstance();
    // Checked first: the balance never goes below 0, so a short purse would
    // otherwise buy the patient for less.
    if (datas->getGems().getNum() < kRolePrice) return;
    datas->setIsUnLockRole(true);
    datas->addGems(-kRolePrice);
    // Comes after both changes, so the unlocked role and the lowered balance are flushed together.
    datas->FlushGameData();
    // Hiding the panel is what makes this patient available, since onTouchEvent() and
    // updateTouchTishi() test whether it is visible. Patients created later read the stored flag
    // instead.
    lock->setVisible(false);
    if (engine::ParticleSystem* burst = engine::ParticleSystem::create(kSparkle)) {
        burst->setPosition(worldPosition(lock));
        addChild(burst);
        burst->runAction(engine::Sequence::create({
            engine::DelayTime::create(2.0f),
            engine::FadeOut::create(1.0f),
            engine::RemoveSelf::create(),
        }));
    }
    QFSound::getInstance()->playGameSound("sound_effect2");
    track("unlock_rzr");
}

void UIHall::openMiniGames() {
    click();
    track("click_head_mini");
    QFGameDatas* datas = QFGameDatas::getInstance();
    miniGameShared* games = miniGameShared::getInstance();
    games->setIsSound(true);
    games->setCurLanguage(datas->getCurLanguage());
    games->setUnlockIcon(engine::Sprite::createWithSpriteFrameName("hall_zs.png"));
    games->setCurGameScale(1.0f);
    games->setIsSound(datas->getIsMusic());
    // Forgets a win from an earlier opening, so that closing the selector without a new win is
    // counted as a failure.
    _miniWon = false;
    games->openMiniGameSelector([this](int result) { miniGamesCallBack(result); },
                                SceneManager::getInstance()->getKeyboard());
}

// May be called more than once for an opening: with 1 for a win and then with -1 for the close.
// The clean-up at the top and the background music at the end run for any result.
void UIHall::miniGamesCallBack(int result) {
    engine::TextureCache::getInstance().removeUnusedTextures();
    for (const char* game : kMiniGameSheets)
        QFGameShared::removeOnePlistFile(std::string("MiniGames/mini") + game);
    if (result == -1) {
        click();
        // The close that follows a win is no failure.
        if (!_miniWon) track("mini_failed");
        _miniWon = false;
    } else if (result == 1) {
        _miniWon = true;
        // The remainder is 0 to 2, so a win pays 1 to 3 gems; a draw of 5000 leaves 2 and pays 3.
        const int gems = QFGameUtils::getRandomInt(0, 10000) % 3 + 1;
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (UIReward* reward = UIReward::create(); reward && scene) {
            const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
            // Added to the running scene and not to the hall, with the centre of the visible area
            // as its place.
            scene->addChild(reward, kRewardZOrder);
            reward->createAnimate(gems, {visible.width * 0.5f, visible.height * 0.5f}, false);
        }
        track("mini_win");
    }
    QFSound::getInstance()->playSoundBackground(0);
}
