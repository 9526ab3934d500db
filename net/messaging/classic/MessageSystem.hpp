#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/Errors.hpp"
#include "framework/core/ISystem.hpp"
#include "framework/core/TypeName.hpp"
#include "framework/pools/PoolPtr.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "net/messaging/classic/LongConnMessenger.hpp"
#include "net/messaging/classic/MessageAck.hpp"
#include "net/messaging/classic/Requester.hpp"
#include "net/messaging/classic/RpcCallCall.hpp"
#include "net/proto/IProtoMessage.hpp"

namespace kest
{

// The older message system: one long connection (a LongConnMessenger, only Game messages are routed to it)
// and three tables keyed by the id of the awaited reply: awaitable calls, callback requests and permanent
// listeners. Calls and requests time out after 20 s of unscaled time (RequestClock); one message is taken per
// update. The tables keep insertion order for their sweeps, and a sweep takes its entries out before calling
// anyone, so a callback may request the same id again. Nothing in the client asks the world for this system:
// it is built and tested, unused. Main thread.
class MessageSystem : public mox::core::ISystem, public mox::core::IUpdate
{
    MOX_TYPE_NAME(MessageSystem, "Kest.MessageSystem")

public:
    using MessageHandler = std::function<void(const MessageAck&)>;

    // The connection's address until its user sets the real one (Messenger().Address(...)) before connecting:
    // the device's loopback at the game port.
    static constexpr std::string_view DefaultAddress = "127.0.0.1:10300";

    MessageSystem() = default;
    ~MessageSystem() override;

    void OnInitialize() override;
    void OnDeInitialize() override {}
    void OnUpdate(float deltaTime) override;

    template <class T>
    void RegisterMsg(MessageHandler callback)
    {
        ListenersOf(IdOf<T>()).push_back(std::move(callback));
    }

    // Raises the duplicate-key error while a request for T's id is pending.
    template <class T>
    void Request(client::PoolPtr<proto::IProtoMessage> req, typename Requester<T>::Callback callback)
    {
        Insert(m_msgHandler, IdOf<T>(), std::make_shared<Requester<T>>(std::move(callback)));
        SendRouted(std::move(req));
    }
    template <class T>
    void RequestAsync(client::PoolPtr<proto::IProtoMessage> req)
    {
        SendRouted(std::move(req));
    }
    // `MessageAckOf<T> ack = co_await system.RpcRequest<T>(std::move(req));` Same duplicate rule as Request.
    template <class T>
    std::shared_ptr<RpcCallCall<T>> RpcRequest(client::PoolPtr<proto::IProtoMessage> req)
    {
        std::shared_ptr<RpcCallCall<T>> call = RpcCallCall<T>::Make();
        Insert(m_rpcHandler, IdOf<T>(), call);
        SendRouted(std::move(req));
        return call;
    }

    // The connection for the message's endpoint: the long connection for Game; null (and an error line) for a
    // message without endpoint; any other endpoint raises messenger::NoSocketError (the manager's texts).
    LongConnMessenger* GetMessenger(const proto::IProtoMessage& msg);
    void ProcessMsg(client::PoolPtr<proto::IProtoMessage> rawMsg);
    void CheckTimeOut();
    // Every call and request ends with Stop, every listener hears Stop; the tables are emptied.
    void Stop();

    LongConnMessenger& Messenger() { return *m_messenger; }
    std::size_t PendingCalls() const { return m_rpcHandler.size(); }
    std::size_t PendingRequests() const { return m_msgHandler.size(); }
    std::size_t ListenerIds() const { return m_asyncHandler.size(); }

private:
    template <class V>
    using Table = std::vector<std::pair<std::int32_t, V>>;

    template <class T>
    static std::int32_t IdOf()
    {
        return static_cast<std::int32_t>(proto::MessageMeta::GetMsgIDByType<T>());
    }

    template <class V>
    static void Insert(Table<V>& table, std::int32_t id, std::type_identity_t<V> value)
    {
        for (const auto& entry : table)
        {
            if (entry.first == id)
            {
                throw mox::DuplicateKey();
            }
        }
        table.emplace_back(id, std::move(value));
    }
    std::vector<MessageHandler>& ListenersOf(std::int32_t id);
    void SendRouted(client::PoolPtr<proto::IProtoMessage> req);

    Table<std::shared_ptr<IRpcCall>> m_rpcHandler;
    Table<std::shared_ptr<IRequest>> m_msgHandler;
    Table<std::vector<MessageHandler>> m_asyncHandler;
    std::unique_ptr<LongConnMessenger> m_messenger;
};

} // namespace kest
