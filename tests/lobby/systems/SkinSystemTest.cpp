/*
 * Checks how the skin system joins the SkinShop rows with the sprites and how it answers ids that
 * have none. Each test puts its rows into the global table and loads, after which lookups go by
 * row id. An id without a sprite gets the first row's skin and a log line, while an empty table
 * gives null. The pit background is chosen separately, from a stored index, and is applied to the
 * floor's renderer in the scene.
 */
#include <set>
#include <string>
#include <vector>

#include "lobby/skins/SkinSystem.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/MeshRenderer.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Sprite.hpp"
#include "tests/lobby/systems/SystemsFixture.hpp"

namespace
{

using client::SkinSystem;
using kest::table::SkinShopDefine;
using mox::core::MoxWorld;

class SkinSystemTest : public systems_tests::SystemsFixture
{
protected:
    // Sets the rows before loading, since loading reads the table. A second call in the same test
    // reloads the same system, so references from the first call then see the new rows.
    SkinSystem& Skins(std::vector<SkinShopDefine> rows)
    {
        kest::table::GlobalData::Table.SkinShop = std::move(rows);
        SkinSystem& skins = MoxWorld::GetSystem<SkinSystem>();
        skins.LoadAllSkins();
        return skins;
    }
    // The id and the sprite number are separate, so two rows can share an id and still be told
    // apart: Row(1, 2) is id 1 with Head_2.
    static SkinShopDefine Row(std::int32_t id, int sprite)
    {
        return {id, 500, "Body_" + std::to_string(sprite), "Head_" + std::to_string(sprite)};
    }
};

TEST_F(SkinSystemTest, EveryRowOfTheClientGetsItsHeadAndBody)
{
    SkinSystem& skins = Skins(testing_support::ClientSkinShop());
    EXPECT_EQ(skins.availableHeadSkins().size(), 12U);
    EXPECT_EQ(skins.availableBodySkins().size(), 12U);
    for (std::int32_t id = 1; id <= 12; ++id)
    {
        EXPECT_EQ(skins.GetHeadSkin(id)->name(), "Head_" + std::to_string(id));
        EXPECT_EQ(skins.GetBodySkin(id)->name(), "Body_" + std::to_string(id));
        EXPECT_NE(skins.GetHeadSkin(id)->texture(), nullptr) << "with its pixels";
    }
    EXPECT_EQ(skins.availableBackgrounds().size(), 4U);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SkinSystemTest, AnIdWithoutASpriteGetsTheFirstRowsOnceLogged)
{
    SkinSystem& skins = Skins(testing_support::ClientSkinShop());
    // Five lookups with three different ids, asked for heads and for bodies, make 3 * 2 = 6
    // warnings. The head of 99 is asked first, which fixes the first line.
    for (const std::int32_t id : {99, 0, 99, -7, 0})
    {
        EXPECT_EQ(skins.GetHeadSkin(id)->name(), "Head_1") << id;
        EXPECT_EQ(skins.GetBodySkin(id)->name(), "Body_1") << id;
    }
    const std::vector<std::string> warnings = log.Texts(engine::LogLevel::Warning);
    EXPECT_EQ(warnings.size(), 6U) << "one line per id, for heads and for bodies";
    EXPECT_EQ(warnings.front(), "SkinSystem--no head sprite for skin id 99; the skin of id 1 is used");

    // Ids from the server are logged up to a cap, then only answered.
    log.Clear();
    // Asks for twice as many new ids as the cap allows. Clearing the capture does not clear the
    // system's own record, so the three head ids from above still count. The three body ids do
    // not, or the total would be lower by three more.
    for (std::int32_t id = 1000; id < 1000 + 2 * static_cast<std::int32_t>(SkinSystem::MaxLoggedIds); ++id)
    {
        EXPECT_EQ(skins.GetHeadSkin(id)->name(), "Head_1");
    }
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), SkinSystem::MaxLoggedIds - 3) << "99, 0 and -7 were logged";
}

TEST_F(SkinSystemTest, RandomDrawsPickOnlyTheIdsThatHaveSprites)
{
    // The ids 3 and 4 are left out on purpose. A draw between 1 and 5 could hit them and would
    // quietly fall back to Head_1, which the sets below cannot show; the empty log does.
    SkinSystem& skins = Skins({Row(1, 1), Row(2, 2), Row(5, 5)});
    // A fixed seed makes the thousand draws repeatable.
    engine::Random::InitState(7);
    std::set<std::string> heads;
    std::set<std::string> bodies;
    for (int i = 0; i < 1000; ++i)
    {
        heads.insert(skins.GetHeadSkin(SkinSystem::RandomSkin)->name());
        bodies.insert(skins.GetBodySkin(SkinSystem::RandomSkin)->name());
    }
    EXPECT_EQ(heads, (std::set<std::string>{"Head_1", "Head_2", "Head_5"}));
    EXPECT_EQ(bodies, (std::set<std::string>{"Body_1", "Body_2", "Body_5"}));
    EXPECT_TRUE(log.Entries().empty()) << "no draw falls into a gap";
}

TEST_F(SkinSystemTest, BadTablesLoadWhatTheyCan)
{
    // A second row of one id: the first wins; a row whose names match nothing gets no sprite.
    SkinSystem& skins = Skins({Row(1, 1), Row(1, 2), Row(3, 3), {4, 0, "Body_None", "Head_None"}});
    // Only the repeated id is an error. Row 4, whose names match no sprite, is absent from this
    // list and simply has no entry, which leaves ids 1 and 3 in the count of 2.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"SkinSystem--a second SkinShop row of id 1; the first is kept"});
    EXPECT_EQ(skins.GetHeadSkin(1)->name(), "Head_1");
    EXPECT_EQ(skins.GetHeadSkin(3)->name(), "Head_3");
    EXPECT_EQ(skins.GetHeadSkin(4)->name(), "Head_1") << "the first row's";
    EXPECT_EQ(skins.availableHeadSkins().size(), 2U);

    // No row at all: no sprite, one error line.
    log.Clear();
    SkinSystem& none = Skins({});
    // Without a first row there is nothing to fall back on, so the result is null and callers have
    // to expect it. Two lookups still give a single error line.
    EXPECT_EQ(none.GetHeadSkin(1), nullptr);
    EXPECT_EQ(none.GetHeadSkin(-1), nullptr);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"SkinSystem--no head sprites are loaded"});
}

TEST_F(SkinSystemTest, TheStoredPitChoiceOutsideTheListChangesNothing)
{
    SkinSystem& skins = Skins(testing_support::ClientSkinShop());
    // The renderer is not handed to the system, so it has to stand in the scene before the first
    // update.
    auto* floor = scenes.CreateGameObject("Floor").AddComponent<engine::MeshRenderer>();
    floor->SetMaterialName("Maps/Ground");
    // The rows run in order on one floor and build on each other. 7 and -1 leave the starting
    // material, 2 sets Floor_2, 4 is one past the last valid index 3 and leaves Floor_2 in place,
    // and 0 shows that the lowest index is valid.
    const std::vector<std::pair<int, std::string>> cases = {{7, "Maps/Ground"},
                                                            {-1, "Maps/Ground"},
                                                            {2, "Materials/Floor_2"},
                                                            {4, "Materials/Floor_2"},
                                                            {0, "Materials/Floor_0"}};
    for (const auto& [stored, material] : cases)
    {
        driver.GetSettings().SetInt("SelectedPitSkinID", stored);
        skins.UpdatePitBackground();
        EXPECT_EQ(floor->materialName(), material) << stored;
    }
    EXPECT_EQ(
        log.Texts(engine::LogLevel::Warning),
        (std::vector<std::string>{"SkinSystem--the stored SelectedPitSkinID 7 names no background (there are 4)",
                                  "SkinSystem--the stored SelectedPitSkinID -1 names no background (there are 4)",
                                  "SkinSystem--the stored SelectedPitSkinID 4 names no background (there are 4)"}));
    engine::Random::InitState(3);
    skins.RandomizeMainBG();
    // rfind from position 0 is a test for the prefix; which of the backgrounds was drawn does not
    // matter here.
    EXPECT_EQ(floor->materialName().rfind("Materials/Floor_", 0), 0U);
}

} // namespace
