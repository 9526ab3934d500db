#pragma once

// The fuzz entry of the replay reader: the bytes as a replay file, read to its end or its first fault. Returns ""
// when every invariant held, else what broke: a fault names an offset inside the file, frames come with
// consecutive ids from 1, no frame holds more than MaxFrameBufferMsgCount commands, and every pool is even once
// the frame is let go.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include <fmt/format.h>

#include "match/replay/ReplayFile.hpp"
#include "match/sync/FrameBuffer.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "tests/support/PoolBalance.hpp"

namespace fuzz_targets
{

inline std::string RunFuzzReplay(const std::uint8_t* bytes, std::size_t size)
{
    static const bool ready = []
    {
        kest::proto::MessageMeta::StaticInit();
        client::FrameBuffer::InstallFrameSource();
        return true;
    }();
    static_cast<void>(ready);
    const testing_support::PoolBalance balance;
    const std::span<const std::uint8_t> file(bytes, size);
    std::string problem;
    {
        client::ReplayReader reader;
        std::string error;
        client::FrameBuffer frame;
        client::ReplayHashes hashes;
        std::int32_t expected = 1;
        bool fault = !reader.Open(file, error);
        while (!fault)
        {
            const client::ReplayReader::Next next = reader.Read(frame, hashes, error);
            if (next == client::ReplayReader::Next::End)
            {
                break;
            }
            if (next == client::ReplayReader::Next::Error)
            {
                fault = true;
                break;
            }
            if (frame.FrameID != expected++ || frame.MsgCount > client::FrameBuffer::MaxFrameBufferMsgCount ||
                hashes.groups.size() != client::SimHash::GroupCount(reader.Header().players.size()))
            {
                problem = fmt::format("frame {} accepted out of its rules", frame.FrameID);
                break;
            }
        }
        frame.ReleaseMessages();
        const std::size_t at = error.rfind(" at offset ");
        if (fault && problem.empty())
        {
            std::size_t offset = 0;
            if (at == std::string::npos || std::sscanf(error.c_str() + at, " at offset %zu", &offset) != 1 ||
                offset > size)
            {
                problem = "a fault without an offset in the file: " + error;
            }
        }
    }
    const std::string uneven = balance.Differences();
    if (problem.empty() && !uneven.empty())
    {
        problem = "pools uneven: " + uneven;
    }
    return problem;
}

} // namespace fuzz_targets
