#pragma once

#include <cstdint>

namespace client
{

// Helpers of the input path. So far the button packing of the action command: bit 0 is button A … bit 5 is
// button F; bits 6 and 7 stay clear.
class GameUtility
{
public:
    GameUtility() = delete;

    static constexpr std::uint8_t InputToByte(bool a, bool b, bool c, bool d, bool e, bool f)
    {
        return static_cast<std::uint8_t>((a ? 0x01u : 0u) | (b ? 0x02u : 0u) | (c ? 0x04u : 0u) | (d ? 0x08u : 0u) |
                                         (e ? 0x10u : 0u) | (f ? 0x20u : 0u));
    }

    // a … f from bits 0 … 5 of v; bits 6 and 7 are ignored.
    static constexpr void ByteToInput(std::uint8_t v, bool& a, bool& b, bool& c, bool& d, bool& e, bool& f)
    {
        a = (v & 0x01u) != 0;
        b = (v & 0x02u) != 0;
        c = (v & 0x04u) != 0;
        d = (v & 0x08u) != 0;
        e = (v & 0x10u) != 0;
        f = (v & 0x20u) != 0;
    }
};

// The same unpacking under its second name.
class GameUtil
{
public:
    GameUtil() = delete;

    static constexpr void ByteToInput(std::uint8_t v, bool& a, bool& b, bool& c, bool& d, bool& e, bool& f)
    {
        GameUtility::ByteToInput(v, a, b, c, d, e, f);
    }
};

} // namespace client
