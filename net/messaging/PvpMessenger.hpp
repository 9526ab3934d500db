#pragma once

#include <functional>
#include <string_view>

#include "framework/core/TypeName.hpp"
#include "framework/pools/PoolPtr.hpp"
#include "net/messaging/LongConnMessenger.hpp"
#include "net/messaging/MessengerClocks.hpp"

namespace kest::messenger
{

// The TCP connection to the match server for the time of a match, pumped by the match code (PvpUpdate every
// frame). GameJoinACK, GameLoadProgressACK and GameLoadCompletedACK wait apart for WaitMessage. Main thread only.
class PvpMessenger : public LongConnMessenger
{
    MOX_TYPE_NAME(PvpMessenger, "Kest.Messenger.PvpMessenger")
public:
    explicit PvpMessenger(std::string_view address = {}, network::IOService& service = network::IOService::Shared());

    void PvpUpdate() { Update(); }

    // Calls back exactly once: with a T already waiting (in the same frame), with one that arrives while the
    // connection is ready and timeOutSec seconds of frame time have not passed, or with null. The caller owns
    // the message. The messenger must outlive the routine.
    template <class T>
    engine::Routine WaitMessage(float timeOutSec, std::function<void(client::PoolPtr<T>)> callback)
    {
        const float start = MessengerClocks::FrameTime();
        client::PoolPtr<T> msg = ReceiveTarget<T>();
        if (msg != nullptr)
        {
            callback(std::move(msg));
            co_return;
        }
        for (;;)
        {
            Update();
            msg = ReceiveTarget<T>();
            co_yield nullptr;
            if (IsConnected() && Handshaked() && MessengerClocks::FrameTime() - start < timeOutSec)
            {
                if (msg != nullptr)
                {
                    callback(std::move(msg));
                    co_return;
                }
                continue;
            }
            callback(std::move(msg));
            co_return;
        }
    }

    void OnPingSend() override {}
    std::string_view FullTypeName() const override { return mox::TypeName<PvpMessenger>::Full; }
};

} // namespace kest::messenger
