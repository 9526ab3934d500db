// The wallet login from the wallet's approval to the lobby on top (challenge, signature, proof, game login, enter),
// over loopback roles in wallet mode, frames run back to back (target: median <= 100 ms); beside it, the peer: one
// bare login-server round trip (connect, handshake, VerifyREQ, VerifyACK) through a LoginMessenger on the same
// frame loop.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "net/messaging/LoginMessenger.hpp"
#include "net/proto/ConnectionMessages.hpp"
#include "platform/engine/Log.hpp"
#include "tests/support/LoginHarness.hpp"

namespace
{
using Clock = std::chrono::steady_clock;

// Frames back to back, the harness's clock moved by the real time each took, so the client's time-outs mean what
// they would in a run.
bool FramesUntil(testing_support::LoginHarness& harness, const std::function<bool()>& done)
{
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::seconds(10);
    std::uint64_t movedMs = 0;
    while (!done())
    {
        const auto now = Clock::now();
        if (now > deadline)
        {
            return false;
        }
        const auto realMs =
            static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count());
        harness.Frame(realMs - movedMs);
        movedMs = realMs;
    }
    return true;
}

void BM_ApprovalToMainView(benchmark::State& state)
{
    engine::Log::SetStderrSink(false);
    std::size_t frames = 0;
    for (auto _ : state)
    {
        testing_support::LoginHarness harness;
        std::optional<Clock::time_point> approved;
        harness.Kit().AccountConnected.Subscribe([&](const wallet::AccountGetter&) { approved = Clock::now(); });
        harness.View().OnLoginButtonClicked();
        if (!harness.ClickFirstWallet() || !FramesUntil(harness, [&] { return approved.has_value(); }))
        {
            state.SkipWithError("no approval");
            break;
        }
        const std::uint64_t first = harness.Driver().FrameCount();
        if (!FramesUntil(harness, [&] { return harness.TopIsMainView(); }))
        {
            state.SkipWithError("no lobby");
            break;
        }
        const auto elapsed = std::chrono::duration<double>(Clock::now() - *approved);
        frames += harness.Driver().FrameCount() - first;
        state.SetIterationTime(elapsed.count());
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    engine::Log::SetStderrSink(true);
}
BENCHMARK(BM_ApprovalToMainView)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(false);

void BM_BareLoginRoundTrip(benchmark::State& state)
{
    engine::Log::SetStderrSink(false);
    testing_support::LoginHarness harness;
    for (auto _ : state)
    {
        bool answered = false;
        auto messenger = std::make_shared<kest::messenger::LoginMessenger>(
            "127.0.0.1:" + std::to_string(harness.Login().Peer().Port()), nullptr);
        auto request = kest::proto::ProtocolObject::New<kest::proto::VerifyREQ>();
        request->Channel = "wallet";
        request->ChannelToken = "challenge:0x0000000000000000000000000000000000000001";
        const auto start = Clock::now();
        messenger->Request<kest::proto::VerifyACK>(std::move(request),
                                                   [&](kest::proto::VerifyACK*) { answered = true; });
        if (!FramesUntil(harness, [&] { return answered; }))
        {
            state.SkipWithError("no answer");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    engine::Log::SetStderrSink(true);
}
BENCHMARK(BM_BareLoginRoundTrip)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

} // namespace

BENCHMARK_MAIN();
