/*
 * Covers the promotion list that PublicData reads from Promote_Data.json: its order, the lookups
 * by English name and which copy of the file is used. The tests call initData first, since the
 * lookups answer from the loaded list.
 */
#include "data/PublicData.h"

#include <filesystem>

#include "DataTestSupport.h"

namespace {

class PublicDataTest : public data_test::DataTest {};

TEST_F(PublicDataTest, EntriesWithoutAnOrderSortLast) {
    PublicData* data = PublicData::getInstance();
    data->initData();
    const auto& entries = data->getData();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Name_EN, "Order Three");
    EXPECT_EQ(entries[0].WinPhone_Order, PublicData::kUnorderedOrder);
    EXPECT_EQ(entries[1].Android_Order, PublicData::kUnorderedOrder);
    EXPECT_EQ(entries[2].Android_Order, PublicData::kUnorderedOrder);
    // The two entries without an order tie, so the test accepts them in either position.
    const GamePublicData& bare = entries[1].Name_EN == "Bare" ? entries[1] : entries[2];
    EXPECT_EQ(bare.ID, 3);
    EXPECT_EQ(bare.Icon, "");
    EXPECT_EQ(bare.GemNumber, 0);
}

TEST_F(PublicDataTest, LookupsByEnglishName) {
    PublicData* data = PublicData::getInstance();
    data->initData();
    EXPECT_EQ(data->getTargetPlatformString("Zero Order"), "com.example.zero");
    EXPECT_EQ(data->getTargetOlatformOrder("Order Three"), 3);
    EXPECT_EQ(data->getOpenStoreString("Order Three"), "market://details?id=com.example.three");
    EXPECT_EQ(data->getTargetPlatformString("Unknown"), "");
    EXPECT_EQ(data->getTargetOlatformOrder("Unknown"), 0);
    EXPECT_EQ(data->getOpenStoreString("Unknown"), "");
}

TEST_F(PublicDataTest, DeliveredCopyWinsAndMissingFilesLeaveAnEmptyList) {
    const std::string download = writable + "download/";
    std::filesystem::create_directories(download);
    data_test::writeFile(
        download + "Promote_Data.json",
        R"([{"Name_EN": "New", "Android": "com.example.new", "Android_Order": 1}])");
    // The content root has a list of three entries, so finding the single entry New shows that the
    // added folder was searched first.
    engine::FileUtils::getInstance().addSearchPath(download, true);
    PublicData* data = PublicData::getInstance();
    data->initData();
    ASSERT_EQ(data->getData().size(), 1u);
    EXPECT_EQ(data->getData()[0].Name_EN, "New");

    useResources("odd");
    captureLog();
    // The downloaded copy is still on disk, so this also expects the change of resource root to
    // drop the added search path. The one entry loaded before must go too.
    data->initData();
    EXPECT_TRUE(data->getData().empty());
    EXPECT_TRUE(logged("Json file is not find [Config/Promote_Data.json]"));
}

}  // namespace
