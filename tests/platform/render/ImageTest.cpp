/*
 * Checks how images are encoded to PNG, decoded, turned grey and saved to disk. Checker makes the
 * sample pictures and HeaderOnly makes the start of a PNG with a chosen size, so size limits can
 * be tried without large files. Refused input is checked twice: no image comes back, and the error
 * text holds the expected words.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Image.hpp"
#include "platform/render/Screenshot.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/TempFolder.hpp"

namespace
{

// All four channels vary with the position, so a swapped channel, row or column changes the bytes.
// Pixel (2, 1), for example, is {14, 11, 255, 130}. At the widths used here, 37 at most, neither x
// * 7 nor 128 + x passes 255.
engine::Image Checker(int width, int height)
{
    engine::Image image(width, height);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            image.SetPixel(x, y,
                           {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 11),
                            static_cast<std::uint8_t>((x + y) % 2 ? 255 : 0), static_cast<std::uint8_t>(128 + x)});
        }
    }
    return image;
}

// A PNG signature and an IHDR chunk claiming the given size, nothing after it.
std::string HeaderOnly(std::uint32_t width, std::uint32_t height)
{
    std::string png("\x89PNG\r\n\x1a\n", 8);
    // Appends the number with its highest byte first, as PNG stores it: 13 becomes 00 00 00 0D.
    const auto be32 = [&png](std::uint32_t v)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
        {
            png.push_back(static_cast<char>((v >> shift) & 0xFFu));
        }
    };
    // The length of the chunk's data: two sides of four bytes each and the five bytes after them.
    be32(13);
    png += "IHDR";
    be32(width);
    be32(height);
    // The length is given because the literal holds zero bytes; without it the string would end
    // after two.
    png += std::string("\x08\x06\x00\x00\x00", 5);
    be32(0); // CRC, not checked by the header read
    return png;
}

TEST(render_Image, PngRoundTripKeepsEveryChannelAndIsStable)
{
    // The sides differ, so mixing up width and height would be noticed.
    const engine::Image original = Checker(37, 5);
    const std::string png = original.EncodePng();
    EXPECT_EQ(png, original.EncodePng());
    std::string error;
    const auto decoded = engine::Image::DecodePng(png, error);
    ASSERT_TRUE(decoded) << error;
    ASSERT_EQ(decoded->width(), 37);
    ASSERT_EQ(decoded->height(), 5);
    EXPECT_EQ(std::vector<std::uint8_t>(decoded->data(), decoded->data() + decoded->byteCount()),
              std::vector<std::uint8_t>(original.data(), original.data() + original.byteCount()));
    EXPECT_NE(decoded->id(), original.id());
}

TEST(render_Image, BadBytesGiveNoImageAndSayWhy)
{
    const std::string good = Checker(16, 16).EncodePng();
    std::string flipped = good;
    // Starts past the 33 bytes of signature and IHDR chunk and spares the last 12, the length of
    // the IEND chunk. The size check therefore passes and decoding has to fail on what lies
    // between.
    for (std::size_t i = 40; i < flipped.size() - 12; i += 3)
    {
        flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
    }
    struct Case
    {
        const char* name;
        std::string bytes;
        const char* says;
    };
    // The 4 by 4 header has an allowed size, so it fails for want of data, while 8193 is one past
    // the largest side. The last case is a good PNG with zero bytes behind it, so its length alone
    // must refuse it.
    const std::vector<Case> cases = {
        {"empty", "", "not a PNG"},
        {"not a PNG", "GIF89a......", "not a PNG"},
        {"truncated", good.substr(0, good.size() / 2), "bad PNG"},
        {"header only", HeaderOnly(4, 4), "bad PNG"},
        {"corrupt data", flipped, "bad PNG"},
        {"too wide", HeaderOnly(8193, 1), "sides must lie between 1 and 8192"},
        {"too tall", HeaderOnly(1, 100000), "sides must lie between 1 and 8192"},
        {"huge both", HeaderOnly(0x7FFFFFFF, 0x7FFFFFFF), "bad PNG header"},
        {"over 64 MiB", good + std::string(engine::Image::MaxBytes, '\0'), "more than the limit"},
    };
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_FALSE(engine::Image::DecodePng(c.bytes, error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
}

TEST(render_Image, GrayKeepsAlphaAndLuminance)
{
    engine::Image image(2, 1);
    image.SetPixel(0, 0, {255, 0, 0, 200});
    image.SetPixel(1, 0, {0, 0, 255, 10});
    const engine::Image gray = image.Grayscale();
    // The usual luma weights give 0.299 * 255 = 76 for pure red and 0.114 * 255 = 29 for pure
    // blue. Alpha is carried over as it was.
    EXPECT_EQ(gray.GetPixel(0, 0), (engine::Color32{76, 76, 76, 200}));
    EXPECT_EQ(gray.GetPixel(1, 0), (engine::Color32{29, 29, 29, 10}));
    // Outside the 2 by 1 picture a read gives the clear colour.
    EXPECT_EQ(gray.GetPixel(5, 5), engine::Color32::Clear());
}

TEST(render_Screenshot, WritesThePngOrSaysItCanNot)
{
    testing_support::TempFolder folder("screenshot-test");
    testing_support::LogCapture log;
    const engine::Image image = Checker(8, 8);
    ASSERT_TRUE(engine::Screenshot::Save(image, folder / "a.png"));
    EXPECT_EQ(folder.ReadFile("a.png"), image.EncodePng());
    // No temporary file may be left beside the picture after a successful save.
    EXPECT_FALSE(std::filesystem::exists(folder / "a.png.tmp"));
    // Save does not create the folder "missing", so it has to return false and log the reason.
    EXPECT_FALSE(engine::Screenshot::Save(image, folder / "missing" / "b.png"));
    EXPECT_TRUE(log.Contains("screenshot: can not write"));
}

} // namespace
