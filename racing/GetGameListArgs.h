#pragma once

// Which open challenges to list.
struct GetGameListArgs {
    int difficulty = 0;
    int scene_id = 0;
    int bet_min = 0;
    int bet_max = 0;
    int count = 0;
};
