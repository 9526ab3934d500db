#pragma once

#include <cstdint>
#include <span>

#include "framework/pools/PoolPtr.hpp"
#include "net/wire/InputBitstream.hpp"
#include "net/wire/OutputBitstream.hpp"
#include "platform/engine/MainThread.hpp"

namespace kest::proto
{

enum class CloneStep : std::uint8_t
{
    Done,
    MarshalFailed,
    UnmarshalFailed,
};

// A deep copy of msg through its body: written into buffer (which never grows), read back into a new T made
// with its plain constructor and reset. The copy belongs to no pool. The buffer is shared, so main thread only.
template <class T>
CloneStep CloneThroughBuffer(const T& msg, std::span<std::uint8_t> buffer, client::PoolPtr<T>& copy)
{
    ENGINE_ASSERT_MAIN_THREAD();
    const auto size = static_cast<std::int32_t>(buffer.size());
    OutputBitstream oss;
    oss.Init(buffer, size);
    client::PoolPtr<T> made(new T());
    made->OnCreate();
    if (!msg.Marshal(oss))
    {
        return CloneStep::MarshalFailed;
    }
    InputBitstream iss(buffer, size, 0);
    if (!made->Unmarshal(iss))
    {
        return CloneStep::UnmarshalFailed;
    }
    copy = std::move(made);
    return CloneStep::Done;
}

} // namespace kest::proto
