/*
 * Plays darts as a cycle held in _dartState: a dart slides up, waits, follows the aim mark while a
 * finger is held, flies on release, and its landing loads the next. While aiming, the wheel under
 * the finger gives the mark a direction and speed that update applies each frame, and a swinging
 * meter decides how far the throw strays. The hit point is fixed at release, and the score comes
 * from its distance and angle from the board's centre. Touches and the wheel use view coordinates;
 * the board, mark and darts use those of the play layer.
 */
#include "minigames/miniGameDart.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Sprite.h"
#include "minigames/miniBackdrop.h"
#include "minigames/miniFrameSprite.h"
#include "minigames/miniGameMath.h"
#include "minigames/miniGameTable.h"
#include "minigames/miniGameUtils.h"
#include "minigames/miniSound.h"
#include "minigames/miniTimerBar.h"

namespace {

// Twenty 18° segments counter-clockwise from +x, each centred on its
// direction: the standard board read from the right-hand 6.
constexpr int kSegmentValues[20] = {6,  13, 4,  18, 1,  20, 5,  12, 9,  14,
                                    11, 8,  16, 7,  19, 3,  17, 2,  15, 10};

// The rings outwards: a dart closer than `radius` to the centre scores
// `points`, or `factor` times its segment's value when `points` is 0.
struct Ring {
    float radius;
    int points;
    int factor;
};
// Radii must grow down the list, as getResScore takes the first ring that holds the dart. At
// distance 115 the ring of 123 applies, so a 20 scores 60.
constexpr Ring kRings[] = {
    {11.0f, 50, 0}, {20.0f, 25, 0}, {108.0f, 0, 1}, {123.0f, 0, 3}, {181.0f, 0, 1}, {196.0f, 0, 2},
};

constexpr float kLoadDrop = 200.0f;  // a new dart rises from this far below its rest
constexpr float kLoadRise = 30.0f;   // and overshoots by this much before settling
constexpr float kFlightTime = 0.5f;
constexpr float kStuckScale = 0.3f;
constexpr const char* kThrownFrame = "mini_dt_dart_n_0.png";

miniSound* sound() {
    return miniSound::getInstance();
}

}  // namespace

miniGameDart* miniGameDart::create() {
    return engine::createWith(new miniGameDart(), &miniGameDart::init);
}

bool miniGameDart::init() {
    if (!initGameScene(false)) return false;
    setName("miniGameDart");
    loadGameSheet();
    const float w = _viewSize.width, h = _viewSize.height;
    miniBackdrop::Look look;
    look.ground = 2;
    look.cloudsOnTop = true;
    look.flippedClouds = {0.0f};
    miniBackdrop::add(this, _viewSize, look);
    arrangeHud(HudArrangement::BarOnTop);

    _playLayer = engine::Node::create();
    _playLayer->setName("mini_dt_play");
    _playLayer->setContentSize(_playSize);
    _playLayer->setPosition((w - _playSize.width) * 0.5f, (h - _playSize.height) * 0.5f);
    addChild(_playLayer, 0);

    _board = miniFrameSprite::create("mini_dt_target_plant.png");
    _aimFrame = miniFrameSprite::create("mini_dt_aim_frame.png");
    _aimPower = miniFrameSprite::create("mini_dt_aim_power.png");
    _meterBase = miniFrameSprite::create("mini_dt_dart_xl_1.png");
    _meterPointer = miniFrameSprite::create("mini_dt_dart_xl_2.png");
    _wheel = miniFrameSprite::create("mini_dt_control_wheel.png");
    _wheelKnob = miniFrameSprite::create("mini_dt_control_center.png");
    for (engine::Sprite* piece :
         {_board, _aimFrame, _aimPower, _meterBase, _meterPointer, _wheel, _wheelKnob})
        if (!piece) return false;

    // Centred across the play layer, with its top edge on the layer's top.
    _boardCenter = {_playSize.width * 0.5f,
                    _playSize.height - _board->getContentSize().height * 0.5f};
    _board->setPosition(_boardCenter);
    _playLayer->addChild(_board, 0);
    setTimeLimit(miniGameTable::kTimeLimit);

    _aimFrame->setVisible(false);
    _playLayer->addChild(_aimFrame, 90);
    const engine::Size frameSize = _aimFrame->getContentSize();
    _aimPower->setPosition(frameSize.width * 0.5f, frameSize.height * 0.5f);
    _aimPower->setScale(0.0f);
    // Under the cross hairs, which stay readable through the spread.
    _aimFrame->addChild(_aimPower, -1);

    _meterBase->setPosition(_boardCenter + engine::Vec2{-285.0f, -180.0f});
    _playLayer->addChild(_meterBase, 91);
    const engine::Size meterSize = _meterBase->getContentSize();
    _meterPointer->setPosition(meterSize.width * 0.5f, meterSize.height * 0.5f);
    _meterPointer->setVisible(false);
    _meterBase->addChild(_meterPointer, 1);

    _wheel->setVisible(false);
    // Lets the wheel's fade-in carry the knob along with it.
    _wheel->setCascadeOpacityEnabled(true);
    addChild(_wheel, 800);
    _wheelSize = _wheel->getContentSize();
    _wheelKnob->setPosition(_wheelSize.width * 0.5f, _wheelSize.height * 0.5f);
    _wheel->addChild(_wheelKnob, 1);

    finishCreation();
    return true;
}

void miniGameDart::gameStart() {
    _dartCount = 1;
    _aimTime = 0.0f;
    miniBaseGame::gameStart();
    _dartState = Loading;
    loadDart();
}

engine::Vec2 miniGameDart::toView(engine::Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

void miniGameDart::loadDart() {
    _dartState = Loading;
    _dart = miniFrameSprite::create("mini_dt_dart_r_0.png");
    if (!_dart) return;
    // Held by its top edge, so the picture hangs below its position; shootOutDart moves the anchor
    // to the middle.
    _dart->setAnchorPoint({0.5f, 1.0f});
    _dart->setPosition(_restPos + engine::Vec2{0.0f, -kLoadDrop});
    _dart->setCascadeOpacityEnabled(true);
    _playLayer->addChild(_dart, 10);
    // The slide takes 1.1 seconds. Until its last step the state stays Loading, so a touch shows
    // the wheel but starts no aiming.
    _dart->runAction(engine::Sequence::create({
        engine::MoveTo::create(1.0f, _restPos + engine::Vec2{0.0f, kLoadRise}),
        engine::MoveTo::create(0.1f, _restPos),
        engine::CallFunc::create([this] { loadDartDone(); }),
    }));
}

void miniGameDart::loadDartDone() {
    _dartState = Ready;
    sound()->playGameSound("mini_se_move");
    // A finger put down during the slide starts aiming now. Its moves were only noted in
    // _touchPos, so the wheel is brought up to date here.
    if (_fingerDown) {
        startAimmingTarget();
        onControlWheel(_touchPos);
    }
}

void miniGameDart::startAimmingTarget() {
    // The mark first appears at most 156 from the board's centre, well inside the outer ring's
    // 196.
    const float radius = static_cast<float>(miniGameUtils::getRandomInt(0, 156));
    const float angle = static_cast<float>(miniGameUtils::getRandomInt(0, 360));
    // Aiming first, so that the dart follows the mark from its first place.
    _dartState = Aiming;
    moveAimFocusTo(_boardCenter + miniGameMath::getVectorBySpeedAndAngle(radius, angle));
    _aimFrame->setVisible(true);
    _meterPointer->setVisible(true);
    _aimTime = 0.0f;
    // Starts in the lower half and rising, so the spread widens before it shrinks.
    _meterValue = static_cast<float>(miniGameUtils::getRandomInt(0, 50)) / 100.0f;
    _meterRising = true;
    // The pointer and the spread show the fresh reading from the first frame.
    updateAimMark(0.0f);
}

// The dart in hand takes the mark's x in full but little of its y: a mark at 480 in a view 960
// high lifts it 50 above its rest.
void miniGameDart::moveAimFocusTo(const engine::Vec2& pos) {
    _aimPos = pos;
    // Only the dart in hand leans after the mark: a loading dart is on its
    // slide and a ready one waits at its rest.
    if (_dartState == Aiming && _dart)
        _dart->setPosition(pos.x, _restPos.y + pos.y / _viewSize.height * 100.0f);
    _aimFrame->setPosition(pos);
}

void miniGameDart::updateAimMark(float dt) {
    // The swing speeds up with play time: 1 a second at the start, 2.4 after 30 seconds, 3.8 from
    // 60 seconds on.
    const float step = dt * (std::min(_elapsed / 60.0f, 1.0f) * 2.8f + 1.0f);
    if (_meterRising) {
        _meterValue += step;
        if (_meterValue > 1.0f) {
            _meterValue = 1.0f;
            _meterRising = false;
        }
    } else {
        _meterValue -= step;
        if (_meterValue < 0.0f) {
            _meterValue = 0.0f;
            _meterRising = true;
            // Changing side at each zero makes the pointer swing through the middle, up and down
            // in turn, while the value only runs between 0 and 1.
            _meterSide = !_meterSide;
        }
    }
    _aimPower->setScale(_meterValue);
    const engine::Size meterSize = _meterBase->getContentSize();
    // Stops the pointer 10 short of the meter's end: a meter 200 high gives a reach of 90 at full
    // value.
    const float reach = (meterSize.height * 0.5f - 10.0f) * _meterValue;
    _meterPointer->setPosition(meterSize.width * 0.5f,
                               meterSize.height * 0.5f + (_meterSide ? reach : -reach));
}

void miniGameDart::showCtlWheel(const engine::Vec2& pos) {
    const float halfW = _wheelSize.width * 0.5f, halfH = _wheelSize.height * 0.5f;
    // Keeps the whole wheel in view: a wheel 200 wide touched at x 30 stands at 100. The inner max
    // keeps the bounds in order for std::clamp when the wheel is larger than the view.
    _wheel->setPosition(std::clamp(pos.x, halfW, std::max(halfW, _viewSize.width - halfW)),
                        std::clamp(pos.y, halfH, std::max(halfH, _viewSize.height - halfH)));
    _wheel->stopAllActions();
    _wheel->setOpacity(0);
    _wheel->setVisible(true);
    _wheel->runAction(engine::FadeIn::create(0.5f));
    _wheelAngle = 0.0f;
    _wheelForce = 0.0f;
    // Centres the knob, or, where the wheel was pushed in from an edge, steers at once toward the
    // finger.
    onControlWheel(pos);
}

void miniGameDart::hideCtlWheel() {
    // update goes on applying the force after release, so it must be zero or the hidden mark would
    // keep moving.
    _wheelAngle = 0.0f;
    _wheelForce = 0.0f;
    _wheel->stopAllActions();
    _wheel->setVisible(false);
}

void miniGameDart::onControlWheel(const engine::Vec2& pos) {
    const engine::Vec2 offset = pos - _wheel->getPosition();
    _wheelAngle = miniGameMath::getOriginAngle(offset);
    // The knob stops where its edge meets the wheel's: a wheel 200 wide with a knob of 80 leaves
    // 60. A finger farther out still sets the direction.
    const float reach = _wheelSize.width * 0.5f - _wheelKnob->getContentSize().width * 0.5f;
    const float d = std::min(offset.length(), std::max(reach, 0.0f));
    if (reach > 0.0f) {
        // The power makes small pushes gentle: halfway out gives about 35 percent of the full
        // speed.
        _wheelForce = std::pow(d / reach, 1.5f) * kMaxWheelForce;
    } else {
        // A knob as wide as its wheel has no room to move: it cannot steer.
        _wheelForce = 0.0f;
        if (!_flatWheelLogged)
            engine::log("miniGameDart: the wheel's knob is as wide as the wheel; no steering");
        _flatWheelLogged = true;
    }
    _wheelKnob->setPosition(engine::Vec2{_wheelSize.width * 0.5f, _wheelSize.height * 0.5f} +
                            miniGameMath::getVectorBySpeedAndAngle(d, _wheelAngle));
}

void miniGameDart::onUpdateCtl(float dt) {
    engine::Vec2 p =
        _aimPos + miniGameMath::getVectorBySpeedAndAngle(dt * _wheelForce, _wheelAngle);
    const engine::Vec2 out = p - _boardCenter;
    const float d = out.length();
    // Pulls the mark back along the line from the centre, so it slides round the limit instead of
    // sticking to it.
    if (d > kAimLimit) p = _boardCenter + out * (kAimLimit / d);
    moveAimFocusTo(p);
}

bool miniGameDart::onTouchBegan(engine::Touch* touch) {
    _fingerDown = true;
    _touchPos = toView(touch);
    if (_gameState != MINI_GAME_PLAYING) return true;
    // Shown while a dart is still loading or in flight too; loadDartDone then starts the aiming.
    showCtlWheel(_touchPos);
    if (_dartState == Ready) startAimmingTarget();
    return true;
}

void miniGameDart::onTouchMoved(engine::Touch* touch) {
    _touchPos = toView(touch);
    if (_gameState == MINI_GAME_PLAYING && _dartState == Aiming) onControlWheel(_touchPos);
}

void miniGameDart::onTouchEnded(engine::Touch*) {
    _fingerDown = false;
    if (_gameState != MINI_GAME_PLAYING) return;
    // Clears only the wheel's angle and force; the throw below still reads the mark's place and
    // the meter.
    hideCtlWheel();
    if (_dartState == Aiming) shootOutDart();
}

void miniGameDart::update(float dt) {
    if (_gameState != MINI_GAME_PLAYING) return;
    _elapsed += dt;
    // The rest of the frame runs on after the end: a dart in flight lands.
    if (countDown(dt)) showGameOver();
    // Runs in the other dart states as well. The mark is hidden then, and startAimmingTarget gives
    // it a new place before it shows.
    onUpdateCtl(dt);
    if (_dartState == Aiming) {
        _aimTime += dt;
        updateAimMark(dt);
    }
}

void miniGameDart::shootOutDart() {
    if (!_dart) return;
    _aimFrame->setVisible(false);
    _meterPointer->setVisible(false);
    _dartState = Thrown;
    const float angle = static_cast<float>(miniGameUtils::getRandomInt(0, 360));
    // The meter sets the distance from the mark and chance only the direction. A reading of 0 hits
    // the mark exactly, and 0.5 strays about 44 percent of kMaxSpread.
    _hitPos = _aimPos + miniGameMath::getVectorBySpeedAndAngle(
                            std::pow(_meterValue, 1.2f) * kMaxSpread, angle);
    miniFrameSprite::setFrame(_dart, kThrownFrame);
    _dart->setName(miniFrameSprite::nodeName(kThrownFrame));
    // Now held by its middle, so the dart turns about, and lands on, the hit point.
    _dart->setAnchorPoint({0.5f, 0.5f});
    _dart->stopAllActions();
    _dart->setRotation(static_cast<float>(miniGameUtils::getRandomInt(0, 360)));
    // The landing call comes mid-sequence: loadDart points _dart at a new dart while this one
    // stays stuck for 5 seconds, fades for 2 and removes itself.
    _dart->runAction(engine::Sequence::create({
        engine::Spawn::create({
            engine::JumpTo::create(kFlightTime, _hitPos, 20.0f, 1),
            engine::ScaleTo::create(kFlightTime, kStuckScale),
        }),
        engine::CallFunc::create([this] { onDartHitted(); }),
        engine::DelayTime::create(5.0f),
        engine::FadeOut::create(2.0f),
        engine::RemoveSelf::create(),
    }));
}

void miniGameDart::onDartHitted() {
    const int points = getResScore(_hitPos);
    // A dart landing after the final whistle still thuds into the board, but
    // the score the game-over screen judged stays the score.
    if (points > 0 && _gameState == MINI_GAME_PLAYING) {
        setScore(_score + points);
        playGameNumEff(_playLayer, 100, _hitPos + engine::Vec2{0.0f, 30.0f}, points, 0);
    }
    // A miss or a late landing counts as a thrown dart too and brings up the next.
    ++_dartCount;
    loadDart();
    sound()->playGameSound("mini_se_hitted");
}

int miniGameDart::getResScore(const engine::Vec2& pos) const {
    const engine::Vec2 offset = pos - _boardCenter;
    const float d = offset.length();
    // Adding half a segment centres each on its direction: 100 degrees gives 109 / 18, segment 6,
    // which is worth 5.
    int segment = static_cast<int>((miniGameMath::getOriginAngle(offset) + 9.0f) / 18.0f);
    // The last 9 degrees of the circle belong to the first segment: 355 gives 364 / 18, so 20,
    // which wraps to 0.
    if (segment >= 20) segment = 0;
    const int value = kSegmentValues[segment];
    // A distance equal to a radius falls to the next ring out, and 196 or more scores nothing.
    for (const Ring& ring : kRings)
        if (d < ring.radius) return ring.points > 0 ? ring.points : ring.factor * value;
    return 0;
}
