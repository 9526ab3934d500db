#pragma once

#include <algorithm>
#include <array>

#include "platform/render/Image.hpp"

namespace testing_support
{

// The bounding box of the pixels that differ from `background`: {minX, minY, maxX, maxY}, or all -1.
inline std::array<int, 4> Covered(const engine::Image& image, engine::Color32 background)
{
    std::array<int, 4> box{-1, -1, -1, -1};
    for (int y = 0; y < image.height(); ++y)
    {
        for (int x = 0; x < image.width(); ++x)
        {
            if (image.GetPixel(x, y) == background)
            {
                continue;
            }
            if (box[0] < 0)
            {
                box = {x, y, x, y};
            }
            box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
        }
    }
    return box;
}

} // namespace testing_support
