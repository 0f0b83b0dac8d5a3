#pragma once

#include <string>

// Who the game-data client speaks for: the account, the app and platform it
// plays on, and the last cloud save it read. Kept in memory only; the
// password is never stored on disk.
class QFPlayerLoginInfo {
public:
    // The platform code the game-data servers know this game's phones by.
    static constexpr int kPlatformCode = 1;

    explicit QFPlayerLoginInfo(int appId) : app_id(appId) {}

    int player_id = 0;
    std::string player_name;
    std::string player_pw;
    std::string email;
    int platform_code = kPlatformCode;
    int app_id = 0;
    int state_num = 0;
    std::string game_data;
    int player_level = 0;
};
