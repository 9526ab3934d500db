#pragma once

#include <poll.h>

#include <chrono>
#include <functional>
#include <vector>

#include "framework/pools/PoolPtr.hpp"
#include "net/proto/IProtoMessage.hpp"
#include "net/wire/IChannel.hpp"

namespace wire_tests
{

// Calls Receive until the condition holds, for at most two seconds, waiting a millisecond between empty calls.
// Returns whether it held; every message received meanwhile is kept in got.
inline bool PumpUntil(kest::network::IChannel& channel, const std::function<bool()>& condition,
                      std::vector<client::PoolPtr<kest::proto::IProtoMessage>>* got = nullptr,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(2000))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        client::PoolPtr<kest::proto::IProtoMessage> msg = channel.Receive();
        if (msg == nullptr)
        {
            ::poll(nullptr, 0, 1);
        }
        else if (got != nullptr)
        {
            got->push_back(std::move(msg));
        }
    }
    return true;
}

// Checks the condition every millisecond for at most two seconds; whether it held.
inline bool WaitFor(const std::function<bool()>& condition,
                    std::chrono::milliseconds limit = std::chrono::milliseconds(2000))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        ::poll(nullptr, 0, 1);
    }
    return true;
}

} // namespace wire_tests
