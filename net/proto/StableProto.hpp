#pragma once

#include <cstdint>
#include <span>

#include "framework/pools/PoolPtr.hpp"
#include "framework/pools/SafeObjectPool.hpp"
#include "framework/pools/SafePooledObject.hpp"
#include "net/proto/CloneBuffer.hpp"
#include "net/proto/IProtoMessage.hpp"

namespace kest::proto
{

// Base of the stable messages and records, pooled by the safe pools (pool 1).
class StableProto : public client::SafePooledObject, public IProtoMessage
{
public:
    static constexpr std::int32_t CloneBuffSize = 32768;

    // The buffer every stable copy goes through; made on first use. Main thread only.
    static std::span<std::uint8_t> cloneBuffer();

    void Release() override { client::SafePooledObject::Release(); }
    std::uint16_t GetMessageID() const override { return MessageID(); }
    virtual std::uint8_t PacketVersion() const { return 0; }
    virtual std::uint16_t MessageID() const { return 0; }
    bool MadeByPool() const override { return client::SafePooledObject::MadeByPool(); }

    // A message from SafeObjectPool<T>, its reset step run.
    template <class T>
    static client::PoolPtr<T> New()
    {
        return client::PoolPtr<T>(client::SafeObjectPool<T>::Get());
    }

    // A deep copy through the body encoding, of no pool; null when the body does not fit or read back.
    template <class T>
    static client::PoolPtr<T> Clone(const T& msg)
    {
        client::PoolPtr<T> copy;
        CloneThroughBuffer(msg, cloneBuffer(), copy);
        return copy;
    }
};

} // namespace kest::proto
