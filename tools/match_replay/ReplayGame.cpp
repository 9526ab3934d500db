/*
 * Plays a recorded match through the full game loop and reports whether it went as recorded.
 * RunGame opens the file, builds a scene, a channel and a game, then steps the frame driver until
 * the channel is drained, a frame differs or a bound is reached. The driver's hooks advance the
 * game, which takes its frames from the channel; an observer counts and compares the executed
 * frames, and an added system counts redraw messages. The observer list, the resource root and the
 * report interval are global, so they are set before the game is created.
 */
#include "tools/match_replay/ReplayGame.hpp"

#include <memory>

#include <fmt/format.h>

#include "kit/ecs/ISystem.hpp"
#include "match/flow/FrameObservers.hpp"
#include "match/flow/StandardGame.hpp"
#include "match/replay/ReplayChannel.hpp"
#include "match/sim/Defines.hpp"
#include "match/sim/GameMessages.hpp"
#include "match/sync/FrameBuffer.hpp"
#include "match/sync/FrameManager.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Clock.hpp"
#include "platform/engine/EngineRuntime.hpp"
#include "platform/engine/FrameDriver.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneManager.hpp"

namespace client
{
namespace
{

// Counts the redraw messages the frames read (they sit in the frame's slots while the systems run); added after
// the game's own systems, so it stays on in logic mode.
class RedrawCounter final : public kest::tessel::ecs::IFixedUpdateSystem
{
public:
    void FixedUpdate(kest::tessel::ecs::Context& ctx) override
    {
        // The cast is unchecked: this system may only be added to a GameContext.
        const GameMessageQueue& queue = static_cast<GameContext&>(ctx).Fc->queue;
        for (std::int32_t i = 0; i < queue.Length(); ++i)
        {
            if (dynamic_cast<const RedrawMessage*>(queue[i]) != nullptr)
            {
                ++redraws;
            }
        }
    }
    std::int32_t redraws = 0;
};

// Compares each executed frame with the file's hashes (when checking) and notes the first difference.
class CheckObserver final : public IFrameObserver
{
public:
    CheckObserver(const ReplayChannel& channel, bool check) : m_channel(channel), m_check(check) {}
    void OnGameCreated(const InitGameParameters&, const GameContext&) override {}
    void OnFrameExecuted(const FrameBuffer& frame, const GameContext& context) override
    {
        ++executed;
        // Frames that still run after the first difference are counted but not compared, so the
        // first one is kept.
        if (!m_check || difference)
        {
            return;
        }
        const ReplayHashes* recorded = m_channel.Recorded(frame.FrameID);
        // A frame for which the channel has no hashes is counted as executed and passes without
        // comparison.
        if (recorded != nullptr)
        {
            difference = CompareWithRecord(context, *recorded);
        }
    }
    std::int32_t executed = 0;
    std::optional<ReplayDifference> difference;

private:
    // Held by reference, so the channel must outlive the last frame reported to this observer.
    const ReplayChannel& m_channel;
    bool m_check;
};

} // namespace

// The standard game over the replay channel on a headless scene, stepped by the frame driver on a simulated clock.
int RunGame(bool catchUp, bool check, const std::filesystem::path& resources, const std::vector<std::uint8_t>& bytes,
            std::string& out)
{
    ReplayReader reader;
    std::string error;
    // A refused file returns before any global state is touched.
    if (!reader.Open(bytes, error))
    {
        out += fmt::format("match_replay: {}\n", error);
        return 2;
    }
    const std::string_view mode = catchUp ? "catch-up" : "speed 1";
    Defines::SyncReportInterval = reader.Header().reportInterval;
    engine::Resources::SetRootFolder(resources);

    engine::FakeClock clock;
    engine::FrameDriver driver(clock);
    engine::SceneManager scenes("Replay");
    engine::EngineRuntime runtime(driver, scenes);
    scenes.CreateGameObject("Main Camera").AddComponent<engine::Camera>()->SetOrthographicSize(10.0F);
    engine::GameObject& minimap = scenes.CreateGameObject("Minimap Camera");
    minimap.SetTag("MiniMapCamera");
    minimap.AddComponent<engine::Camera>();

    ReplayChannel channel(reader, catchUp ? ReplayChannel::Pace::AllAtOnce : ReplayChannel::Pace::RealTime);
    auto observer = std::make_shared<CheckObserver>(channel, check);
    FrameObservers::Clear();
    FrameObservers::Add(observer);
    FrameManager frames;
    StandardGame game(0, &frames);
    game.SetEnvironment(reader.Header().Environment());
    InitGameParameters parameters = reader.Header().Parameters();
    if (!game.Initialize(parameters))
    {
        out += "match_replay: the match's context was refused\n";
        return 2;
    }
    auto redraws = std::make_shared<RedrawCounter>();
    game.Context()->Systems.Add(redraws);
    frames.UDPChan = &channel;
    frames.UDPToken = 0;

    std::int32_t entered = 0;
    std::int32_t left = 0;
    bool logic = false;
    // The hooks capture locals by reference, so the driver must not be stepped after this function
    // has ended the game.
    driver.AddHook(engine::FramePhase::FixedStep,
                   [&]
                   {
                       game.FixedUpdate(driver.FixedDeltaTime());
                       // Tells the channel how far the game has come, after the step so that the
                       // number includes the frames just run.
                       channel.SetExecuted(game.Context()->FrameId);
                       // Mode changes are seen by comparing before and after a fixed step, so each
                       // lasting change counts once, as an entry or an exit.
                       if (game.LogicMode() != logic)
                       {
                           logic = game.LogicMode();
                           (logic ? entered : left) += 1;
                       }
                   });
    driver.AddHook(engine::FramePhase::Update, [&] { game.Update(driver.DeltaTime()); });
    driver.AddHook(engine::FramePhase::LateUpdate, [&] { game.LateUpdate(driver.DeltaTime()); });
    driver.Start();
    // A bound on the rendered frames (a recorded frame takes two at speed 1 and is at least 30 bytes long).
    const std::uint64_t bound = bytes.size() / 4 + 10000;
    std::uint64_t ran = 0;
    // The bound ends a run that never drains. A 300,000-byte file allows 85,000 steps, while its
    // at most 10,000 recorded frames need about 20,000 at speed 1.
    while (!observer->difference && ran < bound)
    {
        // Finished alone is not enough, as frames already read may still wait to be executed.
        const bool drained = channel.Finished() && observer->executed >= channel.FramesRead();
        if (drained)
        {
            break;
        }
        ++ran;
        // The difference of two rounded-down times gives steps of 16, 17 and 17 ms, which add up
        // to exactly 1000 ms every 60 frames. A constant 16 would lose 40 ms each second.
        driver.Step(ran * 1000 / 60 - (ran - 1) * 1000 / 60);
    }
    // Hashed before Shutdown, while the context still holds the state after the last executed
    // frame.
    const SimHash::Pair last = SimHash::Both(*game.Context());
    game.Shutdown();
    FrameObservers::Clear();
    // A channel error comes before any difference found: the result is 2 and no comparison is
    // reported.
    if (!channel.Error().empty())
    {
        out += fmt::format("match_replay: {}\n", channel.Error());
        return 2;
    }
    const int code = ReportReplay(observer->executed, last, observer->difference, mode, out);
    if (code != 0)
    {
        return code;
    }
    // With no difference, the loop ended either drained or at its bound. A mismatch means frames
    // were left waiting at the bound, or more were executed than read.
    if (observer->executed != channel.FramesRead())
    {
        std::fputs(
            fmt::format("match_replay: {}: ran {} of {} frames\n", mode, observer->executed, channel.FramesRead())
                .c_str(),
            stderr);
        return 1;
    }
    if (catchUp)
    {
        out += fmt::format("match_replay: catch-up: logic mode entered {} and left {} times, {} redraws\n", entered,
                           left, redraws->redraws);
        // One entry, one exit and one redraw pass. A replay that never enters logic mode fails, as
        // does one that ends while still in it, or one with a missing or an extra redraw.
        if (entered == 0 || left != entered || redraws->redraws != left)
        {
            out += "match_replay: catch-up: leaving logic mode must queue one redraw each time\n";
            return 1;
        }
    }
    return 0;
}

} // namespace client
