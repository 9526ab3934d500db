// The game connection's Lantancy against the round trip the game server measures, on 127.0.0.1, with the frames
// of the client driven at 60 a second in real time (each frame waits for its slot on the steady clock).
//
// The client: the messenger manager's GameMessenger, connected, handshaked and logged in to the test game
// server role, pumped by its own receive loop in each frame. It pings through its ping check (a forced interval
// of 40 ms after each answer, so that a ping leaves every third frame instead of every 3 s); the socket sets
// Lantancy when it decodes the echoed PingACK: its stopwatch then, minus the stopwatch stamp the ping left with,
// in whole milliseconds. That span is the ping's way to the server, the echo's way back and the wait for the
// next frame's decode.
//
// The server can see only its own packets. Of what it can time, the time from answering a ping to the client's
// next ping is a ping interval, not a round trip. The time from answering a ping to the next request is the same
// span as Lantancy when the client sends that request in the frame that decodes the echo: the echo's way to the
// client, the wait for that frame, the request's way back. So the bench sends a GetCoinREQ in that frame, and
// the role reports each such span (GameServerRole::PingRoundTrips). The two differ by the server's turnaround,
// the few microseconds from the decode to the request's send and the stopwatch's whole milliseconds.
//
// Counters (milliseconds): lantancy_mean/max, server_rtt_mean/max, diff_mean (Lantancy - server round trip, per
// ping), diff_max_abs, target (1 ms plus one frame, 16.7 ms) and margin (target - diff_max_abs, positive when
// the target is met). Bounded: a fixed number of pings per iteration, two iterations, every wait limited in
// frames, so it ends by itself. Run with --benchmark_format=json for JSON.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "framework/core/EventSystem.hpp"
#include "framework/core/Events.hpp"
#include "lobby/main/LobbyHandlers.hpp"
#include "net/messaging/GameMessenger.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "net/messaging/MsgFuncAttribute.hpp"
#include "net/proto/AllMessages.hpp"
#include "net/wire/CipherConstants.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/SceneManager.hpp"
#include "tests/support/ServerRoles.hpp"

namespace
{

using kest::messenger::GameMessenger;
using kest::messenger::MessengerManager;
using Clock = std::chrono::steady_clock;

constexpr auto FrameLength = std::chrono::nanoseconds(1'000'000'000 / 60);
constexpr double FrameMs = 1000.0 / 60.0;
constexpr double TargetMs = 1.0 + FrameMs;
constexpr std::size_t PingsPerIteration = 30;
constexpr float PingInterval = 0.04f;
// Frames a connect, the login or one ping with its echo and request may take before the run gives up.
constexpr int FrameLimit = 300;

// The game server role and a logged-in game connection, driven one 60 fps frame at a time.
class Session
{
public:
    Session()
        : m_sink(engine::Log::Subscribe([](const engine::LogEntry& entry) { benchmark::DoNotOptimize(entry.text); }))
    {
        engine::Log::SetStderrSink(false);
        kest::network::MsgFuncClassAttribute::SetModules({&client::LobbyHandlerTable()});
        m_scenes.SetPlaying(false);
        m_manager = m_scenes.CreateGameObject("Net").AddComponent<MessengerManager>();
        GameMessenger& game = Game();
        m_events.AddEventListener<std::int32_t>(kest::Events::EVENT_ON_PING, mox::events::EventHandler<std::int32_t>(
                                                                                 [this](std::int32_t lantancy)
                                                                                 {
                                                                                     m_lantancies.push_back(lantancy);
                                                                                     m_echoDue = true;
                                                                                 }));
        game.SetEventSystem(m_events);
        game.Address(m_server.Peer().Address());
        m_start = Clock::now();
        m_next = m_start;

        bool ready = false;
        m_manager->StartCoroutine(game.StartConnect([&](bool ok) { ready = ok; }, 5.0f));
        if (!FramesUntil([&] { return ready; }))
        {
            return;
        }
        m_manager->StartCoroutine(game.RecvLoop());
        bool loggedIn = false;
        m_manager->Request<kest::proto::LoginACK>(kest::proto::ProtocolObject::New<kest::proto::LoginREQ>(),
                                                  [&](kest::proto::LoginACK*) { loggedIn = true; });
        m_ok = FramesUntil([&] { return loggedIn; });
    }
    ~Session()
    {
        m_manager->StopAll();
        kest::network::MsgFuncClassAttribute::SetModules({});
        engine::Log::Unsubscribe(m_sink);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool Ok() const { return m_ok; }
    GameMessenger& Game() { return *m_manager->GameMsger(); }
    const std::vector<std::int32_t>& Lantancies() const { return m_lantancies; }
    std::vector<std::chrono::nanoseconds> ServerRoundTrips() const { return m_server.PingRoundTrips(); }

    // Pings until `count` more echoes were decoded and the server timed the request after each; false when one
    // takes more than FrameLimit frames.
    bool Ping(std::size_t count)
    {
        const std::size_t pongs = m_lantancies.size() + count;
        const std::size_t trips = m_server.PingRoundTrips().size() + count;
        if (Game().pingCount == 0)
        {
            Game().StartPing();
        }
        while (m_lantancies.size() < pongs)
        {
            const std::size_t before = m_lantancies.size();
            if (!FramesUntil([&] { return m_lantancies.size() > before; }))
            {
                return false;
            }
        }
        return FramesUntil([&] { return m_server.PingRoundTrips().size() >= trips; });
    }

private:
    // One frame in its 60 fps slot: the scene's update (the receive loop pumps the connection), then, when the
    // frame decoded an echo, the request the server times and the next ping's interval.
    void Frame()
    {
        m_next += FrameLength;
        std::this_thread::sleep_until(m_next);
        const auto gameMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_start).count();
        m_scenes.BeginFrame(static_cast<std::uint64_t>(gameMs) + 1000U);
        m_scenes.RunUpdate();
        m_scenes.RunEndOfFrame();
        if (m_echoDue)
        {
            m_echoDue = false;
            m_manager->Request<kest::proto::GetCoinACK>(kest::proto::ProtocolObject::New<kest::proto::GetCoinREQ>(),
                                                        nullptr);
            Game().ForcePingDuration(PingInterval, 0);
        }
    }
    template <class Done>
    bool FramesUntil(Done done)
    {
        for (int frame = 0; frame < FrameLimit; ++frame)
        {
            if (done())
            {
                return true;
            }
            Frame();
        }
        return done();
    }

    engine::Log::Token m_sink;
    // The role before the scene: the connection it serves is stopped before the role goes.
    testing_support::GameServerRole m_server{kest::network::CipherConstants::Current()};
    mox::events::EventSystem m_events;
    engine::SceneManager m_scenes;
    MessengerManager* m_manager = nullptr;
    Clock::time_point m_start;
    Clock::time_point m_next;
    std::vector<std::int32_t> m_lantancies;
    bool m_echoDue = false;
    bool m_ok = false;
};

double Ms(std::chrono::nanoseconds span)
{
    return static_cast<double>(span.count()) / 1e6;
}

void BM_LantancyAgainstServerRoundTrip(benchmark::State& state)
{
    Session session;
    if (!session.Ok())
    {
        state.SkipWithError("no logged-in game connection");
        return;
    }
    for (auto _ : state)
    {
        if (!session.Ping(PingsPerIteration))
        {
            state.SkipWithError("a ping, its echo or the request after it did not come within the frame limit");
            return;
        }
    }
    const std::vector<std::int32_t>& lantancies = session.Lantancies();
    const std::vector<std::chrono::nanoseconds> trips = session.ServerRoundTrips();
    const std::size_t count = std::min(lantancies.size(), trips.size());
    if (count == 0)
    {
        state.SkipWithError("nothing measured");
        return;
    }
    double lantancySum = 0;
    double lantancyMax = 0;
    double tripSum = 0;
    double tripMax = 0;
    double diffSum = 0;
    double diffMaxAbs = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        const double lantancy = lantancies[i];
        const double trip = Ms(trips[i]);
        lantancySum += lantancy;
        lantancyMax = std::max(lantancyMax, lantancy);
        tripSum += trip;
        tripMax = std::max(tripMax, trip);
        diffSum += lantancy - trip;
        diffMaxAbs = std::max(diffMaxAbs, std::fabs(lantancy - trip));
    }
    const auto n = static_cast<double>(count);
    state.counters["pings"] = n;
    state.counters["lantancy_mean_ms"] = lantancySum / n;
    state.counters["lantancy_max_ms"] = lantancyMax;
    state.counters["server_rtt_mean_ms"] = tripSum / n;
    state.counters["server_rtt_max_ms"] = tripMax;
    state.counters["diff_mean_ms"] = diffSum / n;
    state.counters["diff_max_abs_ms"] = diffMaxAbs;
    state.counters["target_ms"] = TargetMs;
    state.counters["margin_ms"] = TargetMs - diffMaxAbs;
}

BENCHMARK(BM_LantancyAgainstServerRoundTrip)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
