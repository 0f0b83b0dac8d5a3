/*
 * Plays a board where a drag swaps two neighbouring jewels, lines of three or more vanish, and
 * columns settle and refill from above. update drives the cycle: while a jewel on the grid is
 * animating it keeps touches off and waits, and once all are still it either fills the gaps or
 * looks for new lines. _grid holds plain pointers to children of _jewelBox, so a cell must be
 * emptied when its jewel leaves the tree. The row and column stored in a jewel must match its
 * cell, because the line searches start from them.
 */
#include "minigames/miniGameJewels.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"
#include "engine/math/Rect.h"
#include "engine/nodes/Sprite.h"
#include "minigames/miniBackdrop.h"
#include "minigames/miniFrameSprite.h"
#include "minigames/miniGameTable.h"
#include "minigames/miniGameUtils.h"
#include "minigames/miniSound.h"
#include "minigames/miniTimerBar.h"

namespace {

// The board as the jewel box draws it: 8 cells of 72 and a 14 wide rim.
constexpr float kBoardSpan = 560.0f + 14.0f;
// Half a jewel both centres it in its cell and offsets the squares used for touches.
constexpr float kHalf = miniGameJewels::kJewel * 0.5f;
constexpr float kSwapTime = 0.2f;
constexpr float kFallSpeed = 600.0f;   // a settling jewel, units per second
constexpr float kDropSpeed = 1200.0f;  // a new jewel from above the box
// Added to the clock for each striped jewel removed.
constexpr float kStripeBonus = 3.0f;

miniSound* sound() {
    return miniSound::getInstance();
}

// The 70 × 70 square whose lower left corner is `corner`.
engine::Rect square(const engine::Vec2& corner) {
    return {corner.x, corner.y, miniGameJewels::kJewel, miniGameJewels::kJewel};
}

}  // namespace

miniGameJewels* miniGameJewels::create() {
    return engine::createWith(new miniGameJewels(), &miniGameJewels::init);
}

bool miniGameJewels::init() {
    if (!initGameScene(false)) return false;
    setName("miniGameJewels");
    loadGameSheet();
    const float w = _viewSize.width, h = _viewSize.height;
    miniBackdrop::Look look;
    look.ground = 1;
    look.cloudsOnTop = true;
    look.flippedClouds = {0.0f};
    miniBackdrop::add(this, _viewSize, look);
    _jewelBox = miniFrameSprite::create("mini_jw_box.png");
    if (!_jewelBox) return false;
    _jewelBox->setPosition(w * 0.5f, h * 0.5f);
    addChild(_jewelBox, 10);
    const engine::Size box = _jewelBox->getContentSize();
    // Splits the room around the board evenly: a box 600 wide leaves 13 on each side.
    _boardLeft = (box.width - kBoardSpan) * 0.5f;
    _boardBottom = (box.height - kBoardSpan) * 0.5f;
    setTimeLimit(miniGameTable::kTimeLimit);
    arrangeHud(HudArrangement::ScoreCentred);
    finishCreation();
    return true;
}

// The source is asked for refills as well as for the first board, so it must be set before
// gameStart to decide the opening jewels. An empty one leaves the kinds to chance.
void miniGameJewels::setKindSource(KindSource source) {
    _kindSource = std::move(source);
}

void miniGameJewels::gameStart() {
    miniBaseGame::gameStart();
    initMap();
}

// Neighbours are not compared, so a finished line may stand here from the start; update clears it
// like any other.
void miniGameJewels::initMap() {
    for (int row = 0; row < kSize; ++row)
        for (int col = 0; col < kSize; ++col)
            createSprite(row, col);
}

miniJewelShape* miniGameJewels::createSprite(int row, int col) {
    const int kind = _kindSource ? _kindSource(row, col)
                                 : miniGameUtils::getRandomInt(0, miniJewelShape::kKinds - 1);
    miniJewelShape* jewel = miniJewelShape::create(row, col, kind);
    if (!jewel) return nullptr;
    const engine::Vec2 cell = positionOfItem(row, col);
    const float fall = _viewSize.height * 0.5f;
    // Each new jewel starts half a view height above its own cell, so a column drops as a block.
    // In a view 1200 high that is 600 units in 0.5 s.
    jewel->setPosition(cell.x, cell.y + fall);
    jewel->runAction(engine::Sequence::create({
        engine::MoveTo::create(fall / kDropSpeed, cell),
        engine::CallFunc::create([this] { playCreateSound(); }),
    }));
    _jewelBox->addChild(jewel, 1);
    // The cell is taken while the jewel is still falling; its running action is what makes update
    // wait for the landing.
    _grid[row][col] = jewel;
    return jewel;
}

// Gives the centre of a cell in the jewel box's space, with row 0 at the bottom.
engine::Vec2 miniGameJewels::positionOfItem(int row, int col) const {
    return {static_cast<float>(col) * kCell + _boardLeft + kHalf,
            static_cast<float>(row) * kCell + _boardBottom + kHalf};
}

// Off the board counts as empty, which lets the line walks and move tests step past an edge
// without checks of their own.
miniJewelShape* miniGameJewels::jewelAt(int row, int col) const {
    if (row < 0 || row >= kSize || col < 0 || col >= kSize) return nullptr;
    return _grid[row][col];
}

// Compares the pointer itself, so a jewel whose cell was emptied or given to another one fails the
// test.
bool miniGameJewels::isOnBoard(const miniJewelShape* jewel) const {
    return jewel && jewelAt(jewel->getRow(), jewel->getCol()) == jewel;
}

// Goes by where a jewel is drawn now, not by its cell. A point in the gap between two jewels finds
// none.
miniJewelShape* miniGameJewels::spriteOfPoint(const engine::Vec2& point) const {
    for (const auto& row : _grid)
        for (miniJewelShape* jewel : row)
            if (jewel &&
                square(jewel->getPosition() - engine::Vec2{kHalf, kHalf}).containsPoint(point))
                return jewel;
    return nullptr;
}

bool miniGameJewels::onTouchBegan(engine::Touch* touch) {
    // The pair outlives its swap, since checkAndRemoveSprite uses it to choose which jewel of a
    // long line stays. The next touch, wherever it lands, forgets it.
    _srcSprite = nullptr;
    _destSprite = nullptr;
    if (_gameState == MINI_GAME_PLAYING && _isTouchEnable)
        _srcSprite = spriteOfPoint(_jewelBox->convertToNodeSpace(touch->getLocation()));
    return true;
}

void miniGameJewels::onTouchMoved(engine::Touch* touch) {
    if (!_srcSprite || !_isTouchEnable || _gameState != MINI_GAME_PLAYING) return;
    // A cascade may have taken the jewel away while the finger stayed down.
    if (!isOnBoard(_srcSprite.get())) return;
    const engine::Vec2 p = _jewelBox->convertToNodeSpace(touch->getLocation());
    const engine::Vec2 at = _srcSprite->getPosition();
    const int row = _srcSprite->getRow(), col = _srcSprite->getCol();
    struct Direction {
        engine::Vec2 corner;
        int dRow, dCol;
    };
    // Four jewel-sized squares touch the sides of the picked one. With a half of 35 and the jewel
    // at (100, 100), the upper square runs from (65, 135) to (135, 205). A finger on a diagonal,
    // or beyond these squares, swaps nothing.
    const Direction directions[] = {
        {{-kHalf, kHalf}, 1, 0},
        {{-kHalf, -3.0f * kHalf}, -1, 0},
        {{-3.0f * kHalf, -kHalf}, 0, -1},
        {{kHalf, -kHalf}, 0, 1},
    };
    for (const Direction& d : directions) {
        if (!square(at + d.corner).containsPoint(p)) continue;
        _destSprite = jewelAt(row + d.dRow, col + d.dCol);
        // Remembered for makeSpecial, which turns the stripe the way of the drag.
        _movingVertical = d.dRow != 0;
        swapSprite();
        return;
    }
}

void miniGameJewels::swapSprite() {
    _isAnimationPlaying = true;
    _isTouchEnable = false;
    // A drag over the board's edge has no partner. Nothing moves then, so the next update finds
    // the board still and allows touches again.
    if (!_srcSprite || !_destSprite) {
        _movingVertical = true;
        return;
    }
    miniJewelShape* src = _srcSprite.get();
    miniJewelShape* dest = _destSprite.get();
    const int srcRow = src->getRow(), srcCol = src->getCol();
    const int destRow = dest->getRow(), destCol = dest->getCol();
    const engine::Vec2 srcAt = positionOfItem(srcRow, srcCol);
    const engine::Vec2 destAt = positionOfItem(destRow, destCol);
    // Changes the grid and the jewel's own row and column together, so they can't disagree.
    auto place = [this](miniJewelShape* jewel, int row, int col) {
        _grid[row][col] = jewel;
        jewel->setRow(row);
        jewel->setCol(col);
    };
    // The swap is made in the grid first, so the four chains are measured on the board as it would
    // become.
    place(src, destRow, destCol);
    place(dest, srcRow, srcCol);
    Chain chains[4];
    getColChain(src, chains[0]);
    getRowChain(src, chains[1]);
    getColChain(dest, chains[2]);
    getRowChain(dest, chains[3]);
    const bool stands = std::any_of(std::begin(chains), std::end(chains),
                                    [](const Chain& chain) { return chain.size() >= 3; });
    // A chain counts the jewel itself, so 3 means two matching neighbours. The line is not removed
    // here: update finds it once both slides have ended.
    if (stands) {
        src->runAction(engine::MoveTo::create(kSwapTime, destAt));
        dest->runAction(engine::MoveTo::create(kSwapTime, srcAt));
        return;
    }
    // No line: both slide over and back, and nothing has changed.
    place(src, srcRow, srcCol);
    place(dest, destRow, destCol);
    src->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kSwapTime, destAt), engine::MoveTo::create(kSwapTime, srcAt)}));
    dest->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kSwapTime, srcAt), engine::MoveTo::create(kSwapTime, destAt)}));
}

// Walks along the row, left and then right, and so finds a horizontal line. For equal jewels in
// columns 2 to 5, starting at 3, the chain is 3, 2, 4, 5. Jewels already marked for removal or
// shielded by makeSpecial end the walk.
void miniGameJewels::getColChain(miniJewelShape* jewel, Chain& chain) const {
    chain.push_back(jewel);
    auto joins = [jewel](const miniJewelShape* other) {
        return other && other->getImgIndex() == jewel->getImgIndex() && !other->getIsNeedRemove() &&
               !other->getIgnoreCheck();
    };
    for (int col = jewel->getCol() - 1; joins(jewelAt(jewel->getRow(), col)); --col)
        chain.push_back(jewelAt(jewel->getRow(), col));
    for (int col = jewel->getCol() + 1; joins(jewelAt(jewel->getRow(), col)); ++col)
        chain.push_back(jewelAt(jewel->getRow(), col));
}

// The upright counterpart: walks down the column and then up, so the last entry is the topmost
// jewel if any joined from above.
void miniGameJewels::getRowChain(miniJewelShape* jewel, Chain& chain) const {
    chain.push_back(jewel);
    auto joins = [jewel](const miniJewelShape* other) {
        return other && other->getImgIndex() == jewel->getImgIndex() && !other->getIsNeedRemove() &&
               !other->getIgnoreCheck();
    };
    for (int row = jewel->getRow() - 1; joins(jewelAt(row, jewel->getCol())); --row)
        chain.push_back(jewelAt(row, jewel->getCol()));
    for (int row = jewel->getRow() + 1; joins(jewelAt(row, jewel->getCol())); ++row)
        chain.push_back(jewelAt(row, jewel->getCol()));
}

// Rings and blasts are not in the grid, so their longer animations don't hold up the board.
bool miniGameJewels::anyJewelMoving() const {
    for (const auto& row : _grid)
        for (const miniJewelShape* jewel : row)
            if (jewel && jewel->getNumberOfRunningActions() > 0) return true;
    return false;
}

void miniGameJewels::update(float dt) {
    // The board goes on after the end so that falling jewels and open gaps can settle.
    if (_gameState != MINI_GAME_PLAYING && _gameState != MINI_GAME_OVER) return;
    if (_isAnimationPlaying) _isAnimationPlaying = anyJewelMoving();
    _isTouchEnable = !_isAnimationPlaying;
    if (!_isAnimationPlaying) {
        if (_isNeedFillVacancies) {
            fillSprite();
            // Must be cleared before removeSprite below, which raises it again; the other way
            // round the emptied board would never refill.
            _isNeedFillVacancies = false;
            // With no move found, all jewels are marked and go, and the next still frame fills the
            // whole board anew.
            if (!isHaveMove()) {
                for (const auto& row : _grid)
                    for (miniJewelShape* jewel : row)
                        if (jewel) jewel->setIsNeedRemove(true);
                removeSprite();
            }
        } else {
            checkAndRemoveSprite();
        }
    }
    // The clock also runs while jewels are moving.
    if (_gameState == MINI_GAME_PLAYING && countDown(dt)) showGameOver();
}

void miniGameJewels::makeSpecial(miniJewelShape* jewel) {
    // The shield keeps the new stripe out of later chains and blasts of the same pass; the next
    // pass lifts it. Clearing the mark matters for a jewel its own line has already marked.
    jewel->setIgnoreCheck(true);
    jewel->setIsNeedRemove(false);
    // The direction is that of the last drag, not of the line. fillSprite sets it to vertical, so
    // lines that form after a fall get upright stripes.
    jewel->setDisplayMode(_movingVertical ? miniJewelShape::Vertical : miniJewelShape::Horizontal);
}

void miniGameJewels::checkAndRemoveSprite() {
    for (const auto& row : _grid)
        for (miniJewelShape* jewel : row)
            if (jewel) jewel->setIgnoreCheck(false);
    for (const auto& row : _grid)
        for (miniJewelShape* jewel : row) {
            if (!jewel || jewel->getIsNeedRemove() || jewel->getIgnoreCheck()) continue;
            Chain across, upright;
            getColChain(jewel, across);
            getRowChain(jewel, upright);
            // Just the longer line goes, the upright one on a tie. When two lines of three cross,
            // the shared jewel is marked with the first, and the two left over no longer make a
            // line.
            const Chain& longer = upright.size() >= across.size() ? upright : across;
            if (longer.size() < 3) continue;
            bool kept = false;
            // In a line of four holding one swapped jewel, that jewel stays and gets a stripe
            // while the other three are marked.
            for (miniJewelShape* each : longer)
                if (longer.size() >= 4 && (each == _srcSprite.get() || each == _destSprite.get())) {
                    makeSpecial(each);
                    kept = true;
                } else {
                    markRemove(each);
                }
            // A long line that fell into place by itself.
            if (!kept && longer.size() >= 4) makeSpecial(longer.back());
        }
    removeSprite();
}

void miniGameJewels::markRemove(miniJewelShape* jewel) {
    if (jewel->getIsNeedRemove() || jewel->getIgnoreCheck()) return;
    // Marked before the walk below, so two stripes that reach each other don't call back and forth
    // without end.
    jewel->setIsNeedRemove(true);
    const miniJewelShape::DisplayMode mode = jewel->getDisplayMode();
    if (mode == miniJewelShape::Plain) return;
    // A vertical stripe in column 5 marks the whole of column 5, a horizontal one its whole row.
    for (int i = 0; i < kSize; ++i) {
        miniJewelShape* other = mode == miniJewelShape::Vertical ? jewelAt(i, jewel->getCol())
                                                                 : jewelAt(jewel->getRow(), i);
        if (!other || other == jewel) continue;
        // Stripes met on the way go off in turn.
        if (other->getDisplayMode() != miniJewelShape::Plain)
            markRemove(other);
        else
            other->setIsNeedRemove(true);
    }
}

void miniGameJewels::removeSprite() {
    // Set even when nothing is marked; the next update lowers it again if no jewel moves.
    _isAnimationPlaying = true;
    for (const auto& row : _grid)
        for (miniJewelShape* jewel : row) {
            if (!jewel || !jewel->getIsNeedRemove()) continue;
            // The cells are still occupied now. By the time update acts on this, the shrinking has
            // ended and they are empty.
            _isNeedFillVacancies = true;
            const miniJewelShape::DisplayMode mode = jewel->getDisplayMode();
            if (mode != miniJewelShape::Plain) {
                if (_timerBar) _timerBar->addTime(kStripeBonus);
                if (mode == miniJewelShape::Horizontal)
                    explodeSpecialH(jewel->getPosition());
                else
                    explodeSpecialV(jewel->getPosition());
            }
            explodeSprite(jewel);
        }
}

void miniGameJewels::explodeSprite(miniJewelShape* jewel) {
    // The shrink is an action of a grid jewel, so it holds back the refill until the callback at
    // its end has emptied the cell.
    jewel->runAction(engine::Sequence::create({
        engine::ScaleTo::create(0.2f, 0.0f),
        engine::CallFuncN::create([this](engine::Node* node) { actionEndCallback(node); }),
    }));
    if (engine::Sprite* ring = miniFrameSprite::create("mini_jw_ring_0.png")) {
        ring->setPosition(jewel->getPosition());
        ring->setScale(0.0f);
        ring->runAction(engine::Sequence::create({
            engine::ScaleTo::create(0.2f, 1.0f),
            engine::RemoveSelf::create(),
        }));
        _jewelBox->addChild(ring, 10);
    }
    sound()->playGameSound("mini_se_bubble");
}

// Both halves start on the jewel, stretch for 0.3 s, then slide apart for 0.6 s, the first against
// `away` and the second along it, and remove themselves.
void miniGameJewels::blast(const char* first, const char* second, const engine::Vec2& scale,
                           const engine::Vec2& position, const engine::Vec2& away) {
    const char* frames[] = {first, second};
    const engine::Vec2 targets[] = {position - away, position + away};
    for (int i = 0; i < 2; ++i)
        if (engine::Sprite* half = miniFrameSprite::create(frames[i])) {
            half->setPosition(position);
            half->runAction(engine::Sequence::create({
                engine::ScaleTo::create(0.3f, scale.x, scale.y),
                engine::MoveTo::create(0.6f, targets[i]),
                engine::RemoveSelf::create(),
            }));
            _jewelBox->addChild(half, 10);
        }
    sound()->playGameSound("mini_se_cross");
}

void miniGameJewels::explodeSpecialH(const engine::Vec2& position) {
    blast("mini_jw_h_right.png", "mini_jw_h_left.png", {4.0f, 0.7f}, position,
          {_viewSize.width, 0.0f});
}

void miniGameJewels::explodeSpecialV(const engine::Vec2& position) {
    blast("mini_jw_v_down.png", "mini_jw_v_up.png", {0.7f, 4.0f}, position,
          {0.0f, _viewSize.height});
}

void miniGameJewels::actionEndCallback(engine::Node* node) {
    auto* jewel = dynamic_cast<miniJewelShape*>(node);
    if (!jewel) return;
    // Leaving the tree drops the parent's reference; this one keeps the jewel alive until the
    // function returns.
    const engine::RefPtr<miniJewelShape> held(jewel);
    // The cell is emptied only if it still holds this jewel, so another one placed there is not
    // lost.
    if (isOnBoard(jewel)) _grid[jewel->getRow()][jewel->getCol()] = nullptr;
    jewel->removeFromParentAndCleanup(true);
}

void miniGameJewels::fillSprite() {
    _movingVertical = true;
    _isAnimationPlaying = true;
    // Counts the empty cells met so far in each column, going up. With rows 1 and 2 empty, the
    // jewel of row 3 drops to 1 and that of row 4 to 2. Working from the bottom means the target
    // cell is already free.
    int holes[kSize] = {};
    for (int col = 0; col < kSize; ++col)
        for (int row = 0; row < kSize; ++row) {
            miniJewelShape* jewel = _grid[row][col];
            if (!jewel) {
                ++holes[col];
                continue;
            }
            if (holes[col] == 0) continue;
            const int to = row - holes[col];
            _grid[to][col] = jewel;
            _grid[row][col] = nullptr;
            jewel->setRow(to);
            const engine::Vec2 cell = positionOfItem(to, col);
            // Time follows distance, so all settling jewels fall at one speed: 150 units take 0.25
            // s.
            jewel->runAction(engine::Sequence::create({
                engine::MoveTo::create((jewel->getPositionY() - cell.y) / kFallSpeed, cell),
                engine::CallFunc::create([this] { playCreateSound(); }),
            }));
        }
    int refilled = 0;
    // After settling, the gaps are at the top of each column: two holes in a column of eight are
    // rows 6 and 7.
    for (int col = 0; col < kSize; ++col) {
        for (int row = kSize - holes[col]; row < kSize; ++row)
            createSprite(row, col);
        refilled += holes[col];
    }
    // Cells refilled after the end come free: the game-over screen has the score.
    if (_gameState == MINI_GAME_PLAYING) setScore(_score + kPointsPerCell * refilled);
}

// Gives the kind shared by two of the three cells, or -1. Three cells can't hold pairs of two
// different kinds, so the first pair found settles it.
int miniGameJewels::find(int r1, int c1, int r2, int c2, int r3, int c3) const {
    const miniJewelShape* cells[] = {jewelAt(r1, c1), jewelAt(r2, c2), jewelAt(r3, c3)};
    const int pairs[][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (const auto& pair : pairs) {
        const miniJewelShape* a = cells[pair[0]];
        const miniJewelShape* b = cells[pair[1]];
        if (a && b && a->getImgIndex() == b->getImgIndex()) return a->getImgIndex();
    }
    return -1;
}

// Each test takes one neighbour of the jewel and the two diagonal cells on the opposite side. For
// a jewel at row 3, column 3 with its kind at (3, 2) and (4, 4), the first test succeeds: moving
// (4, 4) down to (3, 4) completes columns 2 to 4.
bool miniGameJewels::isHaveMove() const {
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c) {
            const miniJewelShape* jewel = _grid[r][c];
            if (!jewel) continue;
            const int v = jewel->getImgIndex();
            if (v == find(r, c - 1, r - 1, c + 1, r + 1, c + 1) ||
                v == find(r, c + 1, r - 1, c - 1, r + 1, c - 1) ||
                v == find(r - 1, c, r + 1, c - 1, r + 1, c + 1) ||
                v == find(r + 1, c, r - 1, c - 1, r - 1, c + 1))
                return true;
        }
    return false;
}

void miniGameJewels::playCreateSound() {
    sound()->playGameSound("mini_se_move");
}
