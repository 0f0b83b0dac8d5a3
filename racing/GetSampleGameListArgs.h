#pragma once

// Which recorded runs to list.
struct GetSampleGameListArgs {
    int map_id = 0;
    int stage_id = 0;
    int diff_mode = 0;
};
