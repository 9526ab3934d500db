#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "framework/core/TypeName.hpp"
#include "framework/pools/PoolPtr.hpp"
#include "net/messaging/BaseMessenger.hpp"
#include "net/messaging/MessengerClocks.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "platform/engine/Log.hpp"

namespace kest::messenger
{

// A connection for one request: connect, send, wait for one reply, close. Made with std::make_shared: its
// routines (hosted by the messenger manager) own it until they end. Main thread only.
class ShortConnMessenger : public BaseMessenger, public std::enable_shared_from_this<ShortConnMessenger>
{
    MOX_TYPE_NAME(ShortConnMessenger, "Kest.Messenger.ShortConnMessenger")
public:
    explicit ShortConnMessenger(std::string_view address = {},
                                network::IOService& service = network::IOService::Shared())
        : BaseMessenger(address, service)
    {
    }

    // Connects within Timeout, sends req and waits up to Timeout for a T; on the reply the connection is stopped,
    // callback runs and the reply is released. A failed connect, a lost connection or no reply in time: no
    // callback, DoNotify false, the connection stopped. The waiting indicator's routine is given a copy of req
    // (the request itself belongs to the socket once sent).
    template <class T>
    void Request(client::PoolPtr<proto::IProtoMessage> req, std::function<void(T*)> callback)
    {
        DoNotify(true);
        MessengerManager* host = MessengerManager::Instance();
        if (host == nullptr)
        {
            engine::Log::Error("ShortConnMessenger.Request: no MessengerManager");
            DoNotify(false);
            return;
        }
        std::shared_ptr<ShortConnMessenger> self = shared_from_this();
        host->StartCoroutine(Notify(self, 1.0f, Timeout(), req != nullptr ? CopyOf(*req) : nullptr));
        host->StartCoroutine(ConnectAndSend<T>(self, std::move(req), std::move(callback)));
    }

    // Waits up to timeOutSec seconds of frame time for a T while the connection is ready.
    template <class T>
    engine::Routine WaitMessage(float timeOutSec, std::function<void(T*)> callback)
    {
        const float start = MessengerClocks::FrameTime();
        while (IsConnected() && Handshaked() && MessengerClocks::FrameTime() - start < timeOutSec)
        {
            Update();
            client::PoolPtr<T> msg = ReceiveTarget<T>();
            if (msg != nullptr)
            {
                if (MessengerManager* manager = MessengerManager::Instance())
                {
                    manager->RecvWithLogger(*this, *msg);
                }
                Stop();
                if (callback)
                {
                    callback(msg.get());
                }
                co_return;
            }
            co_yield nullptr;
        }
        DoNotify(false);
        // Nothing more will come on it.
        Stop();
    }

    float MinRequestNotifyTime = 0.0f;

private:
    static engine::Routine Notify(std::shared_ptr<ShortConnMessenger> self, float minTime, float endTime,
                                  client::PoolPtr<proto::IProtoMessage> req)
    {
        co_yield self->NotifyTimer(minTime, endTime, req.get());
    }

    // A message of the same registered class with the same body; null when it does not encode or read back.
    static client::PoolPtr<proto::IProtoMessage> CopyOf(const proto::IProtoMessage& msg);

    template <class T>
    static engine::Routine ConnectAndSend(std::shared_ptr<ShortConnMessenger> self,
                                          client::PoolPtr<proto::IProtoMessage> req, std::function<void(T*)> callback)
    {
        bool ready = false;
        co_yield self->StartConnect([&ready](bool value) { ready = value; }, self->Timeout());
        if (!ready)
        {
            self->DoNotify(false);
            co_return;
        }
        if (MessengerManager* manager = MessengerManager::Instance())
        {
            manager->SendWithLogger(*self, std::move(req));
        }
        else
        {
            self->Send(std::move(req));
        }
        co_yield self->WaitMessage<T>(self->Timeout(), std::move(callback));
    }
};

} // namespace kest::messenger
