/*
 * Drives the shop and settings screens through clicks and compares what the views show with the
 * session state and the requests that went out. The shop tests share one fixture: Script gives the
 * player's data, Enter logs in with it and opens the shop, and the static helpers then read the
 * cached view and the current scene. Replies arrive later, so a test clicks, checks the state in
 * between, waits with Until and then checks the result. Tests that loop over cases build a new
 * lobby for each one. One further test reads the package data directly and needs no lobby.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/data/GlobalData.hpp"
#include "lobby/loading/LoadingView.hpp"
#include "lobby/main/LobbyAccess.hpp"
#include "lobby/shop/SettingView.hpp"
#include "lobby/shop/ShopView.hpp"
#include "lobby/skins/DemoSnake.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/SpriteRenderer.hpp"
#include "platform/uikit/Actions.hpp"
#include "tests/lobby/LobbyFixture.hpp"
#include "tests/support/ClientSkinShop.hpp"
#include "tests/support/SourceFiles.hpp"

namespace
{
using client::ShopItem;
using client::ShopView;
using lobby_tests::LobbyFixture;
using lobby_tests::Text;

// A signed-in player owning skins 1 and 2 (1 in use) with 5000 coins, in the shop.
class ShopViewTest : public ::testing::Test
{
protected:
    // Base data for the shop tests. A test that needs a refusal, a lost reply or another balance
    // changes its own copy and passes that to Enter.
    static testing_support::LobbyScript Script()
    {
        testing_support::LobbyScript script;
        script.Skins = {1, 2};
        script.SkinId = 1;
        script.Coin = 5000;
        return script;
    }

    void Enter(testing_support::LobbyScript script = Script())
    {
        // The old lobby goes first, because the assignment below would otherwise construct the new
        // one while the old one still lived, and the views and session are reached through static
        // calls.
        lobby.reset();
        lobby = std::make_unique<LobbyFixture>(std::move(script));
        ASSERT_TRUE(lobby->harness.LogIn());
        // The tests dereference TeamInfo without a check, so the shop is opened only once the
        // optional holds a value.
        ASSERT_TRUE(lobby->Until([&] { return LobbyFixture::Session().TeamInfo.has_value(); }));
        OpenShop();
    }
    void OpenShop() { ASSERT_TRUE(uikit::Click(*lobby->Main().BtnShop)); }
    static ShopView& Shop() { return *LobbyFixture::Views().Cached<ShopView>(); }
    // Rows count from 0. In the full table row 4 holds skin 5, so Item(4) is the entry of skin 5.
    static ShopItem& Item(int row)
    {
        return *Shop().ItemOf(Shop().ListSkin->GetChildAt(static_cast<std::size_t>(row)));
    }
    // Collects the status page of each row in list order. The tests expect page 2 for the skin in
    // use, 1 for an owned one and 0 for the rest.
    static std::vector<int> Statuses()
    {
        std::vector<int> pages;
        for (std::size_t i = 0; i < Shop().ListSkin->numItems(); ++i)
        {
            pages.push_back(Item(static_cast<int>(i)).CtrStatus->selectedIndex());
        }
        return pages;
    }
    static std::vector<client::DemoSnake*> Snakes()
    {
        return engine::SceneManager::Current()->FindObjectsOfType<client::DemoSnake>();
    }
    // Reads the head sprite of the first snake in the scene; at() throws if there is none, so a
    // preview has to exist before this is called.
    static std::string Previewed() { return Snakes().at(0)->headShape->spriteName(); }
    static bool LoadingShown()
    {
        // A loading view that was not cached yet counts as not shown, which lets tests ask before
        // any request has been made.
        auto* loading = LobbyFixture::Views().Cached<client::LoadingView>();
        return loading != nullptr && loading->ViewComponent()->visible();
    }
    std::size_t SentCount(const char* name) const
    {
        const std::vector<std::string> names = lobby->SentNames();
        // The elements are std::string, so the comparison with name goes by text and not by
        // pointer.
        return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
    }
    // The row clicked as a finger would.
    static bool ClickRow(int row) { return uikit::Click(*Shop().ListSkin->GetChildAt(static_cast<std::size_t>(row))); }

    std::unique_ptr<LobbyFixture> lobby;
};

TEST_F(ShopViewTest, EntriesMakeOnePreviewSnakeShownOnlyWhileTheShopIs)
{
    Enter();
    // Errors logged up to this point are the baseline, so the later comparison covers only what
    // closing and reopening the shop adds.
    const std::size_t errors = lobby->log.Errors().size();
    ShopView& shop = Shop();
    ASSERT_EQ(Snakes().size(), 1U);
    // Kept as a reference so that its address can show, after the reopening, that the same object
    // was shown again and not a second one.
    engine::GameObject& snake = Snakes()[0]->gameObject();
    const engine::Vector3 at = snake.transform().position();
    EXPECT_EQ(at.x, 3.0F);
    EXPECT_EQ(at.y, 3.0F);
    EXPECT_EQ(at.z, 0.0F);
    EXPECT_TRUE(snake.activeSelf());
    EXPECT_EQ(Previewed(), "Head_1");
    EXPECT_EQ(shop.TxtCoin->text(), "5000");
    EXPECT_EQ(shop.ConfirmController->selectedIndex(), ShopView::ConfirmNone);
    // Current skin 1: the first row, chosen and scrolled to.
    ASSERT_EQ(shop.ListSkin->numItems(), 12U);
    EXPECT_EQ(shop.ListSkin->selectedIndex(), 0);
    EXPECT_EQ(shop.ListSkin->scrolledTo(), 0);
    EXPECT_EQ(Statuses(), (std::vector<int>{2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Item(2).title->text(), "500");
    EXPECT_EQ(Item(2).icon->url(), "ui://Main/Head_3");

    ASSERT_TRUE(uikit::Click(*shop.BtnClose));
    EXPECT_TRUE(lobby->harness.TopIsMainView());
    EXPECT_FALSE(snake.activeSelf());
    OpenShop();
    ASSERT_EQ(Snakes().size(), 1U) << "the second entry makes none";
    EXPECT_EQ(&Snakes()[0]->gameObject(), &snake);
    EXPECT_TRUE(snake.activeSelf());
    EXPECT_EQ(shop.ListSkin->numItems(), 12U);
    EXPECT_EQ(lobby->log.Errors().size(), errors) << "no error line";

    // Something destroyed it: the next entry makes it again.
    ASSERT_TRUE(uikit::Click(*shop.BtnClose));
    // From here on snake refers to a destroyed object and must not be used; the checks below look
    // the new one up through Snakes().
    engine::SceneManager::Current()->DestroyImmediate(&snake);
    OpenShop();
    ASSERT_EQ(Snakes().size(), 1U);
    EXPECT_TRUE(Snakes()[0]->gameObject().activeSelf());
}

TEST_F(ShopViewTest, ARowClickPreviewsItsSkinAndSwitchesOnlyToAnOwnedOne)
{
    Enter();
    ShopView& shop = Shop();
    const std::size_t uses = SentCount("UseSkinREQ");
    // Not owned: only previewed.
    ASSERT_TRUE(ClickRow(4));
    EXPECT_EQ(Previewed(), "Head_5");
    EXPECT_EQ(shop.lastPreviewId, 5);
    EXPECT_EQ(shop.ListSkin->selectedIndex(), 4);
    // Gives a wrongly sent request time to show up; without it the unchanged count could just mean
    // that nothing had gone out yet.
    lobby->Settle();
    EXPECT_EQ(SentCount("UseSkinREQ"), uses);
    EXPECT_EQ(LobbyFixture::Session().TeamInfo->CurrentSkinId, 1);
    EXPECT_FALSE(LoadingShown());
    // The previewed row again: nothing.
    ASSERT_TRUE(ClickRow(4));
    lobby->Settle();
    EXPECT_EQ(SentCount("UseSkinREQ"), uses);

    // Owned: previewed and switched, the loading screen up until the reply.
    ASSERT_TRUE(ClickRow(1));
    EXPECT_EQ(Previewed(), "Head_2");
    // Has to be checked before Until runs, since the reply handled there takes the screen down
    // again.
    EXPECT_TRUE(LoadingShown());
    ASSERT_TRUE(lobby->Until([&] { return LobbyFixture::Session().TeamInfo->CurrentSkinId == 2; }));
    EXPECT_FALSE(LoadingShown());
    ASSERT_EQ(lobby->Sent<kest::proto::UseSkinREQ>().size(), uses + 1);
    EXPECT_EQ(lobby->Sent<kest::proto::UseSkinREQ>().back().SkinId, 2);
    // Skin 1 drops from page 2 to 1 and skin 2 rises from 1 to 2; the ten rows that are not owned
    // stay at 0.
    EXPECT_EQ(Statuses(), (std::vector<int>{1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(ClickRow(1));
    lobby->Settle();
    EXPECT_EQ(SentCount("UseSkinREQ"), uses + 1) << "the previewed row sends nothing";
}

TEST_F(ShopViewTest, AnAcceptedBuyMakesTheSkinCurrentWithTheBalanceOfTheReply)
{
    Enter();
    ShopView& shop = Shop();
    ASSERT_TRUE(uikit::Click(*Item(4).BtnBuy));
    EXPECT_EQ(shop.ConfirmController->selectedIndex(), ShopView::ConfirmAsk);
    EXPECT_EQ(shop.selectItemIdToBuy, 5);
    EXPECT_EQ(shop.lastPreviewId, 1) << "the buy button only asks";
    ASSERT_TRUE(uikit::Click(*shop.BtnCancel));
    EXPECT_EQ(shop.ConfirmController->selectedIndex(), ShopView::ConfirmNone);
    lobby->Settle();
    // Cancelling must leave nothing behind to send, and this zero also lets the purchase below
    // expect exactly one request.
    EXPECT_EQ(SentCount("BuySkinREQ"), 0U);

    ASSERT_TRUE(uikit::Click(*Item(4).BtnBuy));
    ASSERT_TRUE(uikit::Click(*shop.BtnConfirm));
    EXPECT_TRUE(LoadingShown());
    ASSERT_TRUE(lobby->Until([&] { return LobbyFixture::Session().TeamInfo->CurrentSkinId == 5; }));
    EXPECT_FALSE(LoadingShown());
    ASSERT_EQ(lobby->Sent<kest::proto::BuySkinREQ>().size(), 1U);
    EXPECT_EQ(lobby->Sent<kest::proto::BuySkinREQ>()[0].SkinId, 5);
    const kest::proto::TeamInfo& team = *LobbyFixture::Session().TeamInfo;
    // 5000 coins less the 500 paid leave 4500, and the session and the text on screen must agree
    // on it.
    EXPECT_EQ(team.Coin, 4500);
    EXPECT_EQ(team.Skins, (std::vector<std::int32_t>{1, 2, 5}));
    EXPECT_EQ(shop.TxtCoin->text(), "4500");
    EXPECT_EQ(Previewed(), "Head_5");
    EXPECT_EQ(shop.ConfirmController->selectedIndex(), ShopView::ConfirmNone);
    EXPECT_EQ(shop.selectItemIdToBuy, 0);
    // Row 4 goes from 0 straight to 2 because the bought skin is put in use at once; skin 1 falls
    // back to 1 beside skin 2.
    EXPECT_EQ(Statuses(), (std::vector<int>{1, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(shop.ListSkin->selectedIndex(), 4);
}

TEST_F(ShopViewTest, RefusedPurchasesCloseTheQuestionWithTheirText)
{
    struct Case
    {
        const char* name;
        std::int64_t coin;
        std::int32_t code;
        const char* text;
        // Whether a BuySkinREQ goes out. It also decides if the confirm button is clicked, as the
        // refusal on the held balance comes without a question to confirm.
        bool sent;
    };
    for (const Case& c : {Case{"short on the held balance", 100, 0, "COIN_NOT_ENOUGH", false},
                          Case{"server: not enough", 5000, 2990, "COIN_NOT_ENOUGH", true},
                          Case{"server: another refusal", 5000, 7, "BUY_FAILED", true}})
    {
        SCOPED_TRACE(c.name);
        testing_support::LobbyScript script = Script();
        script.Coin = c.coin;
        script.BuySkinCode = c.code;
        Enter(script);
        ShopView& shop = Shop();
        ASSERT_TRUE(uikit::Click(*Item(4).BtnBuy));
        if (c.sent)
        {
            ASSERT_TRUE(uikit::Click(*shop.BtnConfirm));
        }
        // With 100 coins the click on the buy button alone brings up the tip; in the other two
        // cases it follows the server's reply, 2990 or 7.
        ASSERT_TRUE(lobby->Until([&] { return lobby->harness.TopTipsText().has_value(); }));
        EXPECT_EQ(*lobby->harness.TopTipsText(), Text(c.text));
        EXPECT_EQ(shop.ConfirmController->selectedIndex(), ShopView::ConfirmNone);
        EXPECT_EQ(shop.selectItemIdToBuy, 0);
        EXPECT_EQ(shop.selectItem, nullptr);
        EXPECT_FALSE(LoadingShown());
        EXPECT_EQ(SentCount("BuySkinREQ"), c.sent ? 1U : 0U);
        // A refusal must cost nothing: the balance is still the one the case started with, such as
        // 100 in the first case.
        EXPECT_EQ(LobbyFixture::Session().TeamInfo->Coin, c.coin);
        EXPECT_EQ(LobbyFixture::Session().TeamInfo->CurrentSkinId, 1);
        // Ends the lobby while the trace is still in scope, so a failure during its teardown
        // carries the name of the case.
        lobby.reset();
    }
}

TEST_F(ShopViewTest, ARefusedSwitchTellsTheSkinWasNotSwitched)
{
    testing_support::LobbyScript script = Script();
    script.UseSkinCode = 9;
    Enter(script);
    ASSERT_TRUE(ClickRow(1));
    ASSERT_TRUE(lobby->Until([&] { return lobby->harness.TopTipsText().has_value(); }));
    EXPECT_EQ(*lobby->harness.TopTipsText(), Text("SKIN_USE_FAILED"));
    // If both keys gave the same text, the check above could not tell a failed switch from a
    // failed purchase.
    EXPECT_NE(Text("SKIN_USE_FAILED"), Text("COIN_NOT_ENOUGH"));
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(LobbyFixture::Session().TeamInfo->CurrentSkinId, 1);
    EXPECT_EQ(Statuses(), (std::vector<int>{2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ShopViewTest, LostRepliesTakeTheLoadingScreenDownAfterTheRequestTimeOut)
{
    struct Case
    {
        const char* request;
        const char* text;
    };
    for (const Case& c : {Case{"BuySkinREQ", "BUY_FAILED"}, Case{"UseSkinREQ", "SKIN_USE_FAILED"}})
    {
        SCOPED_TRACE(c.request);
        testing_support::LobbyScript script = Script();
        // The named request gets no reply, so only the timeout can end the wait.
        script.Unanswered = {c.request};
        Enter(script);
        ShopView& shop = Shop();
        // The conversion to std::string makes this compare the text; two char pointers would be
        // compared by address.
        if (std::string(c.request) == "BuySkinREQ")
        {
            ASSERT_TRUE(uikit::Click(*Item(4).BtnBuy));
            ASSERT_TRUE(uikit::Click(*shop.BtnConfirm));
        }
        else
        {
            ASSERT_TRUE(ClickRow(1));
        }
        // The request has to be out before time is moved on, or there would be nothing to time
        // out.
        ASSERT_TRUE(lobby->Until([&] { return SentCount(c.request) == 1; }));
        const auto timeout = static_cast<std::uint64_t>(client::lobby_access::RequestTimeoutMs());
        // Stops 100 ms short of the limit, then goes 100 ms past it: a limit of 5000 would give
        // steps to 4900 and 5100. The value is unsigned, so a limit under 100 would wrap round to
        // a huge frame.
        lobby->harness.Frame(timeout - 100);
        EXPECT_TRUE(LoadingShown());
        lobby->harness.Frame(200);
        EXPECT_FALSE(LoadingShown());
        EXPECT_EQ(lobby->log.Count(std::string("request timed out: ") + c.request), 1U);
        ASSERT_TRUE(lobby->harness.TopTipsText().has_value());
        EXPECT_EQ(*lobby->harness.TopTipsText(), Text(c.text));
        EXPECT_EQ(shop.ConfirmController->selectedIndex(), ShopView::ConfirmNone);
        lobby.reset();
    }
}

TEST_F(ShopViewTest, EntrySelectsTheRowOfTheCurrentSkinByItsId)
{
    struct Case
    {
        std::int32_t current;
        int row; // -1: none
    };
    // With skins 1, 2 and 5 left in the table, skin 5 sits in row 2. Taking ID minus one as the
    // row would give 4, which the full table would not reveal. Skin 3 has no row, hence -1.
    for (const Case& c : {Case{5, 2}, Case{2, 1}, Case{1, 0}, Case{3, -1}})
    {
        SCOPED_TRACE(c.current);
        Enter();
        // The shop is closed while the table and the current skin are changed, so that the next
        // entry has to pick up both.
        ASSERT_TRUE(uikit::Click(*Shop().BtnClose));
        std::vector<kest::table::SkinShopDefine> table = testing_support::ClientSkinShop();
        table.erase(std::remove_if(table.begin(), table.end(),
                                   [](const kest::table::SkinShopDefine& row)
                                   { return row.ID != 1 && row.ID != 2 && row.ID != 5; }),
                    table.end());
        kest::table::GlobalData::Table.SkinShop = table;
        LobbyFixture::Session().TeamInfo->CurrentSkinId = c.current;
        // Leaves a known scroll position to compare with. For skin 3 it must still be 1
        // afterwards, while skins 5 and 1 must move it to 2 and 0. For skin 2 both values are 1,
        // so there the selected index decides.
        Shop().ListSkin->ScrollToView(1);
        OpenShop();
        ASSERT_EQ(Shop().ListSkin->numItems(), 3U);
        EXPECT_EQ(Shop().ListSkin->selectedIndex(), c.row);
        EXPECT_EQ(Shop().ListSkin->scrolledTo(), c.row >= 0 ? c.row : 1) << "no row: no scroll";
        lobby.reset();
    }
}

TEST(ShopDesignTest, EveryShopRowHasItsHeadIconInThePackage)
{
    const nlohmann::json package = nlohmann::json::parse(testing_support::ReadSourceFile("data/ui/Main.json"));
    const nlohmann::json& images = package.at("images");
    const std::vector<kest::table::SkinShopDefine> rows = testing_support::ClientSkinShop();
    // An empty table would skip the loop and let the test pass without checking a single icon.
    ASSERT_FALSE(rows.empty());
    for (const kest::table::SkinShopDefine& row : rows)
    {
        // Comes before the at() below, which would throw on a missing key instead of reporting the
        // head's name.
        ASSERT_TRUE(images.contains(row.HeadName)) << row.HeadName;
        EXPECT_EQ(images.at(row.HeadName).at("atlas"), "SnakeHeads/" + row.HeadName);
    }
}

TEST(SettingViewTest, TheControllersPagesAreTheChosenTypesAndCloseGoesBack)
{
    LobbyFixture lobby;
    ASSERT_TRUE(lobby.harness.LogIn());
    const std::size_t errors = lobby.log.Errors().size();
    ASSERT_TRUE(uikit::Click(*lobby.Main().BtnSetting));
    auto& view = *LobbyFixture::Views().Cached<client::SettingView>();
    ASSERT_NE(view.FoodCtrl, nullptr);
    ASSERT_NE(view.PitsCtrl, nullptr);
    ASSERT_NE(view.Enter, nullptr);
    ASSERT_NE(view.Exit, nullptr);
    auto& settings = *dynamic_cast<client::SettingController*>(view.Controller());
    // The two pages differ, 3 and 7, so a selection that reached the wrong setting would show up
    // in the checks below.
    ASSERT_TRUE(uikit::Select("Setting.FoodCtrl", 3));
    ASSERT_TRUE(uikit::Select("Setting.PitsCtrl", 7));
    EXPECT_EQ(settings.FoodType, 3);
    EXPECT_EQ(settings.PitType, 7);
    ASSERT_TRUE(uikit::Click(*view.BtnClose));
    EXPECT_TRUE(lobby.harness.TopIsMainView());
    EXPECT_EQ(lobby.log.Errors().size(), errors) << "no error line";
}

} // namespace
