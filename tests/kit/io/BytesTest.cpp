/*
 * Writes values through a byte writer, reads them back through a byte reader, and pins the exact
 * stored bytes, the position after a call, and what a refused call leaves behind. Write cases
 * mostly go through Written, which gives a lambda a fresh writer and returns just the bytes that
 * count towards its length, while read cases start from hand-built or copied bytes. Length()
 * reports the position on both sides, so it shows whether a failed call moved. Lack of room or a
 * bad count comes back as false, or -1 from ReadBytes; a bad length at construction and an
 * enumeration value beyond 32 bits throw instead.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/io/BytesReader.hpp"
#include "kit/io/BytesWriter.hpp"
#include "kit/math/DQuaternion.hpp"
#include "kit/math/DVector3.hpp"

namespace
{

using kest::tessel::BytesReader;
using kest::tessel::BytesWriter;
using kest::tessel::DFloat;
using Bytes = std::vector<std::uint8_t>;

enum class Small : std::int8_t
{
    A = 1
};
enum class Wide : std::int64_t
{
    Fits = -5,
    // 2^40 lies outside the signed 32-bit range, so this value has no stored form.
    TooBig = std::int64_t{1} << 40
};
enum Plain
{
    PlainOne = 1
};

// Writes with a writer of the given room and returns the bytes written.
template <class Fn>
Bytes Written(std::int32_t room, Fn&& fn, bool* result = nullptr)
{
    // The buffer is four bytes larger than the room, so the writer has to stop at the room it was
    // given and not at the end of the vector. A room of 2, for example, comes with a 6-byte
    // buffer.
    Bytes buffer(static_cast<std::size_t>(room) + 4, 0xEE);
    BytesWriter w(buffer, room);
    const bool ok = fn(w);
    if (result != nullptr)
    {
        *result = ok;
    }
    // Cutting to the writer's length drops the filler. An empty result therefore means the
    // position is 0, which is how the tests below see that a refused write left nothing counted.
    buffer.resize(static_cast<std::size_t>(w.Length()));
    return buffer;
}

TEST(Bytes, LengthBeyondTheBufferIsMisuse)
{
    Bytes buffer(4);
    // The length may equal the buffer's size but not exceed it: 5 over 4 bytes throws, as does -1,
    // while 4 over 4 is accepted.
    EXPECT_THROW(BytesWriter(buffer, 5), std::out_of_range);
    EXPECT_THROW(BytesReader(buffer, -1), std::out_of_range);
    EXPECT_NO_THROW(BytesReader(buffer, 4));
}

TEST(Bytes, EveryNumberRowIsLittleEndian)
{
    const Bytes bytes = Written(64,
                                [](BytesWriter& w)
                                {
                                    // The chain stops at the first write that returns false, so a
                                    // failed write would show up below as missing bytes at the
                                    // end.
                                    return w.WriteUInt8(0xAB) && w.WriteInt8(-2) && w.WriteBool(true) &&
                                           w.WriteBool(false) && w.WriteInt16(-2) && w.WriteUInt16(0x1234) &&
                                           w.WriteInt32(-2) && w.WriteUInt32(0x12345678u) && w.WriteInt64(-2) &&
                                           w.WriteUInt64(0x0102030405060708ull) && w.WriteFloat(1.0f) &&
                                           w.WriteDouble(1.0) && w.WriteDFloat(DFloat::negativeTwo) &&
                                           w.WriteChar(u'A') && w.WriteEnum(Plain::PlainOne);
                                });
    // The 54 bytes follow the order of the calls, low byte first, so 0x1234 is 34 12 and the
    // 16-bit -2 is FE FF. The character is the exception: u'A' is stored high byte first, as 00
    // 41. The enumeration closes the row with four bytes.
    const Bytes want = {0xAB, 0xFE, 0x01, 0x00, 0xFE, 0xFF, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x78, 0x56,
                        0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x08, 0x07, 0x06, 0x05,
                        0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                        0xF0, 0x3F, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x41, 0x01, 0x00, 0x00, 0x00};
    EXPECT_EQ(bytes, want);

    Bytes copy = bytes;
    BytesReader r(copy, static_cast<std::int32_t>(copy.size()));
    std::uint8_t u8 = 0;
    std::int8_t i8 = 0;
    // The two start as the opposite of what is expected, so a read that leaves its target alone is
    // noticed.
    bool b1 = false, b2 = true;
    std::int16_t i16 = 0;
    std::uint16_t u16 = 0;
    std::int32_t i32 = 0;
    std::uint32_t u32 = 0;
    std::int64_t i64 = 0;
    std::uint64_t u64 = 0;
    float f = 0;
    double d = 0;
    DFloat df;
    char16_t c = 0;
    Plain e{};
    ASSERT_TRUE(r.ReadUInt8(u8) && r.ReadInt8(i8) && r.ReadBool(b1) && r.ReadBool(b2) && r.ReadInt16(i16) &&
                r.ReadUInt16(u16) && r.ReadInt32(i32) && r.ReadUInt32(u32) && r.ReadInt64(i64) && r.ReadUInt64(u64) &&
                r.ReadFloat(f) && r.ReadDouble(d) && r.ReadDFloat(df) && r.ReadChar(c) && r.ReadEnum(e));
    EXPECT_EQ(u8, 0xAB);
    EXPECT_EQ(i8, -2);
    EXPECT_TRUE(b1);
    EXPECT_FALSE(b2);
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(u16, 0x1234);
    EXPECT_EQ(i32, -2);
    EXPECT_EQ(u32, 0x12345678u);
    EXPECT_EQ(i64, -2);
    EXPECT_EQ(u64, 0x0102030405060708ull);
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(d, 1.0);
    EXPECT_EQ(df.u, DFloat::negativeTwo.u);
    EXPECT_EQ(c, u'A');
    EXPECT_EQ(e, PlainOne);
    EXPECT_EQ(r.Length(), static_cast<std::int32_t>(want.size()));
    // All 54 bytes are used up by now, so even a single byte is refused.
    EXPECT_FALSE(r.ReadUInt8(u8));
}

TEST(Bytes, NoRoomChangesNothing)
{
    Bytes buffer(8);
    // The room is 4 although the vector holds 8 bytes. The integer fills it, and the next byte is
    // refused despite the space behind it.
    BytesWriter w(buffer, 4);
    EXPECT_TRUE(w.WriteInt32(7));
    EXPECT_FALSE(w.WriteUInt8(1));
    EXPECT_EQ(w.Length(), 4);
    w.Reset();
    EXPECT_EQ(w.Length(), 0);

    Bytes three = {1, 2, 3};
    BytesReader r(three, 3);
    // 99 is a marker: a read of four bytes from three must leave both the target and the position
    // as they were.
    std::int32_t value = 99;
    EXPECT_FALSE(r.ReadInt32(value));
    EXPECT_EQ(value, 99);
    EXPECT_EQ(r.Length(), 0);
}

TEST(Bytes, CharacterHalvesNeedTheirOwnRoom)
{
    EXPECT_EQ(Written(2, [](BytesWriter& w) { return w.WriteChar(u'A'); }), (Bytes{0x00, 0x41}));
    EXPECT_EQ(Written(2, [](BytesWriter& w) { return w.WriteUInt16(0x41); }), (Bytes{0x41, 0x00}));
    bool ok = true;
    // A character is written as two separate bytes, each with its own check for room. With room
    // for one, the high byte 0x12 stays written and the call still returns false, unlike the other
    // numbers, which write all their bytes or none.
    EXPECT_EQ(Written(
                  1, [](BytesWriter& w) { return w.WriteChar(u'\u1234'); }, &ok),
              (Bytes{0x12}));
    EXPECT_FALSE(ok);
    Bytes one = {0x12};
    BytesReader r(one, 1);
    char16_t c = u'x';
    // Reading has the same split: the first half is consumed, so the position is 1, but the target
    // changes only once both halves are there.
    EXPECT_FALSE(r.ReadChar(c));
    EXPECT_EQ(c, u'x');
    EXPECT_EQ(r.Length(), 1);
}

TEST(Bytes, BoolReadsAnyNonZeroAsTrue)
{
    Bytes two = {0x02};
    BytesReader r(two, 1);
    bool b = false;
    EXPECT_TRUE(r.ReadBool(b));
    EXPECT_TRUE(b);
}

TEST(Bytes, EnumerationsAsSigned32)
{
    // Four bytes are stored even though the enumeration is 64 bits wide; -5 becomes FB FF FF FF.
    EXPECT_EQ(Written(4, [](BytesWriter& w) { return w.WriteEnum(Wide::Fits); }), (Bytes{0xFB, 0xFF, 0xFF, 0xFF}));
    Bytes buffer(8);
    BytesWriter w(buffer, 8);
    EXPECT_THROW((void)w.WriteEnum(Wide::TooBig), std::overflow_error);
    // The range is checked before any byte is written, so the throw leaves the position at 0.
    EXPECT_EQ(w.Length(), 0);
    Bytes stored = {0x07, 0x00, 0x00, 0x00};
    BytesReader r(stored, 4);
    // Four bytes are read although the enumeration is 8 bits wide. The stored 7 has no named value
    // and is still accepted, so callers must check for unknown values themselves.
    Small s = Small::A;
    EXPECT_TRUE(r.ReadEnum(s));
    EXPECT_EQ(static_cast<int>(s), 7);
}

TEST(Bytes, Strings)
{
    // A missing text and an empty one are both stored as a count of 0, so a reader cannot tell
    // them apart.
    EXPECT_EQ(Written(8, [](BytesWriter& w) { return w.WriteString(std::nullopt); }), (Bytes{0x00, 0x00}));
    EXPECT_EQ(Written(8, [](BytesWriter& w) { return w.WriteString(""); }), (Bytes{0x00, 0x00}));
    EXPECT_EQ(Written(5, [](BytesWriter& w) { return w.WriteString("abc"); }), (Bytes{0x03, 0x00, 0x61, 0x62, 0x63}));
    bool ok = true;
    // The count takes two bytes and the text three, so room for 4 is one short. Nothing stays
    // written, not even the count that would have fitted.
    EXPECT_TRUE(Written(
                    4, [](BytesWriter& w) { return w.WriteString("abc"); }, &ok)
                    .empty());
    EXPECT_FALSE(ok);
    // The count is in bytes, not characters: this single character is two bytes long in UTF-8.
    EXPECT_EQ(Written(8, [](BytesWriter& w) { return w.WriteString("\xC3\xA9"); }), (Bytes{0x02, 0x00, 0xC3, 0xA9}));

    Bytes empty = {0x00, 0x00};
    BytesReader r0(empty, 2);
    std::string text = "old";
    EXPECT_TRUE(r0.ReadString(text));
    EXPECT_EQ(text, "");

    // The count promises five bytes but three follow. The read steps back over the count to
    // position 0 and keeps the old text.
    Bytes shortText = {0x05, 0x00, 'a', 'b', 'c'};
    BytesReader r1(shortText, 5);
    text = "old";
    EXPECT_FALSE(r1.ReadString(text));
    EXPECT_EQ(text, "old");
    EXPECT_EQ(r1.Length(), 0);

    // One byte is half a count, and it is not consumed either.
    Bytes oneByte = {0x05};
    BytesReader r2(oneByte, 1);
    EXPECT_FALSE(r2.ReadString(text));
    EXPECT_EQ(r2.Length(), 0);
}

TEST(Bytes, TextsOverTheCountFieldAreRefused)
{
    const std::string longest(65535, 'x');
    // There is room for either text, so the refusal of 65536 characters comes from the 16-bit
    // count and not from the buffer. The longest text takes 2 + 65535 = 65537 bytes.
    Bytes buffer(70000);
    BytesWriter w(buffer, static_cast<std::int32_t>(buffer.size()));
    EXPECT_TRUE(w.WriteString(longest));
    EXPECT_EQ(w.Length(), 65537);
    EXPECT_EQ(buffer[0], 0xFF);
    EXPECT_EQ(buffer[1], 0xFF);
    w.Reset();
    EXPECT_FALSE(w.WriteString(std::string(65536, 'x')));
    EXPECT_EQ(w.Length(), 0);
}

TEST(Bytes, MalformedUtf8ReadsAsReplacementCharacters)
{
    // EF BF BD is the replacement character U+FFFD. A sequence cut short, such as E2 82, gives one
    // of them, while bytes that can never start or continue a valid sequence give one each: three
    // for a surrogate (ED A0 80), two for an overlong form (C0 AF), four for a value above
    // U+10FFFF. The valid four-byte sequence passes unchanged. The first text is split in two
    // because the b would otherwise be read as a further hex digit of \xBD.
    const std::vector<std::pair<Bytes, std::string>> cases = {
        {{'a', 0xFF, 'b'},
         "a\xEF\xBF\xBD"
         "b"},
        {{0xC3}, "\xEF\xBF\xBD"},
        {{0xE2, 0x82}, "\xEF\xBF\xBD"},
        {{0xED, 0xA0, 0x80}, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {{0xC0, 0xAF}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {{0xF0, 0x9F, 0x98, 0x80}, "\xF0\x9F\x98\x80"},
        {{0xF4, 0x90, 0x80, 0x80}, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& [payload, want] : cases)
    {
        // The payloads are shorter than 256 bytes, so the high byte of the count can stay 0.
        Bytes stored = {static_cast<std::uint8_t>(payload.size()), 0x00};
        stored.insert(stored.end(), payload.begin(), payload.end());
        BytesReader r(stored, static_cast<std::int32_t>(stored.size()));
        std::string text;
        EXPECT_TRUE(r.ReadString(text));
        EXPECT_EQ(text, want);
        // The position follows the stored bytes and not the decoded text: the lone 0xC3 advances
        // it by 3, count included, while the text grows to three bytes.
        EXPECT_EQ(r.Length(), static_cast<std::int32_t>(stored.size()));
    }
}

TEST(Bytes, ByteBlocks)
{
    std::array<std::uint8_t, 4> source = {1, 2, 3, 4};
    // The block starts with a four-byte count. Passing 0 writes the whole source; a count above
    // its size or below zero is refused with nothing written.
    EXPECT_EQ(Written(16, [&](BytesWriter& w) { return w.WriteBytes(source, 0); }), (Bytes{4, 0, 0, 0, 1, 2, 3, 4}));
    EXPECT_EQ(Written(16, [&](BytesWriter& w) { return w.WriteBytes(source, 2); }), (Bytes{2, 0, 0, 0, 1, 2}));
    bool ok = true;
    EXPECT_TRUE(Written(
                    16, [&](BytesWriter& w) { return w.WriteBytes(source, 5); }, &ok)
                    .empty());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(Written(
                    16, [&](BytesWriter& w) { return w.WriteBytes(source, -1); }, &ok)
                    .empty());
    EXPECT_FALSE(ok);
    // The whole block needs 4 + 4 = 8 bytes, so room for 7 leaves not even the count behind.
    EXPECT_TRUE(Written(
                    7, [&](BytesWriter& w) { return w.WriteBytes(source, 0); }, &ok)
                    .empty());
    EXPECT_FALSE(ok);

    struct Case
    {
        Bytes stored;
        // Size of the destination in bytes, which limits the count that is accepted.
        std::size_t destination;
        // Number of bytes copied, or -1 on failure; 0 is a success with an empty block.
        std::int32_t result;
        // Position after the call. On failure it is back at 0, so the count can be read again.
        std::int32_t consumed;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0, 0}, 4, 0, 4},                 // count 0: consumed, nothing copied
        {{0xFF, 0xFF, 0xFF, 0xFF, 9}, 4, -1, 0}, // count -1: failure, position back
        {{0xFB, 0xFF, 0xFF, 0xFF}, 4, -1, 0},    // count -5
        {{5, 0, 0, 0, 1, 2, 3, 4, 5}, 4, -1, 0}, // larger than the destination
        {{3, 0, 0, 0, 1, 2}, 4, -1, 0},          // larger than the room
        {{3, 0, 0, 0, 7, 8, 9}, 4, 3, 7},        // copied from index 0
        {{1, 0, 0}, 4, -1, 0},                   // no room for the count
    };
    for (const auto& c : cases)
    {
        Bytes stored = c.stored;
        BytesReader r(stored, static_cast<std::int32_t>(stored.size()));
        std::vector<std::uint8_t> destination(c.destination, 0);
        EXPECT_EQ(r.ReadBytes(destination), c.result);
        EXPECT_EQ(r.Length(), c.consumed);
        if (c.result == 3)
        {
            // The destination was filled with zeros and has four places, so the last 0 shows that
            // nothing beyond the count is touched.
            EXPECT_EQ(destination, (std::vector<std::uint8_t>{7, 8, 9, 0}));
        }
    }
}

TEST(Bytes, VectorsGoXYZWhateverTheirStorage)
{
    const kest::tessel::DVector3 v(1.0f, 2.0f, 3.0f);
    const Bytes bytes = Written(12, [&](BytesWriter& w) { return w.WriteDVector3(v); });
    EXPECT_EQ(bytes, (Bytes{0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0, 0, 0x40, 0x40}));
    const tessel::DQuaternion q(1.0f, 2.0f, 3.0f, 4.0f);
    const Bytes qb = Written(16, [&](BytesWriter& w) { return w.WriteDQuaternion(q); });
    // Bytes 12 to 15 hold the fourth component, 4.0f, whose bits 0x40800000 are stored as 00 00 80
    // 40.
    EXPECT_EQ(qb[12], 0x00);
    EXPECT_EQ(qb[15], 0x40);

    // Either twin reads the same bytes; a short read keeps the components before it.
    Bytes copy = bytes;
    // Room for 8 of the 12 bytes covers x and y. The nines below show that z keeps its old value,
    // and the position stays after y.
    BytesReader r(copy, 8);
    tessel::DVector3 read(9.0f, 9.0f, 9.0f);
    EXPECT_FALSE(r.ReadDVector3(read));
    EXPECT_EQ(read.x.u, DFloat::one.u);
    EXPECT_EQ(read.y.u, DFloat::two.u);
    EXPECT_EQ(read.z.u, DFloat::nine.u);
    EXPECT_EQ(r.Length(), 8);

    bool ok = true;
    // Two components take 8 bytes and the third would need 12, so with room for 10 the first two
    // stay written although the call fails.
    const Bytes partial = Written(
        10, [&](BytesWriter& w) { return w.WriteDVector3(v); }, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(partial.size(), 8u);
}

TEST(Bytes, FloatArrays)
{
    const std::array<DFloat, 3> values = {DFloat::one, DFloat::two, DFloat::three};
    // A two-byte count and four bytes per value give 2 + 12 = 14 for the whole array, which a
    // count of 0 asks for, and 2 + 8 = 10 for two values.
    EXPECT_EQ(Written(32, [&](BytesWriter& w) { return w.WriteDFloatArray(values, 0); }).size(), 14u);
    EXPECT_EQ(Written(32, [&](BytesWriter& w) { return w.WriteDFloatArray(values, 2); }).size(), 10u);
    bool ok = true;
    EXPECT_TRUE(Written(
                    32, [&](BytesWriter& w) { return w.WriteDFloatArray(values, 4); }, &ok)
                    .empty());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(Written(
                    32, [&](BytesWriter& w) { return w.WriteDFloatArray(values, -1); }, &ok)
                    .empty());
    EXPECT_FALSE(ok);
    // Without room for the third value, the first two stay written.
    EXPECT_EQ(Written(
                  12, [&](BytesWriter& w) { return w.WriteDFloatArray(values, 0); }, &ok)
                  .size(),
              10u);
    EXPECT_FALSE(ok);

    // The count says three, but just two values follow.
    Bytes stored = {3, 0, 0, 0, 0x80, 0x3F, 0, 0, 0, 0x40};
    BytesReader big(stored, 10);
    std::array<DFloat, 2> small{};
    EXPECT_FALSE(big.ReadDFloatArray(small));
    // A count larger than the array is refused after it was read, so the position stays at 2.
    // ReadBytes goes back to the start in the same case.
    EXPECT_EQ(big.Length(), 2);
    BytesReader fits(stored, 10);
    std::array<DFloat, 4> room{};
    // Marks the place behind the three counted values, which the read must not touch.
    room[3] = DFloat::nine;
    EXPECT_FALSE(fits.ReadDFloatArray(room));
    EXPECT_EQ(room[0].u, DFloat::one.u);
    EXPECT_EQ(room[1].u, DFloat::two.u);
    EXPECT_EQ(room[3].u, DFloat::nine.u);
    Bytes zero = {0, 0};
    BytesReader none(zero, 2);
    EXPECT_TRUE(none.ReadDFloatArray(room));
}

TEST(Bytes, ArrayCountsAboveSixteenBitsAreRefused)
{
    std::vector<DFloat> values(65536, DFloat::one);
    // Space for all 65536 values and more, so the refusal below is about the count alone.
    Bytes buffer(2 + 4 * 65536 + 16);
    BytesWriter w(buffer, static_cast<std::int32_t>(buffer.size()));
    EXPECT_FALSE(w.WriteDFloatArray(values, 0));
    EXPECT_EQ(w.Length(), 0);
    // The same array passes once the count is limited to 65535, the largest that two bytes hold.
    EXPECT_TRUE(w.WriteDFloatArray(values, 65535));
    EXPECT_EQ(w.Length(), 2 + 4 * 65535);
    EXPECT_EQ(buffer[0], 0xFF);
    EXPECT_EQ(buffer[1], 0xFF);

    std::vector<kest::tessel::DVector3> vectors(65536);
    Bytes vbuffer(2 + 12 * 65536 + 16);
    BytesWriter vw(vbuffer, static_cast<std::int32_t>(vbuffer.size()));
    EXPECT_FALSE(vw.WriteDVector3Array<kest::tessel::DVector3>(vectors, 0));
    EXPECT_EQ(vw.Length(), 0);
    // With a count of 0 the size of the span decides, so the span itself is cut to 65535 vectors.
    EXPECT_TRUE(vw.WriteDVector3Array<kest::tessel::DVector3>(std::span(vectors).first(65535), 0));
    EXPECT_EQ(vw.Length(), 2 + 12 * 65535);
}

TEST(Bytes, VectorArrays)
{
    const std::array<kest::tessel::DVector3, 2> vectors = {kest::tessel::DVector3(1.0f, 2.0f, 3.0f),
                                                           kest::tessel::DVector3(4.0f, 5.0f, 6.0f)};
    // A count above the array's size writes the whole array.
    const Bytes whole =
        Written(64, [&](BytesWriter& w) { return w.WriteDVector3Array<kest::tessel::DVector3>(vectors, 5); });
    // 2 + 2 * 12 = 26 bytes, and the stored count is the real 2, not the 5 that was asked for.
    // WriteDFloatArray refuses such a count instead.
    EXPECT_EQ(whole.size(), 26u);
    EXPECT_EQ(whole[0], 2);
    bool ok = true;
    EXPECT_TRUE(Written(
                    64, [&](BytesWriter& w) { return w.WriteDVector3Array<kest::tessel::DVector3>(vectors, -1); }, &ok)
                    .empty());
    EXPECT_FALSE(ok);
    EXPECT_EQ(
        Written(64, [&](BytesWriter& w) { return w.WriteDVector3Array<kest::tessel::DVector3>(vectors, 1); }).size(),
        14u);

    Bytes copy = whole;
    BytesReader r(copy, static_cast<std::int32_t>(copy.size()));
    // Bytes written from one twin are read into the other. Two vectors arrive, so the third
    // element keeps its zeros.
    std::array<tessel::DVector3, 3> read{};
    EXPECT_TRUE(r.ReadDVector3Array<tessel::DVector3>(read));
    EXPECT_EQ(read[1].z.u, DFloat::six.u);
    EXPECT_EQ(read[2].x.u, 0u);
    BytesReader small(copy, static_cast<std::int32_t>(copy.size()));
    std::array<tessel::DVector3, 1> one{};
    EXPECT_FALSE(small.ReadDVector3Array<tessel::DVector3>(one));
    // Two vectors do not fit into one place; the count stays consumed, as with the float arrays.
    EXPECT_EQ(small.Length(), 2);
}

TEST(Bytes, ByteOrderReversal)
{
    EXPECT_EQ(kest::tessel::BytesData::ReverseUInt16(0x1234), 0x3412);
    EXPECT_EQ(kest::tessel::BytesData::ReverseUInt32(0x12345678u), 0x78563412u);
    EXPECT_EQ(kest::tessel::BytesData::ReverseUInt64(0x0102030405060708ull), 0x0807060504030201ull);
}

} // namespace
