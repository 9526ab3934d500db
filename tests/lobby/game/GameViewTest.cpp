/*
 * Drives the match screen through the event bus and checks what it draws, what it sends and which
 * view ends up on top. The tests start a match with MatchScreenFixture, broadcast game events such
 * as a score change, a death or time running out, and let the fixture's clock run until the
 * expected effect appears. The end-of-match tests follow one path: a wait, the requests to the
 * match and game servers, the shutdown of the match behind the loading view, then the result.
 * Start has to succeed before the view is used, and loops build a new fixture for each case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/Events.hpp"
#include "lobby/game/GameView.hpp"
#include "lobby/loading/LoadingView.hpp"
#include "lobby/main/MainView.hpp"
#include "match/input/GameInput.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/render/Canvas.hpp"
#include "platform/uikit/Actions.hpp"
#include "tests/lobby/game/MatchScreenFixture.hpp"

namespace
{
using client::GameView;
using lobby_tests::LobbyFixture;
using lobby_tests::MatchScreenFixture;

// Returns the names in the order the rows are drawn, which is how the tests see the ranking. A row
// without a TxtName field gives "?", so a broken row shows up in the comparison instead of
// crashing the test.
std::vector<std::string> RowNames(GameView& view)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < view.ListRank->numChildren(); ++i)
    {
        auto* name = dynamic_cast<uikit::TextField*>(view.ListRank->GetChildAt(i)->asCom()->GetChild("TxtName"));
        names.push_back(name != nullptr ? name->text() : "?");
    }
    return names;
}

// The row is a position in the drawn list, not a player index, and must exist.
std::string RowScore(GameView& view, std::size_t row)
{
    auto* score = dynamic_cast<uikit::TextField*>(view.ListRank->GetChildAt(row)->asCom()->GetChild("TxtScore"));
    return score != nullptr ? score->text() : "?";
}

// Sends the update through the bus, so the view's own listener does the sorting and drawing. The
// first argument is the player index that the view matches to a row.
void Score(std::int32_t player, std::int32_t score, const std::string& name, std::int32_t coin)
{
    LobbyFixture::Bus().BroadCast<client::ScoreUpdateParam>(kest::Events::EVENT_GAME_PLAYER_SCORE_UPDATE,
                                                            client::ScoreUpdateParam{player, score, name, coin});
}

// The loading view may not have been created yet, or may have no component, and both count as not
// shown.
bool LoadingShown()
{
    client::LoadingView* loading = LobbyFixture::Views().Cached<client::LoadingView>();
    return loading != nullptr && loading->ViewComponent() != nullptr && loading->ViewComponent()->visible();
}

TEST(GameViewTest, TheClockShowsMinutesAndSecondsOfTheRemainingFrames)
{
    struct Case
    {
        std::int32_t frames;
        const char* shown;
    };
    // The clock runs at 30 frames a second and drops the remainder: 299 / 30 gives 9 whole
    // seconds. Negative counts are held at zero, and minutes are not wrapped into hours, so 180030
    // frames are 6001 seconds, or 100:01.
    for (const Case& c : {Case{3600, "02:00"}, Case{299, "00:09"}, Case{18000, "10:00"}, Case{0, "00:00"},
                          Case{-30, "00:00"}, Case{180030, "100:01"}})
    {
        EXPECT_EQ(GameView::FormatTime(c.frames), c.shown) << c.frames;
    }
}

TEST(GameViewTest, EntryBuildsTheRowsAndTheListenersDrawClockBadgeAndCountdown)
{
    MatchScreenFixture match;
    ASSERT_TRUE(match.Start(false));
    GameView& view = match.View();
    EXPECT_EQ(RowNames(view), (std::vector<std::string>{"own", "second", "third"}));
    EXPECT_EQ(view.TxtTime->text(), "--:--");
    EXPECT_EQ(view.TxtScore->text(), "[color=#33CCFF]120[/color]") << "the own snake's coins";
    EXPECT_EQ(view.CoinCtrl->selectedIndex(), GameView::NetworkedCoinPage);
    // Page 3 is what entry leaves; the prepare-time event further down moves the controller to the
    // page equal to the number it carries.
    EXPECT_EQ(view.CountDownCtrl->selectedIndex(), 3);

    LobbyFixture::Bus().BroadCast<std::int32_t>(kest::Events::EVENT_GAME_TIME_UPDATE, 18000);
    EXPECT_EQ(view.TxtTime->text(), "10:00");
    LobbyFixture::Bus().BroadCast<std::int32_t>(kest::Events::EVENT_GAME_PREPARE_TIME_UPDATE, 1);
    EXPECT_EQ(view.CountDownCtrl->selectedIndex(), 1);
    uikit::StateController* wifi = view.ComWifi->GetController("wifiTab");
    // The pairs sit on both sides of each limit: 80 is the last value of page 0 and 150 the last
    // of page 1. The label shows the bare number on every page.
    for (const auto& [ms, page] : {std::pair{80, 0}, {81, 1}, {150, 1}, {151, 2}})
    {
        LobbyFixture::Bus().BroadCast<std::int32_t>(kest::Events::EVENT_ON_PING, ms);
        EXPECT_EQ(wifi->selectedIndex(), page) << ms;
        EXPECT_EQ(dynamic_cast<uikit::TextField*>(view.ComWifi->GetChild("networkLbl"))->text(), std::to_string(ms));
    }

    // The button is read back through GameInput, which is static, so the release also leaves the
    // input clear for the tests that follow.
    uikit::Element* booster = view.BtnBooster;
    uikit::EventContext touch;
    booster->onTouchBegin().Invoke(touch);
    EXPECT_TRUE(client::GameInput::ButtonA()) << "held down: boost";
    booster->onTouchEnd().Invoke(touch);
    EXPECT_FALSE(client::GameInput::ButtonA());
}

TEST(GameViewTest, TheMinimapShowsTheTaggedCamerasTextureAndAMissingCameraIsOneWarning)
{
    for (const bool withCamera : {true, false})
    {
        MatchScreenFixture match;
        ASSERT_TRUE(match.LogIn());
        std::shared_ptr<engine::RenderTexture> texture;
        if (withCamera)
        {
            // The camera has to exist with its tag and texture before Start, because the screen
            // looks for it while it opens. It is found by tag; the object's name plays no part in
            // this check.
            engine::GameObject& object = engine::SceneManager::Current()->CreateGameObject("Minimap Camera");
            object.SetTag(GameView::MinimapCameraTag);
            texture = std::make_shared<engine::RenderTexture>(64, 64);
            object.AddComponent<engine::Camera>()->SetTargetTexture(texture);
        }
        ASSERT_TRUE(match.Start(false));
        GameView& view = match.View();
        // Without a camera, texture is still null, so the same comparison also proves that the
        // image was left empty.
        EXPECT_EQ(view.ImgMinimap->texture(), texture);
        EXPECT_EQ(view.MinimapCamera() != nullptr, withCamera);
        EXPECT_EQ(match.lobby.log.Count("no camera tagged \"MiniMapCamera\""), withCamera ? 0U : 1U);
    }
}

TEST(GameViewTest, AScoreUpdateSortsHighestFirstAndRewritesEveryRowAlsoForAnUnknownPlayer)
{
    MatchScreenFixture match;
    ASSERT_TRUE(match.Start(false));
    GameView& view = match.View();
    Score(2, 40, "third", 60);
    // Only player 2 has moved up; own and second keep their order by index behind it.
    EXPECT_EQ(RowNames(view), (std::vector<std::string>{"third", "own", "second"}));
    EXPECT_EQ(RowScore(view, 0), "40");
    // Players 1 and 2 now both have 40, and the lower index goes first.
    Score(1, 40, "second", 80);
    EXPECT_EQ(RowNames(view), (std::vector<std::string>{"second", "third", "own"})) << "ties by player index";

    // Spoils a drawn name on purpose. The next update is for a player without a row, so the name
    // can only come back if all rows are rewritten, and the 500 must not add or move a row.
    dynamic_cast<uikit::TextField*>(view.ListRank->GetChildAt(0)->asCom()->GetChild("TxtName"))->SetText("stale");
    Score(99, 500, "nobody", 0);
    EXPECT_EQ(RowNames(view), (std::vector<std::string>{"second", "third", "own"}));
    const auto* rank = dynamic_cast<uikit::TextField*>(view.ListRank->GetChildAt(0)->asCom()->GetChild("TxtRank"));
    EXPECT_EQ(rank->text(), "1") << "the rank numbers stay as drawn";

    // The fourth argument is what reaches the coin badge: 135 is drawn, not the score of 3.
    Score(0, 3, "own", 135);
    EXPECT_EQ(view.TxtScore->text(), "[color=#33CCFF]135[/color]");
}

TEST(GameViewTest, OnlyTheHostShowsTheBonusAfterTheLeaderCoinNotice)
{
    for (const bool host : {false, true})
    {
        MatchScreenFixture match;
        ASSERT_TRUE(match.Start(host));
        GameView& view = match.View();
        kest::proto::LeaderCoinNotifyACK notice;
        notice.Coin = 40;
        // The notice is handed over directly and kept statically, so the bonus reads 40 for host
        // and guest alike; only the drawing differs.
        GameView::LeaderCoinNotify(&notice);
        EXPECT_EQ(GameView::LeaderCoinBonus(), 40);
        // A further update makes the badge redraw. On the host it shows the snake's own 120 with
        // the bonus beside it, not the 130 carried by this event.
        Score(0, 3, "own", 130);
        const std::string text = view.TxtScore->text();
        EXPECT_EQ(text.find('+') != std::string::npos, host) << text;
        if (host)
        {
            EXPECT_EQ(text, "[color=#33CCFF]120[/color][color=#66FF00]+40[/color]") << "the host snake's coins";
        }
        // A guest's own snake holds 120 as well, so the 60 shows that the value follows the host's
        // snake and not the player's own.
        EXPECT_EQ(view.LeaderTempCoin(), host ? 120 : 60) << "the highest coins seen on the host's snake";
    }
}

TEST(GameViewTest, TheOwnDeathSendsItsRequestsInOrderShutsTheMatchDownThenShowsTheResult)
{
    MatchScreenFixture match({.Bonus = 5});
    ASSERT_TRUE(match.Start(true));
    ASSERT_FALSE(LoadingShown());
    // Read before the death, because the match is shut down by the time the exit request is
    // compared with it.
    const std::int32_t ghostCoin = match.Context().Match->GetGhostFoodCoin();
    LobbyFixture::Bus().BroadCast<std::int32_t>(kest::Events::EVENT_GAME_MAIN_PLAYER_DEAD, 12);
    // Half of the wait has passed, so nothing may have gone out yet.
    match.Advance(1000);
    EXPECT_TRUE(match.MatchSent().empty()) << "the 2 s wait first";
    // The end request reaching the ledger and both game messages being recorded are awaited
    // separately, since the checks below need the two to be complete.
    ASSERT_TRUE(match.Until([&] { return match.ledger->Ends().size() == 1; }, 10));
    ASSERT_TRUE(match.Until([&] { return match.GameSent().size() == 2; }, 10));
    EXPECT_EQ(match.MatchSent(), (std::vector<std::string>{"CoinUpdateREQ", "PlayerExitGameREQ"}));
    ASSERT_TRUE(match.ExitSent().has_value());
    EXPECT_EQ(match.ExitSent()->RemainCoinInRoom, ghostCoin);
    const kest::proto::PVEMatchEndREQ end = match.ledger->Ends().at(0);
    EXPECT_FALSE(end.LiveWhenGameTimeUp);
    // A death awards nothing, although the snake held 120 coins; the result screen below shows the
    // same 0.
    EXPECT_EQ(end.AwardCoin, 0);
    EXPECT_EQ(end.LeaderTempCoin, 120);
    EXPECT_TRUE(end.IsPvp);
    EXPECT_TRUE(end.IsLeader);
    EXPECT_EQ(match.GameSent(), (std::vector<std::string>{"PVEMatchEndREQ", "SquadLeaveREQ"}));
    EXPECT_EQ(client::MatchManager::Instance()->Game(), nullptr) << "shut down";
    EXPECT_EQ(match.TopResult(), nullptr) << "the result waits for DeathTimer";
    // The loading view covers the gap in which the game is already gone and the result is not yet
    // open.
    EXPECT_TRUE(LoadingShown());

    ASSERT_TRUE(match.Until([&] { return match.TopResult() != nullptr; }, 10));
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(match.TopResult()->TxtCoin->text(), "0");
}

TEST(GameViewTest, TimeUpTellsTheMatchServerFirstWhenAliveAndAwardsTheOwnCoins)
{
    for (const bool dead : {false, true})
    {
        MatchScreenFixture match;
        ASSERT_TRUE(match.Start(false));
        // Sets the flag directly and sends no death event, so the death path does not start and
        // only the time-up handling sees a dead snake.
        match.Snake(0).Dead = dead;
        LobbyFixture::Bus().BroadCast(kest::Events::EVENT_GAME_TIMEUP);
        // Only a living snake makes the client report the time-up to the match server, and that
        // report goes out before the timer that ends the match.
        if (!dead)
        {
            ASSERT_TRUE(match.Until([&] { return !match.MatchSent().empty(); }));
            EXPECT_EQ(match.MatchSent(), std::vector<std::string>{"MatchTimeUpREQ"});
        }
        match.Advance(1000);
        EXPECT_TRUE(match.ledger->Ends().empty()) << "TimeUpTimer first";
        ASSERT_TRUE(match.Until([&] { return match.GameSent().size() == 2; }, 10));
        // What the client sent, as the servers read it (their threads may read it a little later).
        ASSERT_TRUE(match.Until(
            [&]
            {
                const std::vector<std::string> read = match.MatchSent();
                return match.ledger->Ends().size() == 1 && !read.empty() && read.back() == "PlayerExitGameREQ";
            },
            10));
        const kest::proto::PVEMatchEndREQ end = match.ledger->Ends().at(0);
        // This marks an end by time-up, not a living snake: it is true in the dead round too, and
        // the 120 coins are awarded in both.
        EXPECT_TRUE(end.LiveWhenGameTimeUp);
        EXPECT_EQ(end.AwardCoin, 120) << "GetCoin";
        EXPECT_EQ(end.LeaderTempCoin, 0);
        EXPECT_FALSE(end.IsLeader);
        const std::vector<std::string> sent = match.MatchSent();
        // One comparison covers both rounds: the report must come first when alive and must not be
        // first when dead. front and back need a non-empty list, which the wait above has ensured.
        EXPECT_EQ(sent.front() == "MatchTimeUpREQ", !dead);
        EXPECT_EQ(sent.back(), "PlayerExitGameREQ");
        EXPECT_EQ(match.GameSent(), (std::vector<std::string>{"PVEMatchEndREQ", "SquadLeaveREQ"}));
        EXPECT_EQ(client::MatchManager::Instance()->Game(), nullptr);
        ASSERT_TRUE(match.Until([&] { return match.TopResult() != nullptr; }, 10));
        EXPECT_EQ(match.TopResult()->TxtCoin->text(), "120");
    }
}

// A rejoin replaces the game under the open screen: the time-up asks about the new game's own snake, alive, and
// not the old one's, which went with its game.
TEST(GameViewTest, AfterARejoinTheTimeUpTellsTheMatchServerOfTheNewGamesOwnSnake)
{
    MatchScreenFixture match;
    ASSERT_TRUE(match.Start(false));
    ASSERT_TRUE(match.Rejoin());
    LobbyFixture::Bus().BroadCast(kest::Events::EVENT_GAME_TIMEUP);
    // The report is sent only for a living own snake, so its arrival shows that the lookup found
    // the one in the new game.
    ASSERT_TRUE(match.Until([&] { return !match.MatchSent().empty(); }));
    EXPECT_EQ(match.MatchSent(), std::vector<std::string>{"MatchTimeUpREQ"});
}

TEST(GameViewTest, DeathThenTimeUpASecondLaterEndTheMatchOnce)
{
    MatchScreenFixture match;
    ASSERT_TRUE(match.Start(false));
    LobbyFixture::Bus().BroadCast<std::int32_t>(kest::Events::EVENT_GAME_MAIN_PLAYER_DEAD, 12);
    match.Advance(1000);
    // One second in, the death's 2 s wait is still running, so the time-up meets an end already
    // under way and is dropped.
    LobbyFixture::Bus().BroadCast(kest::Events::EVENT_GAME_TIMEUP);
    EXPECT_TRUE(match.lobby.log.Contains("match end already running"));
    ASSERT_TRUE(match.Until([&] { return match.TopResult() != nullptr; }, 10));
    // Leaves time for a second end to come through before the requests are counted.
    match.Advance(3000);
    ASSERT_EQ(match.ledger->Ends().size(), 1U);
    EXPECT_FALSE(match.ledger->Ends()[0].LiveWhenGameTimeUp) << "the death's request";
    EXPECT_EQ(match.GameSent(), (std::vector<std::string>{"PVEMatchEndREQ", "SquadLeaveREQ"}));
}

TEST(GameViewTest, AForcedExitEndsAtOnceAsADeath)
{
    MatchScreenFixture match;
    ASSERT_TRUE(match.Start(false));
    // Taken before the broadcast so that the difference covers the whole path. It has to stay
    // below the 2 s that a death would wait, and unsigned subtraction stays right if the tick
    // wraps.
    const std::uint32_t start = kest::TimerUtil::NowTick();
    LobbyFixture::Bus().BroadCast(kest::Events::EVENT_GAME_FORCE_EXIT);
    EXPECT_TRUE(LoadingShown()) << "built at once";
    ASSERT_TRUE(match.Until([&] { return match.ledger->Ends().size() == 1; }));
    EXPECT_LT(kest::TimerUtil::NowTick() - start, 2000U) << "no wait";
    EXPECT_FALSE(match.ledger->Ends()[0].LiveWhenGameTimeUp);
    EXPECT_EQ(match.ledger->Ends()[0].AwardCoin, 0);
}

TEST(GameViewTest, AMatchShutDownBeforeTheReadSendsNothingAndGoesBackToTheLobby)
{
    MatchScreenFixture match;
    ASSERT_TRUE(match.Start(false));
    LobbyFixture::Bus().BroadCast<std::int32_t>(kest::Events::EVENT_GAME_MAIN_PLAYER_DEAD, 12);
    ASSERT_FALSE(LoadingShown());
    // Stops in the narrow stretch where the death wait is over but the read of the result has not
    // run. Both conditions are needed: the first alone would not show that the read is queued.
    ASSERT_TRUE(match.Until(
        [] {
            return !kest::TimerUtil::Existed(GameView::DeathTimerWait) &&
                   kest::TimerUtil::Existed(GameView::MatchResultRead);
        }))
        << "the request is built, its read is queued";
    EXPECT_TRUE(LoadingShown());
    // Takes the match away under the queued read, which must then give up and lead to the main
    // view.
    client::MatchManager::Instance()->Shutdown();
    ASSERT_TRUE(match.Until(
        []
        {
            return !LobbyFixture::Views().MenuStack().empty() &&
                   dynamic_cast<client::MainView*>(LobbyFixture::Views().MenuStack().back()) != nullptr;
        },
        10))
        << (LobbyFixture::Views().MenuStack().empty()
                ? "none"
                : LobbyFixture::Views().MenuStack().back()->ViewComponent()->name())
        << " " << match.ledger->Ends().size() << " " << match.lobby.log.Count("shut down before");
    EXPECT_FALSE(LoadingShown());
    // An empty ledger proves something only after a late request has had time to arrive, hence the
    // barrier and the extra time before the check.
    ASSERT_TRUE(match.lobby.Barrier());
    match.Advance(3000);
    EXPECT_TRUE(match.ledger->Ends().empty());
    EXPECT_EQ(match.lobby.log.Count("shut down before its result was read"), 1U);
}

TEST(GameViewTest, OutsideANetworkedMatchTheResultGoesAtOnceWithoutTheMatchServer)
{
    MatchScreenFixture match;
    // The second argument starts the match without the network, which leaves the coin badge on
    // page 0 instead of NetworkedCoinPage.
    ASSERT_TRUE(match.Start(false, false));
    EXPECT_EQ(match.View().CoinCtrl->selectedIndex(), 0);
    LobbyFixture::Bus().BroadCast(kest::Events::EVENT_GAME_FORCE_EXIT);
    ASSERT_TRUE(match.Until([&] { return match.ledger->Ends().size() == 1; }));
    EXPECT_FALSE(match.ledger->Ends()[0].IsPvp);
    // The end request is already in the ledger at this point, so the match server was passed over
    // and not merely late.
    EXPECT_TRUE(match.MatchSent().empty());
    ASSERT_TRUE(match.Until([&] { return match.TopResult() != nullptr; }, 10));
    EXPECT_EQ(match.GameSent(), std::vector<std::string>{"PVEMatchEndREQ"}) << "no room to leave";
}

} // namespace
