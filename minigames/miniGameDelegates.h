#pragma once

// What the games' moving pieces tell the game that owns them. Every
// operation takes the reporting piece and does nothing by default; a game
// derives from the interfaces of its pieces. A piece holds a plain pointer to
// its game, which outlives it (the pieces are in the game's tree).

class miniAirJumpObj;
class miniBrickObj;
class miniFishObj;
class miniFlyBirdObj;
class miniHamsterObj;
class miniKrakoutBallObj;

class miniAirJumpObjDeleage {
public:
    virtual ~miniAirJumpObjDeleage() = default;
    // The hero touched the floating object.
    virtual void onEatTagObj(miniAirJumpObj*) {}
};

class miniFlyBirdObjDeleage {
public:
    virtual ~miniFlyBirdObjDeleage() = default;
    // The bird touched the coin or bomb.
    virtual void onEatTagObj(miniFlyBirdObj*) {}
};

class miniFishObjDeleage {
public:
    virtual ~miniFishObjDeleage() = default;
    // The hook caught the fish.
    virtual void onCatchFishObj(miniFishObj*) {}
    // The fish swam off its path or was landed; it may be removed.
    virtual void onObjDisappeared(miniFishObj*) {}
};

class miniHamsterObjDeleage {
public:
    virtual ~miniHamsterObjDeleage() = default;
    // A tap hit the pop-up: its effect, sound and score pop-up.
    virtual void onClickedHamsterObj(miniHamsterObj*) {}
    // The pop-up sank or faded away; it may be removed.
    virtual void onObjDisappeared(miniHamsterObj*) {}
};

// Find the difference derives from this one and keeps the hook empty: its
// pictures are plain sprites.
class miniFindDiffObjDeleage {
public:
    virtual ~miniFindDiffObjDeleage() = default;
    virtual void onClickedHamsterObj(miniHamsterObj*) {}
};

class miniBrickObjDeleage {
public:
    virtual ~miniBrickObjDeleage() = default;
    // The brick started to break (a ball or a blast): points, pop-up, gift.
    virtual void onBreakTagBrick(miniBrickObj*) {}
    // The brick finished breaking; it removes itself after this.
    virtual void onBrickDestoryed(miniBrickObj*) {}
};

class miniKrakoutBallDeleage {
public:
    virtual ~miniKrakoutBallDeleage() = default;
    // The ball finished shrinking after it reached the floor; it removes
    // itself after this.
    virtual void onBallDestoryed(miniKrakoutBallObj*) {}
};
