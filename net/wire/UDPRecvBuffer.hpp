#pragma once

#include <array>
#include <cstdint>

#include "framework/core/TypeName.hpp"
#include "framework/pools/SafePooledObject.hpp"

namespace kest::network
{

// One received datagram, from SafeObjectPool3: filled on the UDP socket's receive thread, decoded and given
// back on the main thread. The buffer is made once per pooled item.
class UDPRecvBuffer final : public client::SafePooledObject
{
    MOX_TYPE_NAME(UDPRecvBuffer, "Kest.Network.UDPRecvBuffer")

public:
    static constexpr std::int32_t Mtu = 1472;

    std::array<std::uint8_t, Mtu> Buffer{};
    std::int32_t DataLen = 0;

    void OnRelease() override { DataLen = 0; }
};

} // namespace kest::network
