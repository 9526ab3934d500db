#include "kit/io/BytesData.hpp"

#include <stdexcept>

namespace kest::tessel
{

BytesData::BytesData(std::span<std::uint8_t> buffer, std::int32_t len) : data(buffer), length(len)
{
    if (len < 0 || static_cast<std::size_t>(len) > buffer.size())
    {
        throw std::out_of_range("BytesData: the usable length exceeds the buffer");
    }
}

} // namespace kest::tessel
