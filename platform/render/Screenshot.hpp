#pragma once

#include <filesystem>

#include "platform/render/Canvas.hpp"

namespace engine
{

// The canvas's pixels as a PNG file. Main thread only.
class Screenshot
{
public:
    // Writes the file (through a temporary beside it, then renamed); false and one error line naming the file
    // when it can not be written. The same pixels always give the same bytes.
    static bool Save(Canvas& canvas, const std::filesystem::path& file);
    static bool Save(const Image& image, const std::filesystem::path& file);
};

} // namespace engine
