/*
 * Holds RGBA pixels in a plain byte vector and converts them from and to PNG with stb.
 * Constructors clamp the sides first and size the vector from the result, so the vector matches
 * width * height * 4, which the pixel access relies on. New and copied images draw a fresh id from
 * one atomic counter, which lets decoding run on several threads. Decoding checks the cheap things
 * first and reports failure through a null result and an error text.
 */
#include "platform/render/Image.hpp"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>

#include <fmt/format.h>
#include <stb_image.h>
#include <stb_image_write.h>

namespace engine
{
namespace
{

constexpr std::string_view PngSignature = "\x89PNG\r\n\x1a\n";

int ClampSide(int side)
{
    return std::clamp(side, 0, Image::MaxSide);
}

std::size_t ByteCount(int width, int height)
{
    // Widened before multiplying. A 2 by 3 picture takes 24 bytes, the largest one 268435456.
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
}

// Callback for the stb writer: `context` is the std::string that EncodePng collects its output in.
void AppendBytes(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

} // namespace

std::uint64_t Image::NextId()
{
    static std::atomic<std::uint64_t> s_next{1};
    return s_next.fetch_add(1, std::memory_order_relaxed);
}

Image::Image(int width, int height)
    : m_width(ClampSide(width)), m_height(ClampSide(height)), m_id(NextId()), m_rgba(ByteCount(m_width, m_height), 0)
{
}

Image::Image(int width, int height, std::vector<std::uint8_t> rgba) : Image(width, height)
{
    // Compared with the size after clamping, so a side above MaxSide does not match its own full
    // buffer and the picture stays transparent.
    if (rgba.size() == m_rgba.size())
    {
        m_rgba = std::move(rgba);
    }
}

Image::Image(const Image& other)
    : m_width(other.m_width), m_height(other.m_height), m_id(NextId()), m_rgba(other.m_rgba)
{
}

Image& Image::operator=(const Image& other)
{
    if (this != &other)
    {
        m_width = other.m_width;
        m_height = other.m_height;
        m_rgba = other.m_rgba;
        // The pixels changed, so the old id must go: a canvas would find its cached texture under
        // it and draw the old picture.
        m_id = NextId();
    }
    return *this;
}

std::shared_ptr<const Image> Image::DecodePng(std::string_view bytes, std::string& error)
{
    // This limit also guarantees that the length fits the int stb takes.
    if (bytes.size() > MaxBytes)
    {
        error = fmt::format("{} bytes, more than the limit of {}", bytes.size(), MaxBytes);
        return nullptr;
    }
    // stb reads other formats too; this check keeps them out.
    if (!bytes.starts_with(PngSignature))
    {
        error = "not a PNG";
        return nullptr;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0)
    {
        error = fmt::format("bad PNG header: {}", stbi_failure_reason());
        return nullptr;
    }
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide)
    {
        error = fmt::format("{} by {} pixels, sides must lie between 1 and {}", width, height, MaxSide);
        return nullptr;
    }
    // The final 4 asks for RGBA whatever the file holds; `channels` receives the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (pixels == nullptr)
    {
        error = fmt::format("bad PNG: {}", stbi_failure_reason());
        return nullptr;
    }
    // Copied so that stb's buffer can be released at once with its own free function.
    std::vector<std::uint8_t> rgba(pixels, pixels + ByteCount(width, height));
    stbi_image_free(pixels);
    return std::make_shared<const Image>(width, height, std::move(rgba));
}

std::string Image::EncodePng() const
{
    std::string out;
    if (m_width == 0 || m_height == 0)
    {
        return out;
    }
    stbi_write_png_to_func(&AppendBytes, &out, m_width, m_height, 4, m_rgba.data(), m_width * 4);
    return out;
}

Color32 Image::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
    {
        return Color32::Clear();
    }
    // Rows follow each other without padding: in a picture 10 wide, pixel (3, 2) is number 23 and
    // starts at byte 92.
    const std::uint8_t* p =
        m_rgba.data() +
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 4u;
    return {p[0], p[1], p[2], p[3]};
}

// Keeps the id, so a canvas that has already uploaded this image goes on drawing the earlier
// pixels.
void Image::SetPixel(int x, int y, Color32 color)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
    {
        return;
    }
    std::uint8_t* p =
        m_rgba.data() +
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 4u;
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

void Image::Fill(Color32 color)
{
    for (std::size_t i = 0; i < m_rgba.size(); i += 4)
    {
        m_rgba[i] = color.r;
        m_rgba[i + 1] = color.g;
        m_rgba[i + 2] = color.b;
        m_rgba[i + 3] = color.a;
    }
}

Image Image::Grayscale() const
{
    // Works on a copy with its own id. Alpha is left alone; pure red (255, 0, 0) becomes 76 in all
    // three colour channels.
    Image gray(*this);
    for (std::size_t i = 0; i < gray.m_rgba.size(); i += 4)
    {
        const Color32 c = Color32::Gray({gray.m_rgba[i], gray.m_rgba[i + 1], gray.m_rgba[i + 2], gray.m_rgba[i + 3]});
        gray.m_rgba[i] = c.r;
        gray.m_rgba[i + 1] = c.g;
        gray.m_rgba[i + 2] = c.b;
    }
    return gray;
}

} // namespace engine
