/*
 * Runs a match server role with a roster of three client slots and two bots, and drives it over
 * real sockets while a fake clock decides when anything timed happens. RosterMatch owns the clock,
 * the roster and the role; tests join clients through it, move the clock and then pump the role.
 * The packet totals given to Read are cumulative over all connections, so a test must count every
 * packet sent so far, including the two that Join sends. Started takes a match to running frames,
 * the point from which the hash, close fault and datagram tests begin. The squad test uses no
 * sockets and asks the lobby model directly.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "net/proto/AllMessages.hpp"
#include "net/wire/CipherConstants.hpp"
#include "net/wire/OutputBitstream.hpp"
#include "platform/engine/Clock.hpp"
#include "tests/support/LobbyModel.hpp"
#include "tests/support/MatchRoster.hpp"
#include "tests/support/PacketDecode.hpp"
#include "tests/support/ServerRoles.hpp"
#include "tests/tools/testservers/PlainClient.hpp"

namespace
{

using testing_support::MatchRoster;
using testing_support::MatchServerRole;
using testservers_test::PlainClient;
using namespace kest::proto;

constexpr std::int64_t GameId = 90017;
// Slot i: join token 0x1000 + i, frame token 0x2000 + i. Three client slots, two bots.
const std::vector<std::uint32_t> Tokens = {0x1000, 0x2000, 0x1001, 0x2001, 0x1002,
                                           0x2002, 0x1003, 0x2003, 0x1004, 0x2004};

// The role in roster mode on a fake clock, the three members assigned.
struct RosterMatch
{
    // The members are assigned before the role exists, so the role starts with a filled roster.
    explicit RosterMatch(MatchServerRole::RosterKnobs knobs = {}) : roster(std::make_shared<MatchRoster>(3, 2, Tokens))
    {
        EXPECT_TRUE(roster->Assign({{11, "a"}, {12, "b"}, {13, "c"}}).has_value());
        MatchServerRole::Script script;
        script.Roster = roster;
        script.Knobs = knobs;
        // The role gets the address of this object's own clock, so a RosterMatch must stay where
        // it was built.
        script.FrameClock = &clock;
        script.Seed = 4711;
        role = std::make_unique<MatchServerRole>(kest::network::CipherConstants::Current(), script);
    }

    // A client of that join token, admitted and joined; its join reply in `ack`.
    std::unique_ptr<PlainClient> Join(std::uint32_t token, GameJoinACK& ack)
    {
        auto client = std::make_unique<PlainClient>(role->Peer().Port());
        // The ready message with the token goes out ahead of the join request, and both carry the
        // same token.
        ReadyACK ready;
        ready.ID = GameId;
        ready.Token = token;
        client->Send(ready);
        GameJoinREQ join;
        join.GameID = GameId;
        join.Token = token;
        client->Send(join);
        const std::optional<GameJoinACK> reply = client->NextOf<GameJoinACK>();
        EXPECT_TRUE(reply.has_value());
        // Without a reply the caller gets a default ack, so the test runs on and its own checks
        // show what is missing.
        ack = reply.value_or(GameJoinACK{});
        return client;
    }

    void Progress(PlainClient& client, std::int32_t progress)
    {
        GameLoadProgressREQ report;
        report.Progress = progress;
        client.Send(report);
    }

    // Waits until the peer has read that many packets in all.
    bool Read(std::size_t packets)
    {
        // Waits on the peer's count, since the packets arrive on the role's side some time after
        // Send returns.
        return role->Peer().WaitUntil([&](const auto& peer) { return peer.ReceivedCount() >= packets; });
    }

    // The role's timed steps, here rather than waiting for its thread to come round.
    void Pump()
    {
        role->PumpFrames();
        role->PumpRoster();
    }

    // The frame clock moves on to `frame`.
    void RunTo(std::int32_t frame)
    {
        // Frames run at 30 a second from startMs. Frame 5 is due after 166.67 ms; the division
        // cuts that to 166, and the added 1 carries the clock past it. The target is absolute:
        // RunTo(60) after RunTo(45) moves the clock on by 500 ms.
        clock.Set(static_cast<std::uint64_t>(frame) * 1000 / 30 + startMs + 1);
        Pump();
        EXPECT_GE(role->LatestFrame(), frame);
    }

    // Declared ahead of the role, so it is destroyed after it; the role holds a pointer to it.
    engine::FakeClock clock{1000};
    // The clock's time when the frames began. It equals the clock's first value until Started sets
    // it anew.
    std::uint64_t startMs = 1000;
    std::shared_ptr<MatchRoster> roster;
    std::unique_ptr<MatchServerRole> role;
};

// Follows a whole start: three joins, a refused bot token, load reports, completion for all, then
// readiness.
TEST(RosterMatch, EachClientGetsItsSlotAndTokenTheLoadCompletesForAllAndTheFramesStartWhenAllAreReady)
{
    RosterMatch match;
    std::vector<std::unique_ptr<PlainClient>> clients;
    for (std::uint32_t slot = 0; slot < 3; ++slot)
    {
        GameJoinACK ack;
        clients.push_back(match.Join(0x1000 + slot, ack));
        EXPECT_EQ(ack.Code, ErrCode::Common_OK);
        EXPECT_EQ(ack.SelfPlayerIndex, static_cast<std::int32_t>(slot));
        EXPECT_EQ(ack.UDPToken, 0x2000 + slot);
        EXPECT_EQ(ack.Seed, 4711);
        // First means the first join of that slot, not the first client in the match, so it holds
        // for all three.
        EXPECT_TRUE(ack.IsFirst);
    }
    // A bot's token opens nothing.
    PlainClient stranger(match.role->Peer().Port());
    // 0x1004 is the join token of slot 4, the second bot. The refusal shows below, where Joined()
    // is still 3.
    ReadyACK ready;
    ready.ID = GameId;
    ready.Token = 0x1004;
    stranger.Send(ready);
    GameJoinREQ join;
    join.GameID = GameId;
    join.Token = 0x1004;
    stranger.Send(join);

    // Two clients report 100 twice each (a first start does): nothing completes before the third.
    for (int twice = 0; twice < 2; ++twice)
    {
        match.Progress(*clients[0], 100);
        match.Progress(*clients[1], 100);
    }
    match.Progress(*clients[2], 50);
    // Six packets from the three joins, two from the stranger and five progress reports make 13.
    ASSERT_TRUE(match.Read(6 + 2 + 5));
    EXPECT_EQ(match.role->Counts().Completed, 0U);
    EXPECT_EQ(match.role->Joined(), 3U);
    // The third client's 100 is the last one missing; its earlier 50 counted as a report but not
    // as loaded.
    match.Progress(*clients[2], 100);
    for (auto& client : clients)
    {
        const std::optional<GameLoadCompletedACK> completed = client->NextOf<GameLoadCompletedACK>();
        ASSERT_TRUE(completed.has_value());
        EXPECT_EQ(completed->Status, MatchGameStatus::LoadCompleted);
        EXPECT_EQ(completed->StartFrameId, 1);
    }
    // Counts one completion message for each client, not one for the match.
    EXPECT_EQ(match.role->Counts().Completed, 3U);

    clients[0]->Send(GameReadyACK{});
    clients[1]->Send(GameReadyACK{});
    // The 14th packet was the last progress report, so two ready messages make 16 and the third
    // makes 17.
    ASSERT_TRUE(match.Read(16));
    EXPECT_FALSE(match.role->Roster().Started);
    clients[2]->Send(GameReadyACK{});
    ASSERT_TRUE(match.Read(17));
    EXPECT_TRUE(match.role->Roster().Started);
}

// Two of three clients join. The load and the start each have a wait of StartWaitMs, and each is
// tested 1 ms before its end and at its end.
TEST(RosterMatch, TheLoadAndTheStartWaitForAMissingClientOnlyUntilTheWaitHasPassed)
{
    MatchServerRole::RosterKnobs knobs;
    knobs.StartWaitMs = 3000;
    RosterMatch match(knobs);
    GameJoinACK ack;
    auto first = match.Join(0x1000, ack);
    auto second = match.Join(0x1001, ack);
    match.Progress(*first, 100);
    match.Progress(*second, 100);
    // Two joins of two packets each and two progress reports.
    ASSERT_TRUE(match.Read(6));
    // The fake clock stood still during the joins, so this is 2999 of 3000 ms.
    match.clock.Advance(2999);
    match.Pump();
    EXPECT_EQ(match.role->Counts().Completed, 0U);
    match.clock.Advance(1);
    match.Pump();
    ASSERT_TRUE(first->NextOf<GameLoadCompletedACK>().has_value());
    ASSERT_TRUE(second->NextOf<GameLoadCompletedACK>().has_value());

    // The second client never reports ready, so the start has to wait for it as well as for the
    // absent third.
    first->Send(GameReadyACK{});
    ASSERT_TRUE(match.Read(7));
    // The second wait begins anew once the load has completed: 5999 ms after the joins the match
    // has not started, at 6000 ms it has.
    match.clock.Advance(2999);
    match.Pump();
    EXPECT_FALSE(match.role->Roster().Started);
    match.clock.Advance(1);
    match.Pump();
    EXPECT_TRUE(match.role->Roster().Started);
}

// All three loaded and ready, the frames running from the fake clock's now.
std::vector<std::unique_ptr<PlainClient>> Started(RosterMatch& match)
{
    std::vector<std::unique_ptr<PlainClient>> clients;
    for (std::uint32_t slot = 0; slot < 3; ++slot)
    {
        GameJoinACK ack;
        clients.push_back(match.Join(0x1000 + slot, ack));
    }
    // Reports for all clients go out before any reply is awaited. Completion needs all three, so
    // reporting and waiting in one loop would stall on the first client.
    for (auto& client : clients)
    {
        match.Progress(*client, 100);
    }
    for (auto& client : clients)
    {
        EXPECT_TRUE(client->NextOf<GameLoadCompletedACK>().has_value());
        client->Send(GameReadyACK{});
    }
    // Per client two join packets, one progress report and one ready message: 3 x 4 = 12.
    EXPECT_TRUE(match.Read(12));
    EXPECT_TRUE(match.role->Roster().Started);
    // RunTo counts frames from here, so this must follow the start and precede any move of the
    // clock.
    match.startMs = match.clock.NowMs();
    return clients;
}

// The reports carry the sum of the three numbers, so a value of 100 comes back as 103.
CheckFSyncStateACK Check(std::int32_t frame, std::int32_t value)
{
    CheckFSyncStateACK check;
    check.FrameID = frame;
    check.CheckSum = {value, 1, 2};
    return check;
}

// Compares hashes at three frames: all equal, one client dead, and two live clients that differ.
// Then it reads the log the role wrote meanwhile.
TEST(RosterMatch, HashReportsGoToEveryClientAndADeadClientsEntryIsZero)
{
    MatchServerRole::RosterKnobs knobs;
    const std::string logPath = ::testing::TempDir() + "roster_match_log.jsonl";
    knobs.LogPath = logPath;
    RosterMatch match(knobs);
    auto clients = Started(match);
    for (auto& client : clients)
    {
        client->Send(Check(90, 100));
    }
    for (auto& client : clients)
    {
        const std::optional<ReportFSyncHashACK> report = client->NextOf<ReportFSyncHashACK>();
        ASSERT_TRUE(report.has_value());
        // One entry for each of the five slots; the two bots send no hash and stay 0.
        EXPECT_EQ(report->AllHash, (std::vector<std::int32_t>{103, 103, 103, 0, 0}));
    }
    PlayerDeadREQ dead;
    dead.TotalCoin = 999999;
    clients[0]->Send(dead);
    // Sent after the death on the same connection, so it arrives after it. The 555 differs from
    // the others' 200 but must show as 0.
    clients[0]->Send(Check(180, 555));
    clients[1]->Send(Check(180, 200));
    clients[2]->Send(Check(180, 200));
    for (auto& client : clients)
    {
        const std::optional<ReportFSyncHashACK> report = client->NextOf<ReportFSyncHashACK>();
        ASSERT_TRUE(report.has_value());
        EXPECT_EQ(report->AllHash, (std::vector<std::int32_t>{0, 203, 203, 0, 0}));
    }
    // Client 1 differs at 270: recorded, and the report shows both.
    clients[1]->Send(Check(270, 7));
    clients[2]->Send(Check(270, 8));
    const std::optional<ReportFSyncHashACK> split = clients[1]->NextOf<ReportFSyncHashACK>();
    ASSERT_TRUE(split.has_value());
    EXPECT_EQ(split->AllHash, (std::vector<std::int32_t>{0, 10, 11, 0, 0}));
    // Frame 180 is absent from the list, so a dead client's differing hash is no mismatch.
    EXPECT_EQ(match.role->Roster().Mismatches, std::vector<std::int32_t>{270});

    // The log names what happened, with the client's coins as its word and no token in any form.
    std::ifstream in(logPath);
    std::stringstream text;
    text << in.rdbuf();
    const std::string log = text.str();
    EXPECT_NE(log.find(R"("event":"dead")"), std::string::npos);
    EXPECT_NE(log.find("999999"), std::string::npos);
    EXPECT_NE(log.find(R"("mismatch":true)"), std::string::npos);
    // Proves that something was blanked out, so the search for tokens below does not pass merely
    // because the log never touched one.
    EXPECT_NE(log.find("[redacted]"), std::string::npos);
    for (const std::uint32_t token : Tokens)
    {
        // Token 0x1001 is sought as 4097 and as 1001. The search matches inside longer numbers
        // too, so a new log field or test value holding such digits would fail here.
        for (const std::string& form : {std::to_string(token), fmt::format("{:x}", token), fmt::format("{:X}", token)})
        {
            EXPECT_EQ(log.find(form), std::string::npos) << form;
        }
    }
}

// The fault strikes a client in mid-match, and the same join token then brings the slot back.
TEST(RosterMatch, TheCloseFaultEndsOneClientsConnectionAndItsRejoinComesIntoTheRunningMatch)
{
    MatchServerRole::RosterKnobs knobs;
    knobs.CloseAtFrame = 30;
    knobs.CloseSlot = 2;
    RosterMatch match(knobs);
    auto clients = Started(match);
    // The clock jumps straight past frame 30, so the fault must fire at the first pump at or
    // beyond its frame, not on an exact match.
    match.RunTo(45);
    // Its connection ends; the others' stay.
    EXPECT_FALSE(clients[2]->NextOf<GameLoadCompletedACK>().has_value());
    // A read that timed out would look the same to the client, so the server's count of open
    // connections settles it.
    EXPECT_TRUE(match.role->Peer().WaitUntil([](const auto& peer) { return peer.OpenConnections() == 2; }));

    match.RunTo(60);
    GameJoinACK ack;
    auto again = match.Join(0x1002, ack);
    EXPECT_FALSE(ack.IsFirst);
    EXPECT_EQ(ack.SelfPlayerIndex, 2);
    EXPECT_EQ(ack.UDPToken, 0x2002U);
    EXPECT_EQ(ack.Seed, 4711);
    match.Progress(*again, 100);
    const std::optional<GameLoadCompletedACK> completed = again->NextOf<GameLoadCompletedACK>();
    ASSERT_TRUE(completed.has_value());
    // A rejoin is answered alone, with Playing in place of LoadCompleted and with the frame the
    // match has reached.
    EXPECT_EQ(completed->Status, MatchGameStatus::Playing);
    EXPECT_EQ(completed->StartFrameId, 1);
    EXPECT_GE(completed->CurrentFrameId, 60);
    EXPECT_EQ(match.role->Roster().Rejoins, 1U);
}

TEST(RosterMatch, TheCloseFaultPassesOverADeadClientToTheNextLiveOne)
{
    MatchServerRole::RosterKnobs knobs;
    const std::string logPath = ::testing::TempDir() + "roster_close_log.jsonl";
    knobs.LogPath = logPath;
    knobs.CloseAtFrame = 30;
    knobs.CloseSlot = 2;
    RosterMatch match(knobs);
    auto clients = Started(match);
    clients[2]->Send(PlayerDeadREQ{});
    // The death must be recorded before the clock moves, or the fault could still find slot 2
    // alive. The peer's wait serves here to watch the role's state.
    ASSERT_TRUE(match.role->Peer().WaitUntil([&](const auto&) { return match.role->Roster().Deaths == 1U; }));
    match.RunTo(45);
    EXPECT_TRUE(match.role->Peer().WaitUntil([](const auto& peer) { return peer.OpenConnections() == 2; }));
    std::ifstream in(logPath);
    std::stringstream text;
    text << in.rdbuf();
    // The search goes on from slot 2 and wraps to 0, leaving out bot slots 3 and 4. The frame
    // logged is 45, where the fault fired, not the 30 it was set for.
    EXPECT_NE(text.str().find(R"({"event":"close","frame":45,"slot":0})"), std::string::npos) << text.str();
}

// A packet of that connection carrying msg.
testing_support::TcpTestPeer::Packet PacketOf(std::uint64_t connection, const IProtoMessage& msg)
{
    testing_support::TcpTestPeer::Packet packet;
    packet.Id = msg.GetMessageID();
    packet.Connection = connection;
    // Oversized for marshalling, then cut to the length written; the body has no 7-byte head here.
    packet.Body.resize(1024);
    kest::OutputBitstream out;
    out.Init(std::span<std::uint8_t>(packet.Body));
    EXPECT_TRUE(msg.Marshal(out));
    packet.Body.resize(static_cast<std::size_t>(out.Length()));
    return packet;
}

// Connection 1 leads and connection 2 joins, so the third client slot stays empty.
TEST(RosterMatch, TheSquadsStartGivesEachMemberItsOwnSlotsTokenAndTheRostersPlayers)
{
    testing_support::LobbyScript script;
    script.Roster = std::make_shared<MatchRoster>(3, 2, Tokens);
    testing_support::LobbyModel lobby(script);
    const auto answer = [&](std::uint64_t connection, const IProtoMessage& msg)
    { return lobby.Answer(PacketOf(connection, msg), nullptr, 4242, "player"); };
    answer(1, EnterGameREQ{});
    answer(2, EnterGameREQ{});
    SquadCreateREQ create;
    create.PlayerCount = 3;
    create.EnterCost = 100;
    const auto created = answer(1, create);
    ASSERT_FALSE(created.empty());
    // Points into `created`, which must therefore live as long as `room` is used.
    const auto* room = dynamic_cast<const SquadCreateACK*>(created.front().Message.get());
    ASSERT_NE(room, nullptr);
    CreateGangUpREQ publish;
    publish.SquadID = room->Info.SquadID;
    publish.PlayerCount = 3;
    publish.EnterRoomCost = 100;
    publish.InRoom = 1;
    answer(1, publish);
    JoinGangUpREQ join;
    join.SquadID = room->Info.SquadID;
    answer(2, join);
    SquadSetReadyREQ ready;
    ready.IsReady = true;
    answer(2, ready);

    std::vector<std::pair<std::uint64_t, PVPReadyACK>> starts;
    // One request can yield messages for several connections; each names its receiver, and just
    // the start messages are kept.
    for (const auto& out : answer(1, MatchREQ{}))
    {
        if (const auto* start = dynamic_cast<const PVPReadyACK*>(out.Message.get()))
        {
            // Copied, because the answers are gone when the loop ends.
            starts.emplace_back(out.Connection, *start);
        }
    }
    ASSERT_EQ(starts.size(), 2U);
    for (const auto& [connection, start] : starts)
    {
        // Member k (the leader first) holds slot k's join token.
        EXPECT_EQ(start.Token, connection == 1 ? 0x1000U : 0x1001U);
        ASSERT_EQ(start.Players.size(), 5U);
        EXPECT_EQ(start.Players[0].Name, "player");
        EXPECT_FALSE(start.Players[1].IsBot);
        // The client slot nobody took plays as a bot, as do the roster's bots.
        EXPECT_TRUE(start.Players[2].IsBot);
        EXPECT_TRUE(start.Players[4].IsBot);
    }
    // The test and the lobby share one roster, so the slots the lobby assigned can be read here.
    // The token of the empty slot finds nothing.
    EXPECT_EQ(script.Roster->SlotOfJoinToken(0x1001), 1U);
    EXPECT_FALSE(script.Roster->SlotOfJoinToken(0x1002).has_value());
}

// A datagram of FrameDataREQ from a socket of its own, with one command naming `index`.
void SendCommand(int fd, std::uint16_t port, std::uint32_t token, std::uint8_t index)
{
    std::vector<std::uint8_t> datagram = {0, 0, static_cast<std::uint8_t>(FrameDataREQ::kMessageID & 0xFF),
                                          static_cast<std::uint8_t>(FrameDataREQ::kMessageID >> 8)};
    // Low byte first: 0x2001 becomes 01 20 00 00.
    for (int i = 0; i < 4; ++i)
    {
        datagram.push_back(static_cast<std::uint8_t>((token >> (8 * i)) & 0xFFU));
    }
    datagram.insert(datagram.end(), {0, 0, 0, 0, 1, 0, 0, 0});
    datagram.push_back(static_cast<std::uint8_t>(PlayerActionACK::kMessageID & 0xFF));
    datagram.push_back(static_cast<std::uint8_t>(PlayerActionACK::kMessageID >> 8));
    datagram.insert(datagram.end(), {index, 3, 1, 9, 0, 0, 0, 0});
    // Filled in last, when the size is known: 26 bytes, so the low byte is enough and the high one
    // stays 0.
    datagram[0] = static_cast<std::uint8_t>(datagram.size());
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    // Sending from an unbound socket gives it a local port, and that is where answers to this
    // token can reach it.
    ASSERT_EQ(::sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to)),
              static_cast<ssize_t>(datagram.size()));
}

TEST(RosterMatch, ACommandNamingAnotherPlayerIsDroppedAndCounted)
{
    RosterMatch match;
    auto clients = Started(match);
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    SendCommand(fd, match.role->Udp().Port(), 0x2001, 0); // slot 1 steering slot 0's snake
    SendCommand(fd, match.role->Udp().Port(), 0x2001, 1);
    EXPECT_TRUE(match.role->Udp().WaitUntil([](const auto& udp) { return udp.ReceivedCount() >= 2; }));
    EXPECT_TRUE(match.role->Peer().WaitUntil([&](const auto&) { return match.role->FrameClients()[1].Commands == 1; }));
    const std::vector<MatchServerRole::FrameClient> seen = match.role->FrameClients();
    // The forgery is charged to slot 1, whose token carried it, and slot 0, which it named, gains
    // no command.
    EXPECT_EQ(seen[1].ForgedCommands, 1U);
    EXPECT_EQ(seen[0].Commands, 0U);
    ::close(fd);
}

// The role has no address for a client before its first datagram, so frames 1 to 5 pass without
// one sent to it.
TEST(RosterMatch, AClientHeardFromOnlyAfterTheStartGetsTheFramesFromTheFirstOn)
{
    RosterMatch match;
    auto clients = Started(match);
    match.RunTo(5);
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // Makes a datagram that never comes fail the test instead of hanging it.
    timeval wait{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
    SendCommand(fd, match.role->Udp().Port(), 0x2001, 1);
    // The role must have taken the command before the clock moves on, so that frame 6 finds the
    // client known.
    EXPECT_TRUE(match.role->Peer().WaitUntil([&](const auto&) { return match.role->FrameClients()[1].Commands == 1; }));
    match.RunTo(6);
    // Its first datagram: length, id, token, checksum, frame count, then the first frame's id.
    std::array<std::uint8_t, 2048> datagram{};
    ASSERT_GE(::recv(fd, datagram.data(), datagram.size(), 0), 17);
    // Frames 1 to 6 come together in one datagram, beginning with frame 1.
    EXPECT_EQ(datagram[12], 6);
    EXPECT_EQ(datagram[13], 1);
    ::close(fd);
}

} // namespace
