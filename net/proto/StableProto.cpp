#include "net/proto/StableProto.hpp"

#include <array>

namespace kest::proto
{

std::span<std::uint8_t> StableProto::cloneBuffer()
{
    static std::array<std::uint8_t, CloneBuffSize> buffer{};
    return buffer;
}

} // namespace kest::proto
