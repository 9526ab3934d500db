// The frame manager's hot paths, each against a peer in the same run.
// - BM_SyncStep: one fixed step with one 10-command frame message (decode, receive, token and checksum, park,
//   order, fetch, release), steady state; target at most 5 us and no allocation. Peer BM_DecodeRelease: the
//   bare decode and release of that message; ratio = step / decode.
// - BM_OrderReverse: 3,600 frames parked in reverse and taken out in id order through the tank; target at most
//   1 ms. Peer BM_OrderReverseLinear: the same through a linear-scan tank (the former tank's code, kept here).
// - BM_Execute: a 10-command frame applied to 10 input records; target at most 0.5 us.
// - BM_RecoverLoopback: a client 3,600 frames behind catches up over loopback through resend requests only;
//   frames_per_second (target at least 3,000) and seconds. Peer BM_LiveLoopback: the same frames sent live.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "bench/CountingAllocator.hpp"
#include "framework/pools/SafeObjectPool.hpp"
#include "match/sim/FrameComponent.hpp"
#include "match/sync/FrameBuffer.hpp"
#include "match/sync/FrameBufferTank.hpp"
#include "match/sync/FrameManager.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "net/proto/MatchMessages.hpp"
#include "net/wire/InputBitstream.hpp"
#include "net/wire/OutputBitstream.hpp"
#include "net/wire/UDPSocket.hpp"
#include "platform/engine/Clock.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/ServerRoles.hpp"

namespace
{

using client::FrameBuffer;
using client::FrameManager;
using client::PoolPtr;
using client::SafeObjectPool2;
using namespace kest::proto;

constexpr std::uint32_t Token = 7;
constexpr float Step = 1.0f / 30.0f;

void Init()
{
    static const bool done = []
    {
        MessageMeta::StaticInit();
        FrameBuffer::InstallFrameSource();
        return true;
    }();
    (void)done;
}

// The body of a frame message with one frame of 10 commands; the frame id sits at bytes 9 … 12.
std::vector<std::uint8_t> TenCommandBody()
{
    PoolPtr<FrameDataACK> msg(SafeObjectPool2<FrameDataACK>::Get());
    msg->Token = Token;
    FrameBuffer* frame = SafeObjectPool2<FrameBuffer>::Get();
    frame->FrameID = 1;
    std::uint32_t sum = 0;
    for (std::uint8_t p = 0; p < 10; ++p)
    {
        PlayerActionACK* action = SafeObjectPool2<PlayerActionACK>::Get();
        action->PlayerIndex = p;
        action->Dir = static_cast<std::int8_t>(p);
        action->Button = 0x15;
        action->Time = 1000 + p;
        sum += static_cast<std::uint32_t>(CommandCheckSumGen::GenCheckSum(action));
        frame->Msg[static_cast<std::size_t>(frame->MsgCount++)] = PoolPtr<IProtoMessage>(action);
    }
    msg->CheckSum = static_cast<std::int32_t>(sum);
    msg->Buffer[0] = frame;
    msg->FrameCount = 1;
    std::vector<std::uint8_t> buffer(2048);
    kest::OutputBitstream oss;
    oss.Init(buffer, static_cast<std::int32_t>(buffer.size()));
    msg->Marshal(oss);
    buffer.resize(static_cast<std::size_t>(oss.Length()));
    msg->ReleaseFrames();
    return buffer;
}

void SetFrameId(std::vector<std::uint8_t>& body, std::int32_t id)
{
    const auto v = static_cast<std::uint32_t>(id);
    for (int i = 0; i < 4; ++i)
    {
        body[static_cast<std::size_t>(9 + i)] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFFu);
    }
}

PoolPtr<FrameDataACK> Decode(const std::vector<std::uint8_t>& body)
{
    PoolPtr<FrameDataACK> msg(SafeObjectPool2<FrameDataACK>::Get());
    kest::InputBitstream iss(body, static_cast<std::int32_t>(body.size()), 0);
    if (!msg->Unmarshal(iss))
    {
        return nullptr;
    }
    return msg;
}

// A channel of one frame message at a time that answers each round-trip probe as the server would (with the
// client's own frame as the server's); anything else sent is dropped.
class SlotChannel final : public kest::network::IChannel
{
public:
    PoolPtr<IProtoMessage> slot;
    void Send(PoolPtr<IProtoMessage> msg) override
    {
        if (dynamic_cast<RTTConfirmACK*>(msg.get()) != nullptr)
        {
            m_echo = std::move(msg);
        }
    }
    PoolPtr<IProtoMessage> Receive() override { return slot != nullptr ? std::move(slot) : std::move(m_echo); }

private:
    PoolPtr<IProtoMessage> m_echo;
};

void BM_SyncStep(benchmark::State& state)
{
    Init();
    std::vector<std::uint8_t> body = TenCommandBody();
    SlotChannel channel;
    FrameManager manager;
    manager.UDPChan = &channel;
    manager.Reset(1);
    manager.UDPToken = Token;
    manager.UpdateServerFrame(1);
    std::int32_t id = 1;
    const auto step = [&]
    {
        SetFrameId(body, id++);
        PoolPtr<FrameDataACK> msg = Decode(body);
        channel.slot = PoolPtr<IProtoMessage>(msg.release());
        manager.CheckNoFrame();
        manager.Update(Step);
        PoolPtr<FrameBuffer> frame = manager.FetchFrame();
        benchmark::DoNotOptimize(frame.get());
    };
    for (int i = 0; i < 2000; ++i) // past the debug ring's cap and every list's largest size
    {
        step();
    }
    const std::uint64_t before = bench_support::Allocations();
    for (auto _ : state)
    {
        step();
    }
    state.counters["allocations_per_step"] =
        static_cast<double>(bench_support::Allocations() - before) / static_cast<double>(state.iterations());
    state.counters["cache_after"] = manager.CacheCount();
    manager.Reset();
}
BENCHMARK(BM_SyncStep);

void BM_DecodeRelease(benchmark::State& state)
{
    Init();
    const std::vector<std::uint8_t> body = TenCommandBody();
    const std::uint64_t before = bench_support::Allocations();
    for (auto _ : state)
    {
        PoolPtr<FrameDataACK> msg = Decode(body);
        msg->ReleaseFrames();
    }
    state.counters["allocations_per_step"] =
        static_cast<double>(bench_support::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DecodeRelease);

// The former tank: the first empty slot by a scan, and a scan for every lookup.
class LinearTank
{
public:
    void Add(FrameBuffer* frame)
    {
        for (FrameBuffer*& slot : m_slots)
        {
            if (slot == nullptr)
            {
                slot = frame;
                return;
            }
        }
        m_slots.push_back(frame);
    }
    bool Exists(std::int32_t id) const
    {
        for (const FrameBuffer* frame : m_slots)
        {
            if (frame != nullptr && frame->FrameID == id)
            {
                return true;
            }
        }
        return false;
    }
    FrameBuffer* FetchFrame(std::int32_t id)
    {
        for (FrameBuffer*& slot : m_slots)
        {
            if (slot != nullptr && slot->FrameID == id)
            {
                FrameBuffer* frame = slot;
                slot = nullptr;
                return frame;
            }
        }
        return nullptr;
    }

private:
    std::vector<FrameBuffer*> m_slots;
};

constexpr std::int32_t Deficit = 3600;

std::vector<FrameBuffer*> ReverseFrames()
{
    std::vector<FrameBuffer*> frames;
    for (std::int32_t id = Deficit; id >= 1; --id)
    {
        FrameBuffer* frame = SafeObjectPool2<FrameBuffer>::Get();
        frame->FrameID = id;
        frames.push_back(frame);
    }
    return frames;
}

template <class Tank>
void OrderReverse(benchmark::State& state)
{
    Init();
    std::vector<FrameBuffer*> frames = ReverseFrames();
    Tank tank;
    for (auto _ : state)
    {
        for (FrameBuffer* frame : frames)
        {
            if (!tank.Exists(frame->FrameID)) // as the manager parks: duplicates are looked up first
            {
                tank.Add(frame);
            }
        }
        for (std::int32_t id = 1; id <= Deficit; ++id)
        {
            benchmark::DoNotOptimize(tank.FetchFrame(id));
        }
    }
    for (FrameBuffer* frame : frames)
    {
        frame->Release();
    }
}

void BM_OrderReverse(benchmark::State& state)
{
    OrderReverse<client::FrameBufferTank>(state);
}
BENCHMARK(BM_OrderReverse)->Unit(benchmark::kMicrosecond);

void BM_OrderReverseLinear(benchmark::State& state)
{
    OrderReverse<LinearTank>(state);
}
BENCHMARK(BM_OrderReverseLinear)->Unit(benchmark::kMicrosecond);

void BM_Execute(benchmark::State& state)
{
    Init();
    const std::vector<std::uint8_t> body = TenCommandBody();
    PoolPtr<FrameDataACK> msg = Decode(body);
    PoolPtr<FrameBuffer> frame(static_cast<FrameBuffer*>(msg->Buffer[0]));
    msg->Buffer[0] = nullptr;
    msg->FrameCount = 0;
    client::FrameComponent component(10);
    std::int32_t id = 0;
    for (auto _ : state)
    {
        frame->Execute(component, id++, 20);
        benchmark::DoNotOptimize(component.inputs.data());
    }
}
BENCHMARK(BM_Execute);

// A client 3,600 frames behind on loopback: with stall, every frame comes through resend requests.
void Catchup(benchmark::State& state, bool stall)
{
    Init();
    const testing_support::LogCapture log; // the resend requests' lines
    double seconds = 0;
    for (auto _ : state)
    {
        engine::FakeClock frameClock;
        testing_support::MatchServerRole::Script script;
        script.FrameClock = &frameClock;
        testing_support::MatchServerRole role(kest::network::CipherConstants::Current(), script);
        kest::network::UDPSocket socket(role.Udp().Address());
        socket.Name("FSync");
        socket.Start();
        FrameManager manager;
        manager.UDPChan = &socket;
        manager.Reset(1);
        manager.UDPToken = script.UDPToken;
        testing_support::MatchServerRole::FrameFaults faults;
        faults.Stall = stall;
        role.SetFrameFaults(faults);
        role.StartFrames(1);
        // The first command tells the role the client's address.
        PoolPtr<PlayerActionACK> hello = StableProto::New<PlayerActionACK>();
        manager.SendFrame(PoolPtr<IProtoMessage>(hello.release()), 0);
        const auto known = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (role.FrameClients()[0].Port == 0 && std::chrono::steady_clock::now() < known)
        {
            std::this_thread::yield();
        }
        frameClock.Advance(Deficit * 1000 / testing_support::MatchServerRole::FramesPerSecond);
        const auto start = std::chrono::steady_clock::now();
        role.PumpFrames();
        manager.UpdateServerFrame(role.LatestFrame());
        std::int32_t got = 0;
        const auto deadline = start + std::chrono::seconds(30);
        while (got < Deficit && std::chrono::steady_clock::now() < deadline)
        {
            socket.Update();
            manager.Update(Step);
            while (PoolPtr<FrameBuffer> frame = manager.FetchFrame())
            {
                ++got;
            }
            std::this_thread::yield();
        }
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        state.counters["frames"] = got;
        manager.Reset();
        socket.Stop();
    }
    seconds /= static_cast<double>(state.iterations());
    state.counters["seconds"] = seconds;
    state.counters["frames_per_second"] = Deficit / seconds;
}

void BM_RecoverLoopback(benchmark::State& state)
{
    Catchup(state, true);
}
BENCHMARK(BM_RecoverLoopback)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_LiveLoopback(benchmark::State& state)
{
    Catchup(state, false);
}
BENCHMARK(BM_LiveLoopback)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
