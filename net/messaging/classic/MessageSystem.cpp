/*
 * Routes outgoing messages to the one game connection and hands incoming ones to whoever waits for
 * their id. Each update first fails the timed-out waiters, then takes at most one message from the
 * connection. Three tables keyed by message id hold the waiters: awaitable calls, callback
 * requests and lasting listeners. Waiters leave their table before they are called, so a callback
 * can register again without disturbing a running loop.
 */
#include "net/messaging/classic/MessageSystem.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "net/messaging/ObjectPrinter.hpp"
#include "net/messaging/RoutingErrors.hpp"
#include "net/proto/ProtoEnums.hpp"
#include "platform/engine/Log.hpp"

namespace kest
{

using client::PoolPtr;
using proto::IProtoMessage;

namespace
{
template <class V>
V TakeOut(std::vector<std::pair<std::int32_t, V>>& table, std::int32_t id, bool& found)
{
    // The first match is the oldest entry, so several waiters for one id are served in the order
    // they were added, one per message.
    auto it = std::find_if(table.begin(), table.end(), [id](const auto& entry) { return entry.first == id; });
    found = it != table.end();
    if (!found)
    {
        return V{};
    }
    V value = std::move(it->second);
    table.erase(it);
    return value;
}

// Takes every timed-out entry out, in order, before anyone is called.
template <class V>
std::vector<V> TakeTimedOut(std::vector<std::pair<std::int32_t, V>>& table)
{
    std::vector<V> out;
    // Entries that stay are moved forward over the gaps and the tail is erased, so order is kept.
    // With A, B and C where only B timed out, the table becomes A, C and the result holds B.
    auto keep = table.begin();
    for (auto& entry : table)
    {
        if (entry.second->IsTimeout())
        {
            out.push_back(std::move(entry.second));
        }
        else
        {
            *keep++ = std::move(entry);
        }
    }
    table.erase(keep, table.end());
    return out;
}
} // namespace

MessageSystem::~MessageSystem() = default;

void MessageSystem::OnInitialize()
{
    m_rpcHandler.clear();
    m_msgHandler.clear();
    m_asyncHandler.clear();
    m_messenger = std::make_unique<LongConnMessenger>(DefaultAddress);
}

void MessageSystem::OnUpdate(float)
{
    // Timeouts come first: a waiter whose time has run out gets the error even if its reply could
    // be received in this same update.
    CheckTimeOut();
    if (m_messenger == nullptr)
    {
        return;
    }
    PoolPtr<IProtoMessage> msg = m_messenger->Receive();
    if (msg != nullptr)
    {
        ProcessMsg(std::move(msg));
    }
}

std::vector<MessageSystem::MessageHandler>& MessageSystem::ListenersOf(std::int32_t id)
{
    for (auto& entry : m_asyncHandler)
    {
        if (entry.first == id)
        {
            return entry.second;
        }
    }
    // The table is a vector, so the returned reference holds only until another new id is added.
    return m_asyncHandler.emplace_back(id, std::vector<MessageHandler>{}).second;
}

LongConnMessenger* MessageSystem::GetMessenger(const IProtoMessage& msg)
{
    std::int32_t endpoint = 0;
    if (!proto::MessageMeta::GetMessageEndpointIndex(msg, endpoint))
    {
        ObjectPrinter printer;
        engine::Log::Error(fmt::format(fmt::runtime(messenger::NoEndpointText), printer.Print(&msg)));
        // A missing endpoint is logged and gives null, while a known endpoint other than Game
        // throws below; callers must expect both.
        return nullptr;
    }
    if (endpoint == static_cast<std::int32_t>(proto::PeerIndex::Game))
    {
        return m_messenger.get();
    }
    throw messenger::NoSocketError();
}

void MessageSystem::SendRouted(PoolPtr<IProtoMessage> req)
{
    if (req == nullptr)
    {
        return;
    }
    LongConnMessenger* messenger = GetMessenger(*req);
    // Without a connection the message is not sent, and it is released when req goes out of scope.
    if (messenger != nullptr)
    {
        messenger->Send(std::move(req));
    }
}

void MessageSystem::ProcessMsg(PoolPtr<IProtoMessage> rawMsg)
{
    if (rawMsg == nullptr)
    {
        return;
    }
    // The id is read now because the next step moves the message out of rawMsg.
    const std::int32_t id = static_cast<std::int32_t>(rawMsg->GetMessageID());
    // Shared by whoever keeps an ack; released here when nobody does.
    SharedMessage msg(std::move(rawMsg));
    bool found = false;
    // One message goes to one kind of receiver: the oldest call, else the oldest request, else all
    // listeners of the id. While a call waits for an id, requests and listeners for it do not see
    // the message.
    if (std::shared_ptr<IRpcCall> call = TakeOut(m_rpcHandler, id, found); found)
    {
        call->OnComplete(std::move(msg));
        return;
    }
    if (std::shared_ptr<IRequest> request = TakeOut(m_msgHandler, id, found); found)
    {
        request->OnComplete(std::move(msg));
        return;
    }
    for (const auto& entry : m_asyncHandler)
    {
        if (entry.first == id)
        {
            // A copy: a listener may register more.
            const std::vector<MessageHandler> listeners = entry.second;
            const MessageAck ack(std::move(msg), MessageErrorCode::Ok);
            for (const MessageHandler& listener : listeners)
            {
                listener(ack);
            }
            // Returning right after the calls matters: a listener that adds a new id may have
            // moved the table, so the loop must not go on.
            return;
        }
    }
}

void MessageSystem::CheckTimeOut()
{
    const auto timeout = static_cast<std::int32_t>(MessageErrorCode::Timeout);
    for (const std::shared_ptr<IRpcCall>& call : TakeTimedOut(m_rpcHandler))
    {
        call->OnError(timeout);
    }
    for (const std::shared_ptr<IRequest>& request : TakeTimedOut(m_msgHandler))
    {
        request->OnError(timeout);
    }
}

void MessageSystem::Stop()
{
    const auto stop = static_cast<std::int32_t>(MessageErrorCode::Stop);
    Table<std::shared_ptr<IRpcCall>> calls;
    // Swapping into a local table leaves the member empty before the first callback. A call
    // registered from one of these OnError calls lands in the fresh table and is not stopped in
    // this pass.
    calls.swap(m_rpcHandler);
    for (auto& entry : calls)
    {
        entry.second->OnError(stop);
    }
    Table<std::shared_ptr<IRequest>> requests;
    requests.swap(m_msgHandler);
    for (auto& entry : requests)
    {
        entry.second->OnError(stop);
    }
    Table<std::vector<MessageHandler>> listeners;
    listeners.swap(m_asyncHandler);
    // Listeners get an ack without a message here, so they must check the code or test Msg() for
    // null before reading the reply.
    const MessageAck ack(nullptr, MessageErrorCode::Stop);
    for (auto& entry : listeners)
    {
        for (const MessageHandler& listener : entry.second)
        {
            listener(ack);
        }
    }
}

} // namespace kest
