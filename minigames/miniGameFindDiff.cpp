/*
 * Runs the rounds of a spot-the-odd-picture game against a clock. A grid grows in, a tap is judged
 * and marked, the grid shrinks away and the next one is laid, each step handing on to the next
 * through a delayed action on the game node. _answerLocked ties the steps together: it is set when
 * a tap is judged and cleared when the next grid is laid, so one grid takes one answer. The layout
 * records have to be loaded before the first grid is drawn from them.
 */
#include "minigames/miniGameFindDiff.h"

#include <algorithm>
#include <cstdlib>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "minigames/mgDatas.h"
#include "minigames/miniBackdrop.h"
#include "minigames/miniFrameSprite.h"
#include "minigames/miniGameTable.h"
#include "minigames/miniGameUtils.h"
#include "minigames/miniSound.h"

namespace {

// The judged pause has to outlast the mark's growth: at 0.7 against 0.3 seconds the mark stands at
// full size for 0.4 seconds. With the shrink, the next grid starts about 0.9 seconds after a tap.
constexpr float kGrowSeconds = 0.2f;
constexpr float kMarkSeconds = 0.3f;
constexpr float kJudgedSeconds = 0.7f;
constexpr float kShrinkSeconds = 0.2f;

}  // namespace

miniGameFindDiff* miniGameFindDiff::create() {
    return engine::createWith(new miniGameFindDiff(), &miniGameFindDiff::init);
}

bool miniGameFindDiff::init() {
    if (!initGameScene(false)) return false;
    setName("miniGameFindDiff");
    loadGameSheet();
    const float w = _viewSize.width, h = _viewSize.height;
    miniBackdrop::Look look;
    look.ground = 1;
    look.cloudsOnTop = true;
    look.flippedClouds = {0.0f};
    miniBackdrop::add(this, _viewSize, look);
    _iconLayer = engine::Node::create();
    _iconLayer->setName("mini_fd_icons");
    _iconLayer->setContentSize(_areaSize);
    // Centres the square area in the view; a view 720 wide puts its left edge at 40.
    _iconLayer->setPosition((w - _areaSize.width) * 0.5f, (h - _areaSize.height) * 0.5f);
    addChild(_iconLayer, 0);
    loadDiffGroups();
    arrangeHud(HudArrangement::ScoreCentred);
    setTimeLimit(miniGameTable::kTimeLimit);
    finishCreation();
    return true;
}

void miniGameFindDiff::loadDiffGroups() {
    getFindDiffGameDatas(_diffGroups);
    // Walks from the back, so an erase only shifts records already checked. The test comes before
    // the decrement, which ends the loop at index 0 without wrapping the unsigned counter.
    for (std::size_t i = _diffGroups.size(); i-- > 0;) {
        const miniObjDiffGroupInfo* group = _diffGroups.at(i);
        if (group->cols >= 1 && group->rows >= 1) continue;
        engine::log("miniGameFindDiff: level %d pair %s has %d columns and %d rows; skipped",
                    group->level, group->imgA.c_str(), group->cols, group->rows);
        _diffGroups.erase(i);
    }
}

void miniGameFindDiff::gameStart() {
    addIconMatrix();
    miniBaseGame::gameStart();
}

void miniGameFindDiff::update(float dt) {
    if (_gameState != MINI_GAME_PLAYING) return;
    if (countDown(dt)) showGameOver();
}

// With records for levels 3 and 5 only, level 4 gives 3, level 9 gives 5 and level 1 gives 3. The
// result 0 matches no usable record, and addIconMatrix then lays nothing.
int miniGameFindDiff::playableLevel(int level) const {
    int below = 0, above = 0;
    for (const miniObjDiffGroupInfo* group : _diffGroups) {
        if (group->level <= level)
            below = std::max<int>(below, group->level);
        else if (above == 0 || group->level < above)
            above = group->level;
    }
    return below > 0 ? below : above;
}

void miniGameFindDiff::addIconMatrix() {
    _answerLocked = false;
    miniSound::getInstance()->playGameSound("mini_se_move");
    // A level the data leaves empty borrows the nearest one below (or above),
    // so the grids keep coming whatever the data holds.
    const int level = playableLevel(_curLevel);
    std::vector<const miniObjDiffGroupInfo*> groups;
    for (const miniObjDiffGroupInfo* group : _diffGroups)
        if (group->level == level) groups.push_back(group);
    // Must come before the random pick, which takes a remainder by the number of groups.
    if (groups.empty()) return;
    const miniObjDiffGroupInfo* group = groups[lrand48() % groups.size()];
    const int cols = group->cols, rows = group->rows;
    // Columns share the view's width, up to kMaxCell: in a view 640 wide, 8 columns get 80 each,
    // while 4 columns stop at 100.
    const float cell = std::min(_viewSize.width / static_cast<float>(cols), kMaxCell);
    // The clamp needs at least one column and one row, which loadDiffGroups ensures by dropping
    // smaller records.
    const int oddCol = std::clamp(miniGameUtils::getRandomInt(0, cols - 1), 0, cols - 1);
    const int oddRow = std::clamp(miniGameUtils::getRandomInt(0, rows - 1), 0, rows - 1);
    // Positions are picture centres, so a row spans one cell less than its column count: 4 columns
    // of 100 in an area of 640 start at 170 and end at 470.
    const float x0 = (_areaSize.width - cell * static_cast<float>(cols - 1)) * 0.5f;
    const float y0 = (_areaSize.height - cell * static_cast<float>(rows - 1)) * 0.5f;
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < cols; ++k) {
            const bool odd = k == oddCol && r == oddRow;
            engine::Sprite* picture = miniFrameSprite::create(odd ? group->imgB : group->imgA);
            // A picture that can't be created leaves a gap; the other cells keep their places.
            if (!picture) continue;
            picture->setTag(odd ? kTagOdd : kTagSame);
            const float width = picture->getContentSize().width;
            // Shrunk to fit a cell, never enlarged; the width alone decides.
            const float scale = cell < width ? cell / width : 1.0f;
            picture->setPosition(x0 + static_cast<float>(k) * cell,
                                 y0 + static_cast<float>(r) * cell);
            _iconLayer->addChild(picture, 5);
            _gridIcons.emplace_back(picture);
            picture->setScale(0.0f);
            picture->setOpacity(0);
            picture->runAction(engine::Spawn::create({
                engine::ScaleTo::create(kGrowSeconds, scale),
                engine::FadeIn::create(kGrowSeconds),
            }));
        }
}

void miniGameFindDiff::clearIconMatrix() {
    while (!_gridIcons.empty()) {
        // The local reference keeps the picture alive once it has left the list. From then on the
        // icon layer holds it until RemoveSelf takes it out.
        const engine::RefPtr<engine::Sprite> picture = std::move(_gridIcons.back());
        _gridIcons.pop_back();
        picture->runAction(engine::Sequence::create({
            engine::ScaleTo::create(kShrinkSeconds, 0.0f),
            engine::RemoveSelf::create(),
        }));
    }
    // Runs on the game, since the pictures remove themselves. The delay equals the shrink time, so
    // the new grid appears as the old one vanishes.
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kShrinkSeconds),
        engine::CallFunc::create([this] { addIconMatrix(); }),
    }));
    ++_gridsDone;
    // Already updated when the delayed addIconMatrix reads it. Grids 1 and 2 are level 1, grid 3
    // is level 2, and from 18 finished grids on the level stays at 10.
    _curLevel = std::min(kMaxLevel, _gridsDone / 2 + 1);
}

bool miniGameFindDiff::onTouchBegan(engine::Touch* touch) {
    if (_gameState != MINI_GAME_PLAYING || _answerLocked) return true;
    const engine::Vec2 at = _iconLayer->convertToNodeSpace(touch->getLocation());
    // Held: judging never shortens the grid, but the copy keeps the loop safe.
    const std::vector<engine::RefPtr<engine::Sprite>> pictures = _gridIcons;
    // The loop doesn't stop at a hit; the lock set by clickTagIcon turns further hits of the same
    // touch into no-ops.
    for (const auto& picture : pictures)
        if (picture->getBoundingBox().containsPoint(at)) clickTagIcon(picture.get());
    return true;
}

void miniGameFindDiff::clickTagIcon(engine::Sprite* picture) {
    if (_answerLocked) return;
    _answerLocked = true;
    miniSound* sound = miniSound::getInstance();
    if (picture->getTag() == kTagOdd) {
        setScore(_score + kPoints);
        playGameNumEff(_iconLayer, 100, picture->getPosition() + engine::Vec2{0.0f, 30.0f}, kPoints,
                       0);
        playMarkIcon(picture, kMarkRight);
        sound->playGameSound("mini_se_bingo");
    } else {
        playMarkIcon(picture, kMarkWrong);
        // The search can come back empty if the odd picture could not be created, hence the check
        // before marking it.
        const auto odd = std::find_if(_gridIcons.begin(), _gridIcons.end(),
                                      [](const auto& each) { return each->getTag() == kTagOdd; });
        if (odd != _gridIcons.end()) playMarkIcon(odd->get(), kMarkRight);
        sound->playGameSound("mini_se_wrong");
    }
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kJudgedSeconds),
        engine::CallFunc::create([this] { clearIconMatrix(); }),
    }));
}

void miniGameFindDiff::playMarkIcon(engine::Sprite* picture, int kind) {
    engine::Sprite* mark = miniFrameSprite::create(kind == kMarkRight ? "mini_fd_mark_right.png"
                                                                      : "mini_fd_mark_wrong.png");
    if (!mark) return;
    const engine::Size size = picture->getContentSize();
    mark->setPosition(size.width * 0.5f, size.height * 0.5f);
    mark->setScale(0.0f);
    mark->setOpacity(0);
    // As a child of the picture, the mark takes on its scale, shrinks with it and leaves the tree
    // with it.
    picture->addChild(mark, 1);
    mark->runAction(engine::Spawn::create({
        engine::ScaleTo::create(kMarkSeconds, 1.0f),
        engine::FadeIn::create(kMarkSeconds),
    }));
}
