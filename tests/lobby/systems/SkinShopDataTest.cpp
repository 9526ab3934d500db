// The client's SkinShop table as the build writes it (data/config/Config.json, then Client.json, into
// Resources/Config.bytes) against the skin sprites the asset tool makes.
#include <filesystem>
#include <set>
#include <string>

#include "lobby/skins/SkinSystem.hpp"
#include "tests/lobby/systems/SystemsFixture.hpp"

namespace
{

class SkinShopDataTest : public systems_tests::SystemsFixture
{
};

// Takes the rows from the built table and follows each one to its two sprite files, then lets the
// skin system load them all.
TEST_F(SkinShopDataTest, TwelveSkinsWithUniqueIdsAndAGeneratedSpriteForEveryName)
{
    // The fixture has already put rows into the table. They are dropped so that the checks see
    // what LoadConfig() reads.
    kest::table::GlobalData::Table.Clear();
    kest::table::GlobalData::LoadConfig();
    const auto& rows = kest::table::GlobalData::Table.SkinShop;
    ASSERT_EQ(rows.size(), 12U);
    std::set<std::int32_t> ids;
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const auto& row = rows[i];
        SCOPED_TRACE(row.ID);
        EXPECT_TRUE(ids.insert(row.ID).second) << "unique";
        EXPECT_EQ(row.ID, static_cast<std::int32_t>(i + 1)) << "in order";
        // The skin with id 1 is free and the others cost 500.
        EXPECT_EQ(row.Cost, row.ID == 1 ? 0 : 500);
        const std::filesystem::path resources = testing_support::ClientResources();
        EXPECT_TRUE(std::filesystem::exists(resources / "SnakeHeads" / (row.HeadName + ".sprite.json")));
        EXPECT_TRUE(std::filesystem::exists(resources / "SnakeBodies" / (row.BodyName + ".sprite.json")));
    }
    client::SkinSystem& skins = mox::core::MoxWorld::GetSystem<client::SkinSystem>();
    skins.LoadAllSkins();
    // Equal counts mean that each row found its head and its body sprite, as a row without a match
    // gets no entry.
    EXPECT_EQ(skins.availableHeadSkins().size(), rows.size());
    EXPECT_EQ(skins.availableBodySkins().size(), rows.size());
    EXPECT_TRUE(log.Entries().empty());
}

} // namespace
