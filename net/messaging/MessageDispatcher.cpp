/*
 * Routes a received message to a handler by its message ID. RegisterHandler fills two tables from
 * the enumerated methods and InvokeHandler looks the ID up in them; the table that matches decides
 * who owns the message afterwards.
 */
#include "net/messaging/MessageDispatcher.hpp"

#include <fmt/format.h>

#include "framework/core/Errors.hpp"
#include "platform/engine/Log.hpp"

namespace kest::network
{

void MessageDispatcher::RegisterHandler()
{
    // Emptied first so that registering again does not reject its own earlier entries as
    // duplicates.
    handlerByMsgID.clear();
    handlerByMsgID2.clear();
    MsgFuncClassAttribute::EnumerateMethods([this](const MsgFuncMethod& method, const MsgFuncAttribute& attribute)
                                            { Register(method, attribute); });
}

void MessageDispatcher::Register(const MsgFuncMethod& method, const MsgFuncAttribute& attribute)
{
    if (!method.IsStatic || !method.ReturnsVoid || method.ParameterCount != 1 || !method.ParameterIsMessage ||
        method.Bind == nullptr)
    {
        throw mox::InvalidOperation(
            "Invalid ACK handler " + method.FullName() +
            ": handler must be static void Method(IProtoMessage-derived-message-or-IProtoMessage).");
    }
    // Handlers in the first table borrow the message; those in the second take ownership of it.
    auto& table = attribute.autoRelease ? handlerByMsgID : handlerByMsgID2;
    if (table.contains(attribute.messageId))
    {
        throw mox::InvalidOperation(fmt::format("Duplicate ACK handler for message ID {0}: ", attribute.messageId) +
                                    method.FullName());
    }
    table.emplace(attribute.messageId, CreateHandler(method));
    engine::Log::Info("[ACK Registry] Registered " + attribute.GetTypeName() + " -> " + method.FullName());
}

// The borrowing table is asked first. A message with no handler in either table is dropped without
// a log line.
void MessageDispatcher::InvokeHandler(client::PoolPtr<proto::IProtoMessage> msg)
{
    if (msg == nullptr)
    {
        return;
    }
    const std::uint16_t id = msg->GetMessageID();
    if (const auto it = handlerByMsgID.find(id); it != handlerByMsgID.end())
    {
        // Released when msg goes out of scope, also when the handler throws.
        it->second(msg.get());
        return;
    }
    if (const auto it = handlerByMsgID2.find(id); it != handlerByMsgID2.end())
    {
        // After release() msg no longer owns the message, so the handler has to give it back.
        it->second(msg.release());
        return;
    }
}

} // namespace kest::network
