#pragma once

#include <optional>
#include <string_view>

namespace engine
{

// A colour with components from 0 to 1 (red, green, blue, alpha).
struct Color
{
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    static const Color white;
    static const Color black;
    static const Color red;
    static const Color clear;

    bool operator==(const Color&) const = default;

    // "#RRGGBB" or "#RRGGBBAA" in hexadecimal digits of either case (no alpha: opaque); none for anything else.
    static std::optional<Color> FromHex(std::string_view text);
};

inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::clear{0, 0, 0, 0};

} // namespace engine
