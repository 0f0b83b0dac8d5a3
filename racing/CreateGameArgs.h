#pragma once

// A new head-to-head challenge.
struct CreateGameArgs {
    int difficulty = 0;
    int scene_id = 0;
    int bet = 0;
};
