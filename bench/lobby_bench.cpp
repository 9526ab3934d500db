// The rooms screen's list fill: 200 published rooms from one GangUpListGetACK into RoomItem rows (target: <= 2 ms),
// beside the bare decode of that reply's body; a second fill makes no rows (counter rows_made_after_first, 0).
// The client is signed in against the loopback lobby model with the rooms screen open; only the fill is timed.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <span>
#include <vector>

#include "framework/core/MoxWorld.hpp"
#include "framework/ui/UIViewSystem.hpp"
#include "lobby/room/RoomView.hpp"
#include "net/proto/LobbyMessages.hpp"
#include "net/wire/InputBitstream.hpp"
#include "net/wire/OutputBitstream.hpp"
#include "platform/engine/Log.hpp"
#include "tests/support/LoginHarness.hpp"

namespace
{
constexpr int kRooms = 200;

kest::proto::GangUpListGetACK Rooms()
{
    kest::proto::GangUpListGetACK ack;
    for (int i = 0; i < kRooms; ++i)
    {
        kest::proto::BubbleInfo room;
        room.SquadID = 700 + i;
        room.GangUpID = room.SquadID;
        room.SquadCode = 100001 + i;
        room.SquadName = fmt::format("Room {}", i);
        room.SquadLeaderName = fmt::format("leader-{}", i);
        room.SquadLevelLimit = i % 5;
        room.SquadEnterCost = 100 + i;
        room.MapId = i % 8;
        room.FoodTypeId = i % 6;
        for (int m = 0; m < 3; ++m)
        {
            kest::proto::ChatMember member;
            member.TeamID = 5000 + m;
            member.Name = fmt::format("member-{}", m);
            room.MemberList.push_back(member);
        }
        ack.GangUpList.push_back(std::move(room));
    }
    return ack;
}

void BM_RoomListFill(benchmark::State& state)
{
    engine::Log::SetStderrSink(false);
    testing_support::LoginHarness::Options options;
    options.Lobby = std::make_shared<const testing_support::LobbyScript>();
    testing_support::LoginHarness harness(options);
    if (!harness.LogIn())
    {
        state.SkipWithError("no lobby");
        return;
    }
    auto& room = mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>().Push<client::RoomView>();
    if (!harness.FramesUntil([&] { return !room.ComWating->visible(); }))
    {
        state.SkipWithError("no room list");
        return;
    }
    const kest::proto::GangUpListGetACK ack = Rooms();
    room.FillRooms(ack);
    const std::size_t made = room.RoomItemsMade();
    for (auto _ : state)
    {
        room.FillRooms(ack);
        benchmark::DoNotOptimize(room.ListRooms->numChildren());
    }
    state.counters["rows"] = static_cast<double>(room.ListRooms->numChildren());
    state.counters["rows_made_after_first"] = static_cast<double>(room.RoomItemsMade() - made);
}
BENCHMARK(BM_RoomListFill)->Unit(benchmark::kMicrosecond);

void BM_RoomListDecode(benchmark::State& state)
{
    const kest::proto::GangUpListGetACK ack = Rooms();
    std::vector<std::uint8_t> body(1 << 20);
    kest::OutputBitstream out;
    out.Init(std::span<std::uint8_t>(body));
    if (!ack.Marshal(out))
    {
        state.SkipWithError("no encode");
        return;
    }
    body.resize(static_cast<std::size_t>(out.Length()));
    for (auto _ : state)
    {
        kest::proto::GangUpListGetACK decoded;
        kest::InputBitstream in;
        in.Init(body);
        benchmark::DoNotOptimize(decoded.Unmarshal(in));
        benchmark::DoNotOptimize(decoded.GangUpList.size());
    }
    state.counters["bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_RoomListDecode)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
