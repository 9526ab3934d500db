// The match game's frame loop, 10 snakes grown to 50 segments, logic mode (view systems off).
// - BM_LoopFrame: ExecuteFrame + UpdateFixed of one frame with three commands. Target: at most 0.3 ms, no heap
//   allocation in steady play (allocs_per_frame); kit calls per frame from the recording kit on an untimed frame.
// - BM_BacklogDrain: a 3,600-frame backlog fed through the frame channel and drained by the real loop (20 ms fixed
//   steps: receive, order, catch-up curve, execute). Target: at most 1.2 s (at least 100× real time). The peer,
//   measured in the same run on the same frames, runs ExecuteFrame + UpdateFixed directly; overhead_ratio is the
//   loop's time over the peer's (target: at most 1.05).
// - BM_RejoinChase: a rejoin's chase as the match builder runs it: a new game from the first frame in logic and
//   chasing-frame mode, the server 1,800 frames on and every frame there at once (as the recovery answers bring
//   them), 20 ms fixed steps until the builder would log "Chasing frame sucess!" (within a frame of the server, at
//   most one frame cached). chase_s is the wall time per 1,800 frames; against the theory of about 60 frames a
//   0.02 s step (30 steps, 0.6 s of game time): steps, frames_per_step and steps_over_theory.
// - BM_LocalChannelFrame: the local frame channel's Tick of one frame interval and the Receive of its packet.
//   Target: at most 1 µs a frame, no heap allocation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/CountingAllocator.hpp"
#include "framework/pools/SafeObjectPool.hpp"
#include "match/flow/StandardGame.hpp"
#include "match/sim/IMatchEvents.hpp"
#include "match/sync/FrameBuffer.hpp"
#include "match/sync/FrameManager.hpp"
#include "match/sync/LocalUDPChannel.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "net/proto/FrameMessages.hpp"
#include "net/proto/MatchMessages.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/RecordingKit.hpp"
#include "tests/support/ScriptedChannel.hpp"
#include "tests/support/SimDriver.hpp"

namespace
{
using Clock = std::chrono::steady_clock;
using client::PoolPtr;
using client::SafeObjectPool2;
using kest::proto::FrameDataACK;
using kest::proto::IProtoMessage;
using kest::proto::PlayerActionACK;

constexpr std::uint32_t Token = 7;
constexpr std::int32_t Backlog = 3600;

testing_support::Scenario Match()
{
    testing_support::Scenario scenario;
    scenario.seed = 7321;
    // The own snake is a bot: it plays the whole backlog (the own snake's death freezes this client's match).
    scenario.self = 5;
    scenario.pvp = true;
    scenario.deathLost = 20;
    scenario.map = 3;
    scenario.food = 2;
    scenario.matchTime = 1 << 20;
    scenario.frames = 1 << 30;
    for (int i = 0; i < 10; ++i)
    {
        scenario.players.push_back({std::to_string(i).insert(0, 1, 'P'), i >= 3, 25});
    }
    return scenario;
}

// Frame id with the three humans' commands: steering round in turns, boosting now and then.
client::FrameBuffer* MakeFrame(std::int32_t id)
{
    client::FrameBuffer* frame = SafeObjectPool2<client::FrameBuffer>::Get();
    frame->FrameID = id;
    for (int h = 0; h < 3; ++h)
    {
        PoolPtr<PlayerActionACK> cmd(SafeObjectPool2<PlayerActionACK>::Get());
        cmd->PlayerIndex = static_cast<std::uint8_t>(h);
        cmd->Dir = static_cast<std::int8_t>((id / 30 + h * 20) % 72);
        cmd->Button = (id / 45) % 3 == 0 ? 1 : 0;
        frame->Msg[static_cast<std::size_t>(h)] = PoolPtr<IProtoMessage>(cmd.release());
    }
    frame->MsgCount = 3;
    return frame;
}

// A game in play with every snake at 50 segments, in logic mode, on its own frame manager and a scripted
// frame channel.
class Match10
{
public:
    // fresh: the game as a rejoin makes it, at its first frame, with the frame manager expecting frame 1.
    explicit Match10(bool fresh = false)
    {
        kest::proto::MessageMeta::StaticInit();
        client::FrameBuffer::InstallFrameSource();
        const testing_support::Scenario scenario = Match();
        client::MatchEnvironment environment = scenario.Environment();
        environment.Events = std::make_shared<client::NullMatchEvents>();
        m_parameters = scenario.Parameters();
        m_game = std::make_unique<client::StandardGame>(0, &m_frames);
        m_game->SetEnvironment(environment);
        m_game->Initialize(m_parameters);
        m_frames.UDPChan = &m_channel;
        m_frames.UDPToken = Token;
        m_frames.EnableRTT = false;
        m_game->LogicMode(true);
        m_game->ChasingFrameMode(true);
        if (fresh)
        {
            m_frames.Reset(1);
            return;
        }
        while (Context().FrameId < 92)
        {
            Step();
        }
        for (client::PlayerComponent* snake : Context().Match->Players)
        {
            while (snake->BodyLength < 50)
            {
                snake->Grow();
            }
        }
        for (int i = 0; i < 30; ++i)
        {
            Step();
        }
        m_frames.Reset(Context().FrameId + 1);
    }
    ~Match10()
    {
        m_game->Shutdown();
        m_channel.ClearPending();
    }

    client::GameContext& Context() { return *m_game->Context(); }
    client::StandardGame& Game() { return *m_game; }
    client::FrameManager& Frames() { return m_frames; }
    testing_support::ScriptedChannel& Channel() { return m_channel; }

    // One frame executed directly.
    void Step()
    {
        PoolPtr<client::FrameBuffer> frame(MakeFrame(Context().FrameId + 1));
        m_game->ExecuteFrame(*frame);
        m_game->UpdateFixed();
    }

    // The frames first … first + count - 1 as packets of 63 on the channel, with their checksums.
    void Feed(std::int32_t first, std::int32_t count)
    {
        for (std::int32_t from = first; from < first + count; from += 63)
        {
            PoolPtr<FrameDataACK> packet(SafeObjectPool2<FrameDataACK>::Get());
            packet->Token = Token;
            std::uint32_t sum = 0;
            for (std::int32_t id = from; id < std::min(first + count, from + 63); ++id)
            {
                client::FrameBuffer* frame = MakeFrame(id);
                for (std::int32_t c = 0; c < frame->MsgCount; ++c)
                {
                    sum += static_cast<std::uint32_t>(
                        kest::proto::CommandCheckSumGen::GenCheckSum(frame->Msg[static_cast<std::size_t>(c)].get()));
                }
                packet->Buffer[static_cast<std::size_t>(packet->FrameCount++)] = frame;
            }
            packet->CheckSum = static_cast<std::int32_t>(sum);
            m_channel.Feed(std::move(packet));
        }
    }

private:
    client::InitGameParameters m_parameters;
    client::FrameManager m_frames;
    testing_support::ScriptedChannel m_channel;
    std::unique_ptr<client::StandardGame> m_game;
};

constexpr int WindowFrames = 60;

void BM_LoopFrame(benchmark::State& state)
{
    testing_support::LogCapture log;
    double kitCalls = 0;
    {
        Match10 probe;
        testing_support::RecordingKit kit;
        probe.Step();
        kitCalls = static_cast<double>(kit.Count());
    }
    std::unique_ptr<Match10> window;
    int inWindow = WindowFrames;
    std::uint64_t allocations = 0;
    double seconds = 0;
    std::int64_t frames = 0;
    for (auto _ : state)
    {
        // Each window a fresh match, so that the own snake plays (its death freezes this client's match).
        if (inWindow == WindowFrames)
        {
            window.reset();
            window = std::make_unique<Match10>();
            inWindow = 0;
        }
        ++inWindow;
        Match10& match = *window;
        PoolPtr<client::FrameBuffer> frame(MakeFrame(match.Context().FrameId + 1));
        const std::uint64_t before = bench_support::Allocations();
        const auto start = Clock::now();
        match.Game().ExecuteFrame(*frame);
        match.Game().UpdateFixed();
        const auto end = Clock::now();
        // Steady play: the first window warms the pools.
        if (frames >= WindowFrames)
        {
            allocations += bench_support::Allocations() - before;
        }
        frame.reset();
        const double s = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(s);
        seconds += s;
        ++frames;
    }
    const double n = static_cast<double>(frames);
    state.counters["frame_ms"] = seconds * 1000.0 / n;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / (n - WindowFrames);
    state.counters["kit_calls_per_frame"] = kitCalls;
}
BENCHMARK(BM_LoopFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3600);

void BM_BacklogDrain(benchmark::State& state)
{
    testing_support::LogCapture log;
    double loopSeconds = 0;
    double directSeconds = 0;
    std::int64_t runs = 0;
    std::int64_t steps = 0;
    std::int64_t ownAlive = 0;
    for (auto _ : state)
    {
        Match10 looped;
        Match10 direct;
        const std::int32_t first = looped.Context().FrameId + 1;
        looped.Feed(first, Backlog);
        const std::int32_t target = first + Backlog - 1;
        const auto start = Clock::now();
        while (looped.Context().FrameId < target && steps < 100000)
        {
            looped.Game().FixedUpdate(0.02f);
            ++steps;
        }
        const auto middle = Clock::now();
        const client::PlayerComponent* self = looped.Context().GetPlayer(looped.Context().Self);
        ownAlive += self != nullptr && !self->Dead ? 1 : 0;
        for (std::int32_t i = 0; i < Backlog; ++i)
        {
            direct.Step();
        }
        const auto end = Clock::now();
        const double s = std::chrono::duration<double>(middle - start).count();
        state.SetIterationTime(s);
        loopSeconds += s;
        directSeconds += std::chrono::duration<double>(end - middle).count();
        ++runs;
    }
    const double n = static_cast<double>(runs);
    state.counters["drain_s"] = loopSeconds / n;
    state.counters["direct_s"] = directSeconds / n;
    state.counters["overhead_ratio"] = loopSeconds / directSeconds;
    state.counters["x_real_time"] = (Backlog / 30.0) / (loopSeconds / n);
    state.counters["fixed_steps"] = static_cast<double>(steps) / n;
    state.counters["own_snake_alive_at_end"] = static_cast<double>(ownAlive) / n;
}
BENCHMARK(BM_BacklogDrain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

constexpr std::int32_t ChaseFrames = 1800;

void BM_RejoinChase(benchmark::State& state)
{
    testing_support::LogCapture log;
    double seconds = 0;
    std::int64_t runs = 0;
    std::int64_t steps = 0;
    std::int64_t unfinished = 0;
    for (auto _ : state)
    {
        Match10 rejoined(true);
        client::FrameManager& frames = rejoined.Frames();
        frames.UpdateServerFrame(ChaseFrames);
        rejoined.Feed(1, ChaseFrames);
        std::int64_t ran = 0;
        const auto start = Clock::now();
        while (!frames.CaughtUp() && ran < 100000)
        {
            rejoined.Game().FixedUpdate(0.02f);
            // The server's frame as its RTT answers name it.
            frames.UpdateServerFrame(ChaseFrames);
            ++ran;
        }
        const double s = std::chrono::duration<double>(Clock::now() - start).count();
        unfinished += rejoined.Context().FrameId < ChaseFrames - 1 ? 1 : 0;
        state.SetIterationTime(s);
        seconds += s;
        steps += ran;
        ++runs;
    }
    const double n = static_cast<double>(runs);
    const double stepsPerChase = static_cast<double>(steps) / n;
    state.counters["chase_s"] = seconds / n;
    state.counters["steps"] = stepsPerChase;
    state.counters["game_s"] = stepsPerChase * 0.02;
    state.counters["frames_per_step"] = ChaseFrames / stepsPerChase;
    state.counters["steps_over_theory"] = stepsPerChase / (ChaseFrames / 60.0);
    state.counters["unfinished_runs"] = static_cast<double>(unfinished);
}
BENCHMARK(BM_RejoinChase)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LocalChannelFrame(benchmark::State& state)
{
    kest::proto::MessageMeta::StaticInit();
    client::FrameBuffer::InstallFrameSource();
    client::LocalUDPChannel channel;
    channel.SetServerFrame(1);
    // Warm the pools and the queue.
    for (int i = 0; i < 64; ++i)
    {
        channel.Tick(client::LocalUDPChannel::RealFrameInterval * 1.001f);
        while (PoolPtr<IProtoMessage> msg = channel.Receive())
        {
            static_cast<FrameDataACK*>(msg.get())->ReleaseFrames();
        }
    }
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state)
    {
        const std::uint64_t before = bench_support::Allocations();
        channel.Tick(client::LocalUDPChannel::RealFrameInterval * 1.001f);
        while (PoolPtr<IProtoMessage> msg = channel.Receive())
        {
            auto* packet = static_cast<FrameDataACK*>(msg.get());
            benchmark::DoNotOptimize(packet->Buffer[0]->FrameID);
            packet->ReleaseFrames();
        }
        allocations += bench_support::Allocations() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_LocalChannelFrame)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
