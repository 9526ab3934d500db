/*
 * Shared ground for the match flow tests: builds a scenario, wires a StandardGame to recording
 * seams, and feeds it frame packets through a scripted channel. Feed cuts a range of ids into
 * packets made by Frames, and the game takes them in when a test calls FixedUpdate. The fixture
 * compares the object pools before and after a test, so anything a test or the game fails to give
 * back shows up as a failure in TearDown.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "framework/pools/SafeObjectPool.hpp"
#include "match/flow/StandardGame.hpp"
#include "match/sync/FrameBuffer.hpp"
#include "match/sync/FrameManager.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "net/proto/FrameMessages.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/PoolBalance.hpp"
#include "tests/support/RecordingMatchSeams.hpp"
#include "tests/support/ScriptedChannel.hpp"
#include "tests/support/SimDriver.hpp"

namespace flow_tests
{

// A scenario of `players` players (the first human, the rest bots) on the test content.
inline testing_support::Scenario Players(int players, bool pvp = true)
{
    testing_support::Scenario scenario;
    scenario.seed = 4242;
    scenario.pvp = pvp;
    scenario.map = 1;
    scenario.food = 1;
    // About a billion frames, far more than the few thousand these tests run.
    scenario.frames = 1 << 30;
    for (int i = 0; i < players; ++i)
    {
        scenario.players.push_back({fmt::format("P{}", i), i > 0, 20});
    }
    return scenario;
}

// The scenario's environment with recording seams that outlive the game.
struct Seams
{
    std::shared_ptr<testing_support::RecordingMatchPresentation> presentation =
        std::make_shared<testing_support::RecordingMatchPresentation>();
    std::shared_ptr<testing_support::RecordingMatchEvents> events =
        std::make_shared<testing_support::RecordingMatchEvents>();

    // Replaces only the presentation and the events; the rest comes from the scenario.
    // Environments made from the same Seams share its two recorders, so two games built this way
    // record into the same objects.
    client::MatchEnvironment Environment(const testing_support::Scenario& scenario) const
    {
        client::MatchEnvironment environment = scenario.Environment();
        environment.Presentation = presentation;
        environment.Events = events;
        return environment;
    }
};

// A frame packet with consecutive empty frames first … last, for a channel of the given token.
inline client::PoolPtr<kest::proto::FrameDataACK> Frames(std::int32_t first, std::int32_t last, std::uint32_t token)
{
    client::PoolPtr<kest::proto::FrameDataACK> packet(client::SafeObjectPool2<kest::proto::FrameDataACK>::Get());
    packet->Token = token;
    // Right for frames without commands. A caller that adds commands has to set the sum again from
    // their check sums.
    packet->CheckSum = 0;
    for (std::int32_t id = first; id <= last; ++id)
    {
        client::FrameBuffer* frame = client::SafeObjectPool2<client::FrameBuffer>::Get();
        frame->FrameID = id;
        // FrameCount is both the next free slot and the final count. No bound is checked here, so
        // callers keep the range small; Feed stops at 63 frames. A range with last below first
        // gives an empty packet.
        packet->Buffer[static_cast<std::size_t>(packet->FrameCount++)] = frame;
    }
    return packet;
}

// A standard game of a 10-player match on its own frame manager, whose frame channel a test feeds.
class GameLoopFixture : public ::testing::Test
{
protected:
    // Stamped on the packets and set on the frame manager, so that the two match.
    static constexpr std::uint32_t Token = 7;
    static constexpr float T = 1.0f / 30.0f;

    void SetUp() override
    {
        kest::proto::MessageMeta::StaticInit();
        client::FrameBuffer::InstallFrameSource();
        // Taken before the game exists, so that everything the game draws from the pools counts
        // towards the comparison.
        balance = std::make_unique<testing_support::PoolBalance>();
        game = std::make_unique<client::StandardGame>(0, &frames);
        game->SetEnvironment(seams.Environment(scenario));
        parameters = scenario.Parameters();
        ASSERT_TRUE(game->Initialize(parameters));
        frames.UDPChan = &channel;
        frames.UDPToken = Token;
    }

    void TearDown() override
    {
        // The order matters: the game gives its objects back first, then the channel drops packets
        // never received or kept as sent, and only then can the pools balance.
        game->Shutdown();
        game.reset();
        channel.ClearPending();
        channel.ClearSent();
        EXPECT_EQ(balance->Differences(), "");
    }

    // Feeds frames first … last, in packets of at most 63.
    void Feed(std::int32_t first, std::int32_t last)
    {
        // Feed(1, 101) makes two packets, 1 to 63 and 64 to 101.
        for (std::int32_t from = first; from <= last; from += 63)
        {
            channel.Feed(Frames(from, std::min(last, from + 62), Token));
        }
    }

    // Usable only between SetUp and TearDown, while the game exists.
    client::GameContext& C() { return *game->Context(); }

    testing_support::Scenario scenario = Players(10);
    Seams seams;
    client::InitGameParameters parameters;
    client::FrameManager frames;
    testing_support::ScriptedChannel channel;
    std::unique_ptr<client::StandardGame> game;
    testing_support::LogCapture log;
    std::unique_ptr<testing_support::PoolBalance> balance;
};

} // namespace flow_tests
