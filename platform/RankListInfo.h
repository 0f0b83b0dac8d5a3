#pragma once

#include <vector>

#include "platform/RankListItem.h"

// A leaderboard answer: the player's own rank (0 when unranked), the number
// of ranked players and the page asked for. `rankList` is the client's
// current page, valid until its next leaderboard answer.
struct RankListInfo {
    int your_rank = 0;
    int total_num = 0;
    const std::vector<RankListItem>& rankList;
};
