// The in-match screen's score update (event 4: the row looked up, the list sorted, every row rewritten) with 10 and
// 50 snakes (target: <= 20 us each), beside one bare rewrite of every row's name and score, the least a display
// that redraws once per rendered frame would pay; and 100 score events in one catch-up frame. The client is
// signed in against the loopback lobby model with the screen on top of a stub match (no frames run); only the
// events are timed.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/EventSystem.hpp"
#include "framework/core/Events.hpp"
#include "framework/core/MoxWorld.hpp"
#include "framework/ui/UIViewSystem.hpp"
#include "lobby/game/GameView.hpp"
#include "match/flow/MatchManager.hpp"
#include "match/sim/GameContext.hpp"
#include "platform/engine/Log.hpp"
#include "tests/lobby/game/MatchScreenFixture.hpp"
#include "tests/support/LoginHarness.hpp"
#include "tests/support/SimDriver.hpp"

namespace
{

// A signed-in client with the in-match screen over a stub demo match of `snakes` snakes.
class ScreenOverMatch
{
public:
    explicit ScreenOverMatch(int snakes) : harness(Options())
    {
        engine::Log::SetStderrSink(false);
        if (!harness.LogIn())
        {
            return;
        }
        testing_support::Scenario scenario;
        for (int i = 0; i < snakes; ++i)
        {
            scenario.players.push_back({fmt::format("snake-{}", i), i > 0, 100});
        }
        client::InitGameParameters parameters = scenario.Parameters();
        std::unique_ptr<client::GameContext> context =
            client::GameContext::CreateContext(parameters, scenario.Environment());
        if (context == nullptr)
        {
            return;
        }
        client::MatchManager* manager = client::MatchManager::Instance();
        manager->DemoBuilderFactory = [this] { return std::make_unique<lobby_tests::RecordingBuilder>(starts, false); };
        client::MatchDataInfo data;
        for (const client::PlayerData& player : parameters.players)
        {
            data.Players.push_back(player.Data);
        }
        manager->StartDemoMatch(data);
        manager->Game(std::make_unique<lobby_tests::StubGame>(std::move(context), shutdowns));
        view = &mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>().Push<client::GameView>();
    }
    ~ScreenOverMatch() { client::MatchManager::Instance()->Shutdown(); }

    static testing_support::LoginHarness::Options Options()
    {
        testing_support::LoginHarness::Options options;
        options.Lobby = std::make_shared<const testing_support::LobbyScript>();
        return options;
    }

    testing_support::LoginHarness harness;
    lobby_tests::Starts starts;
    int shutdowns = 0;
    client::GameView* view = nullptr;
};

mox::events::EventSystem& Bus()
{
    return mox::core::MoxWorld::GetSystem<mox::events::EventSystem>();
}

void BM_ScoreUpdate(benchmark::State& state)
{
    const int snakes = static_cast<int>(state.range(0));
    ScreenOverMatch screen(snakes);
    if (screen.view == nullptr)
    {
        state.SkipWithError("no screen");
        return;
    }
    std::vector<std::string> names;
    for (int i = 0; i < snakes; ++i)
    {
        names.push_back(fmt::format("snake-{}", i));
    }
    client::ScoreUpdateParam score{0, 0, "", 100};
    std::int32_t step = 0;
    for (auto _ : state)
    {
        // Each event takes one snake to the top.
        score.PlayerId = step % snakes;
        score.Name = names[static_cast<std::size_t>(score.PlayerId)];
        score.Score = 10 + step;
        Bus().BroadCast<client::ScoreUpdateParam>(kest::Events::EVENT_GAME_PLAYER_SCORE_UPDATE, score);
        ++step;
    }
    state.counters["rows"] = static_cast<double>(screen.view->ListRank->numChildren());
}
BENCHMARK(BM_ScoreUpdate)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// The peer: every row's name and score written once, as a display redrawn every rendered frame would.
void BM_RowRewritePerFrame(benchmark::State& state)
{
    const int snakes = static_cast<int>(state.range(0));
    ScreenOverMatch screen(snakes);
    if (screen.view == nullptr)
    {
        state.SkipWithError("no screen");
        return;
    }
    uikit::List& list = *screen.view->ListRank;
    std::int32_t step = 0;
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < list.numChildren(); ++i)
        {
            uikit::Component* row = list.GetChildAt(i)->asCom();
            static_cast<uikit::TextField*>(row->GetChild("TxtName"))->SetText(screen.view->PlayerScore()[i]->Name);
            static_cast<uikit::TextField*>(row->GetChild("TxtScore"))->SetText(std::to_string(step + 10));
        }
        ++step;
    }
}
BENCHMARK(BM_RowRewritePerFrame)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// 100 score events in one frame, as a catch-up after a rejoin delivers them, with 50 snakes.
void BM_CatchUpFrame(benchmark::State& state)
{
    constexpr int Events = 100;
    constexpr int Snakes = 50;
    ScreenOverMatch screen(Snakes);
    if (screen.view == nullptr)
    {
        state.SkipWithError("no screen");
        return;
    }
    client::ScoreUpdateParam score{0, 0, "", 100};
    std::int32_t step = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < Events; ++i)
        {
            score.PlayerId = step % Snakes;
            score.Score = 10 + step;
            Bus().BroadCast<client::ScoreUpdateParam>(kest::Events::EVENT_GAME_PLAYER_SCORE_UPDATE, score);
            ++step;
        }
    }
    state.counters["events_per_frame"] = Events;
}
BENCHMARK(BM_CatchUpFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
