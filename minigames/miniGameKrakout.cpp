/*
 * Runs a brick-breaking game in which balls, paddle, bricks, falling gifts and rockets share the
 * coordinates of one play box. A touch during play launches the waiting ball; from then on
 * update() moves the balls, the paddle and the gifts in that order, and rockets last. Balls and
 * bricks report back through delegate calls, which add the score, drop gifts, lay a new wall when
 * the old one is gone and end the game with the last ball. A caught gift adds balls, loads a
 * rocket or blows up the paddle. The state can change in the middle of a frame, so update() looks
 * at it again after the steps that may end play.
 */
#include "minigames/miniGameKrakout.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Sprite.h"
#include "minigames/miniBackdrop.h"
#include "minigames/miniBrickObj.h"
#include "minigames/miniFingerFollow.h"
#include "minigames/miniFrameSprite.h"
#include "minigames/miniGameMath.h"
#include "minigames/miniGameTable.h"
#include "minigames/miniGameUtils.h"
#include "minigames/miniKrakoutBallObj.h"
#include "minigames/miniSound.h"
#include "minigames/miniTimerBar.h"

namespace {

// Tags of a rocket's two children, by which the countdown and launch code finds them again.
constexpr int kFlameTag = 86;
constexpr int kCountTag = 87;
// Held in the rocket's own tag: a resting rocket rides on the paddle, a flying one climbs by
// itself.
constexpr int kResting = 0, kFlying = 1;

using Layout = int[miniGameKrakout::kRows][miniGameKrakout::kColumns];

// Rows top to bottom; 7 is iron.
constexpr Layout kLayouts[miniGameKrakout::kLayoutCount] = {
    {{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
     {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
     {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
     {1, 0, 0, 6, 6, 6, 6, 6, 6, 0, 0, 1},
     {1, 0, 0, 6, 7, 7, 7, 7, 6, 0, 0, 1},
     {1, 0, 0, 6, 6, 6, 6, 6, 6, 0, 0, 1},
     {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
     {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
     {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
     {1, 0, 0, 4, 4, 4, 4, 4, 4, 0, 0, 1},
     {3, 0, 0, 5, 5, 5, 5, 5, 5, 0, 0, 3},
     {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3},
     {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3},
     {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3},
     {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3},
     {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}},
    {{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
     {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
     {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
     {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
     {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3},
     {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3},
     {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
     {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
     {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5},
     {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5},
     {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     {0, 0, 2, 2, 0, 0, 0, 0, 2, 2, 0, 0},
     {0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0}},
    {{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
     {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
     {6, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 6},
     {6, 0, 0, 6, 6, 6, 6, 6, 6, 0, 0, 6},
     {6, 0, 0, 6, 7, 7, 7, 7, 6, 0, 0, 6},
     {6, 0, 0, 6, 6, 6, 6, 6, 6, 0, 0, 6},
     {6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6},
     {6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6},
     {6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6},
     {6, 0, 0, 4, 4, 4, 4, 4, 4, 0, 0, 6},
     {3, 0, 0, 7, 7, 7, 7, 7, 7, 0, 0, 3},
     {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3},
     {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3},
     {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3},
     {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3},
     {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}},
    {{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
     {2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2},
     {1, 1, 1, 1, 1, 7, 7, 1, 1, 1, 1, 1},
     {1, 0, 0, 6, 6, 6, 6, 6, 6, 0, 0, 1},
     {1, 0, 0, 6, 7, 7, 7, 7, 6, 0, 0, 1},
     {1, 0, 0, 6, 6, 6, 6, 6, 6, 0, 0, 1},
     {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
     {1, 0, 0, 7, 7, 7, 7, 7, 7, 0, 0, 1},
     {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
     {1, 0, 0, 4, 4, 4, 4, 4, 4, 0, 0, 1},
     {3, 0, 0, 5, 5, 5, 5, 5, 5, 0, 0, 3},
     {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3},
     {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3},
     {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3},
     {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3},
     {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}},
};

// Indexed by reward kind: 1 more balls, 2 a rocket, 3 the bomb. addPropGift() turns away other
// kinds before it looks here, so slot 0 is never read.
const char* const kGiftFrames[] = {"", "mini_kk_propicon1_0.png", "mini_kk_propicon2_0.png",
                                   "mini_kk_bomb_icon_0.png"};

miniSound* sound() {
    return miniSound::getInstance();
}

}  // namespace

miniGameKrakout* miniGameKrakout::create() {
    return engine::createWith(new miniGameKrakout(), &miniGameKrakout::init);
}

// Answers 0, the same as for an empty cell, when the layout, row or column is out of range, so
// callers need no bounds check.
int miniGameKrakout::layoutCell(int layout, int row, int column) {
    if (layout < 0 || layout >= kLayoutCount || row < 0 || row >= kRows || column < 0 ||
        column >= kColumns)
        return 0;
    return kLayouts[layout][row][column];
}

// In play box coordinates, with row 0 at the top: cell (0, 0) lies at (45, 747.5) and cell (15,
// 11) at (595, 372.5). Columns are 50 apart and rows 25.
engine::Vec2 miniGameKrakout::cellPosition(int row, int column) {
    return {45.0f + 50.0f * static_cast<float>(column), 747.5f - 25.0f * static_cast<float>(row)};
}

// The box must exist before the paddle and the paddle before the ball, since each is placed from
// the one before. Without box or paddle the creation fails; a ball that can't be made is
// tolerated, and then kickOutBall() has nothing to launch.
bool miniGameKrakout::init() {
    if (!initGameScene(false)) return false;
    setName("miniGameKrakout");
    loadGameSheet();
    const float w = _viewSize.width, h = _viewSize.height;
    miniBackdrop::Look look;
    look.ground = 2;
    look.flippedClouds = {h - 180.0f, 0.0f};
    miniBackdrop::add(this, _viewSize, look);
    arrangeHud(HudArrangement::BarOnTop);
    setTimeLimit(miniGameTable::kTimeLimit);

    _playBox = miniFrameSprite::create("mini_kk_bgbox_0.png");
    if (!_playBox) return false;
    _playBox->setPosition(w * 0.5f, h * 0.5f - 80.0f);
    addChild(_playBox, 0);
    _paddle = miniFrameSprite::create("mini_kk_board01_0.png");
    if (!_paddle) return false;
    _paddle->setPosition(_playBox->getContentSize().width * 0.5f, 150.0f);
    _playBox->addChild(_paddle, 10);
    // The ball waits 20 above the paddle. Its speed and angle here are placeholders for the
    // launch, because update() moves no ball until _ballLaunched is set.
    if (miniKrakoutBallObj* ball =
            miniKrakoutBallObj::create(_paddle->getPosition() + engine::Vec2{0.0f, 20.0f},
                                       miniKrakoutBallObj::kMinSpeed, 0.0f)) {
        ball->setDelegate(this);
        _playBox->addChild(ball, 5);
        _balls.emplace_back(ball);
    }
    setAccelerometerEnabled(true);
    finishCreation();
    return true;
}

// Undoes the accelerometer switch made in init() before the base class cleans up.
void miniGameKrakout::cleanup() {
    setAccelerometerEnabled(false);
    miniBaseGame::cleanup();
}

// Clears the finger and launch flags before play begins, so a touch left over from earlier can't
// steer the paddle and the ball waits for a fresh touch.
void miniGameKrakout::gameStart() {
    _touchActive = false;
    _ballLaunched = false;
    miniBaseGame::gameStart();
    initBrickArray();
}

// Lays a random wall and hides the rewards in it. It runs at the start of a game and again from
// onBrickDestoryed() whenever a wall is used up, while balls, gifts and rockets carry on as they
// are.
void miniGameKrakout::initBrickArray() {
    sound()->playGameSound("mini_se_move");
    for (const auto& brick : _bricks)
        brick->removeFromParentAndCleanup(true);
    _bricks.clear();
    // The clamp keeps the index inside the table whatever the random call returns.
    _layout = std::clamp(miniGameUtils::getRandomInt(0, kLayoutCount - 1), 0, kLayoutCount - 1);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const int type = kLayouts[_layout][row][column];
            // Zero marks a gap, and iron is the highest type that makes a brick. A gap leaves no
            // entry in _bricks, so an empty list means the wall is gone.
            if (type < 1 || type > miniBrickObj::kIron) continue;
            miniBrickObj* brick = miniBrickObj::create(type, cellPosition(row, column));
            if (!brick) continue;
            brick->setDelegate(this);
            brick->setScale(0.0f);
            brick->runAction(engine::ScaleTo::create(0.3f, 1.0f));
            _playBox->addChild(brick, 5);
            _bricks.emplace_back(brick);
        }
    // Rewards drawn from a pool, each brick taken out once drawn: no brick
    // carries two.
    std::vector<miniBrickObj*> pool;
    for (const auto& brick : _bricks)
        pool.push_back(brick.get());
    const int n = static_cast<int>(pool.size());
    // Truncated shares of the wall, but at least one of each kind. The second layout has 140
    // bricks: 0.03 gives 4.2, so 4 of kind 1 and 4 of kind 2, and 0.02 gives 2.8, so 2 bombs. The
    // first has 92 and gets 2, 2 and 1.
    const int balls = std::max(1, static_cast<int>(0.03 * n));
    const int counts[] = {0, balls, balls, std::max(1, static_cast<int>(0.02 * n))};
    for (int kind = 1; kind <= 3; ++kind)
        for (int i = 0; i < counts[kind] && !pool.empty(); ++i) {
            const int last = static_cast<int>(pool.size()) - 1;
            const int pick = std::clamp(miniGameUtils::getRandomInt(0, last), 0, last);
            pool[pick]->setRewardItem(kind);
            pool.erase(pool.begin() + pick);
        }
}

// Ball, paddle and bricks are children of the box, so a finger position must be brought into its
// coordinates before it can be compared with theirs.
engine::Vec2 miniGameKrakout::toBox(engine::Touch* touch) const {
    return _playBox->convertToNodeSpace(touch->getLocation());
}

// The finger flag is set even outside play, while the position is taken in play alone. The first
// touch in play both launches the ball and becomes the paddle's target.
bool miniGameKrakout::onTouchBegan(engine::Touch* touch) {
    _touchActive = true;
    if (_gameState != MINI_GAME_PLAYING) return true;
    _touchPos = toBox(touch);
    if (!_ballLaunched) kickOutBall(_touchPos);
    return true;
}

void miniGameKrakout::onTouchMoved(engine::Touch* touch) {
    if (_gameState == MINI_GAME_PLAYING) _touchPos = toBox(touch);
}

void miniGameKrakout::onTouchEnded(engine::Touch*) {
    _touchActive = false;
}

// The second argument tells the tilt helper whether tilt may steer now: in play and with no finger
// down, as a finger takes precedence in movePaddle() too.
void miniGameKrakout::onAcceleration(double x, double, double, double) {
    _tilt.onReading(x, _gameState == MINI_GAME_PLAYING && !_touchActive);
}

void miniGameKrakout::kickOutBall(const engine::Vec2& finger) {
    if (_balls.empty()) return;
    miniKrakoutBallObj* ball = _balls.front().get();
    // A touch at or below the ball points past 180°: the clamp sends it up left.
    const float angle = miniGameMath::getOriginAngle(finger - ball->getPosition());
    // Holds the launch within 45° of straight up: a finger at 20° gives 45°, one at 100° is
    // followed exactly.
    ball->setMoveAngle(std::clamp(angle, 45.0f, 135.0f));
    ball->setMoveSpeed(miniKrakoutBallObj::kMinSpeed);
    _ballLaunched = true;
    sound()->playGameSound("mini_se_hitted");
}

// A frame in which the clock runs out moves nothing. Rockets are handled outside the launch check,
// and last, so a resting one is placed on the paddle's position of this same frame.
void miniGameKrakout::update(float dt) {
    if (_gameState != MINI_GAME_PLAYING) return;
    _elapsed += dt;
    if (countDown(dt)) {
        endGame();
        return;
    }
    if (_ballLaunched) {
        onBallsMoveStep(dt);
        if (_gameState != MINI_GAME_PLAYING) return;
        movePaddle(dt);
        moveGifts(dt);
        if (_gameState != MINI_GAME_PLAYING) return;
    }
    moveMissiles(dt);
}

void miniGameKrakout::onBallsMoveStep(float dt) {
    // A zero-length frame moves nothing and could only divide the spin by 0.
    if (dt <= 0.0f) return;
    // Copied: a ball may be added (never removed) while the list is walked.
    const std::vector<engine::RefPtr<miniKrakoutBallObj>> balls = _balls;
    for (const auto& ball : balls) {
        if (ball->getState() != miniKrakoutBallObj::Moving) continue;
        // Cuts the frame into steps of at most kMaxBallStep at the ball's current speed, so that a
        // fast ball can't jump over a brick between two tests. Travel of 2.5 times that length
        // makes three steps; a tiny move still makes one. The loop stops early once the ball is no
        // longer Moving.
        const int steps =
            std::max(1, static_cast<int>(std::ceil(dt * ball->getMoveSpeed() / kMaxBallStep)));
        const float stepDt = dt / static_cast<float>(steps);
        for (int i = 0; i < steps && ball->getState() == miniKrakoutBallObj::Moving; ++i)
            stepBall(ball.get(), stepDt, dt);
    }
}

// Moves the ball by one step, then settles at most one hit. stepDt sets the distance; frameDt is
// needed for the spin, because the stored paddle moves are per whole frame.
void miniGameKrakout::stepBall(miniKrakoutBallObj* ball, float stepDt, float frameDt) {
    const engine::Vec2 move =
        miniGameMath::getVectorBySpeedAndAngle(stepDt * ball->getMoveSpeed(), ball->getMoveAngle());
    engine::Vec2 p = ball->getPosition() + move;
    // Cleared first so that a brick from an earlier step can't be struck again; checkCollide()
    // sets it when it returns Brick.
    _hitBrick = nullptr;
    engine::Vec2 contact, normal;
    const Hit hit = checkCollide(p, kBallRadius, move, contact, normal);
    switch (hit) {
        case Floor:
            ball->ballDestory();
            break;
        // Speed depends on what was struck: a wall calls speedUp(), a brick calls resetSpeed(),
        // and the paddle leaves it alone.
        case Wall:
            ball->speedUp();
            sound()->playGameSound("mini_se_hitted");
            break;
        case Paddle:
            sound()->playGameSound("mini_se_hitted");
            break;
        case Brick:
            if (_hitBrick) {
                ball->resetSpeed();
                _hitBrick->onBallHitted();
            }
            break;
        case None:
            break;
    }
    if (hit != None) {
        // Reflects the path: the point the ball came from is mirrored in the line along the
        // normal. With the normal straight up, a move of (3, -4) came from (-3, 4) beside the
        // contact, which mirrors to (3, 4), the outgoing direction.
        const engine::Vec2 bounced =
            miniGameMath::getSymmetry(contact - move, contact, contact + normal) - contact;
        float angle = miniGameMath::getOriginAngle(bounced);
        // Spin applies to the paddle's upper face alone; its sides and underside reflect plainly.
        if (hit == Paddle && normal.y > 0.0f) {
            float mean = 0.0f;
            for (const float m : _paddleMoves)
                mean += m;
            mean /= static_cast<float>(_paddleMoves.size());
            // Averages the recent paddle moves against a full-speed frame. A paddle that has run
            // right at full speed gives a ratio of 1, so a ball leaving at 90° is turned to 45°;
            // to the left it would be 135°. The clamp then keeps the ball rising: 30° less 45°
            // becomes 10°, never a path along or below the paddle.
            angle -= mean / (kPaddleSpeed * frameDt) * 45.0f;
            angle = std::clamp(angle, 10.0f, 170.0f);
        }
        ball->setMoveAngle(angle);
        // Puts the centre a little more than a radius off the surface. checkRectCollid() counts
        // exact touching as a hit, so without the extra 0.8 the next step could strike the same
        // side again.
        p = contact + normal * (kBallRadius + 0.8f);
    }
    ball->setPosition(p);
}

// Returns the first hit in a fixed order: side walls, floor, ceiling, paddle, brick. A ball in a
// bottom corner therefore bounces off the side before it can count as lost. For the bounds, p is
// pulled back inside on the crossed axis before the contact is taken from it; for paddle and
// brick, p stays as it was.
miniGameKrakout::Hit miniGameKrakout::checkCollide(engine::Vec2& p, float radius,
                                                   const engine::Vec2& move, engine::Vec2& contact,
                                                   engine::Vec2& normal) {
    const float left = _playArea.getMinX(), right = _playArea.getMaxX();
    const float floor = _playArea.getMinY(), ceiling = _playArea.getMaxY();
    if (p.x - radius < left) {
        p.x = left + radius;
        contact = {left, p.y};
        normal = {1.0f, 0.0f};
        return Wall;
    }
    if (p.x + radius > right) {
        p.x = right - radius;
        contact = {right, p.y};
        normal = {-1.0f, 0.0f};
        return Wall;
    }
    if (p.y - radius < floor) {
        p.y = floor + radius;
        contact = {p.x, floor};
        normal = {0.0f, 1.0f};
        return Floor;
    }
    if (p.y + radius > ceiling) {
        p.y = ceiling - radius;
        contact = {p.x, ceiling};
        normal = {0.0f, -1.0f};
        return Wall;
    }
    if (_paddle && checkRectCollid(_paddle->getBoundingBox(), p, radius, move, contact, normal))
        return Paddle;
    // Tests one brick, the standing one nearest to where the ball was before this step, so the
    // ball strikes what it reached first and not what it has already sunk into.
    if (miniBrickObj* brick = getNearestBrick(p - move))
        if (checkRectCollid(brick->getBoundingBox(), p, radius, move, contact, normal)) {
            _hitBrick = brick;
            return Brick;
        }
    return None;
}

// The hit test uses the new centre p against the rectangle grown by the radius, edges included.
// The struck side comes from the old centre, p less move, which still lies on the side the ball
// came from. For a box of 50 by 25 at the origin and an old centre of (25, 40), the top is 15 away
// and the others are farther, so the contact is (25, 25) and the normal points up.
bool miniGameKrakout::checkRectCollid(const engine::Rect& rect, const engine::Vec2& p, float radius,
                                      const engine::Vec2& move, engine::Vec2& contact,
                                      engine::Vec2& normal) {
    const float x0 = rect.getMinX(), x1 = rect.getMaxX(), y0 = rect.getMinY(), y1 = rect.getMaxY();
    if (p.x < x0 - radius || p.x > x1 + radius || p.y < y0 - radius || p.y > y1 + radius)
        return false;
    const engine::Vec2 q = p - move;
    struct Side {
        engine::Vec2 s, e, normal;
    };
    // In the order ties are settled.
    const Side sides[] = {
        {{x0, y1}, {x1, y1}, {0.0f, 1.0f}},
        {{x1, y1}, {x1, y0}, {1.0f, 0.0f}},
        {{x0, y1}, {x0, y0}, {-1.0f, 0.0f}},
        {{x0, y0}, {x1, y0}, {0.0f, -1.0f}},
    };
    double best = 0.0;
    for (int i = 0; i < 4; ++i) {
        engine::Vec2 nearest;
        const double d = miniGameMath::ptolinesegdist(q, sides[i].s, sides[i].e, nearest);
        // The strict comparison keeps the earlier side on a tie. Off an upper corner, the top and
        // that side are equally near, and the top wins.
        if (i == 0 || d < best) {
            best = d;
            contact = nearest;
            normal = sides[i].normal;
        }
    }
    return true;
}

// Compares squared distances between positions, which order the same without a root. Bricks no
// longer Standing are skipped, so a breaking one doesn't stop the ball; null when none stands. On
// a tie the earlier brick in the list is kept.
miniBrickObj* miniGameKrakout::getNearestBrick(const engine::Vec2& p) const {
    miniBrickObj* nearest = nullptr;
    float best = 0.0f;
    for (const auto& brick : _bricks) {
        if (brick->getState() != miniBrickObj::Standing) continue;
        const float d = (brick->getPosition() - p).lengthSquared();
        if (!nearest || d < best) {
            nearest = brick.get();
            best = d;
        }
    }
    return nearest;
}

// A finger steers first; tilt counts without one and past a dead zone of 0.05, so a device held
// nearly level leaves the paddle still. A tilt of 0.5 moves it at 0.75 of kPaddleSpeed.
void miniGameKrakout::movePaddle(float dt) {
    const float d = _paddle->getPositionX();
    float x = d;
    if (_touchActive)
        x = miniFingerFollow::step(d, _touchPos.x, kPaddleSpeed * dt, 3.0f);
    else if (std::fabs(_tilt.getTilt()) > 0.05f)
        x = d + kPaddleSpeed * dt * _tilt.getTilt() * 1.5f;
    const float half = _paddle->getContentSize().width * 0.5f;
    x = std::clamp(x, _playArea.getMinX() + half, _playArea.getMaxX() - half);
    // Stored after the clamp, so a paddle pushed against the wall records no movement and gives no
    // spin. The array is a ring that overwrites its oldest entry. Balls move before the paddle in
    // update(), so a bounce sees the moves of earlier frames.
    _paddleMoves[static_cast<std::size_t>(_paddleMoveIndex)] = x - d;
    _paddleMoveIndex = (_paddleMoveIndex + 1) % static_cast<int>(_paddleMoves.size());
    _paddle->setPositionX(x);
}

// Gifts sink 100 units a second. One that touches the paddle takes effect through its tag, which
// holds the reward kind; one that gets within its own height of the floor is dropped without
// effect.
void miniGameKrakout::moveGifts(float dt) {
    const engine::Rect paddle = _paddle->getBoundingBox();
    for (auto it = _gifts.begin(); it != _gifts.end(); ++it) {
        engine::Sprite* gift = it->get();
        gift->setPositionY(gift->getPositionY() - 100.0f * dt);
        const bool eaten = gift->getBoundingBox().intersectsRect(paddle);
        if (eaten) eatProp(gift->getTag());
        if (eaten || gift->getPositionY() < _playArea.getMinY() + gift->getContentSize().height) {
            gift->removeFromParentAndCleanup(true);
            _gifts.erase(it);
            // The erase invalidates the iterator, so the walk must end here; gifts later in the
            // list move on in the next frame.
            return;  // one removal a frame
        }
    }
}

// Walks a copy, since missileExplode() erases from _missiles. A flying rocket climbs 300 units a
// second and goes off at the ceiling or on touching a standing brick; one explosion ends the walk
// for this frame.
void miniGameKrakout::moveMissiles(float dt) {
    const std::vector<engine::RefPtr<engine::Sprite>> missiles = _missiles;
    for (const auto& rocket : missiles) {
        if (rocket->getTag() == kResting) {
            rocket->setPosition(_paddle->getPosition() + engine::Vec2{0.0f, 10.0f});
            continue;
        }
        rocket->setPositionY(rocket->getPositionY() + 300.0f * dt);
        bool blast = rocket->getPositionY() >= _playArea.getMaxY();
        const engine::Rect box = rocket->getBoundingBox();
        for (const auto& brick : _bricks)
            if (!blast && brick->getState() == miniBrickObj::Standing &&
                brick->getBoundingBox().intersectsRect(box))
                blast = true;
        if (blast) {
            missileExplode(rocket.get());
            return;
        }
    }
}

void miniGameKrakout::addPropGift(int kind, const engine::Vec2& position) {
    if (kind < 1 || kind > 3) return;
    engine::Sprite* gift = miniFrameSprite::create(kGiftFrames[kind]);
    if (!gift) return;
    // The tag carries the reward kind to moveGifts(), which hands it to eatProp().
    gift->setTag(kind);
    gift->setPosition(position);
    gift->setScale(0.0f);
    gift->setOpacity(0);
    gift->runAction(
        engine::Spawn::create({engine::ScaleTo::create(0.3f, 1.0f), engine::FadeIn::create(0.3f)}));
    _playBox->addChild(gift, 11);
    _gifts.emplace_back(gift);
}

// The bomb returns early, because boardExplode() ends the game and plays its own sound in place of
// the reward sound.
void miniGameKrakout::eatProp(int kind) {
    if (kind == 3) {
        boardExplode();
        return;
    }
    if (kind == 2)
        loadMissile();
    else
        addMultiBall(2);
    sound()->playGameSound("mini_se_bingo");
}

// New balls start from the first ball in the list, at kMinSpeed and a random angle from 30° to
// 150°, so they set off upward. They are appended, so the first ball stays the source for the
// whole loop. With no ball left it does nothing.
void miniGameKrakout::addMultiBall(int count) {
    for (int i = 0; i < count && !_balls.empty(); ++i) {
        miniKrakoutBallObj* ball =
            miniKrakoutBallObj::create(_balls.front()->getPosition(), miniKrakoutBallObj::kMinSpeed,
                                       static_cast<float>(miniGameUtils::getRandomInt(30, 150)));
        if (!ball) return;
        ball->setDelegate(this);
        _playBox->addChild(ball, 5);
        _balls.emplace_back(ball);
    }
}

void miniGameKrakout::loadMissile() {
    engine::Sprite* rocket = miniFrameSprite::create("mini_kk_rocket_0.png");
    if (!rocket) return;
    rocket->setAnchorPoint({0.5f, 0.0f});
    rocket->setPosition(_paddle->getPosition() + engine::Vec2{0.0f, 10.0f});
    rocket->setTag(kResting);
    const engine::Size size = rocket->getContentSize();
    if (engine::Sprite* flame = miniFrameSprite::create("mini_kk_flame_0.png")) {
        flame->setAnchorPoint({0.5f, 1.0f});
        flame->setPosition(size.width * 0.5f, 0.0f);
        flame->setTag(kFlameTag);
        flame->setVisible(false);
        rocket->addChild(flame, 1);
    }
    if (engine::Sprite* count = miniFrameSprite::create("mini_kk_countnum_3.png")) {
        count->setAnchorPoint({0.0f, 1.0f});
        count->setPosition(size.width + 5.0f, size.height);
        count->setTag(kCountTag);
        count->setVisible(false);
        rocket->addChild(count, 2);
    }
    rocket->setScale(0.0f);
    rocket->setOpacity(0);
    // The rocket runs its own countdown: 0.3 seconds to appear, then 3, 2 and 1 for a second each,
    // so it launches 3.3 seconds after it was loaded. Several rockets can count down at once, as
    // no timer is shared.
    rocket->runAction(engine::Sequence::create({
        engine::Spawn::create({engine::ScaleTo::create(0.3f, 1.0f), engine::FadeIn::create(0.3f)}),
        engine::CallFunc::create([this, rocket] { onMissileTick(rocket, 3); }),
        engine::DelayTime::create(1.0f),
        engine::CallFunc::create([this, rocket] { onMissileTick(rocket, 2); }),
        engine::DelayTime::create(1.0f),
        engine::CallFunc::create([this, rocket] { onMissileTick(rocket, 1); }),
        engine::DelayTime::create(1.0f),
        engine::CallFunc::create([this, rocket] { luanchMissile(rocket); }),
    }));
    _playBox->addChild(rocket, 10);
    _missiles.emplace_back(rocket);
}

// Shows the digit n beside the rocket. The digit sprite is missing if its frame couldn't be made
// in loadMissile(); the countdown then goes on unseen.
void miniGameKrakout::onMissileTick(engine::Sprite* rocket, int n) {
    auto* count = dynamic_cast<engine::Sprite*>(rocket->getChildByTag(kCountTag));
    if (!count) return;
    miniFrameSprite::setFrame(count, engine::formatString("mini_kk_countnum_%d.png", n));
    count->setVisible(true);
}

void miniGameKrakout::luanchMissile(engine::Sprite* rocket) {
    // This tag is the actual launch: from the next pass moveMissiles() lets the rocket climb
    // instead of placing it on the paddle.
    rocket->setTag(kFlying);
    if (engine::Node* count = rocket->getChildByTag(kCountTag)) count->setVisible(false);
    if (engine::Node* flame = rocket->getChildByTag(kFlameTag)) {
        flame->setVisible(true);
        flame->setScale(0.0f);
        flame->runAction(engine::RepeatForever::create(engine::Sequence::create({
            engine::ScaleTo::create(0.3f, 1.0f),
            engine::ScaleTo::create(0.3f, 0.8f),
        })));
    }
}

void miniGameKrakout::missileExplode(engine::Sprite* rocket) {
    // The erase and the removal below both give up references, so this one keeps the rocket alive
    // until the function ends.
    const engine::RefPtr<engine::Sprite> held(rocket);
    const engine::Vec2 at = rocket->getPosition();
    std::erase_if(_missiles, [rocket](const auto& each) { return each.get() == rocket; });
    rocket->removeFromParentAndCleanup(true);
    // Copied: breaking tells the game, which may lay a new wall.
    const std::vector<engine::RefPtr<miniBrickObj>> bricks = _bricks;
    // Breaks the standing bricks whose positions lie within kBlastRadius of the rocket, the limit
    // included, whichever brick set it off.
    for (const auto& brick : bricks)
        if (brick->getState() == miniBrickObj::Standing &&
            brick->getPosition().distance(at) <= kBlastRadius)
            brick->brickBreak();
    if (engine::Sprite* blast = miniFrameSprite::create("mini_kk_explode_0.png")) {
        blast->setPosition(at);
        blast->setScale(0.0f);
        blast->setOpacity(0);
        blast->runAction(engine::Sequence::create({
            engine::Spawn::create(
                {engine::ScaleTo::create(0.3f, 1.2f), engine::FadeIn::create(0.3f)}),
            engine::FadeOut::create(0.5f),
            engine::RemoveSelf::create(),
        }));
        _playBox->addChild(blast, 15);
    }
    sound()->playGameSound("mini_se_explode");
}

// Ends the game first and then shows the paddle fading under a blast. The blast removes itself
// after 0.8 seconds.
void miniGameKrakout::boardExplode() {
    endGame();
    _paddle->runAction(engine::FadeOut::create(0.3f));
    if (engine::Sprite* blast = miniFrameSprite::create("mini_kk_explode_0.png")) {
        blast->setPosition(_paddle->getPosition());
        blast->setScale(0.0f);
        blast->setOpacity(0);
        blast->runAction(engine::Sequence::create({
            engine::Spawn::create(
                {engine::ScaleTo::create(0.3f, 1.0f), engine::FadeIn::create(0.3f)}),
            engine::FadeOut::create(0.5f),
            engine::RemoveSelf::create(),
        }));
        _playBox->addChild(blast, 15);
    }
    sound()->playGameSound("mini_se_explode");
}

void miniGameKrakout::onBreakTagBrick(miniBrickObj* brick) {
    sound()->playGameSound("mini_se_brick");
    // Only play earns points: a brick still breaking after the end is free.
    if (_gameState == MINI_GAME_PLAYING) {
        // Iron pays 30 points and the other types 10; the same number floats up from the brick.
        const int points = brick->getBrickType() == miniBrickObj::kIron ? 30 : 10;
        setScore(_score + points);
        playGameNumEff(_playBox, 99, brick->getPosition() + engine::Vec2{0.0f, 30.0f}, points, 0);
    }
    if (brick->getRewardItem() != 0) addPropGift(brick->getRewardItem(), brick->getPosition());
}

void miniGameKrakout::onBrickDestoryed(miniBrickObj* brick) {
    // Drops the list's reference, so the brick isn't used after this line. Iron bricks are in the
    // list as well, so a new wall comes when they too are gone, and not after the end of play.
    std::erase_if(_bricks, [brick](const auto& each) { return each.get() == brick; });
    if (_bricks.empty() && _gameState == MINI_GAME_PLAYING) initBrickArray();
}

// Losing a ball costs nothing while others are in play; the last one ends the game.
void miniGameKrakout::onBallDestoryed(miniKrakoutBallObj* ball) {
    std::erase_if(_balls, [ball](const auto& each) { return each.get() == ball; });
    if (_balls.empty()) endGame();
}

// The clock, the last lost ball and the bomb can all lead here, so a call outside play is ignored
// and the game-over display isn't started again.
void miniGameKrakout::endGame() {
    if (_gameState != MINI_GAME_PLAYING) return;
    showGameOver();
}
