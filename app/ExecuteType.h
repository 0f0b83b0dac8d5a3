#pragma once

// The screen ids `SceneManager::execute` knows. Any int converts safely (the
// type is fixed), so an id from outside the table is simply one without a
// screen.
enum ExecuteType : int {
    ExecuteSplash = 0,
    ExecuteHead = 1,
    ExecuteHall = 2,
    ExecuteSelStage = 3,
    ExecuteGame = 4,
};

// How the old screen is taken away: only by clearing the root layer.
enum ExecuteEffect : int {
    EffectNone = 0,
};
