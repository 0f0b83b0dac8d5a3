#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/math/Size.h"
#include "engine/nodes/Sprite.h"
#include "minigames/miniBaseGame.h"
#include "minigames/miniGameDelegates.h"
#include "minigames/miniObjDiffGroupInfo.h"

// Find the difference: a grid of identical pictures with exactly one odd
// one out. A right tap scores 10, a wrong one shows where the odd one was;
// either way a new grid follows after a short pause, and every two grids the
// next ones come from a higher level of the layout data (up to 10). The
// pictures are plain sprites: the tag is all that tells the odd one apart.
class miniGameFindDiff : public miniBaseGame, public miniFindDiffObjDeleage {
public:
    static constexpr int kGameId = 4;
    static constexpr int kMaxLevel = 10;
    static constexpr int kPoints = 10;
    static constexpr float kMaxCell = 100.0f;
    // The engine tags of the grid's pictures.
    static constexpr int kTagSame = 1, kTagOdd = 2;
    // What a mark says.
    static constexpr int kMarkWrong = 1, kMarkRight = 2;

    static miniGameFindDiff* create();

    // The first grid, then play.
    void gameStart() override;
    // Claims every touch; in play, while no answer is pending, the first
    // picture under the finger is judged.
    bool onTouchBegan(engine::Touch* touch) override;
    // The clock, in play only; grids come and go by taps and actions.
    void update(float dt) override;

    void addIconMatrix();
    void clearIconMatrix();
    void clickTagIcon(engine::Sprite* picture);
    void playMarkIcon(engine::Sprite* picture, int kind);

    // The level a grid for `level` is drawn from: the highest one up to it
    // that has a record, else the lowest above; 0 when no level has any.
    int playableLevel(int level) const;

    engine::Node* getIconLayer() const { return _iconLayer; }
    const std::vector<engine::RefPtr<engine::Sprite>>& getGridIcons() const { return _gridIcons; }
    const engine::RefVector<miniObjDiffGroupInfo>& getDiffGroups() const { return _diffGroups; }
    int getCurLevel() const { return _curLevel; }
    int getGridsDone() const { return _gridsDone; }
    bool isAnswerLocked() const { return _answerLocked; }

private:
    miniGameFindDiff() : miniBaseGame(kGameId) {}
    bool init() override;
    // The layout data's usable records: one with no column or no row could
    // lay no grid, so it is dropped (with a log line) when the data is read.
    void loadDiffGroups();

    engine::Node* _iconLayer = nullptr;  // a child
    engine::Size _areaSize{640.0f, 640.0f};
    int _curLevel = 1;
    int _gridsDone = 0;
    bool _answerLocked = false;
    std::vector<engine::RefPtr<engine::Sprite>> _gridIcons;
    engine::RefVector<miniObjDiffGroupInfo> _diffGroups;
};
