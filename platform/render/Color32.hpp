#pragma once

#include <cstdint>

namespace engine
{

// A colour of 8 bits a channel (red, green, blue, alpha), as pixels and vertices hold it.
struct Color32
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    bool operator==(const Color32&) const = default;

    static constexpr Color32 White() { return {255, 255, 255, 255}; }
    static constexpr Color32 Black() { return {0, 0, 0, 255}; }
    static constexpr Color32 Clear() { return {0, 0, 0, 0}; }

    // Channel by channel product (a tint applied to a colour), rounded.
    static constexpr Color32 Multiply(Color32 a, Color32 b)
    {
        return {Mul(a.r, b.r), Mul(a.g, b.g), Mul(a.b, b.b), Mul(a.a, b.a)};
    }
    // The grey of the same luminance (Rec. 601 weights), alpha kept: how a grayed element looks.
    static constexpr Color32 Gray(Color32 c)
    {
        const unsigned y = (299u * c.r + 587u * c.g + 114u * c.b + 500u) / 1000u;
        const auto v = static_cast<std::uint8_t>(y);
        return {v, v, v, c.a};
    }
    // A 0-1 float channel as 8 bits, clamped and rounded.
    static constexpr std::uint8_t Channel(float value)
    {
        if (!(value > 0.0F))
        {
            return 0;
        }
        if (value >= 1.0F)
        {
            return 255;
        }
        return static_cast<std::uint8_t>(value * 255.0F + 0.5F);
    }

private:
    static constexpr std::uint8_t Mul(std::uint8_t a, std::uint8_t b)
    {
        return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127u) / 255u);
    }
};

} // namespace engine
