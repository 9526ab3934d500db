// The snake view's late step and the input sampling.
//
// BM_ViewLateStep: 10 snakes of 200 segments on the scene (the match's own templates), the late step of the snake
// view once per rendered frame at 60 fps, the logic advancing every other frame so that the follow always has
// somewhere to go. Target: at most 1 ms a rendered frame (of 16.7 ms), no allocation. The peer, timed in the same
// run on the same frames, moves the same objects by the same smoothing without the rotation interpolation;
// ratio_to_positions_only is the step over the peer.
//
// BM_SendInput: one sampled command with a direction through the pooled command to the frame stream (the pool
// warm). Target: at most 2 µs a call, no allocation. The peer takes one command from the pool and gives it back.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/CountingAllocator.hpp"
#include "match/input/GameInput.hpp"
#include "match/input/InputSampler.hpp"
#include "match/input/JoystickModule.hpp"
#include "match/sim/GameConfig.hpp"
#include "match/sim/GameContext.hpp"
#include "match/view/ScenePresentation.hpp"
#include "match/view/SnakeView.hpp"
#include "match/view/VisualPlayerComponent.hpp"
#include "net/proto/StableProto.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneManager.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/SimDriver.hpp"

namespace
{

using Clock = std::chrono::steady_clock;

// Seconds per rendered frame, about 0.0167. The view's step, the peer and the share_of_60fps_frame
// counter all use it, so the three stay comparable.
constexpr float FrameTime = 1.0F / 60.0F;

testing_support::Scenario Match()
{
    testing_support::Scenario scenario;
    scenario.seed = 7321;
    scenario.pvp = true;
    scenario.deathLost = 20;
    scenario.map = 3;
    scenario.food = 2;
    // Both limits lie far above what a run needs: the frame id goes to 92, then 30 settling frames
    // and 600 in the timed loop, 722 in all.
    scenario.matchTime = 1 << 20;
    scenario.frames = 1 << 30;
    for (int i = 0; i < 10; ++i)
    {
        // insert(0, 1, 'P') puts one P before the digit, so the names run from P0 to P9.
        scenario.players.push_back({std::to_string(i).insert(0, 1, 'P'), true, 25});
    }
    return scenario;
}

// The follow without the rotation interpolation: the head's move and the segments' x and y smoothing.
void FollowPositionsOnly(client::VisualPlayerComponent& view, const client::PlayerComponent& player,
                         std::vector<engine::Vector2>& velocities)
{
    if (engine::GameObject* root = view.Root())
    {
        engine::Transform& t = root->transform();
        // The share of the remaining way covered in one call. A speed of 6 would give 6 / 60 =
        // 0.1, and from 60 up the clamp puts the head right on its logic position instead of past
        // it.
        const float move = engine::Mathf::Clamp01(client::GameConfig::HeadMoveSmoothSpeed.f() * FrameTime);
        t.SetPosition(engine::Vector3::Lerp(t.position(), static_cast<engine::Vector3>(player.Position), move));
    }
    // Handed to SmoothDamp as its smoothing time, so a larger value makes the segments trail
    // further behind.
    const float smoothTime = client::GameConfig::VisualBodySmoothSpeed.f();
    const auto& bodies = view.Bodies();
    // The view's list and the logic length can differ, so the loop stops at the shorter one.
    // velocities is indexed without a check and must have at least that many entries.
    for (std::size_t i = 0; i < bodies.size() && i < static_cast<std::size_t>(player.BodyLength); ++i)
    {
        engine::GameObject* part = bodies[i].Transform.Get();
        if (part == nullptr)
        {
            continue;
        }
        engine::Transform& t = part->transform();
        const engine::Vector3 at = t.position();
        const engine::Vector3 logic = static_cast<engine::Vector3>(player.Bodies[i].Position);
        // SmoothDamp carries its current speed in the velocity passed in, so the same entry must
        // come back for the same segment on each call. x and y are damped apart, and z keeps the
        // value the object already has.
        const float x = engine::Mathf::SmoothDamp(at.x, logic.x, velocities[i].x, smoothTime, FrameTime);
        const float y = engine::Mathf::SmoothDamp(at.y, logic.y, velocities[i].y, smoothTime, FrameTime);
        t.SetPosition(engine::Vector3{x, y, at.z});
    }
}

// A match on its scene with every snake grown to 200 segments and viewed.
class ViewedWindow
{
public:
    ViewedWindow()
    {
        // Set before the presentation and the views are made, so that what they load is looked up
        // under this folder.
        engine::Resources::SetRootFolder(testing_support::SimGolden::SourcePath("data/match"));
        const testing_support::Scenario scenario = Match();
        client::MatchEnvironment environment = scenario.Environment();
        environment.Events = std::make_shared<client::NullMatchEvents>();
        environment.Presentation = std::make_shared<client::ScenePresentation>();
        m_driver = std::make_unique<testing_support::SimDriver>(scenario, environment);
        client::VisualPlayerComponent::CreateAll(Context());
        m_view.Initialize(Context());
        while (Context().FrameId < 92)
        {
            Step();
        }
        for (client::PlayerComponent* snake : Context().Match->Players)
        {
            // Ends only because Grow raises BodyLength. A snake already at 200 or more is left as
            // it is.
            while (snake->BodyLength < 200)
            {
                snake->Grow();
            }
        }
        // Logic and view advance one to one here, so that the grown segments spread out and the
        // view follows them before anything is timed.
        for (int i = 0; i < 30; ++i)
        {
            Step();
            m_view.LateUpdate(Context(), FrameTime);
        }
        // One list per snake, in the order of Players, which PositionsOnly relies on. Sizing them
        // here keeps the peer from allocating while it is timed, and 1,024 entries leave ample
        // room above 200 segments.
        m_velocities.assign(Context().Match->Players.size(), std::vector<engine::Vector2>(1024));
    }
    // Members are destroyed in reverse order, which would end m_view before the driver. The
    // explicit reset ends the driver and its match while the view still exists.
    ~ViewedWindow() { m_driver.reset(); }

    client::GameContext& Context() { return m_driver->Context(); }
    void Step()
    {
        m_commands.clear();
        const int f = Context().FrameId + 1;
        for (int h = 0; h < 10; ++h)
        {
            // Each direction holds for 30 frames and neighbours are 7 apart, wrapping at 72: in
            // frame 93, snake 2 gets 3 + 14 = 17 and snake 9 gets 3 + 63 = 66. The button stays 0,
            // so nobody is told to boost.
            m_commands.push_back({h, (f / 30 + h * 7) % 72, 0u});
        }
        m_driver->Apply(m_commands);
        // The frame id is advanced by hand before the systems run; the constructor's wait for
        // frame 92 depends on it.
        Context().FrameId += 1;
        Context().Systems.FixedUpdate(Context());
        Context().Systems.Cleanup(Context());
    }
    void LateStep() { m_view.LateUpdate(Context(), FrameTime); }
    // Works on the very objects LateStep moves, so each of the two starts from where the other
    // left them. The smoothing speeds are the peer's own, in m_velocities.
    void PositionsOnly()
    {
        const auto& players = Context().Match->Players;
        for (std::size_t i = 0; i < players.size(); ++i)
        {
            if (client::VisualPlayerComponent* view = client::VisualPlayerComponent::Of(*players[i]))
            {
                FollowPositionsOnly(*view, *players[i], m_velocities[i]);
            }
        }
    }
    std::size_t Parts()
    {
        std::size_t parts = 0;
        for (client::PlayerComponent* snake : Context().Match->Players)
        {
            parts += client::VisualPlayerComponent::Of(*snake)->Bodies().size();
        }
        return parts;
    }

private:
    std::unique_ptr<testing_support::SimDriver> m_driver;
    client::SnakeView m_view;
    std::vector<testing_support::ScriptedCommand> m_commands;
    std::vector<std::vector<engine::Vector2>> m_velocities;
};

void BM_ViewLateStep(benchmark::State& state)
{
    testing_support::LogCapture log; // the snakes' start lines
    // Declared before the window so that it is destroyed after it, when the match's objects are
    // gone.
    engine::SceneManager manager;
    ViewedWindow window;
    double stepSeconds = 0;
    double peerSeconds = 0;
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state)
    {
        // Runs on even frames and before the clock starts: 1,200 rendered frames make 600 logic
        // frames, none of them in the measured time.
        if (frames % 2 == 0)
        {
            window.Step();
        }
        const std::uint64_t before = bench_support::Allocations();
        const auto start = Clock::now();
        window.LateStep();
        const auto middle = Clock::now();
        // Taken before the peer runs, so that only the late step's allocations count.
        allocations += bench_support::Allocations() - before;
        window.PositionsOnly();
        const auto end = Clock::now();
        const double step = std::chrono::duration<double>(middle - start).count();
        stepSeconds += step;
        peerSeconds += std::chrono::duration<double>(end - middle).count();
        // Only the late step is reported as the iteration's time; the logic frame and the peer
        // stay out of it.
        state.SetIterationTime(step);
        ++frames;
    }
    const double n = static_cast<double>(frames);
    state.counters["frame_ms"] = stepSeconds * 1000.0 / n;
    state.counters["positions_only_frame_ms"] = peerSeconds * 1000.0 / n;
    state.counters["ratio_to_positions_only"] = stepSeconds / peerSeconds;
    // Both sides are in seconds: a step of 1 ms gives 0.001 / 0.0167, about 0.06 of the frame.
    state.counters["share_of_60fps_frame"] = (stepSeconds / n) / FrameTime;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["parts"] = static_cast<double>(window.Parts());
}
// The fixed count keeps the library from calling the function again with growing counts, which
// would build the whole match anew each time.
BENCHMARK(BM_ViewLateStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1200);

void BM_SendInput(benchmark::State& state)
{
    client::GameContext context;
    // The hooks and the joystick axes are static, shared by the whole process, and are put back at
    // the end of the function. A constant tick keeps the cost of a real clock out of the sample.
    client::InputSampler::Tick = [] { return 12345u; };
    // The sender owns the command it is given and drops it on return, so it goes back to the pool
    // and the next call can reuse it.
    client::InputSampler::FrameSender = [](client::PoolPtr<kest::proto::IProtoMessage> cmd, std::int32_t)
    { benchmark::DoNotOptimize(cmd.get()); };
    // 0.6 and 0.8 make a vector of length 1 (0.36 + 0.64), so that each call has a direction to
    // send.
    client::JoystickModule::horizontal = 0.6F;
    client::JoystickModule::vertical = 0.8F;
    client::InputSampler::SendInput(context); // the pool warm
    double sampleSeconds = 0;
    double peerSeconds = 0;
    std::uint64_t allocations = 0;
    std::int64_t calls = 0;
    // One pair of clock reads covers 1,000 calls, so their cost hardly weighs on a single call.
    constexpr int Batch = 1000;
    for (auto _ : state)
    {
        const std::uint64_t before = bench_support::Allocations();
        const auto start = Clock::now();
        for (int i = 0; i < Batch; ++i)
        {
            client::InputSampler::SendInput(context);
        }
        const auto middle = Clock::now();
        allocations += bench_support::Allocations() - before;
        for (int i = 0; i < Batch; ++i)
        {
            // The command is given back at the end of each pass, so the loop never holds more than
            // one.
            auto cmd = kest::proto::StableProto::New<kest::proto::PlayerActionACK>();
            benchmark::DoNotOptimize(cmd.get());
        }
        const auto end = Clock::now();
        const double sample = std::chrono::duration<double>(middle - start).count();
        sampleSeconds += sample;
        peerSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(sample);
        calls += Batch;
    }
    const double n = static_cast<double>(calls);
    // Seconds to microseconds per call: 0.1 s over the 200,000 calls of a run would be 0.5.
    state.counters["call_us"] = sampleSeconds * 1e6 / n;
    state.counters["pool_round_trip_us"] = peerSeconds * 1e6 / n;
    state.counters["ratio_to_pool_round_trip"] = sampleSeconds / peerSeconds;
    state.counters["allocs_per_call"] = static_cast<double>(allocations) / n;
    client::InputSampler::FrameSender = nullptr;
    client::InputSampler::Tick = nullptr;
    client::JoystickModule::horizontal = 0.0F;
    client::JoystickModule::vertical = 0.0F;
}
// The time the library prints is for a batch, not a call: 2 µs a call shows as 2,000 µs. call_us
// holds the value per call.
BENCHMARK(BM_SendInput)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace

BENCHMARK_MAIN();
