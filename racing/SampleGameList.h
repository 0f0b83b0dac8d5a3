#pragma once

#include <string>

// One recorded run of a sample game list.
struct SampleGameList {
    int game_id = 0;
    int player_image = 0;
    std::string player_name;
    int player_level = 0;
    int car_id = 0;
    std::string file_id;
    int game_score = 0;
    int game_result = 0;
    bool operator==(const SampleGameList&) const = default;
};
