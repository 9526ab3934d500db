// Message body codec: marshal and unmarshal throughput of a lobby status reply, a 4-player frame message of 3
// frames and a list of 200 rooms, against memcpy of the same bytes; decode and release of the frame message;
// clone of a match player; allocations per marshal and per warm frame decode.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "bench/CountingAllocator.hpp"
#include "framework/pools/SafeObjectPool.hpp"
#include "match/sync/FrameBuffer.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "net/messaging/UDPMsg.hpp"
#include "net/proto/AllMessages.hpp"

namespace
{

using namespace kest::proto;

// Must run before frames or messages are made by the codec. The static's initialiser does the work
// once, so each benchmark can call this freely.
void Setup()
{
    static const bool done = []
    {
        MessageMeta::StaticInit();
        client::FrameBuffer::InstallFrameSource();
        return true;
    }();
    (void)done;
}

// Encodes into a roomy buffer and then cuts it to the length written, so size() of the result is
// the message's true encoded size. A message has to fit in 32,768 bytes.
std::vector<std::uint8_t> Write(const IProtoMessage& msg)
{
    std::vector<std::uint8_t> buffer(32768);
    kest::OutputBitstream oss;
    oss.Init(buffer, static_cast<std::int32_t>(buffer.size()));
    msg.Marshal(oss);
    buffer.resize(static_cast<std::size_t>(oss.Length()));
    return buffer;
}

GangUpListGetACK Rooms()
{
    GangUpListGetACK list;
    for (int i = 0; i < 200; ++i)
    {
        BubbleInfo room;
        room.SquadID = i;
        room.SquadName = "room " + std::to_string(i);
        room.SquadLeaderName = "leader";
        room.MatchNode = "node-1";
        // Each room gets one member, so the nested list is encoded and decoded too.
        room.MemberList.push_back(ChatMember{});
        room.MemberList.back().Name = "member";
        list.GangUpList.push_back(room);
    }
    return list;
}

// 3 frames of 4 players' commands.
std::vector<std::uint8_t> FrameBytes()
{
    Setup();
    FrameDataACK msg;
    msg.Token = 7;
    std::vector<client::FrameBuffer*> frames;
    for (int f = 0; f < 3; ++f)
    {
        // The frame comes from the pool as a bare pointer. It is handed to the message below and
        // goes back through ReleaseFrames.
        auto* frame = client::SafeObjectPool2<client::FrameBuffer>::Get();
        frame->FrameID = 100 + f;
        for (std::uint8_t p = 0; p < 4; ++p)
        {
            auto* action = client::SafeObjectPool2<PlayerActionACK>::Get();
            action->PlayerIndex = p;
            action->Time = 1000 + f;
            // The slot's PoolPtr takes over the command, so the frame owns it from here on.
            frame->Msg[p] = client::PoolPtr<IProtoMessage>(action);
        }
        // The counts are set by hand to match the filled slots: 4 commands per frame here, and f +
        // 1 frames in the message below.
        frame->MsgCount = 4;
        msg.Buffer[static_cast<std::size_t>(f)] = frame;
        msg.FrameCount = f + 1;
    }
    // The bytes must be written before the frames are released, as the message gives them up then.
    const std::vector<std::uint8_t> bytes = Write(msg);
    msg.ReleaseFrames();
    return bytes;
}

// Encodes the same message again and again into one buffer. The stream is new on each pass, so
// writing starts at the first byte, and the buffer is allocated before counting begins.
template <class T>
void MarshalOf(benchmark::State& state, const T& msg)
{
    Setup();
    std::vector<std::uint8_t> buffer(32768);
    std::int64_t size = 0;
    const std::uint64_t before = bench_support::Allocations();
    for (auto _ : state)
    {
        kest::OutputBitstream oss;
        oss.Init(buffer, static_cast<std::int32_t>(buffer.size()));
        benchmark::DoNotOptimize(msg.Marshal(oss));
        // The encoded length is known only after a marshal, so it is kept for the throughput
        // figure.
        size = oss.Length();
        benchmark::ClobberMemory();
    }
    // The division by the iteration count is done here, so the counter needs no averaging flag.
    state.counters["allocs_per_op"] = benchmark::Counter(static_cast<double>(bench_support::Allocations() - before) /
                                                         static_cast<double>(state.iterations()));
    state.SetBytesProcessed(state.iterations() * size);
}

// One message object is decoded into on every pass, so storage it keeps can be used again. This
// measures a repeated decode, not a first one.
template <class T>
void UnmarshalOf(benchmark::State& state, const std::vector<std::uint8_t>& bytes)
{
    Setup();
    T msg;
    for (auto _ : state)
    {
        kest::InputBitstream iss(bytes, static_cast<std::int32_t>(bytes.size()), 0);
        benchmark::DoNotOptimize(msg.Unmarshal(iss));
        // Only the frame message holds pooled frames, which must go back before the next decode
        // fills its slots. For other types the branch is discarded at compile time, so they need
        // no ReleaseFrames.
        if constexpr (std::is_same_v<T, FrameDataACK>)
        {
            msg.ReleaseFrames();
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

// Both buffers are allocated before the loop, so the peer's time is the copy alone.
void MemcpyOf(benchmark::State& state, std::size_t size)
{
    std::vector<std::uint8_t> from(size, 1);
    std::vector<std::uint8_t> to(size);
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), size);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}

void Marshal_TeamStatusACK(benchmark::State& state)
{
    MarshalOf(state, TeamStatusACK{});
}
void Unmarshal_TeamStatusACK(benchmark::State& state)
{
    UnmarshalOf<TeamStatusACK>(state, Write(TeamStatusACK{}));
}
void Memcpy_TeamStatusACK(benchmark::State& state)
{
    // The size is taken from a real encoding, so the peer copies as many bytes as the codec
    // handles.
    MemcpyOf(state, Write(TeamStatusACK{}).size());
}

void Marshal_GangUpListGetACK(benchmark::State& state)
{
    // The list is built once, as the argument, before the timed loop begins.
    MarshalOf(state, Rooms());
}
void Unmarshal_GangUpListGetACK(benchmark::State& state)
{
    UnmarshalOf<GangUpListGetACK>(state, Write(Rooms()));
}
void Memcpy_GangUpListGetACK(benchmark::State& state)
{
    MemcpyOf(state, Write(Rooms()).size());
}

void Marshal_FrameDataACK(benchmark::State& state)
{
    Setup();
    FrameDataACK msg;
    // FrameBytes has already released the frames it built, so the message to marshal is filled
    // again by decoding its bytes.
    const std::vector<std::uint8_t> bytes = FrameBytes();
    kest::InputBitstream iss(bytes, static_cast<std::int32_t>(bytes.size()), 0);
    msg.Unmarshal(iss);
    MarshalOf(state, msg);
    // Marshalling leaves the frames in the message, which is why one message serves every
    // iteration and the release comes only at the end.
    msg.ReleaseFrames();
}
void Unmarshal_FrameDataACK(benchmark::State& state)
{
    UnmarshalOf<FrameDataACK>(state, FrameBytes());
}
void Memcpy_FrameDataACK(benchmark::State& state)
{
    MemcpyOf(state, FrameBytes().size());
}

// What the UDP receive path does per datagram: make the pooled message, read it, give frames and message back.
// Warm pools allocate nothing.
void DecodeAndRelease_FrameDataACK(benchmark::State& state)
{
    // This call also does the one-time setup and leaves three frames and twelve commands released
    // to the pools, before counting starts.
    const std::vector<std::uint8_t> bytes = FrameBytes();
    const std::uint64_t before = bench_support::Allocations();
    for (auto _ : state)
    {
        // The pointer gives the message back at the end of each pass, so the next pass can take it
        // again.
        client::PoolPtr<IProtoMessage> msg = UDPMsg::CreateMessageByID(FrameDataACK::kMessageID);
        kest::InputBitstream iss(bytes, static_cast<std::int32_t>(bytes.size()), 0);
        benchmark::DoNotOptimize(msg->Unmarshal(iss));
        // The id passed above is the frame message's own, which makes the unchecked cast valid.
        // The frames are released while the message still exists.
        static_cast<FrameDataACK&>(*msg).ReleaseFrames();
    }
    state.counters["allocs_per_op"] = benchmark::Counter(static_cast<double>(bench_support::Allocations() - before) /
                                                         static_cast<double>(state.iterations()));
}

void Clone_MatchPlayerData(benchmark::State& state)
{
    MatchPlayerData player;
    player.TeamID = 42;
    player.Name = "player name";
    player.Coin = 500;
    for (auto _ : state)
    {
        // The clone is a temporary that ends with the statement, so giving it up is timed together
        // with making it.
        benchmark::DoNotOptimize(StableProto::Clone(player));
    }
}

} // namespace

BENCHMARK(Marshal_TeamStatusACK);
BENCHMARK(Unmarshal_TeamStatusACK);
BENCHMARK(Memcpy_TeamStatusACK);
BENCHMARK(Marshal_FrameDataACK);
BENCHMARK(Unmarshal_FrameDataACK);
BENCHMARK(Memcpy_FrameDataACK);
BENCHMARK(Marshal_GangUpListGetACK);
BENCHMARK(Unmarshal_GangUpListGetACK);
BENCHMARK(Memcpy_GangUpListGetACK);
BENCHMARK(DecodeAndRelease_FrameDataACK);
BENCHMARK(Clone_MatchPlayerData);

BENCHMARK_MAIN();
