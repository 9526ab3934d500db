/*
 * Checks the shop's rules without any scene: what an entry shows, what a purchase changes and
 * which skin is chosen. Shop keeps its state in static members and reads and writes through
 * ArenaPrefs, so the fixture points ArenaPrefs at its own settings and initialises the store
 * before each test. Tests change coins directly in those settings, act through Shop, and then look
 * at both the views and the stored keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/coilrun/profile/ArenaPrefs.hpp"
#include "arena/coilrun/shop/Shop.hpp"
#include "platform/engine/StoredSettings.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/TempFolder.hpp"

namespace
{

using coilrun::ArenaPrefs;
using coilrun::Shop;

class ShopTest : public ::testing::Test
{
protected:
    // ArenaPrefs must have its settings before InitStore runs, because initialising the store
    // writes first-run values such as ShopIsInited.
    ShopTest()
    {
        Shop::ResetProcessState();
        ArenaPrefs::Use(&settings);
        ArenaPrefs::ResetWarnings();
        Shop::InitStore();
    }
    // This body runs before the settings member is destroyed, so ArenaPrefs never points at a dead
    // object.
    ~ShopTest() override
    {
        ArenaPrefs::Use(nullptr);
        Shop::ResetProcessState();
    }

    // Entry 0 free and the rest 500 coins, as the shop scene lists them.
    static Shop::Entry Entry(int id) { return Shop::Entry{Shop::ItemTypes::Skin, id, id == 0 ? 0 : 500, "Skin"}; }

    engine::StoredSettings settings;
};

TEST_F(ShopTest, AFreshInstallUsesTheFreeEntryAndSellsTheRest)
{
    const Shop::EntryView free = Shop::Check(Entry(0));
    EXPECT_EQ(free.buttonCaption, "In Use");
    EXPECT_EQ(free.priceLabel, "<color=cyan>Purchased</color>");
    EXPECT_FALSE(free.coinIconShown);
    const Shop::EntryView sold = Shop::Check(Entry(3));
    EXPECT_EQ(sold.buttonCaption, "Buy");
    EXPECT_EQ(sold.priceLabel, "500");
    EXPECT_EQ(sold.buttonSprite, 0);
    EXPECT_EQ(settings.GetInt("ShopIsInited"), 1);
    EXPECT_EQ(settings.GetInt("SelectedBallID"), 100);
}

TEST_F(ShopTest, BuyingWithThePriceExactlyLeavesNoCoinsAndTheOldEntryTurnsToUse)
{
    settings.SetInt("PlayerCoins", 500);
    std::vector<std::string> captions;
    // The listener looks at entry 0 while the event runs. It sees "Use" only if the new selection
    // is stored before listeners are called; otherwise it would still see "In Use".
    Shop::OnPurchaseItem().Add([&captions] { captions.push_back(Shop::Check(Entry(0)).buttonCaption); });
    // A price equal to the coins held is enough: 500 - 500 = 0.
    EXPECT_EQ(Shop::Purchase(Entry(3)), Shop::PurchaseResult::Bought);
    EXPECT_EQ(settings.GetInt("PlayerCoins"), 0);
    EXPECT_EQ(settings.GetInt("Skin_3_IsPurchased"), 1);
    EXPECT_EQ(Shop::Check(Entry(3)).buttonCaption, "In Use");
    EXPECT_EQ(captions, std::vector<std::string>{"Use"}) << "the old entry refreshes through the event";
    // Choosing an owned entry stores only the selection.
    EXPECT_EQ(Shop::Purchase(Entry(0)), Shop::PurchaseResult::Selected);
    EXPECT_EQ(settings.GetInt("SelectedSkinID"), 0);
    EXPECT_EQ(settings.GetInt("PlayerCoins"), 0);
    EXPECT_EQ(Shop::Check(Entry(3)).buttonCaption, "Use");
}

TEST_F(ShopTest, APurchasePaysWithTheCoinsStoredAtThatMoment)
{
    settings.SetInt("PlayerCoins", 600);
    (void)Shop::Check(Entry(5));
    settings.SetInt("PlayerCoins", 100); // another writer spent coins since the entry was shown
    testing_support::LogCapture log;
    EXPECT_EQ(Shop::Purchase(Entry(5)), Shop::PurchaseResult::NotEnoughCoins);
    EXPECT_EQ(settings.GetInt("PlayerCoins"), 100);
    // The key must be absent altogether, not just 0: a refused purchase writes nothing for the
    // entry.
    EXPECT_FALSE(settings.HasKey("Skin_5_IsPurchased"));
    const std::vector<std::string> infos = log.Texts(engine::LogLevel::Info);
    ASSERT_EQ(infos.size(), 2U);
    // The logged 100 coins are the amount at the time of purchase, not the 600 present when the
    // entry was checked.
    EXPECT_EQ(infos[0], "Purchase command received: ItemName: Skin\r\nItemType: Skin\r\nItemID: 5\r\nItemPrice: 500\r\n"
                        "PlayerCoins: 100\r\nItemIsPurchased: False\r\nItemIsSelected: False");
    EXPECT_EQ(infos[1], "Not enough coin to purchase this item.");
}

TEST_F(ShopTest, TheCoinGiftNeedsSixClicksAndTheCheatSetting)
{
    for (const int cheats : {0, 1})
    {
        settings.SetInt("EditorCheats", cheats);
        settings.SetInt("PlayerCoins", 7);
        // A new counter for each round, so clicks from the first round do not count in the second.
        Shop::CheatCounter counter;
        for (int click = 1; click <= 5; ++click)
        {
            EXPECT_FALSE(counter.Click());
        }
        EXPECT_EQ(settings.GetInt("PlayerCoins"), 7);
        // Only the sixth click can pay, and it returns true only when it does: 7 + 5000 = 5007.
        EXPECT_EQ(counter.Click(), cheats == 1);
        EXPECT_EQ(settings.GetInt("PlayerCoins"), cheats == 1 ? 5007 : 7) << "EditorCheats " << cheats;
    }
}

TEST_F(ShopTest, AFloorChoiceIsStoredAndExactlyItsButtonIsChosen)
{
    int refreshes = 0;
    Shop::OnSkinSelection().Add([&refreshes] { ++refreshes; });
    Shop::SelectSkinButton(Shop::SkinTypes::Pit, 2);
    EXPECT_EQ(settings.GetInt("SelectedPitSkinID"), 2);
    EXPECT_EQ(refreshes, 1);
    for (int id = 0; id < 4; ++id)
    {
        EXPECT_EQ(Shop::IsSkinButtonChosen(Shop::SkinTypes::Pit, id), id == 2) << id;
        // Choosing a pit skin must leave the food choice at its default of 0.
        EXPECT_EQ(Shop::IsSkinButtonChosen(Shop::SkinTypes::Food, id), id == 0) << id;
    }
}

TEST(ShopLookupTest, StoredSkinNumbersOutsideTheirListLookUpTheFirstAndStayStored)
{
    testing_support::TempFolder folder;
    folder.WriteFile("settings.json",
                     R"({"SelectedSkinID": 40, "SelectedFoodSkinID": -2, "SelectedPitSkinID": 9, "PlayerCoins": -50})");
    engine::StoredSettings settings(folder.Path());
    ArenaPrefs::Use(&settings);
    // An index is valid from 0 up to the list's size less one. 40 in a list of 20, -2 in a list of
    // 3 and 9 in a list of 4 all fall back to entry 0, while 9 fits a list of 10.
    EXPECT_EQ(Shop::CheckedIndex("SelectedSkinID", 20), 0);
    EXPECT_EQ(Shop::CheckedIndex("SelectedFoodSkinID", 3), 0);
    EXPECT_EQ(Shop::CheckedIndex("SelectedPitSkinID", 4), 0);
    EXPECT_EQ(Shop::CheckedIndex("SelectedPitSkinID", 10), 9) << "another list may hold it";
    EXPECT_EQ(settings.GetInt("SelectedPitSkinID"), 9) << "not rewritten";
    EXPECT_EQ(ArenaPrefs::GetInt("PlayerCoins"), 0);
    // Capturing starts after the lookups above, so the count covers only the two on an empty list.
    testing_support::LogCapture log;
    // An empty list has no first entry to fall back to, so callers get -1 and must not index with
    // it.
    EXPECT_EQ(Shop::CheckedIndex("SelectedFoodSkinID", 0), -1);
    EXPECT_EQ(Shop::CheckedIndex("SelectedFoodSkinID", 0), -1);
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1U);
    ArenaPrefs::Use(nullptr);
}

} // namespace
