/*
 * Pins down the binary reader one value at a time: numbers, strings, nested records, file headers
 * and the digest. Inputs are built in memory, byte by byte or through ByteSink and the file
 * writers, and many checks look at where a read leaves the position as well as at its value. Reads
 * that would cross a bound must end in one exception type with one fixed text, which
 * ExpectOutOfBound checks.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/Errors.hpp"
#include "framework/data/DataReader.hpp"
#include "tests/support/DesignDataWriter.hpp"

namespace
{

using design_data_writer::ByteSink;
using kest::table::DataReader;

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<std::uint8_t> out;
    for (int v : values)
    {
        out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

// Takes the read as a callable so that it runs inside the try. An exception of another type is not
// caught here and fails the test.
void ExpectOutOfBound(auto&& read)
{
    try
    {
        read();
        FAIL() << "no error";
    }
    catch (const mox::OutOfStructBound& e)
    {
        EXPECT_STREQ(e.what(), "Out of struct bound");
    }
}

TEST(DataReaderTest, ReadsLittleEndianValues)
{
    // The 21 bytes are 4 + 4 + 8 + 4 + 1, so the bool ends exactly at the bound. The float is 00
    // 00 C0 3F, or 0x3FC00000, which is 1.5. The bool byte is 2, so values other than 1 count as
    // true.
    const auto bytes = Bytes(
        {0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0x00, 0xC0, 0x3F, 0x02});
    DataReader reader(bytes);
    EXPECT_EQ(reader.ReadInt32(), 0x12345678);
    EXPECT_EQ(reader.ReadUInt32(), 0xFFFFFFFFu);
    EXPECT_EQ(reader.ReadInt64(), static_cast<std::int64_t>(0x8000000000000001ull));
    EXPECT_EQ(reader.ReadFloat(), 1.5f);
    EXPECT_TRUE(reader.ReadBool());
    // At the bound a tag read reports the end as -1, while a value read throws.
    EXPECT_EQ(reader.ReadTag(), -1);
    ExpectOutOfBound([&] { reader.ReadBool(); });
}

TEST(DataReaderTest, SubReaderSharesThePositionAndHasItsOwnBound)
{
    ByteSink sink;
    sink.Int32(1);
    sink.Int32(2);
    sink.Int32(3);
    DataReader reader(sink.Bytes());
    reader.ConvertNewLine(true);
    // The sub reader may use 4 of the 12 bytes: it reads 1 and is then at its end. Its reads move
    // the parent along, so the parent continues with 2.
    DataReader sub(reader, 4);
    EXPECT_TRUE(sub.ConvertNewLine());
    EXPECT_EQ(sub.ReadInt32(), 1);
    EXPECT_EQ(sub.ReadTag(), -1);
    ExpectOutOfBound([&] { sub.ReadInt32(); });
    EXPECT_EQ(reader.Position(), 4);
    EXPECT_EQ(reader.ReadInt32(), 2);
}

TEST(DataReaderTest, CountsAreCheckedBeforeAnything)
{
    // Four bytes follow the count, so 5 is the smallest count that is too large. INT32_MAX would
    // slip past a check that adds it to the position and overflows.
    for (const std::int32_t count : {-1, INT32_MIN, 5, INT32_MAX})
    {
        ByteSink sink;
        sink.Int32(count);
        sink.Int32(0);
        DataReader reader(sink.Bytes());
        ExpectOutOfBound([&] { reader.ReadBytes(); });
        DataReader strings(sink.Bytes());
        ExpectOutOfBound([&] { strings.ReadString(); });
    }
}

TEST(DataReaderTest, StringsDecodeUtf8WithReplacementAndOptionalNewLines)
{
    struct Case
    {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"\xE4\xB8\xAD", "\xE4\xB8\xAD"},
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"\xE4\xB8", "\xEF\xBF\xBD"},                             // truncated: one replacement
        {"\xC0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD"},                 // overlong lead
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // surrogate
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // past U+10FFFF
    };
    for (const Case& c : cases)
    {
        ByteSink sink;
        sink.String(c.bytes);
        DataReader reader(sink.Bytes());
        EXPECT_EQ(reader.ReadString(), c.text) << c.bytes;
    }

    // The text holds a backslash and an n as two characters. Conversion replaces that pair
    // wherever it stands, even after another backslash, so two backslashes and an n become one
    // backslash and a line feed.
    ByteSink sink;
    sink.String("a\\nb\\\\n");
    DataReader plain(sink.Bytes());
    EXPECT_EQ(plain.ReadString(), "a\\nb\\\\n");
    DataReader converted(sink.Bytes());
    converted.ConvertNewLine(true);
    EXPECT_EQ(converted.ReadString(), "a\nb\\\n");
}

TEST(DataReaderTest, StructLengthsAreBoundedAndThePositionMovesToTheBound)
{
    ByteSink sink;
    // The length 8 covers 11 and 22, but the handler reads only 11. ReadStruct then jumps to the
    // end of the record, so the next value is 33 and not 22.
    sink.Int32(8);
    sink.Int32(11);
    sink.Int32(22);
    sink.Int32(33);
    DataReader reader(sink.Bytes());
    const kest::table::DeserializeHandler<std::int32_t> readOne = [](std::int32_t& ins, DataReader& sub)
    { ins = sub.ReadInt32(); };
    EXPECT_EQ(reader.ReadStruct(readOne), 11);
    EXPECT_EQ(reader.ReadInt32(), 33);

    // Twelve bytes follow the length, which makes 13 the smallest length that is too large.
    for (const std::int32_t length : {-1, 13, INT32_MAX})
    {
        ByteSink bad;
        bad.Int32(length);
        bad.Int32(0);
        bad.Int32(0);
        bad.Int32(0);
        DataReader badReader(bad.Bytes());
        ExpectOutOfBound([&] { badReader.ReadStruct(readOne); });
    }
}

TEST(DataReaderTest, HeaderStates)
{
    using design_data_writer::Broken;
    using design_data_writer::WriteBroken;
    using kest::table::FileState;
    struct Case
    {
        std::vector<std::uint8_t> bytes;
        FileState state;
    };
    const Case cases[] = {
        {design_data_writer::WriteFile(std::vector<std::uint8_t>{}), FileState::OK},
        {WriteBroken(Broken::BadTag), FileState::InvalidTag},
        {WriteBroken(Broken::BadVersion), FileState::InvalidVersion},
        {WriteBroken(Broken::BadDigest), FileState::InvalidData},
    };
    for (const Case& c : cases)
    {
        // ReadHeader reports a bad header through its result and does not throw.
        DataReader reader(c.bytes);
        EXPECT_EQ(reader.ReadHeader(kest::table::DesignCombine::GetBuildID()), c.state);
    }
}

TEST(DataReaderTest, Md5MatchesKnownDigests)
{
    const std::string abc = "abc";
    EXPECT_EQ(kest::table::Md5Hex({}), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(kest::table::Md5Hex({reinterpret_cast<const std::uint8_t*>(abc.data()), abc.size()}),
              "900150983cd24fb0d6963f7d28e17f72");
}

} // namespace
