#pragma once

#include <cstdint>

#include "framework/pools/PoolPtr.hpp"
#include "net/wire/InputBitstream.hpp"
#include "net/wire/OutputBitstream.hpp"

namespace kest::proto
{

// Every message and record of the protocol: it writes and reads its own body.
class IProtoMessage
{
public:
    virtual ~IProtoMessage() = default;

    // Fills the fields from the body; false at the first read that fails.
    virtual bool Unmarshal(InputBitstream& iss) = 0;
    // Appends the body; false at the first write that fails.
    virtual bool Marshal(OutputBitstream& oss) const = 0;
    // Back to the pool it came from; nothing for a message made with its plain constructor.
    virtual void Release() = 0;
    // The registered id; 0 for records.
    virtual std::uint16_t GetMessageID() const = 0;
    // Whether a pool made it (PoolPtr then releases it instead of deleting it).
    virtual bool MadeByPool() const = 0;
};

// Makes one registered message type, from its family's pool.
class ProtoCreator
{
public:
    virtual ~ProtoCreator() = default;
    virtual client::PoolPtr<IProtoMessage> Create() = 0;
};

} // namespace kest::proto
