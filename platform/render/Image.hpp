#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Color32.hpp"

namespace engine
{

// A picture in memory: width by height RGBA pixels of 8 bits a channel, rows from the top, alpha not
// premultiplied. Pictures decoded from resource bytes are shared and never change; each image has an id of its
// own that the canvas keys its textures by. Any thread may decode; drawing is the main thread's.
class Image
{
public:
    // The largest side a picture may have, and the most bytes a PNG resource may hold.
    static constexpr int MaxSide = 8192;
    static constexpr std::size_t MaxBytes = 64u * 1024u * 1024u;

    // A transparent picture; sides are clamped to [0, MaxSide].
    Image(int width, int height);
    // `rgba` must hold width * height * 4 bytes (else the picture is transparent).
    Image(int width, int height, std::vector<std::uint8_t> rgba);
    Image(const Image& other);
    Image& operator=(const Image& other);
    Image(Image&&) noexcept = default;
    Image& operator=(Image&&) noexcept = default;
    ~Image() = default;

    // The picture of PNG bytes, or nullptr with `error` saying why: more than MaxBytes, not a PNG, a side of 0 or
    // above MaxSide (read from the header before anything is decoded), or bytes that do not decode.
    static std::shared_ptr<const Image> DecodePng(std::string_view bytes, std::string& error);
    // The picture as PNG bytes; the same pixels always give the same bytes.
    std::string EncodePng() const;

    int width() const { return m_width; }
    int height() const { return m_height; }
    std::uint64_t id() const { return m_id; }
    const std::uint8_t* data() const { return m_rgba.data(); }
    std::uint8_t* data() { return m_rgba.data(); }
    std::size_t byteCount() const { return m_rgba.size(); }

    // Outside the picture: transparent black, and a set that does nothing.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    void Fill(Color32 color);
    // The same picture in grey (Color32::Gray): how grayed elements are drawn.
    Image Grayscale() const;

private:
    static std::uint64_t NextId();

    int m_width = 0;
    int m_height = 0;
    std::uint64_t m_id = 0;
    std::vector<std::uint8_t> m_rgba;
};

} // namespace engine
