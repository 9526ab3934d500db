/*
 * Tests the byte-level work beneath resource loading: CRC32 over bytes, strings, streams and
 * files, the scrambling of bundles, and name lookups in the manifest. Results are compared with
 * known values, with a second route to the same value, or with a round trip through bundle_writer,
 * which produces the stored form that ResourceManifest reads. Scrambling works in place on a
 * vector, so tests copy the bytes they need afterwards. The active scheme is shared, and its block
 * length of 1024 decides the sizes and positions chosen here.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "framework/resources/CRC32.hpp"
#include "framework/resources/ResourceManifest.hpp"
#include "tests/support/BundleWriter.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/TempFolder.hpp"

namespace
{

using client::CRC32;
using client::ResourceManifest;

// Repeatable pseudo-random bytes: the same size and seed give the same data. The unsigned
// arithmetic wraps at 32 bits, and the top byte is used because the low bits of such a generator
// repeat quickly.
std::vector<std::uint8_t> Pattern(std::size_t size, std::uint32_t seed = 7)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
    {
        seed = seed * 1664525u + 1013904223u;
        bytes[i] = static_cast<std::uint8_t>(seed >> 24);
    }
    return bytes;
}

TEST(CRC32Test, StandardCheckValueAndEmpty)
{
    // The published check value of CRC-32 for these nine digits; with table entry 1 it pins the
    // polynomial and the bit order.
    EXPECT_EQ(CRC32::CRC32_Bytes(std::string_view("123456789")), 0xCBF43926u);
    EXPECT_EQ(CRC32::CRC32_Bytes(std::span<const std::uint8_t>()), 0u);
    EXPECT_EQ(ResourceManifest::CRC32_Bytes(std::span<const std::uint8_t>()), 0u);
    EXPECT_EQ(CRC32::s_crcTable()[1], 0x77073096u);
}

TEST(CRC32Test, StringHashesUtf16LittleEndian)
{
    const std::string text = "Snake \xC3\xA9\xF0\x9F\x90\x8D"; // e-acute and a four-byte character
    EXPECT_NE(CRC32::CRC32_String(text), CRC32::CRC32_Bytes(text));
    // "A" is 0x41 0x00; U+1F40D is the pair D83D DC0D.
    EXPECT_EQ(CRC32::CRC32_String("A"), CRC32::CRC32_Bytes(std::string_view("A\0", 2)));
    EXPECT_EQ(CRC32::CRC32_String("\xF0\x9F\x90\x8D"), CRC32::CRC32_Bytes(std::string_view("\x3D\xD8\x0D\xDC", 4)));
    // A stray continuation byte counts as U+FFFD; an overlong form as one U+FFFD for each byte, as the text
    // decoder of the engine layer reads it.
    EXPECT_EQ(CRC32::CRC32_String("\x80"), CRC32::CRC32_Bytes(std::string_view("\xFD\xFF", 2)));
    EXPECT_EQ(CRC32::CRC32_String("\xE0\x80\x80"), CRC32::CRC32_Bytes(std::string_view("\xFD\xFF\xFD\xFF\xFD\xFF", 6)));
}

TEST(CRC32Test, StreamAndFileMatchBytesAcrossChunkBoundaries)
{
    const testing_support::TempFolder folder;
    // Sizes on and beside 2048 catch a lost or doubled byte at a chunk's edge; 10000 is four runs
    // of 2048 and a rest of 1808.
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{1}, std::size_t{2047}, std::size_t{2048}, std::size_t{2049}, std::size_t{10000}})
    {
        const std::vector<std::uint8_t> bytes = Pattern(size);
        const std::string text(bytes.begin(), bytes.end());
        std::istringstream stream(text);
        EXPECT_EQ(CRC32::CRC32_Stream(stream), CRC32::CRC32_Bytes(bytes)) << size;
        folder.WriteFile("f.bin", text);
        EXPECT_EQ(CRC32::CRC32_File(folder / "f.bin"), CRC32::CRC32_Bytes(bytes)) << size;
    }
}

// Hands out one byte at a time and keeps no read-ahead.
class UnbufferedSource final : public std::streambuf
{
public:
    explicit UnbufferedSource(std::string bytes) : m_bytes(std::move(bytes)) {}

protected:
    // No get area is ever set, so reads come through these two overrides: underflow peeks and
    // leaves m_at alone, uflow takes the byte and moves on. A reader that trusted in_avail would
    // find nothing buffered.
    int_type underflow() override
    {
        // to_int_type keeps a 0xFF byte apart from eof, which a plain char conversion could
        // confuse.
        return m_at < m_bytes.size() ? traits_type::to_int_type(m_bytes[m_at]) : traits_type::eof();
    }
    int_type uflow() override
    {
        return m_at < m_bytes.size() ? traits_type::to_int_type(m_bytes[m_at++]) : traits_type::eof();
    }

private:
    std::string m_bytes;
    std::size_t m_at = 0;
};

TEST(CRC32Test, StreamCoversTheRestOfAnyStream)
{
    const std::vector<std::uint8_t> bytes = Pattern(5000);
    const std::string text(bytes.begin(), bytes.end());
    std::istringstream partly(text);
    // The checksum starts at the current position, so 4000 of the 5000 bytes count.
    partly.ignore(1000);
    EXPECT_EQ(CRC32::CRC32_Stream(partly), CRC32::CRC32_Bytes(std::span(bytes).subspan(1000)));
    EXPECT_TRUE(partly.eof());
    EXPECT_EQ(partly.rdbuf()->sgetc(), std::char_traits<char>::eof()) << "the stream was read to its end";

    UnbufferedSource source(text);
    std::istream unbuffered(&source);
    EXPECT_EQ(CRC32::CRC32_Stream(unbuffered), CRC32::CRC32_Bytes(bytes));
}

TEST(CRC32Test, UnreadableFileGivesZeroWithWarning)
{
    const testing_support::TempFolder folder;
    const testing_support::LogCapture log;
    EXPECT_EQ(CRC32::CRC32_File(folder / "missing.bin"), 0u);
    // A folder is a path that exists but can not be read as a file. Zero is also the checksum of
    // empty input, so the warning is what tells a failure from an empty file.
    EXPECT_EQ(CRC32::CRC32_File(folder.Path()), 0u);
    const auto warnings = log.Texts(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("missing.bin"), std::string::npos);
}

TEST(BundleBytesTest, ScrambleRoundTripsForEveryBlockShape)
{
    const std::uint32_t key = ResourceManifest::Scheme().key;
    // Covers nothing, a single byte, one short of a block, a full block, one byte into a second
    // block, and 5000 = 4 * 1024 + 904.
    for (const std::size_t size : {0u, 1u, 1023u, 1024u, 1025u, 5000u})
    {
        const std::vector<std::uint8_t> plain = Pattern(size, static_cast<std::uint32_t>(size));
        std::vector<std::uint8_t> bytes = plain;
        bundle_writer::ScrambleBundle(bytes, key);
        // A very short input could scramble to itself by chance, so a difference is asked for
        // above 8 bytes.
        if (size > 8)
        {
            EXPECT_NE(bytes, plain) << size;
        }
        ResourceManifest::UnscrambleBundle(bytes, key);
        EXPECT_EQ(bytes, plain) << size;
    }
}

TEST(BundleBytesTest, ForcedCrcEqualsTarget)
{
    for (const std::uint32_t target : {0u, 1u, 0x2F6B1C95u, 0xFFFFFFFFu})
    {
        std::vector<std::uint8_t> bytes = Pattern(100, target);
        bundle_writer::ForceCrc(bytes, target);
        // Four bytes are appended, 32 bits being enough to steer the checksum to any target.
        EXPECT_EQ(bytes.size(), 104u);
        EXPECT_EQ(CRC32::CRC32_Bytes(bytes), target);
    }
}

TEST(BundleBytesTest, DefaultFtGivesPlainBytesOfAWrittenBundle)
{
    std::vector<std::uint8_t> plain = bundle_writer::WriteContainer({{"a", engine::BundleEntryKind::TextAsset, "hi"}});
    std::vector<std::uint8_t> stored = bundle_writer::WriteBundle({{"a", engine::BundleEntryKind::TextAsset, "hi"}});
    std::vector<std::uint8_t>* result = ResourceManifest::defaultFT(stored, ResourceManifest::Scheme().key);
    // The same vector comes back: the bytes were unscrambled in place and no copy was made.
    ASSERT_EQ(result, &stored);
    stored.resize(plain.size()); // the 4 check bytes trail
    EXPECT_EQ(stored, plain);
}

TEST(BundleBytesTest, OneChangedStoredByteChangesThatPlainByteAndTheNextAndFailsTheCheck)
{
    const std::uint32_t key = ResourceManifest::Scheme().key;
    const std::vector<std::uint8_t> stored =
        bundle_writer::WriteBundle({{"asset", engine::BundleEntryKind::TextAsset, std::string(3000, 'x')}});
    std::vector<std::uint8_t> plain = stored;
    ResourceManifest::UnscrambleBundle(plain, key);
    for (const std::size_t at : {std::size_t{0}, std::size_t{500}, std::size_t{1024}, std::size_t{2046}})
    {
        std::vector<std::uint8_t> changed = stored;
        changed[at] ^= 0x5A;
        // A second copy is unscrambled for the comparison, because defaultFT below needs the bytes
        // still scrambled.
        std::vector<std::uint8_t> unscrambled = changed;
        ResourceManifest::UnscrambleBundle(unscrambled, key);
        for (std::size_t i = 0; i < plain.size(); ++i)
        {
            // A plain byte depends on its stored byte and the stored byte before it, and the chain
            // starts afresh at a block's edge. Changing byte 2046 alters 2046 and 2047, the last
            // of its block; changing 1024 alters 1024 and 1025 and nothing in the block before.
            const bool expected = i == at || (i == at + 1 && (at + 1) % 1024 != 0);
            EXPECT_EQ(unscrambled[i] != plain[i], expected) << at << " " << i;
        }
        EXPECT_EQ(ResourceManifest::defaultFT(changed, key), nullptr) << at;
    }
}

TEST(BundleBytesTest, SeedGeneratorWrapsAndKeepsTheDividendsSign)
{
    // 3 * 1103515245 + 12345 wraps to a negative int32, and the remainder stays negative.
    const auto product = static_cast<std::int32_t>(3u * 1103515245u + 12345u);
    ASSERT_LT(product, 0);
    // 3310558080 wraps to -984409216. Its size is below the modulus, so the remainder is that same
    // number; an unsigned remainder would give another seed.
    EXPECT_EQ(ResourceManifest::NextBlockSeed(3), product % 2147483647);
    EXPECT_LT(ResourceManifest::NextBlockSeed(3), 0);
    // 0xFFFFFFFF is twice the modulus plus 1, so the state is 1 + 3 = 4.
    EXPECT_EQ(ResourceManifest::FirstBlockState(0xFFFFFFFFu),
              static_cast<std::int32_t>(0xFFFFFFFFu % 2147483647u + 3u));
}

TEST(BundleBytesTest, InvalidSchemeIsRefused)
{
    client::BundleScheme bad;
    bad.blockLength = 0;
    EXPECT_FALSE(ResourceManifest::SetScheme(bad));
    // Back to the defaults, so the modulus is the one bad value; 0x80000000 is one more than an
    // int32 can hold.
    bad = {};
    bad.modulus = 0x80000000u;
    EXPECT_FALSE(ResourceManifest::SetScheme(bad));
    // A refused scheme leaves the active one as it was.
    EXPECT_EQ(ResourceManifest::Scheme().blockLength, 1024u);
}

TEST(ResourceManifestTest, LookupsByName)
{
    ResourceManifest manifest;
    EXPECT_EQ(manifest.GetManifestFile("ui"), nullptr);
    EXPECT_TRUE(manifest.GetAllDependencies("ui").empty());
    manifest.bundles.push_back({"ui", 0, 0, "", 0, {"common", "fonts"}});
    // A second entry of the same name: the lookups below answer from the first one added.
    manifest.bundles.push_back({"ui", 0, 0, "", 0, {"other"}});
    ASSERT_NE(manifest.GetManifestFile("ui"), nullptr);
    EXPECT_EQ(manifest.GetAllDependencies("ui"), (std::vector<std::string>{"common", "fonts"}));
    EXPECT_EQ(manifest.GetManifestFile("UI"), nullptr);
    EXPECT_TRUE(manifest.GetAllDependencies("missing").empty());
}

} // namespace
