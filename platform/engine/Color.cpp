/*
 * Turns a '#' colour string into float channels, two hex digits each, and gives up on the first
 * bad digit.
 */
#include "platform/engine/Color.hpp"

#include <array>
#include <cstddef>

#include "platform/engine/Text.hpp"

namespace engine
{

std::optional<Color> Color::FromHex(std::string_view text)
{
    if ((text.size() != 7 && text.size() != 9) || text.front() != '#')
    {
        return std::nullopt;
    }
    std::array<float, 4> channels{0, 0, 0, 1};
    // Seven characters give i = 0 to 2, so alpha keeps its preset 1; nine also fill channel 3.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i)
    {
        const int high = HexDigitValue(text[1 + i * 2]);
        const int low = HexDigitValue(text[2 + i * 2]);
        if (high < 0 || low < 0)
        {
            return std::nullopt;
        }
        channels[i] = static_cast<float>(high * 16 + low) / 255.0F;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

} // namespace engine
