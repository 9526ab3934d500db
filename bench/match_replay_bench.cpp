// Replays of the committed golden match (10 snakes, 1,300 frames: tests/match/replay/golden_match.snkr), in JSON
// with --benchmark_format=json.
// - BM_ReplayLogicOnly: the whole file replayed as `match_replay --logic-only` does (read, decode, frame execution,
//   simulation step). Target: at least 100x real time (frames_per_s / 30 = x_real_time, at most 0.33 ms a frame).
//   The peer, measured in the same run on the same frames, is the simulation step alone: the frames decoded
//   beforehand and executed in memory; replay_ratio is the replay's time over the peer's.
// - BM_ReplayCatchUp: the same file through the standard game and the frame manager with every frame ready at once
//   (`match_replay --catch-up`: logic mode, the view on a headless scene). Target: at least 60 % of the logic-only
//   rate of the same run (ratio_to_logic_only).
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "match/replay/ReplayFile.hpp"
#include "match/replay/ReplayRun.hpp"
#include "match/sync/FrameBuffer.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/SimDriver.hpp"
#include "tools/match_replay/ReplayGame.hpp"

namespace
{

using Clock = std::chrono::steady_clock;

std::vector<std::uint8_t> Golden()
{
    std::ifstream in(testing_support::SimGolden::SourcePath("tests/match/replay/golden_match.snkr"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

struct Setup
{
    Setup()
    {
        kest::proto::MessageMeta::StaticInit();
        client::FrameBuffer::InstallFrameSource();
    }
};

// The logic-only replay's seconds, and frames, of one run.
double LogicOnlySeconds(const std::vector<std::uint8_t>& bytes, std::int32_t& frames)
{
    const auto start = Clock::now();
    const client::ReplayOutcome outcome = client::RunLogicOnly(bytes, false);
    const auto end = Clock::now();
    frames = outcome.frames;
    return Seconds(start, end);
}

void BM_ReplayLogicOnly(benchmark::State& state)
{
    static const Setup setup;
    testing_support::LogCapture log;
    const std::vector<std::uint8_t> bytes = Golden();
    double replaySeconds = 0;
    double peerSeconds = 0;
    std::int64_t frames = 0;
    for (auto _ : state)
    {
        std::int32_t ran = 0;
        const double s = LogicOnlySeconds(bytes, ran);
        state.SetIterationTime(s);
        replaySeconds += s;
        frames += ran;

        // The peer: the same frames decoded beforehand, executed in memory.
        client::ReplayReader reader;
        std::string error;
        reader.Open(bytes, error);
        std::vector<std::unique_ptr<client::FrameBuffer>> decoded;
        client::ReplayHashes hashes;
        for (;;)
        {
            auto frame = std::make_unique<client::FrameBuffer>();
            if (reader.Read(*frame, hashes, error) != client::ReplayReader::Next::Frame)
            {
                break;
            }
            decoded.push_back(std::move(frame));
        }
        client::LogicReplay peer;
        peer.Start(reader.Header(), error);
        const auto start = Clock::now();
        for (const auto& frame : decoded)
        {
            peer.Execute(*frame);
        }
        peerSeconds += Seconds(start, Clock::now());
    }
    const double n = static_cast<double>(frames);
    state.counters["frames_per_s"] = n / replaySeconds;
    state.counters["frame_ms"] = replaySeconds * 1000.0 / n;
    state.counters["x_real_time"] = n / replaySeconds / 30.0;
    state.counters["peer_frames_per_s"] = n / peerSeconds;
    state.counters["replay_ratio"] = replaySeconds / peerSeconds;
}
BENCHMARK(BM_ReplayLogicOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReplayCatchUp(benchmark::State& state)
{
    static const Setup setup;
    testing_support::LogCapture log;
    const std::vector<std::uint8_t> bytes = Golden();
    const std::string resources = testing_support::SimGolden::SourcePath("data/match");
    double catchUpSeconds = 0;
    double logicSeconds = 0;
    std::int64_t frames = 0;
    std::int64_t failures = 0;
    for (auto _ : state)
    {
        std::string out;
        const auto start = Clock::now();
        failures += client::RunGame(true, false, resources, bytes, out) != 0 ? 1 : 0;
        const double s = Seconds(start, Clock::now());
        state.SetIterationTime(s);
        catchUpSeconds += s;
        std::int32_t ran = 0;
        logicSeconds += LogicOnlySeconds(bytes, ran);
        frames += ran;
    }
    const double n = static_cast<double>(frames);
    state.counters["frames_per_s"] = n / catchUpSeconds;
    state.counters["x_real_time"] = n / catchUpSeconds / 30.0;
    state.counters["logic_only_frames_per_s"] = n / logicSeconds;
    state.counters["ratio_to_logic_only"] = logicSeconds / catchUpSeconds;
    state.counters["failed_runs"] = static_cast<double>(failures);
}
BENCHMARK(BM_ReplayCatchUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
