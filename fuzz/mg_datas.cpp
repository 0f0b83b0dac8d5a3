// Feeds arbitrary bytes to the three mini-game layout-data loaders (the file
// may come from the update server) and reads every record the games read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "minigames/mgDatas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::RefVector<miniObjPosGroupInfo> groups;
    engine::RefVector<miniObjDiffGroupInfo> pairs;
    engine::RefVector<miniObjFishingInfo> fish;
    readAirJumpPosDatas(text, groups);
    readFindDiffGameDatas(text, pairs);
    readFishingGameDatas(text, fish);
    long sum = 0;
    for (const miniObjPosGroupInfo* group : groups) {
        sum += group->level + group->length;
        for (const miniObjPosInfoItem* item : group->posArray)
            sum += item->type + static_cast<long>(item->pos.x > 0.0f);
    }
    for (const miniObjDiffGroupInfo* pair : pairs)
        sum += pair->cols * pair->rows + static_cast<long>(pair->imgA.size());
    for (const miniObjFishingInfo* kind : fish)
        sum += kind->speed + kind->score + static_cast<long>(kind->addIntval > kind->showTime);
    engine::AutoreleasePool::getInstance().clear();
    return sum == -1 ? 1 : 0;
}
