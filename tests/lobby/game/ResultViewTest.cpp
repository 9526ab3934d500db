/*
 * Drives the result screen and the reconnect window through a signed-in lobby and checks their
 * texts, their requests and the coin balance. The result goes in with the push; a waiting host's
 * screen then polls the game server on a timer, and the shared ledger counts those polls on the
 * server's side. Tests move game time by running frames. A poll the ledger has counted is not yet
 * a reply on the screen, so a further wait comes before a text that depends on the reply.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "framework/core/TimerUtil.hpp"
#include "lobby/language/LanguageKeys.hpp"
#include "lobby/main/MainView.hpp"
#include "lobby/result/ResultView.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "platform/uikit/Actions.hpp"
#include "tests/lobby/LobbyFixture.hpp"

namespace
{
using client::ResultParam;
using client::ResultView;
using lobby_tests::LobbyFixture;
using lobby_tests::Text;

// A signed-in lobby whose game server settles room 77 at the third poll with a host bonus of 90.
class ResultFixture
{
public:
    // finalAfter is the number of the poll that gets the final settlement. With the default 3,
    // polls 1 and 2 leave the host waiting; with 1, the poll sent on entry is already answered
    // with it.
    explicit ResultFixture(std::uint32_t finalAfter = 3)
        : ledger(std::make_shared<testing_support::MatchEndLedger>(
              testing_support::MatchEndLedger::Knobs{.FinalAfterPolls = finalAfter, .SettlementLeaderBonus = 90})),
          lobby(testing_support::LobbyScript{}, ledger)
    {
    }

    ResultView& Show(const ResultParam& param) { return LobbyFixture::Views().Push<ResultView>(std::any(param)); }
    // `ms` of game time in frames of 10 ms; then the requests sent so far have been answered.
    void Advance(std::uint64_t ms)
    {
        const std::uint64_t until = kest::TimerUtil::NowTick() + ms;
        // The deadline is in game time but the 10000 ms bound is in real time, so a game clock
        // that stood still would end the loop instead of hanging the test.
        lobby.harness.FramesUntil([&] { return kest::TimerUtil::NowTick() >= until; }, std::chrono::milliseconds(10000),
                                  10);
        lobby.Settle();
    }
    bool PolledTimes(std::uint32_t n)
    {
        // Compares for equality, not for "at least": a count that has already gone past n does not
        // pass, so a surplus poll shows up here.
        return lobby.Until([&] { return ledger->Polls(77) == n; });
    }

    // Must stay declared before the lobby: members are initialised in declaration order, and the
    // lobby's constructor is handed this pointer.
    std::shared_ptr<testing_support::MatchEndLedger> ledger;
    LobbyFixture lobby;
};

// Bonus 0 with a host and a game id is the pure waiting case: dots stand where the amount will be.
// Polls fall at entry, after 2000 ms and after 4000 ms, and the third turns the dots into 90.
TEST(ResultViewTest, TheHostWaitsForTheSettlementAndShowsItsBonusAtTheThirdPoll)
{
    ResultFixture result;
    ASSERT_TRUE(result.lobby.harness.LogIn());
    const std::int64_t coinBefore = LobbyFixture::Session().TeamInfo->Coin;
    ResultView& view = result.Show({.AwardCoin = 33, .Bonus = 0, .IsLeader = true, .GameID = 77});
    const std::string hosts = Text(client::language_keys::HOSTS);
    EXPECT_EQ(view.TxtCoin->text(), "33");
    EXPECT_EQ(view.TxtCoin1->text(), "33");
    EXPECT_EQ(view.TxtBounus->text(), "..." + hosts);
    EXPECT_EQ(view.CtrlBounus->selectedIndex(), 1);
    EXPECT_EQ(view.PendingGameId(), 77);
    ASSERT_TRUE(result.PolledTimes(1)) << "one poll at once";
    EXPECT_EQ(view.TxtBounus->text(), "..." + hosts);

    result.Advance(2000);
    ASSERT_TRUE(result.PolledTimes(2));
    // The count rises when the server handles the request; settling lets the second reply reach
    // the screen, so the unchanged text is its answer and not just a reply still under way.
    result.lobby.Settle();
    EXPECT_EQ(view.TxtBounus->text(), "..." + hosts) << "not final yet";
    result.Advance(2000);
    ASSERT_TRUE(result.PolledTimes(3));
    ASSERT_TRUE(result.lobby.Until([&] { return view.TxtBounus->text() == "90" + hosts; }));
    EXPECT_FALSE(kest::TimerUtil::Existed(ResultView::RoomSettlementTimer));
    // Long enough for two more polls at the 2000 ms pace, so a timer that survived the final reply
    // would push the count above 3.
    result.Advance(4000);
    EXPECT_EQ(result.ledger->Polls(77), 3U) << "polling ended";
    // The settled 90 is only shown. The balance changes by the Bonus passed in, which is 0 here.
    EXPECT_EQ(LobbyFixture::Session().TeamInfo->Coin, coinBefore) << "Bonus 0 adds nothing";
}

// With both a bonus and a wait, the text has two parts, the bonus first. The balance is read right
// after the push with no frame between, so the 7 must be added on entry; the AwardCoin of 10 is
// not added.
TEST(ResultViewTest, ABonusIsAddedToTheBalanceAndShownBeforeTheHostsWait)
{
    ResultFixture result;
    ASSERT_TRUE(result.lobby.harness.LogIn());
    const std::int64_t coinBefore = LobbyFixture::Session().TeamInfo->Coin;
    ResultView& view = result.Show({.AwardCoin = 10, .Limitted = true, .Bonus = 7, .IsLeader = true, .GameID = 77});
    EXPECT_EQ(view.TxtBounus->text(),
              fmt::format("7{0} ...{1}", Text(client::language_keys::BONUS), Text(client::language_keys::HOSTS)));
    EXPECT_EQ(view.LimitCtrl->selectedIndex(), 1);
    EXPECT_EQ(LobbyFixture::Session().TeamInfo->Coin, coinBefore + 7);
}

// Polling needs both a host and a non-zero game id, and each case lacks at least one. The text is
// then the plain bonus, even for 0, and the page follows the bonus: 0 gives page 0 and 4 gives
// page 1.
TEST(ResultViewTest, NoHostOrNoGameMeansNoPolling)
{
    struct Case
    {
        ResultParam param;
        int page;
    };
    for (const Case& c :
         {Case{{.Bonus = 0, .IsLeader = false, .GameID = 77}, 0}, Case{{.Bonus = 4, .IsLeader = true, .GameID = 0}, 1},
          Case{{.Bonus = 0, .IsLeader = true, .GameID = 0}, 0}})
    {
        // A new fixture per case gives each its own ledger, so polls of one case can not be
        // counted in the next.
        ResultFixture result;
        ASSERT_TRUE(result.lobby.harness.LogIn());
        ResultView& view = result.Show(c.param);
        EXPECT_EQ(view.TxtBounus->text(), std::to_string(c.param.Bonus) + Text(client::language_keys::BONUS));
        EXPECT_EQ(view.CtrlBounus->selectedIndex(), c.page);
        EXPECT_FALSE(kest::TimerUtil::Existed(ResultView::RoomSettlementTimer));
        // Longer than the 2000 ms between polls, so a timer started by mistake would have fired by
        // now. The sum below includes game id 0, to catch a poll sent without a real game.
        result.Advance(2500);
        EXPECT_EQ(result.ledger->Polls(77) + result.ledger->Polls(0), 0U);
    }
}

// No frame runs between the push and the click, so the entry poll's final answer can only be
// handled after the screen was left. The view is still read then, which relies on a left screen
// staying alive.
TEST(ResultViewTest, LeavingStopsThePollingAndALateReplyChangesNothing)
{
    ResultFixture result(1);
    ASSERT_TRUE(result.lobby.harness.LogIn());
    ResultView& view = result.Show({.Bonus = 0, .IsLeader = true, .GameID = 77});
    const std::string waiting = view.TxtBounus->text();
    ASSERT_TRUE(uikit::Click(*view.BtnMenu));
    EXPECT_NE(LobbyFixture::Views().Cached<client::MainView>(), nullptr);
    EXPECT_EQ(view.PendingGameId(), 0);
    EXPECT_FALSE(kest::TimerUtil::Existed(ResultView::RoomSettlementTimer));
    result.Advance(3000);
    EXPECT_EQ(result.ledger->Polls(77), 1U) << "the poll sent on entry, answered final after the screen left";
    EXPECT_EQ(view.TxtBounus->text(), waiting);
}

TEST(ResultViewTest, ATickWhileTheGameServerIsDisconnectedSendsNothing)
{
    ResultFixture result;
    ASSERT_TRUE(result.lobby.harness.LogIn());
    result.Show({.Bonus = 0, .IsLeader = true, .GameID = 77});
    ASSERT_TRUE(result.PolledTimes(1));
    testing_support::TcpTestPeer::Options faults;
    faults.NeverHandshake = true;
    // Set before the connections are closed, so that a new connection meets a server that never
    // completes the handshake and the messenger stays not ready.
    result.lobby.Game().SetFaults(faults);
    result.lobby.Game().Peer().CloseConnections();
    ASSERT_TRUE(
        result.lobby.Until([] { return !kest::messenger::MessengerManager::Instance()->GameMsger()->IsReady(); }));
    // 4500 ms covers the ticks at 2000 and 4000 ms. Neither may send, yet the timer has to survive
    // them so that polling can go on later.
    const std::uint64_t until = kest::TimerUtil::NowTick() + 4500;
    result.lobby.harness.FramesUntil([&] { return kest::TimerUtil::NowTick() >= until; },
                                     std::chrono::milliseconds(10000), 10);
    result.lobby.Settle();
    EXPECT_EQ(result.ledger->Polls(77), 1U) << "two ticks while disconnected";
    EXPECT_TRUE(kest::TimerUtil::Existed(ResultView::RoomSettlementTimer)) << "still polling";
}

TEST(ReconnectWindowTest, ItsButtonsRunTheActionsAboveTheScreenBelow)
{
    LobbyFixture lobby;
    ASSERT_TRUE(lobby.harness.LogIn());
    int reconnects = 0;
    int disconnects = 0;
    auto& window = LobbyFixture::Views().Push<client::ReconnectWindow>(
        std::any(client::ReconnectParam{[&] { ++reconnects; }, [&] { ++disconnects; }}));
    const auto& stack = LobbyFixture::Views().MenuStack();
    ASSERT_EQ(stack.size(), 2U) << "over the lobby, which stays";
    EXPECT_EQ(window.ViewComponent()->sortingOrder(), client::ReconnectWindow::SortingOrder);
    ASSERT_TRUE(uikit::Click(*window.BtnConfirm));
    // Cancel is clicked twice to show that running an action neither closes the window nor
    // disables its buttons, hence the count of 2 below.
    ASSERT_TRUE(uikit::Click(*window.BtnCancel));
    ASSERT_TRUE(uikit::Click(*window.BtnCancel));
    EXPECT_EQ(reconnects, 1);
    EXPECT_EQ(disconnects, 2);
    EXPECT_EQ(stack.size(), 2U) << "the actions decide whether it closes";
}

} // namespace
