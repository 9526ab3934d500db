#pragma once

// The fuzz entry of the frame manager: a script of frame packets, resent frame data, ordering steps and restarts.
// Returns "" when every invariant held, else what broke.
//
// Input: byte 0 .. 3 the token (little-endian); then records, each an op byte and, for ops that carry data, a
// u8 length and that many bytes:
// - op % 5 == 0: the bytes as a frame message body (token, checksum, count, frames) into RecvCommand, the
//   checksum checked when bit 3 of op is set;
// - 1: the bytes into ParseFrameData (a resent block);
// - 2: ProcessCommand, then up to (op >> 3) frames fetched;
// - 3: Reset(id) with id from the u8 that follows (restart, as on a rejoin);
// - 4: UpdateServerFrame from the u8 that follows.
// Invariants: the cache holds consecutive ids that follow the last one fetched, the tank never holds more than
// MaxFramesAhead + one packet, and after Reset() every pool is even.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/pools/SafeObjectPool.hpp"
#include "match/sync/FrameBuffer.hpp"
#include "match/sync/FrameManager.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "net/wire/InputBitstream.hpp"
#include "platform/engine/Clock.hpp"
#include "tests/support/PoolBalance.hpp"

namespace fuzz_targets
{

inline std::string RunFuzzFrameStream(const std::uint8_t* bytes, std::size_t size)
{
    static const bool ready = []
    {
        kest::proto::MessageMeta::StaticInit();
        client::FrameBuffer::InstallFrameSource();
        return true;
    }();
    (void)ready;
    if (size < 4)
    {
        return {};
    }
    const testing_support::PoolBalance balance;
    const engine::FakeClock stopped;
    std::string problem;
    {
        client::FrameManager manager;
        manager.SetStopwatchClock(stopped);
        manager.Reset(1);
        manager.UDPToken = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8U |
                           static_cast<std::uint32_t>(bytes[2]) << 16U | static_cast<std::uint32_t>(bytes[3]) << 24U;
        std::int64_t lastFetched = -1;
        std::size_t at = 4;
        const auto check = [&]
        {
            const client::FrameCache& cache = manager.RecvBuffer();
            for (std::int32_t i = 0; i < cache.Count(); ++i)
            {
                const std::int64_t id = cache.At(static_cast<std::size_t>(i)).FrameID;
                const std::int64_t expected = manager.CurrFrame() - manager.CacheCount() + i;
                if (id != expected || (lastFetched >= 0 && i == 0 && id != lastFetched + 1))
                {
                    problem = "cache ids not consecutive";
                }
            }
            if (manager.Tank().Count() > client::FrameManager::MaxFramesAhead + 64)
            {
                problem = "tank beyond its bound";
            }
        };
        while (at < size && problem.empty())
        {
            const std::uint8_t op = bytes[at++];
            const std::uint8_t kind = op % 5;
            if (kind == 2)
            {
                manager.ProcessCommand();
                for (int n = op >> 3; n > 0; --n)
                {
                    client::PoolPtr<client::FrameBuffer> frame = manager.FetchFrame();
                    if (frame == nullptr)
                    {
                        break;
                    }
                    lastFetched = frame->FrameID;
                }
                check();
                continue;
            }
            if (at >= size)
            {
                break;
            }
            const std::size_t length = bytes[at++];
            if (kind == 3 || kind == 4)
            {
                const std::int32_t value = static_cast<std::int32_t>(length);
                if (kind == 3)
                {
                    manager.Reset(value);
                    lastFetched = -1;
                }
                else
                {
                    manager.UpdateServerFrame(value);
                }
                continue;
            }
            const std::size_t take = std::min(length, size - at);
            const std::vector<std::uint8_t> data(bytes + at, bytes + at + take);
            at += take;
            if (kind == 1)
            {
                manager.ParseFrameData(data);
            }
            else
            {
                client::PoolPtr<kest::proto::FrameDataACK> packet(
                    client::SafeObjectPool2<kest::proto::FrameDataACK>::Get());
                kest::InputBitstream iss(data, static_cast<std::int32_t>(data.size()), 0);
                if (packet->Unmarshal(iss))
                {
                    manager.RecvCommand(*packet, (op & 8U) != 0);
                }
            }
            check();
        }
        manager.Reset();
    }
    if (problem.empty() && !balance.Balanced())
    {
        problem = "pools not even after Reset: " + balance.Differences();
    }
    return problem;
}

} // namespace fuzz_targets
