#pragma once

#include <string>

// One open challenge of a game list ("creater" is the server's spelling).
struct GameList {
    int game_id = 0;
    std::string create_time;
    int creater_image = 0;
    std::string creater_name;
    std::string creater_info;
    int bet = 0;
    int difficulty = 0;
    int scene_id = 0;
    int creater_level = 0;
    bool operator==(const GameList&) const = default;
};
