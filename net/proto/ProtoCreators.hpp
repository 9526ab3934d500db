#pragma once

#include "framework/pools/PoolPtr.hpp"
#include "net/proto/IProtoMessage.hpp"

namespace kest::proto
{

// The creator of one registered message class: a stateless object, one per class for the life of the process,
// that hands out instances from the class's family pool (StableProto::New or ProtocolObject::New). Each message
// header names it after its class: using PingACK_Creator = MessageCreator<PingACK>.
template <class T>
class MessageCreator final : public ProtoCreator
{
public:
    static MessageCreator& Instance()
    {
        static MessageCreator s_instance;
        return s_instance;
    }

    client::PoolPtr<IProtoMessage> Create() override { return T::template New<T>(); }
};

} // namespace kest::proto
