#pragma once

// The fuzz entry for the real messages: every registered id through the UDP factory, the frame message with real
// frame records. Returns "" when every invariant held, else what broke.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "match/sync/FrameBuffer.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "net/messaging/UDPMsg.hpp"
#include "net/proto/AllMessages.hpp"
#include "tests/fuzz/FuzzTargets.hpp"
#include "tests/support/PoolBalance.hpp"

namespace fuzz_targets
{

namespace detail
{
// The registered ids in ascending order; registry and frame source set up once.
inline const std::vector<std::uint16_t>& RegisteredIds()
{
    static const std::vector<std::uint16_t> ids = []
    {
        kest::proto::MessageMeta::StaticInit();
        client::FrameBuffer::InstallFrameSource();
        std::vector<std::uint16_t> all;
        for (std::uint32_t id = 1; id <= 0xFFFF; ++id)
        {
            if (kest::proto::MessageMeta::GetMetaByID(static_cast<std::uint16_t>(id)) != nullptr)
            {
                all.push_back(static_cast<std::uint16_t>(id));
            }
        }
        return all;
    }();
    return ids;
}

inline std::vector<std::uint8_t> Written(const kest::proto::IProtoMessage& msg, bool& ok)
{
    std::vector<std::uint8_t> buffer(32768);
    kest::OutputBitstream oss;
    oss.Init(buffer, static_cast<std::int32_t>(buffer.size()));
    ok = msg.Marshal(oss);
    buffer.resize(ok ? static_cast<std::size_t>(oss.Length()) : 0);
    return buffer;
}

// A frame message nobody took over gives its frames back.
inline void Drop(kest::proto::IProtoMessage& msg)
{
    if (auto* frames = dynamic_cast<kest::proto::FrameDataACK*>(&msg))
    {
        frames->ReleaseFrames();
    }
}
} // namespace detail

// Bytes 0 and 1 pick a registered id (modulo their number, low byte first); the rest is the body. A body that
// reads must write back to bytes that read to the same bytes again (the frame message may have 64 frames,
// which are read but never written).
inline std::string RunMessageScript(const std::uint8_t* bytes, std::size_t size)
{
    const auto& ids = detail::RegisteredIds();
    if (size < 2)
    {
        return {};
    }
    const testing_support::PoolBalance balance;
    std::string problem;
    {
        const std::uint16_t id = ids[(bytes[0] | (static_cast<std::size_t>(bytes[1]) << 8)) % ids.size()];
        const std::span<const std::uint8_t> body(bytes + 2, size - 2);
        client::PoolPtr<kest::proto::IProtoMessage> first = kest::proto::UDPMsg::CreateMessageByID(id);
        if (first == nullptr)
        {
            return "a registered id makes no message";
        }
        kest::InputBitstream iss(body, static_cast<std::int32_t>(body.size()), 0);
        if (first->Unmarshal(iss))
        {
            if (iss.Pos() < 0 || iss.Pos() > iss.Length())
            {
                problem = "body read left the data";
            }
            bool ok = false;
            const std::vector<std::uint8_t> written = detail::Written(*first, ok);
            const auto* frames = dynamic_cast<const kest::proto::FrameDataACK*>(first.get());
            const bool mayRefuse =
                frames != nullptr && frames->FrameCount >= kest::proto::FrameDataACK::MaxFrameBufferCount;
            if (problem.empty() && !ok && !mayRefuse)
            {
                problem = "a body read successfully does not marshal";
            }
            if (problem.empty() && ok)
            {
                client::PoolPtr<kest::proto::IProtoMessage> second = kest::proto::UDPMsg::CreateMessageByID(id);
                kest::InputBitstream again(written, static_cast<std::int32_t>(written.size()), 0);
                if (!second->Unmarshal(again) || again.Pos() != static_cast<std::int64_t>(written.size()))
                {
                    problem = "a re-marshalled body does not read back";
                }
                else
                {
                    bool okAgain = false;
                    if (detail::Written(*second, okAgain) != written || !okAgain)
                    {
                        problem = "a re-marshalled body reads back different";
                    }
                }
                detail::Drop(*second);
            }
        }
        detail::Drop(*first);
    }
    if (problem.empty() && !balance.Balanced())
    {
        problem = "pools not balanced: " + balance.Differences();
    }
    return problem;
}

// The fuzz_body input: byte 0 below 4 picks one of the codec's test messages (the body script); from 4 on, the
// rest of the input is a registered message (two id bytes and a body).
inline std::string RunFuzzBody(const std::uint8_t* bytes, std::size_t size)
{
    return size > 0 && bytes[0] >= 4 ? RunMessageScript(bytes + 1, size - 1) : RunBodyScript(bytes, size);
}

} // namespace fuzz_targets
