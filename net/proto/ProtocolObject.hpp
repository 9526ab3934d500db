#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "framework/core/TypeName.hpp"
#include "framework/pools/PoolPtr.hpp"
#include "net/messaging/HotFixObjectPool.hpp"
#include "net/proto/CloneBuffer.hpp"
#include "net/proto/IProtoMessage.hpp"
#include "platform/engine/Log.hpp"

namespace kest::proto
{

// Base of the hot-fix messages and records, pooled by the hot-fix pools.
class ProtocolObject : public kest::HotfixPooledObject, public IProtoMessage
{
public:
    static constexpr std::int32_t CloneBuffSize = 32768;

    // The buffer every hot-fix copy goes through; made on first use. Main thread only.
    static std::span<std::uint8_t> cloneBuffer();

    void Release() override { kest::HotfixPooledObject::Release(); }
    std::uint16_t GetMessageID() const override { return MessageID(); }
    virtual std::uint8_t PacketVersion() const { return 0; }
    virtual std::uint16_t MessageID() const { return 0; }
    bool MadeByPool() const override { return kest::HotfixPooledObject::MadeByPool(); }

    // A message from HotFixObjectPool<T>, its reset step run.
    template <class T>
    static client::PoolPtr<T> New()
    {
        return client::PoolPtr<T>(kest::HotFixObjectPool<T>::Get());
    }

    // A deep copy through the body encoding, of no pool; null (and an error line) when the body does not fit
    // or read back.
    template <mox::HasTypeName T>
    static client::PoolPtr<T> Clone(const T& msg)
    {
        client::PoolPtr<T> copy;
        switch (CloneThroughBuffer(msg, cloneBuffer(), copy))
        {
            case CloneStep::Done:
                break;
            case CloneStep::MarshalFailed:
                engine::Log::Error("protocol clone marshal failed----" + std::string(mox::TypeName<T>::Short));
                break;
            case CloneStep::UnmarshalFailed:
                engine::Log::Error("protocol clone unmarshal failed");
                break;
        }
        return copy;
    }
};

} // namespace kest::proto
