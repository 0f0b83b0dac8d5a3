/*
 * Feeds small XML texts to the three mini-game layout readers and checks the records they leave in
 * the caller's list: which elements become records, how repeated keys and odd numbers are read,
 * and when the list is kept or emptied. The cases on written text call the read functions
 * directly. The last case calls the get functions, which look the file up through the shared
 * FileUtils, so it has to set the resource root and the search paths before the first call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/files/FileUtils.h"
#include "minigames/mgDatas.h"

namespace {

// Records and nodes are autoreleased: the pool is drained after each case.
class MiniGameData : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::getInstance().clear(); }
};

// The XML comment in front makes a reader pass over a node that is not an element before it gets
// to the root.
std::string document(const std::string& body) {
    return "<!-- a comment first, as the shipped file has -->\n<mg>" + body + "</mg>";
}

TEST_F(MiniGameData, PositionGroupsSplitPiecesAndKeepTheLaterKey) {
    engine::RefVector<miniObjPosGroupInfo> groups;
    readAirJumpPosDatas(
        document("<air_jump><pos_group><level>3</level><length>900</length>"
                 "<pos_array>0,0,0|1,2|10,20,3|-5.5,7.25,2</pos_array></pos_group>"
                 "<pos_group><pos_array>1,1,1|2,2,2</pos_array><level>1</level><level>4</level>"
                 "<pos_array>9,8,7</pos_array></pos_group>"
                 "<other_group><level>9</level></other_group></air_jump>"),
        groups);
    ASSERT_EQ(groups.size(), 2u) << "one record per pos_group, others skipped";
    EXPECT_EQ(groups[0]->level, 3);
    EXPECT_EQ(groups[0]->length, 900);
    // Pieces are split at the bars and need three numbers: of the four here "1,2" drops out, so
    // 10,20,3 moves up to index 1.
    ASSERT_EQ(groups[0]->posArray.size(), 3u) << "\"0,0,0\" is kept, \"1,2\" skipped";
    EXPECT_EQ(groups[0]->posArray[1]->pos, (engine::Vec2{10, 20}));
    EXPECT_EQ(groups[0]->posArray[1]->type, 3);
    EXPECT_EQ(groups[0]->posArray[2]->pos, (engine::Vec2{-5.5f, 7.25f}));
    EXPECT_EQ(groups[1]->level, 4) << "a repeated key keeps the later value";
    ASSERT_EQ(groups[1]->posArray.size(), 1u) << "a second pos_array replaces the first";
    EXPECT_EQ(groups[1]->posArray[0]->type, 7);
}

TEST_F(MiniGameData, NumbersSaturateAndNonFiniteDecimalsReadAsZero) {
    engine::RefVector<miniObjFishingInfo> fish;
    readFishingGameDatas(
        document("<fishing><fish_group><level>99999999999999999999</level><pos_y>-40000</pos_y>"
                 "<score> 12abc</score><move_type>x</move_type><add_intval>1e300</add_intval>"
                 "<show_time>nan</show_time><speed>2.9</speed><nml_img>f.png</nml_img>"
                 "</fish_group><fish_group><speed>1e300</speed><add_intval>inf</add_intval>"
                 "<show_time>-2.5</show_time></fish_group></fishing>"),
        fish);
    ASSERT_EQ(fish.size(), 2u);
    // Whole numbers stop at the 16-bit limits, and text is read up to the first character that
    // cannot belong to a number: " 12abc" gives 12, "x" gives 0.
    EXPECT_EQ(fish[0]->level, 32767);
    EXPECT_EQ(fish[0]->posY, -32768);
    EXPECT_EQ(fish[0]->score, 12);
    EXPECT_EQ(fish[0]->moveType, 0);
    // 1e300 is finite but too big for a float and is held at the largest one, while nan and inf
    // become 0.
    EXPECT_FLOAT_EQ(fish[0]->addIntval, std::numeric_limits<float>::max());
    EXPECT_EQ(fish[0]->showTime, 0.0f);
    EXPECT_EQ(fish[0]->speed, 2) << "truncated";
    EXPECT_EQ(fish[0]->nmlImg, "f.png");
    EXPECT_EQ(fish[0]->capImg, "");
    EXPECT_EQ(fish[1]->speed, 32767);
    EXPECT_EQ(fish[1]->addIntval, 0.0f);
    EXPECT_FLOAT_EQ(fish[1]->showTime, -2.5f);
    EXPECT_FALSE(fish[1]->onScreen);
    EXPECT_EQ(fish[1]->spawnCountdown, 0.0f);
}

TEST_F(MiniGameData, ADocumentWithoutRootLeavesTheListAndARootEmptiesIt) {
    engine::RefVector<miniObjDiffGroupInfo> pairs;
    readFindDiffGameDatas(
        document("<find_diff><diff_group><level>2</level><cols>4</cols><rows>3</rows>"
                 "<img_a>a.png</img_a><img_b>b.png</img_b></diff_group></find_diff>"),
        pairs);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0]->cols, 4);
    EXPECT_EQ(pairs[0]->imgB, "b.png");
    for (const char* text : {"", "<!-- only a comment -->", "not xml at all"}) {
        readFindDiffGameDatas(text, pairs);
        EXPECT_EQ(pairs.size(), 1u) << text;
    }
    // This text has a root but no find_diff in it: that counts as a list of no pairs, so the old
    // record goes.
    readFindDiffGameDatas("<root/>", pairs);
    EXPECT_TRUE(pairs.empty());
}

TEST_F(MiniGameData, TheShippedFileLoadsThroughTheSearchPaths) {
    const std::string pack = std::string(DOCTOR_BIN_DIR) + "/../content";
    if (!std::filesystem::exists(pack + "/Config/MiniGames/mgDatas.dat"))
        GTEST_SKIP() << "the content pack is not built";
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setResourceRoot(pack);
    files.setSearchPaths({"Config"});
    engine::RefVector<miniObjPosGroupInfo> groups;
    engine::RefVector<miniObjDiffGroupInfo> pairs;
    engine::RefVector<miniObjFishingInfo> fish;
    getAirJumpPosDatas(groups);
    getFindDiffGameDatas(pairs);
    getFishingGameDatas(fish);
    EXPECT_EQ(groups.size(), 20u);
    EXPECT_EQ(pairs.size(), 20u);
    EXPECT_EQ(fish.size(), 6u);
    for (const miniObjPosGroupInfo* group : groups) {
        ASSERT_FALSE(group->posArray.empty());
        EXPECT_EQ(group->posArray[0]->pos, engine::Vec2{}) << "the opening object is kept";
    }
    // With no search path set, the file under Config is not found; the 20 records of the earlier
    // call must survive.
    files.setSearchPaths({});
    getAirJumpPosDatas(groups);
    EXPECT_EQ(groups.size(), 20u) << "a missing file leaves the list";
}

}  // namespace
