/*
 * Writes an image as a PNG under a temporary name and renames it once the write has succeeded, so
 * an encoding or write error found before then leaves an existing file untouched. The canvas
 * overload only fetches the pixels.
 */
#include "platform/render/Screenshot.hpp"

#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "platform/engine/Log.hpp"

namespace engine
{

bool Screenshot::Save(Canvas& canvas, const std::filesystem::path& file)
{
    return Save(canvas.ToImage(), file);
}

bool Screenshot::Save(const Image& image, const std::filesystem::path& file)
{
    const std::string png = image.EncodePng();
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        // The inner block closes the stream, and so flushes it, before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!png.empty() && out)
        {
            out.write(png.data(), static_cast<std::streamsize>(png.size()));
        }
        if (png.empty() || !out)
        {
            Log::Error(fmt::format("screenshot: can not write {}", file.string()));
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec)
    {
        Log::Error(fmt::format("screenshot: can not write {}: {}", file.string(), ec.message()));
        // `ec` can be reused because its message is already logged.
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace engine
