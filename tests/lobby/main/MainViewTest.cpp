/*
 * Runs the lobby's main screen against a scripted server and checks what it sends, shows, plays
 * and stores. A test logs in through the fixture, acts by clicks, typed text or bus events, and
 * uses Until for effects that come later. Requests are judged by counting the names of the
 * messages sent, so a check that nothing more was sent must first give late messages time to
 * arrive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "lobby/loading/LoadingView.hpp"
#include "lobby/main/ClientControl.hpp"
#include "lobby/main/MainView.hpp"
#include "lobby/shop/ShopView.hpp"
#include "lobby/tips/TipsView.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "platform/engine/StoredSettings.hpp"
#include "platform/uikit/Actions.hpp"
#include "tests/lobby/LobbyFixture.hpp"

namespace
{
using lobby_tests::LobbyFixture;
using lobby_tests::Text;

// Counts exact matches only; a name that was not sent gives 0.
std::size_t Count(const std::vector<std::string>& names, const std::string& name)
{
    return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
}

TEST(MainViewTest, EntryAsksForBalanceAndMatchAndAReturnFromADialogDoesNot)
{
    LobbyFixture lobby;
    ASSERT_TRUE(lobby.harness.LogIn());
    ASSERT_TRUE(lobby.Until([&] { return Count(lobby.SentNames(), "TeamStatusREQ") == 1; }));
    client::MainView& main = lobby.Main();
    // There is no wait for the balance request itself: it must already be there once the status
    // request is.
    EXPECT_EQ(Count(lobby.SentNames(), "GetCoinREQ"), 1U);
    ASSERT_TRUE(lobby.Until([&] { return main.TxtCoin->text() == "5000"; }));
    EXPECT_EQ(main.TxtName->text(), "local-player");
    EXPECT_EQ(main.TxtLevel->text(), "3");
    EXPECT_EQ(main.LoaderLevel->url(), "ui://Main/3");
    EXPECT_EQ(main.txtVersion->text(), "Version: 0.1.0");
    EXPECT_EQ(main.txtWallet->text(), LobbyFixture::Session().UserName);
    EXPECT_FALSE(main.ComWating->visible());
    EXPECT_EQ(client::StoredSettingsOfRun().GetInt(client::ConnectedKey), 1);
    EXPECT_EQ(LobbyFixture::Playing(), (std::vector<std::string>{"Bgm_Lobby"}));

    // A message box above the lobby, closed: no new requests, no music.
    LobbyFixture::Audio().StopAllMusic();
    // Set to 0 so that the 1 found below can only have been written on the return from the dialog.
    // That return stores the key even though it skips the requests and the music.
    client::StoredSettingsOfRun().SetInt(client::ConnectedKey, 0);
    LobbyFixture::Views().Push<client::TipsView>(std::any(std::string("note")));
    ASSERT_TRUE(uikit::Click(*LobbyFixture::Views().Cached<client::TipsView>()->BtnOK));
    lobby.Settle();
    EXPECT_TRUE(lobby.harness.TopIsMainView());
    EXPECT_EQ(Count(lobby.SentNames(), "GetCoinREQ"), 1U);
    EXPECT_EQ(LobbyFixture::Playing(), std::vector<std::string>{});
    EXPECT_EQ(client::StoredSettingsOfRun().GetInt(client::ConnectedKey), 1);

    // The shop and back: the whole entry.
    ASSERT_TRUE(uikit::Click(*main.BtnShop));
    ASSERT_EQ(lobby.harness.Stack(), (std::vector<std::string>{"ShopView"}));
    ASSERT_TRUE(uikit::Click(*LobbyFixture::Views().Cached<client::ShopView>()->BtnClose));
    // Coming back from the shop is a full entry, so both request counts go from 1 to 2 and the
    // music stopped earlier plays again.
    ASSERT_TRUE(lobby.Until([&] { return Count(lobby.SentNames(), "TeamStatusREQ") == 2; }));
    EXPECT_EQ(Count(lobby.SentNames(), "GetCoinREQ"), 2U);
    EXPECT_EQ(LobbyFixture::Playing(), (std::vector<std::string>{"Bgm_Lobby"}));
}

TEST(MainViewTest, CheckBattleJoinsOnlyAPreparedMatch)
{
    // A missing address and an empty one are separate cases: the first leaves the script without a
    // prepared match, the second prepares a match that has no address to join.
    struct Case
    {
        const char* name;
        std::int32_t code;
        std::optional<std::string> address; // none: no prepared match
        bool starts;
    };
    for (const Case& c : {Case{"refused", 250, "127.0.0.1:9", false}, Case{"no match", 0, std::nullopt, false},
                          Case{"empty address", 0, "", false}, Case{"prepared", 0, "127.0.0.1:9", true}})
    {
        SCOPED_TRACE(c.name);
        testing_support::LobbyScript script;
        script.TeamStatusCode = c.code;
        if (c.address)
        {
            kest::proto::PVPReadyACK prepared = lobby_tests::ReadyNotice();
            prepared.PVPAddress = *c.address;
            script.PreparedMatch = prepared;
        }
        LobbyFixture lobby(script);
        ASSERT_TRUE(lobby.harness.LogIn());
        // The status reply may already have come during the login: its line is told apart by its text.
        const auto othersThan = [](const std::vector<std::string>& lines)
        {
            return std::count_if(lines.begin(), lines.end(),
                                 [](const std::string& line) { return !line.starts_with("CheckBattle: "); });
        };
        // Taken after the login, so error lines logged up to then do not count against the case.
        // Lines starting with "CheckBattle: " are left out because their number depends on when
        // the reply came.
        const auto othersBefore = othersThan(lobby.log.Errors());
        ASSERT_TRUE(lobby.Until([&] { return Count(lobby.SentNames(), "TeamStatusREQ") == 1; }));
        // A request that was sent may still be waiting for its reply, so the checks that expect no
        // start need this second wait.
        ASSERT_TRUE(lobby.Barrier());
        EXPECT_EQ(lobby.pvpReadyEvents, c.starts ? 1 : 0);
        ASSERT_EQ(lobby.starts.pvp.size(), c.starts ? 1U : 0U);
        auto* loading = LobbyFixture::Views().Cached<client::LoadingView>();
        // The view may be missing from the cache or be there but hidden; both count as not
        // loading. The null test has to come first.
        EXPECT_EQ(loading != nullptr && loading->ViewComponent()->visible(), c.starts);
        if (c.starts)
        {
            EXPECT_EQ(lobby.starts.pvp[0].GameID, 77);
            EXPECT_EQ(lobby.starts.pvp[0].PVPAddress, "127.0.0.1:9");
            EXPECT_EQ(lobby.starts.pvpHasStarted, (std::vector<bool>{true}));
        }
        const std::vector<std::string> errors = lobby.log.Errors();
        EXPECT_EQ(othersThan(errors), othersBefore) << "no other error line";
        const std::string refused = "CheckBattle: " + std::string(kest::proto::MessageMeta::GetErrorCodeString(c.code));
        // std::count compares whole lines, so the code's name must follow the prefix exactly. For
        // code 0 the line is built too, but must not occur.
        EXPECT_EQ(std::count(errors.begin(), errors.end(), refused), c.code != 0 ? 1 : 0) << "one error line only";
    }
}

TEST(MainViewTest, PingPagesLanguageAndSwitches)
{
    LobbyFixture lobby;
    ASSERT_TRUE(lobby.harness.LogIn());
    client::MainView& main = lobby.Main();

    // The pings sit on both sides of each limit: 80 gives page 0, 81 and 150 give page 1, 151
    // gives page 2. A limit that is off by one fails here.
    for (const auto& [ping, page] : std::vector<std::pair<std::int32_t, int>>{{80, 0}, {81, 1}, {150, 1}, {151, 2}})
    {
        LobbyFixture::Bus().BroadCast<std::int32_t>(kest::Events::EVENT_ON_PING, ping);
        EXPECT_EQ(main.ComWifi->GetController("wifiTab")->selectedIndex(), page) << ping;
        EXPECT_EQ(static_cast<uikit::TextField*>(main.ComWifi->GetChild("networkLbl"))->text(), std::to_string(ping));
    }

    LobbyFixture::Bus().BroadCast<std::int64_t>(kest::Events::EVENT_UI_COIN_UPDATE, 4321);
    EXPECT_EQ(main.TxtCoin->text(), "4321");

    EXPECT_EQ(main.DopLan->items().size(), 7U);
    EXPECT_EQ(main.DopLan->selectedIndex(), 0);
    EXPECT_EQ(main.DopLan->title(), Text("ENGLISH"));
    // A copy made before the switch, so the later comparison is with the old text and not with the
    // button's current one.
    const std::string english = main.BtnSingle->title();
    // Item 6 is the last of the seven. Picking it must store the language, change the helper's
    // type and refresh titles that are already on screen, without the view being opened again.
    ASSERT_TRUE(uikit::Select("DopLan", 6));
    EXPECT_EQ(client::StoredSettingsOfRun().GetString("Language"), "ZH_HANT");
    EXPECT_EQ(client::LanguageHelper::LANGUAGE_TYPE, kest::table::LanguageType::ZH_HANT);
    EXPECT_NE(main.BtnSingle->title(), english);
    EXPECT_EQ(main.BtnSingle->title(), Text("SINGLE"));
    EXPECT_EQ(main.DopLan->title(), Text("ZH_HANT"));
    EXPECT_EQ(main.DopLan->selectedIndex(), 6);

    // The switches: selected means off; music back on plays the lobby's music.
    client::AudioSystem& audio = LobbyFixture::Audio();
    // The music has to be playing before the first click, or the empty list after it would prove
    // nothing.
    EXPECT_EQ(LobbyFixture::Playing(), (std::vector<std::string>{"Bgm_Lobby"}));
    ASSERT_TRUE(uikit::Click(*main.BtnMusic));
    EXPECT_FALSE(audio.MusicEnabled);
    EXPECT_EQ(LobbyFixture::Playing(), std::vector<std::string>{}) << "off stops it all";
    ASSERT_TRUE(uikit::Click(*main.BtnMusic));
    EXPECT_TRUE(audio.MusicEnabled);
    EXPECT_EQ(LobbyFixture::Playing(), (std::vector<std::string>{"Bgm_Lobby"}));
    ASSERT_TRUE(uikit::Click(*main.BtnAudio));
    EXPECT_FALSE(audio.SfxEnabled);
    ASSERT_TRUE(uikit::Click(*main.BtnAudio));
    EXPECT_TRUE(audio.SfxEnabled);
}

TEST(MainViewTest, RefusedBalanceAndRenameKeepWhatTheLobbyShows)
{
    testing_support::LobbyScript script;
    // Both requests are refused from the start. The edit further down clears only the rename's
    // code, so the balance stays refused for the whole test.
    script.GetCoinCode = 30;
    script.ChangeNameCode = 31;
    LobbyFixture lobby(script);
    ASSERT_TRUE(lobby.harness.LogIn());
    client::MainView& main = lobby.Main();
    ASSERT_TRUE(lobby.Until([&] { return lobby.log.Contains("GetCoin failed"); }));
    // A refused reply must change neither the text nor the session's own number; checking both
    // catches a case where only one was left alone.
    EXPECT_EQ(main.TxtCoin->text(), "5000");
    EXPECT_EQ(LobbyFixture::Session().TeamInfo->Coin, 5000);

    ASSERT_TRUE(uikit::Type(*main.TxtName, "X"));
    // Losing the focus is what sends the rename. When it is refused, the field must go back from
    // the typed text to the name the session still holds.
    uikit::Root::Instance().FocusOut();
    ASSERT_TRUE(lobby.Until([&] { return lobby.log.Contains("ChangeName failed"); }));
    EXPECT_EQ(main.TxtName->text(), "local-player");
    EXPECT_EQ(LobbyFixture::Session().TeamInfo->Name, "local-player");

    // The script is edited while the lobby runs, so the same field sees a refusal first and a
    // success after it.
    lobby.Model().Edit([](testing_support::LobbyScript& s) { s.ChangeNameCode = 0; });
    main.TxtName->SetText("renamed");
    ASSERT_TRUE(uikit::FocusOut(*main.TxtName));
    ASSERT_TRUE(lobby.Until([&] { return LobbyFixture::Session().TeamInfo->Name == "renamed"; }));
    EXPECT_EQ(lobby.Sent<kest::proto::ChangeNameREQ>().back().Name, "renamed");
}

TEST(MainViewTest, LogoutAsksFirstThenEndsTheSessionAndQuits)
{
    // A wallet that fails to disconnect does not hold the player in the lobby: the failure is logged and the
    // session ends all the same.
    for (const std::optional<std::string>& failure : {std::optional<std::string>(), std::optional<std::string>("gone")})
    {
        SCOPED_TRACE(failure.value_or("disconnected"));
        LobbyFixture lobby;
        ASSERT_TRUE(lobby.harness.LogIn());
        // Empty lets the disconnect succeed; otherwise the text is the error it fails with. It has
        // to be set before the click on OK that starts the logout.
        lobby.harness.Kit().GetKnobs().FailDisconnect = failure;
        // If the wallet were not connected at this point, the success case would pass without any
        // disconnect.
        ASSERT_TRUE(client::LoginView::Connector != nullptr && client::LoginView::Connector->IsAccountConnected());
        client::MainView& main = lobby.Main();
        ASSERT_TRUE(uikit::Click(*main.BtnLogout));
        // Page 1 holds the question. Cancel must lead back to page 0 with the session intact, and
        // the next click must be able to ask again.
        EXPECT_EQ(main.LogoutCtrl->selectedIndex(), 1);
        ASSERT_TRUE(uikit::Click(*main.BtnCancel));
        EXPECT_EQ(main.LogoutCtrl->selectedIndex(), 0);
        ASSERT_TRUE(uikit::Click(*main.BtnLogout));
        ASSERT_TRUE(uikit::Click(*main.BtnOK));
        ASSERT_TRUE(lobby.Until([&] { return lobby.harness.Driver().QuitRequested(); }));
        EXPECT_EQ(client::StoredSettingsOfRun().GetInt(client::ConnectedKey), 0);
        EXPECT_TRUE(main.ComWating->visible());
        // The failure doubles as the expected state: a wallet that failed to disconnect is still
        // connected, the other is not. The quit was requested in both cases.
        EXPECT_EQ(client::LoginView::Connector->IsAccountConnected(), failure.has_value());
        EXPECT_EQ(lobby.log.Count("Logout: the wallet did not disconnect"), failure ? 1U : 0U) << lobby.log.Dump();
        if (failure)
        {
            EXPECT_TRUE(lobby.log.Contains(*failure));
        }
    }
}

} // namespace
