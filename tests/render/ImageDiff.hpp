#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "platform/render/Image.hpp"

namespace render_tests
{

// How far a picture is from its reference: pixels with a channel more than `tolerance` off, and a picture that
// shows them (red) over the reference (faded).
struct ImageDiff
{
    bool sameSize = false;
    std::size_t beyond = 0;
    std::size_t total = 0;
    engine::Image picture{0, 0};

    // At most one pixel in a thousand beyond the tolerance.
    bool Matches() const { return sameSize && beyond * 1000u <= total; }
    std::string Describe() const
    {
        if (!sameSize)
        {
            return "the sizes differ";
        }
        return fmt::format("{} of {} pixels differ by more than the tolerance", beyond, total);
    }
};

inline ImageDiff Compare(const engine::Image& actual, const engine::Image& expected, int tolerance = 2)
{
    ImageDiff diff;
    diff.sameSize = actual.width() == expected.width() && actual.height() == expected.height();
    if (!diff.sameSize)
    {
        return diff;
    }
    diff.total = static_cast<std::size_t>(actual.width()) * static_cast<std::size_t>(actual.height());
    diff.picture = engine::Image(actual.width(), actual.height());
    for (int y = 0; y < actual.height(); ++y)
    {
        for (int x = 0; x < actual.width(); ++x)
        {
            const engine::Color32 a = actual.GetPixel(x, y);
            const engine::Color32 e = expected.GetPixel(x, y);
            const int worst =
                std::max({std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b), std::abs(a.a - e.a)});
            if (worst > tolerance)
            {
                ++diff.beyond;
                diff.picture.SetPixel(x, y, {255, 0, 0, 255});
            }
            else
            {
                const auto fade = [](std::uint8_t c) { return static_cast<std::uint8_t>(160 + c * 95 / 255); };
                const engine::Color32 g = engine::Color32::Gray(e);
                diff.picture.SetPixel(x, y, {fade(g.r), fade(g.g), fade(g.b), 255});
            }
        }
    }
    return diff;
}

} // namespace render_tests
