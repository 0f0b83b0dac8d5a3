#pragma once

#include <string>

// A recorded run others can race against.
struct CreateSampleGameArgs {
    int map_id = 0;
    int stage_id = 0;
    int car_id = 0;
    std::string player_name;
    int player_image = 0;
    int player_level = 0;
};
