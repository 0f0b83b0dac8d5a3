#pragma once

// The outcome of a race against a recorded run.
struct FinishSampleGameArgs {
    int game_id = 0;
    int game_result = 0;
    int player_score = 0;
};
