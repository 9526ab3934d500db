// Two frame managers, each on its own UDP socket, against the match role's frame side on loopback.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "match/sync/FrameBuffer.hpp"
#include "match/sync/FrameManager.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "net/proto/MatchMessages.hpp"
#include "net/wire/UDPSocket.hpp"
#include "platform/engine/Clock.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/PoolBalance.hpp"
#include "tests/support/ServerRoles.hpp"

namespace
{

using client::FrameBuffer;
using client::FrameManager;
using client::PoolPtr;
using kest::network::UDPSocket;
using testing_support::MatchServerRole;

// 900 frames at 30 a second are 30 s of match time. The ids checked run from 1 to this number.
constexpr std::int32_t Frames = 900;
// Each Client::Step() passes this to the manager however little wall time has gone by, so a
// manager's time runs well ahead of the real clock.
constexpr float Step = 1.0f / 30.0f;

// One player: a socket, the manager that uses it, and a note of what was fetched. The manager
// keeps the address of the sibling member `socket`, so a Client must stay where it was built; the
// tests hold it by unique_ptr.
struct Client
{
    explicit Client(const std::string& address, std::uint32_t token) : socket(address)
    {
        socket.Name("FSync");
        socket.Start();
        manager.UDPChan = &socket;
        // Frames are expected from id 1. The rejoin test calls Reset(1) a second time without
        // setting channel or token again, so it relies on both outliving a reset.
        manager.Reset(1);
        manager.UDPToken = token;
        manager.UpdateServerFrame(0);
    }
    ~Client()
    {
        // The manager lets go while the socket it points at is still running; only then is the
        // socket stopped.
        manager.Reset();
        socket.Stop();
    }

    // Builds an action from the pool and hands it to the manager. release() followed by the new
    // PoolPtr moves the one ownership from the derived type to the base type, so the message is
    // given back once.
    void Command(std::int8_t dir)
    {
        PoolPtr<kest::proto::PlayerActionACK> action = kest::proto::StableProto::New<kest::proto::PlayerActionACK>();
        action->Dir = dir;
        action->Button = 1;
        manager.SendFrame(PoolPtr<kest::proto::IProtoMessage>(action.release()), 0);
    }

    // One fixed step: the socket's own update, the manager's step, and every frame ready taken and noted.
    void Step()
    {
        // The socket goes first, so that the manager's step and the fetch loop below can work on
        // what this update brought in.
        socket.Update();
        // The leading :: is needed: inside Client the plain name Step means this method, not the
        // constant.
        manager.Update(::Step);
        // A null frame ends the loop. A fetched frame is given back at the end of its pass, so
        // only its id and command count are kept.
        while (PoolPtr<FrameBuffer> frame = manager.FetchFrame())
        {
            ids.push_back(frame->FrameID);
            // The largest number of commands seen in a single frame, not a sum over the frames.
            commands = std::max(commands, frame->MsgCount);
        }
    }

    // Looks at the count alone; whether the ids are the right ones in the right order is checked
    // after the run.
    bool Done() const { return ids.size() >= static_cast<std::size_t>(Frames); }

    UDPSocket socket;
    FrameManager manager;
    std::vector<std::int32_t> ids;
    std::int32_t commands = 0;
};

// Spins, yielding, until the condition holds or ten seconds have gone (room for a loaded machine under the
// sanitizers).
template <class Condition>
bool SpinUntil(Condition condition)
{
    // The condition is tried before the clock is read, so one that already holds passes even past
    // the deadline. The steady clock keeps a change of the system time from cutting the wait
    // short.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

// Whether the role knows every player's address.
bool AllKnown(const MatchServerRole& role)
{
    // Port 0 marks a player whose address the role has not learned yet. An empty list counts as
    // known.
    for (const MatchServerRole::FrameClient& seen : role.FrameClients())
    {
        if (seen.Port == 0)
        {
            return false;
        }
    }
    return true;
}

// Runs two clients against the role with these faults until each has taken frames 1 … Frames.
void TwoClients(const MatchServerRole::FrameFaults& faults, bool expectResends)
{
    kest::proto::MessageMeta::StaticInit();
    FrameBuffer::InstallFrameSource();
    // Taken after the static set-up and outside the inner block. The role, the clients and their
    // messages are gone when the block closes, so Differences() at the end sees only what was not
    // given back.
    const testing_support::PoolBalance balance;
    const testing_support::LogCapture log; // the resend requests' lines
    // The script holds a pointer to this clock, so it is declared outside the block and outlives
    // the role.
    engine::FakeClock frameClock;
    {
        MatchServerRole::Script script;
        script.PlayerTokens = {0x1111, 0x2222};
        script.FrameClock = &frameClock;
        MatchServerRole role(kest::network::CipherConstants::Current(), script);
        role.SetFrameFaults(faults);

        // The tokens repeat those in script.PlayerTokens. Being declared after the role, the
        // clients are destroyed before it.
        std::array<std::unique_ptr<Client>, 2> clients{std::make_unique<Client>(role.Udp().Address(), 0x1111),
                                                       std::make_unique<Client>(role.Udp().Address(), 0x2222)};
        // Frames from 1 once the clock moves; each client's first command tells the role its address.
        role.StartFrames(1);
        for (auto& client : clients)
        {
            client->Command(0);
        }
        // Waited for before the clock moves: a frame made while a player's address is unknown
        // would have nowhere to go.
        ASSERT_TRUE(SpinUntil([&] { return AllKnown(role); }));

        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Two limits, 18,000 ticks or 60 s, whichever comes first. Running into either is no
        // failure here; the size check after the loop reports it.
        for (std::int32_t tick = 0; tick < 20 * Frames; ++tick)
        {
            if ((clients[0]->Done() && clients[1]->Done()) || std::chrono::steady_clock::now() > deadline)
            {
                break;
            }
            // A frame lasts 33.33 ms, so 34 ms make at least one due on every tick, and a second
            // one now and then: after 50 ticks 1,700 ms have gone, which is 51 frames. Frame 900
            // is due at tick 883 (30,022 ms).
            frameClock.Advance(34);
            role.PumpFrames();
            // Both players command on every third frame, neither on the others.
            for (auto& client : clients)
            {
                // Both clients send in the same tick so that one frame can hold two commands,
                // which the check for 2 below depends on. The direction runs 0, 3, 2, 1 over ticks
                // 0, 3, 6, 9.
                if (tick % 3 == 0)
                {
                    client->Command(static_cast<std::int8_t>(tick % 4));
                }
            }
            // About a millisecond of steps for the datagrams to come in.
            const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(1000);
            // The test stands at the end, so both clients step at least once per tick even on a
            // machine too slow for the millisecond.
            do
            {
                for (auto& client : clients)
                {
                    client->Step();
                }
                std::this_thread::yield();
            } while (std::chrono::steady_clock::now() < until);
        }

        for (std::size_t i = 0; i < clients.size(); ++i)
        {
            const std::vector<std::int32_t>& ids = clients[i]->ids;
            // Must be fatal, since the loop below indexes up to Frames - 1. More than 900 is fine:
            // one client may run on while the other catches up, and the surplus is not looked at.
            ASSERT_GE(ids.size(), static_cast<std::size_t>(Frames)) << "client " << i;
            for (std::int32_t n = 0; n < Frames; ++n)
            {
                // Index n must hold id n + 1, which catches gaps, swaps and repeats alike: 1, 2, 2
                // fails at index 2, where 3 is expected.
                ASSERT_EQ(ids[static_cast<std::size_t>(n)], n + 1) << "client " << i;
            }
            // As `commands` is a maximum, 2 means that at least one frame held both players'
            // commands and none held more.
            EXPECT_EQ(clients[i]->commands, 2) << "frames carry both players' commands";
        }
        const std::vector<MatchServerRole::FrameClient> seen = role.FrameClients();
        ASSERT_EQ(seen.size(), 2u);
        for (const MatchServerRole::FrameClient& client : seen)
        {
            EXPECT_GT(client.Commands, 0u);
            if (expectResends)
            {
                EXPECT_GT(client.RecoverRequests, 0u) << "the gaps were filled by resends";
            }
            // Each client sent from one port throughout. With the ports compared below, this shows
            // that the role kept the two players apart.
            EXPECT_EQ(client.FromOtherPorts, 0u);
        }
        EXPECT_NE(seen[0].Port, seen[1].Port);
        // Stays 0 in the forgery test as well, so WrongTokenEvery must not show up in this count.
        EXPECT_EQ(role.UnknownTokenDatagrams(), 0u);
    }
    EXPECT_EQ(balance.Differences(), "");
}

TEST(FrameSyncLoopback, TwoClientsReceiveEveryFrameInOrderThroughLossAndReordering)
{
    // A dropped frame can reach the client only through a resend, hence the true passed for
    // expectResends; a frame that merely comes late has to be put back in its place.
    MatchServerRole::FrameFaults faults;
    faults.DropEvery = 20;
    faults.Reorder = true;
    TwoClients(faults, true);
}

TEST(FrameSyncLoopback, DuplicatesForgeriesDelaysAndFarFramesLeaveTheStreamWhole)
{
    // DropEvery is not set here, yet true is passed: each client must still ask for a resend at
    // least once. A duplicate, forged or far-off frame that got through would shift the ids and
    // fail the check by index.
    MatchServerRole::FrameFaults faults;
    faults.Duplicate = true;
    faults.WrongTokenEvery = 11;
    faults.BadChecksumEvery = 13;
    faults.DelayFrames = 2;
    faults.FarFutureEvery = 5;
    TwoClients(faults, true);
}

TEST(FrameSyncLoopback, ARejoinRefillsTenCommandFramesThroughSplitResends)
{
    kest::proto::MessageMeta::StaticInit();
    FrameBuffer::InstallFrameSource();
    const testing_support::PoolBalance balance;
    const testing_support::LogCapture log;
    engine::FakeClock frameClock;
    // 300 frames are ten seconds of match, made one at a time so that the content of each is under
    // control.
    constexpr std::int32_t Made = 300;
    {
        MatchServerRole::Script script;
        script.FrameClock = &frameClock;
        // Ten players with the tokens 0x100 to 0x109, one client for each further down.
        for (std::uint32_t p = 0; p < 10; ++p)
        {
            script.PlayerTokens.push_back(0x100 + p);
        }
        MatchServerRole role(kest::network::CipherConstants::Current(), script);
        std::vector<std::unique_ptr<Client>> clients;
        for (const std::uint32_t token : script.PlayerTokens)
        {
            clients.push_back(std::make_unique<Client>(role.Udp().Address(), token));
        }
        role.StartFrames(1);
        for (auto& client : clients)
        {
            client->Command(0);
        }
        ASSERT_TRUE(SpinUntil([&] { return AllKnown(role); }));
        // Every player commands before every frame: each frame carries ten commands (105 bytes).
        for (std::int32_t tick = 0; tick < Made; ++tick)
        {
            // No client calls Step() in this loop, so nothing is fetched before the rejoin.
            for (auto& client : clients)
            {
                client->Command(static_cast<std::int8_t>(tick % 8));
            }
            // Counts from the start of the match: after tick 0 it is 10 first commands and 10 from
            // this tick, 10 * (0 + 2) = 20. Waiting for them before moving the clock makes sure
            // they are in when the next frame is made.
            const std::size_t expected = 10 * static_cast<std::size_t>(tick + 2); // the first commands too
            ASSERT_TRUE(SpinUntil(
                [&]
                {
                    std::size_t commands = 0;
                    for (const MatchServerRole::FrameClient& seen : role.FrameClients())
                    {
                        commands += seen.Commands;
                    }
                    return commands >= expected;
                }));
            // Exactly one frame more.
            frameClock.Set(static_cast<std::uint64_t>(((tick + 1) * 1000 + 29) / 30));
            role.PumpFrames();
        }
        ASSERT_EQ(role.LatestFrame(), Made);

        // The first player rejoins from frame 1, 300 frames behind; nothing more comes live.
        MatchServerRole::FrameFaults faults;
        faults.Stall = true;
        role.SetFrameFaults(faults);
        Client& rejoined = *clients[0];
        rejoined.manager.Reset(1);
        // With the role stalled no live frame arrives to show how far the match has got, so the
        // manager is told here that it is 300 frames behind.
        rejoined.manager.UpdateServerFrame(Made);
        rejoined.ids.clear();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int i = 0; i < 1000000 && rejoined.ids.size() < static_cast<std::size_t>(Made); ++i)
        {
            if (std::chrono::steady_clock::now() > deadline)
            {
                break;
            }
            rejoined.Step();
            std::this_thread::yield();
        }
        // Exact, unlike the check in TwoClients: the role stopped at frame 300, so there is
        // nothing beyond it to fetch.
        ASSERT_EQ(rejoined.ids.size(), static_cast<std::size_t>(Made));
        for (std::int32_t n = 0; n < Made; ++n)
        {
            ASSERT_EQ(rejoined.ids[static_cast<std::size_t>(n)], n + 1);
        }
        EXPECT_EQ(rejoined.commands, 10);
        // At 105 bytes a frame no more than 14 fit into one datagram (1,470 bytes), so 300 frames
        // need at least 22. An answer that was not split would be too large and counted here.
        EXPECT_EQ(rejoined.socket.TruncatedDropped(), 0u) << "every resent datagram fits the 1,472 bytes";
    }
    EXPECT_EQ(balance.Differences(), "");
}

} // namespace
