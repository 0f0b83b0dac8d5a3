#pragma once

#include <string>

// Where one challenge stands: its status is the server's, passed on as given.
struct QueryResult {
    int game_id = 0;
    int bet = 0;
    int creater_score = 0;
    int challenger_score = 0;
    int status = 0;
    int challenger_image = 0;
    std::string challenger_name;
    int challenger_level = 0;
    int challenger_driver = 0;
    std::string challenger_file;
    std::string update_time;
    bool operator==(const QueryResult&) const = default;
};
