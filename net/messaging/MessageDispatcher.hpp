#pragma once

#include <cstdint>
#include <unordered_map>

#include "framework/core/TypeName.hpp"
#include "framework/pools/PoolPtr.hpp"
#include "net/messaging/MessageHandler.hpp"
#include "net/messaging/MsgFuncAttribute.hpp"
#include "net/proto/IProtoMessage.hpp"

namespace kest::network
{

// Hands pushed messages and unawaited replies to their handlers: two tables by message id, one of handlers
// after which the message is released, one of handlers that keep it. Filled once when the messenger manager
// wakes, from the modules' handler tables. Main thread only.
class MessageDispatcher
{
    MOX_TYPE_NAME(MessageDispatcher, "Kest.Network.MessageDispatcher")
public:
    // Empties both tables, then registers every marked method of the modules. A method that is not
    // "static void Method(IProtoMessage-derived)" or a second handler of an id in the same table raises
    // InvalidOperation with its text and ends the registration.
    void RegisterHandler();
    // Registers one (method, attribute) with the checks of RegisterHandler.
    void Register(const MsgFuncMethod& method, const MsgFuncAttribute& attribute);

    // Gives the message to its handler (released afterwards for the first table, kept by the handler for the
    // second), or releases it. Nothing for null.
    void InvokeHandler(client::PoolPtr<proto::IProtoMessage> msg);

    std::size_t HandlerCount() const { return handlerByMsgID.size(); }
    std::size_t KeepingHandlerCount() const { return handlerByMsgID2.size(); }
    bool HasHandler(std::uint16_t id) const { return handlerByMsgID.contains(id); }
    bool HasKeepingHandler(std::uint16_t id) const { return handlerByMsgID2.contains(id); }

private:
    // Looked up by id only, never iterated.
    std::unordered_map<std::uint16_t, MessageHandler> handlerByMsgID;
    std::unordered_map<std::uint16_t, MessageHandler> handlerByMsgID2;
};

} // namespace kest::network
