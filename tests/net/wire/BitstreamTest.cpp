#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "framework/core/Errors.hpp"
#include "net/wire/FastBitConverter.hpp"
#include "net/wire/GlobalBitstreams.hpp"
#include "net/wire/InputBitstream.hpp"
#include "net/wire/OutputBitstream.hpp"
#include "tests/support/PoolBalanceTest.hpp"

namespace
{

using Bytes = std::vector<std::uint8_t>;

// The two name sets of the bit streams.
struct MessageCopy
{
    using Input = kest::InputBitstream;
    using Output = kest::OutputBitstream;
};
struct GlobalCopy
{
    using Input = client::InputBitstream;
    using Output = client::OutputBitstream;
};

template <class Names>
class BitstreamTest : public testing_support::PoolBalanceTest
{
protected:
    using In = typename Names::Input;
    using Out = typename Names::Output;

    static Bytes Written(const Out& oss)
    {
        const auto all = oss.GetBytes();
        return Bytes(all.begin(), all.begin() + oss.Length());
    }
    static Bytes Write(const std::function<bool(Out&)>& write)
    {
        Out oss;
        oss.Init(4, true);
        EXPECT_TRUE(write(oss));
        return Written(oss);
    }
};

using NameSets = ::testing::Types<MessageCopy, GlobalCopy>;
TYPED_TEST_SUITE(BitstreamTest, NameSets);

TYPED_TEST(BitstreamTest, EncodesEachKindLittleEndian)
{
    using Output = typename TestFixture::Out;
    struct Case
    {
        const char* what;
        std::function<bool(Output&)> write;
        Bytes bytes;
    };
    const std::vector<Case> cases = {
        {"true, false", [](Output& o) { return o.WriteBool(true) && o.WriteBool(false); }, {1, 0}},
        {"i8 -1", [](Output& o) { return o.WriteInt8(-1); }, {0xFF}},
        {"u16 256", [](Output& o) { return o.WriteUInt16(256); }, {0x00, 0x01}},
        {"i16 -2", [](Output& o) { return o.WriteInt16(-2); }, {0xFE, 0xFF}},
        {"i32 1", [](Output& o) { return o.WriteInt32(1); }, {1, 0, 0, 0}},
        {"u32", [](Output& o) { return o.WriteUInt32(0x01020304U); }, {4, 3, 2, 1}},
        {"i64 -2", [](Output& o) { return o.WriteInt64(-2); }, {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"u64", [](Output& o) { return o.WriteUInt64(0x0102030405060708ULL); }, {8, 7, 6, 5, 4, 3, 2, 1}},
        {"f32 1.0", [](Output& o) { return o.WriteFloat(1.0F); }, {0x00, 0x00, 0x80, 0x3F}},
        {"f64 1.0", [](Output& o) { return o.WriteDouble(1.0); }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"string abc", [](Output& o) { return o.WriteString("abc"); }, {0x03, 0x00, 0x61, 0x62, 0x63}},
        {"absent string", [](Output& o) { return o.WriteString(std::string_view{}); }, {0, 0}},
        {"empty string", [](Output& o) { return o.WriteString(""); }, {0, 0}},
        {"byte block",
         [](Output& o) {
             return o.WriteBytes(Bytes{9, 8});
         },
         {2, 0, 9, 8}},
        {"first bytes of a block",
         [](Output& o) {
             return o.WriteBytes(Bytes{9, 8, 7}, 1);
         },
         {1, 0, 9}},
        {"raw",
         [](Output& o) {
             return o.WriteRaw(Bytes{9, 8, 7}, 2);
         },
         {9, 8}},
        {"i32 array",
         [](Output& o) {
             return o.WriteInt32(std::vector<std::int32_t>{1, 2});
         },
         {2, 0, 1, 0, 0, 0, 2, 0, 0, 0}},
        {"i64 array",
         [](Output& o) { return o.WriteInt64(std::vector<std::int64_t>{1}); },
         {1, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"f32 array", [](Output& o) { return o.WriteFloat(std::vector<float>{1.0F}); }, {1, 0, 0, 0, 0x80, 0x3F}},
        {"bool array",
         [](Output& o) {
             return o.WriteBool(std::vector<bool>{true, false});
         },
         {2, 0, 1, 0}},
        {"string array",
         [](Output& o) {
             return o.WriteString(std::vector<std::string>{"a", ""});
         },
         {2, 0, 1, 0, 0x61, 0, 0}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(TestFixture::Write(c.write), c.bytes) << c.what;
    }
}

TYPED_TEST(BitstreamTest, ReadsWhatWasWritten)
{
    using Output = typename TestFixture::Out;
    using Input = typename TestFixture::In;
    const Bytes bytes = TestFixture::Write(
        [](Output& o)
        {
            return o.WriteUInt8(200) && o.WriteInt8(-3) && o.WriteInt16(-300) && o.WriteUInt16(60000) &&
                   o.WriteInt32(-70000) && o.WriteUInt32(4000000000U) && o.WriteInt64(-5) && o.WriteUInt64(~0ULL) &&
                   o.WriteFloat(-2.5F) && o.WriteDouble(0.125) && o.WriteBool(true) && o.WriteString("h\xC3\xA9llo") &&
                   o.WriteBytes(Bytes{1, 2, 3}) && o.WriteInt32(std::vector<std::int32_t>{7, -7}) &&
                   o.WriteString(std::vector<std::string>{"x"});
        });
    Input iss(bytes, static_cast<std::int32_t>(bytes.size()));
    EXPECT_EQ(iss.ReadUInt8(), 200);
    EXPECT_EQ(iss.ReadInt8(), -3);
    EXPECT_EQ(iss.ReadInt16(), -300);
    EXPECT_EQ(iss.ReadUInt16(), 60000);
    EXPECT_EQ(iss.ReadInt32(), -70000);
    EXPECT_EQ(iss.ReadUInt32(), 4000000000U);
    EXPECT_EQ(iss.ReadInt64(), -5);
    EXPECT_EQ(iss.ReadUInt64(), ~0ULL);
    EXPECT_EQ(iss.ReadFloat(), -2.5F);
    EXPECT_EQ(iss.ReadDouble(), 0.125);
    EXPECT_TRUE(iss.ReadBool());
    EXPECT_EQ(iss.ReadString(), "h\xC3\xA9llo");
    Bytes block;
    EXPECT_TRUE(iss.ReadBytes(block));
    EXPECT_EQ(block, (Bytes{1, 2, 3}));
    std::vector<std::int32_t> ints;
    EXPECT_TRUE(iss.ReadInt32(ints));
    EXPECT_EQ(ints, (std::vector<std::int32_t>{7, -7}));
    std::vector<std::string> strings;
    EXPECT_TRUE(iss.ReadString(strings));
    EXPECT_EQ(strings, (std::vector<std::string>{"x"}));
    EXPECT_EQ(iss.Pos(), iss.Length());
}

TYPED_TEST(BitstreamTest, ValueReadsOnShortDataGiveTheirDefaultsAndKeepThePosition)
{
    using Input = typename TestFixture::In;
    const Bytes one{0x7F};
    struct Case
    {
        const char* what;
        std::function<bool(Input&)> readGivesDefault;
    };
    const std::vector<Case> cases = {
        {"ReadInt16", [](Input& i) { return i.ReadInt16() == -1; }},
        {"ReadUInt16", [](Input& i) { return i.ReadUInt16() == 0; }},
        {"ReadInt32", [](Input& i) { return i.ReadInt32() == -1; }},
        {"ReadUInt32", [](Input& i) { return i.ReadUInt32() == 0; }},
        {"ReadInt64", [](Input& i) { return i.ReadInt64() == 0; }},
        {"ReadUInt64", [](Input& i) { return i.ReadUInt64() == 0; }},
        {"ReadFloat", [](Input& i) { return i.ReadFloat() == 0.0F; }},
        {"ReadDouble", [](Input& i) { return i.ReadDouble() == 0.0; }},
        {"ReadString", [](Input& i) { return i.ReadString().empty(); }},
    };
    for (const Case& c : cases)
    {
        Input iss(one, 1);
        EXPECT_TRUE(c.readGivesDefault(iss)) << c.what;
        EXPECT_EQ(iss.Pos(), 0) << c.what;
    }
    Input empty(one, 0);
    EXPECT_EQ(empty.ReadUInt8(), 0);
    EXPECT_EQ(empty.ReadInt8(), 0);
    EXPECT_FALSE(empty.ReadBool());
    std::int32_t untouched = 42;
    EXPECT_FALSE(empty.ReadInt32(untouched));
    EXPECT_EQ(untouched, 42);
}

TYPED_TEST(BitstreamTest, AnyNonZeroByteReadsAsTrue)
{
    const Bytes seven{7};
    typename TestFixture::In iss(seven, 1);
    EXPECT_TRUE(iss.ReadBool());
}

TYPED_TEST(BitstreamTest, CountsBeyondTheDataFailAndRestoreThePosition)
{
    using Input = typename TestFixture::In;
    const Bytes text{10, 0, 'a', 'b', 'c', 'd'};
    Input iss(text, 6);
    std::string value = "old";
    EXPECT_FALSE(iss.ReadString(value));
    EXPECT_EQ(value, "old");
    EXPECT_EQ(iss.Pos(), 0);
    EXPECT_EQ(iss.ReadUInt16(), 10); // the next read sees the count again

    Input block(text, 6);
    Bytes out{1};
    EXPECT_FALSE(block.ReadBytes(out));
    EXPECT_EQ(block.Pos(), 0);
    EXPECT_EQ(out, Bytes{1});
}

TYPED_TEST(BitstreamTest, AnArrayCutShortKeepsTheElementsRead)
{
    const Bytes bytes{3, 0, 1, 0, 0, 0, 2, 0, 0, 0};
    typename TestFixture::In iss(bytes, static_cast<std::int32_t>(bytes.size()));
    std::vector<std::int32_t> values;
    EXPECT_FALSE(iss.ReadInt32(values));
    EXPECT_EQ(values, (std::vector<std::int32_t>{1, 2, 0}));
}

TYPED_TEST(BitstreamTest, AnEmptyByteBlockLeavesTheOutArrayAlone)
{
    const Bytes bytes{0, 0};
    typename TestFixture::In iss(bytes, 2);
    Bytes out{5, 6};
    EXPECT_TRUE(iss.ReadBytes(out));
    EXPECT_EQ(out, (Bytes{5, 6}));
    EXPECT_EQ(iss.Pos(), 2);
}

TYPED_TEST(BitstreamTest, InvalidUtf8BecomesReplacementCharacters)
{
    struct Case
    {
        Bytes text;
        std::string read;
    };
    const std::vector<Case> cases = {
        {{0xC3, 0x28}, "\xEF\xBF\xBD("},
        {{'a', 0xE2, 0x82}, "a\xEF\xBF\xBD"},
        {{0xFF, 'b'},
         "\xEF\xBF\xBD"
         "b"},
        {{0xED, 0xA0, 0x80}, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // an encoded surrogate
        {{0xF0, 0x9F, 0x98, 0x80}, "\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases)
    {
        Bytes bytes{static_cast<std::uint8_t>(c.text.size()), 0};
        bytes.insert(bytes.end(), c.text.begin(), c.text.end());
        typename TestFixture::In iss(bytes, static_cast<std::int32_t>(bytes.size()));
        EXPECT_EQ(iss.ReadString(), c.read);
        EXPECT_EQ(iss.Pos(), iss.Length());
    }
}

TYPED_TEST(BitstreamTest, NoAccessOutsideTheData)
{
    using Input = typename TestFixture::In;
    using Output = typename TestFixture::Out;
    const Bytes bytes{1, 2, 3, 4};
    Input iss(bytes, 4);
    iss.Skip(5);
    EXPECT_EQ(iss.ReadUInt8(), 0);
    EXPECT_EQ(iss.Pos(), 5);
    iss.Reset();
    iss.Skip(-1);
    EXPECT_EQ(iss.ReadUInt8(), 0);
    EXPECT_EQ(iss.ReadString(), "");

    Input clamped(bytes, 1000, 0);
    EXPECT_EQ(clamped.Length(), 4);
    EXPECT_EQ(clamped.ReadInt32(), 0x04030201);

    Output grow;
    grow.Init(4, true);
    grow.Skip(5);
    EXPECT_FALSE(grow.WriteUInt8(1));
    EXPECT_EQ(grow.GetBytes().size(), 4U);
    grow.Reset();
    grow.Skip(-1);
    EXPECT_FALSE(grow.WriteUInt8(1));
}

TYPED_TEST(BitstreamTest, AFixedWriterNeverGrowsAndAnOwnedOneGrows)
{
    using Output = typename TestFixture::Out;
    Bytes four(4);
    Output fixed;
    fixed.Init(four, 4);
    EXPECT_TRUE(fixed.WriteInt32(1));
    EXPECT_FALSE(fixed.WriteUInt8(1));
    EXPECT_EQ(four, (Bytes{1, 0, 0, 0}));

    Output grows;
    grows.Init(4, true);
    EXPECT_TRUE(grows.WriteInt64(1));
    EXPECT_EQ(grows.GetBytes().size(), 16U);
    EXPECT_EQ(grows.Length(), 8);

    Output refuses;
    refuses.Init(4, false);
    EXPECT_FALSE(refuses.WriteInt64(1));
    EXPECT_EQ(refuses.Length(), 0);
}

// A fixed-size write lands only inside the caller's span: guard bytes on both sides stay untouched, whatever the
// position (negative ones included) and whatever the span's length (shorter than the value included).
TYPED_TEST(BitstreamTest, AFixedSizeWriteStaysInsideTheBuffer)
{
    using Output = typename TestFixture::Out;
    struct Case
    {
        std::int32_t length;
        std::int32_t skip;
        int size;
        bool fits;
    };
    const Case cases[] = {
        {8, 0, 8, true},   {8, 4, 4, true},   {8, 5, 4, false},  {8, 8, 1, false}, {8, -1, 1, false},
        {8, -2, 4, false}, {8, -8, 8, false}, {8, -9, 8, false}, {3, 0, 4, false}, {3, 1, 2, true},
        {0, 0, 1, false},  {1, 0, 2, false},  {7, 0, 8, false},  {8, 9, 1, false},
    };
    constexpr std::size_t Guard = 16;
    for (const Case& c : cases)
    {
        Bytes backing(Guard + static_cast<std::size_t>(c.length) + Guard, 0xAA);
        Output oss;
        oss.Init(std::span<std::uint8_t>(backing).subspan(Guard, static_cast<std::size_t>(c.length)), c.length);
        oss.Skip(c.skip);
        bool written = false;
        switch (c.size)
        {
            case 1:
                written = oss.WriteUInt8(0x11);
                break;
            case 2:
                written = oss.WriteUInt16(0x1111);
                break;
            case 4:
                written = oss.WriteUInt32(0x11111111U);
                break;
            default:
                written = oss.WriteUInt64(0x1111111111111111ULL);
                break;
        }
        const std::string what = "length " + std::to_string(c.length) + " at " + std::to_string(c.skip) + ", " +
                                 std::to_string(c.size) + " bytes";
        EXPECT_EQ(written, c.fits) << what;
        EXPECT_EQ(oss.Pos(), c.skip + (c.fits ? c.size : 0)) << what;
        for (std::size_t i = 0; i < backing.size(); ++i)
        {
            const auto at = static_cast<std::int64_t>(i) - static_cast<std::int64_t>(Guard);
            const bool inValue = c.fits && at >= c.skip && at < c.skip + c.size;
            EXPECT_EQ(backing[i], inValue ? 0x11 : 0xAA) << what << ", byte " << at;
        }
    }
}

// An array writes exactly what its count and its elements written one by one would: the same bytes, position,
// result and, for a writer that grows, the same buffer size; one that cannot grow keeps the elements that fit.
TYPED_TEST(BitstreamTest, AnArrayWritesAsItsElementsOneByOne)
{
    using Output = typename TestFixture::Out;
    const std::vector<std::int32_t> ints{1, -2, 0x7FFFFFFF, 4};
    const std::vector<std::int64_t> longs{-1, 0x0102030405060708LL};
    const std::vector<float> floats{1.5F, -0.0F, 3.0F};
    // The count, then each element by its own write.
    const auto oneByOne = [](const auto& values, auto writeOne)
    {
        return [&values, writeOne](Output& o)
        {
            bool ok = o.WriteUInt16(static_cast<std::uint16_t>(values.size()));
            for (const auto v : values)
            {
                ok = ok && writeOne(o, v);
            }
            return ok;
        };
    };
    struct Case
    {
        const char* what;
        std::function<bool(Output&)> array;
        std::function<bool(Output&)> oneByOne;
    };
    const std::vector<Case> cases = {
        {"i32", [&](Output& o) { return o.WriteInt32(ints); },
         oneByOne(ints, [](Output& o, std::int32_t v) { return o.WriteInt32(v); })},
        {"i64", [&](Output& o) { return o.WriteInt64(longs); },
         oneByOne(longs, [](Output& o, std::int64_t v) { return o.WriteInt64(v); })},
        {"f32", [&](Output& o) { return o.WriteFloat(floats); },
         oneByOne(floats, [](Output& o, float v) { return o.WriteFloat(v); })},
    };
    struct Writer
    {
        const char* what;
        std::function<void(Output&, Bytes&)> init;
    };
    const std::vector<Writer> writers = {
        {"room to spare", [](Output& o, Bytes& b) { o.Init(b, static_cast<std::int32_t>(b.size())); }},
        {"exact room", [](Output& o, Bytes& b) { o.Init(b, 1 + 2 + 4 * 4); }},
        {"one byte short", [](Output& o, Bytes& b) { o.Init(b, 1 + 2 + 4 * 4 - 1); }},
        {"grows", [](Output& o, Bytes&) { o.Init(3, true); }},
        {"cannot grow", [](Output& o, Bytes&) { o.Init(9, false); }},
    };
    for (const Case& c : cases)
    {
        for (const Writer& w : writers)
        {
            Bytes arrayBuffer(64, 0xAA);
            Bytes referenceBuffer(64, 0xAA);
            Output array;
            Output reference;
            w.init(array, arrayBuffer);
            w.init(reference, referenceBuffer);
            // Start off the buffer's first byte, so that the elements are not aligned.
            EXPECT_EQ(array.WriteUInt8(7), reference.WriteUInt8(7));
            EXPECT_EQ(c.array(array), c.oneByOne(reference)) << c.what << ", " << w.what;
            EXPECT_EQ(array.Length(), reference.Length()) << c.what << ", " << w.what;
            EXPECT_EQ(Bytes(array.GetBytes().begin(), array.GetBytes().end()),
                      Bytes(reference.GetBytes().begin(), reference.GetBytes().end()))
                << c.what << ", " << w.what;
        }
    }
}

TYPED_TEST(BitstreamTest, SixteenBitCountsRefuseLongerValuesBeforeWriting)
{
    using Output = typename TestFixture::Out;
    for (const std::size_t size : {std::size_t{65535}, std::size_t{65536}})
    {
        const bool fits = size == 65535;
        const std::string text(size, 'a');
        const Bytes block(size, 1);
        const std::vector<std::int32_t> ints(size, 1);
        const std::vector<bool> flags(size, true);
        const std::vector<std::function<bool(Output&)>> writes = {
            [&](Output& o) { return o.WriteString(text); },
            [&](Output& o) { return o.WriteBytes(block); },
            [&](Output& o) { return o.WriteBytes(block, static_cast<std::int32_t>(size)); },
            [&](Output& o) { return o.WriteRaw(block, static_cast<std::int32_t>(size)); },
            [&](Output& o) { return o.WriteInt32(ints); },
            [&](Output& o) { return o.WriteBool(flags); },
        };
        for (std::size_t i = 0; i < writes.size(); ++i)
        {
            Output oss;
            oss.Init(16, true);
            EXPECT_EQ(writes[i](oss), fits) << "write " << i << " of " << size;
            if (!fits)
            {
                EXPECT_EQ(oss.Length(), 0) << "write " << i;
            }
        }
    }
}

TEST(GlobalBitstreamTest, BigStringsCarryAFourByteCount)
{
    client::OutputBitstream oss;
    oss.Init(4, true);
    ASSERT_TRUE(oss.WriteBigString("abc"));
    ASSERT_TRUE(oss.WriteBigString(std::string_view{}));
    const auto all = oss.GetBytes();
    EXPECT_EQ(Bytes(all.begin(), all.begin() + oss.Length()), (Bytes{3, 0, 0, 0, 'a', 'b', 'c', 0, 0, 0, 0}));

    client::InputBitstream iss(all, static_cast<std::int32_t>(oss.Length()));
    std::string value;
    EXPECT_TRUE(iss.ReadBigString(value));
    EXPECT_EQ(value, "abc");
    EXPECT_TRUE(iss.ReadBigString(value));
    EXPECT_EQ(value, "");

    const Bytes cut{9, 0, 0, 0, 'a'};
    client::InputBitstream short_(cut, 5);
    EXPECT_FALSE(short_.ReadBigString(value));
    EXPECT_EQ(short_.Pos(), 0);
}

TEST(FastBitConverterTest, StoresLittleEndianAndChecksTheRange)
{
    Bytes buffer(6);
    kest::FastBitConverter::GetBytes(buffer, 2, std::int32_t{0x01020304});
    EXPECT_EQ(buffer, (Bytes{0, 0, 4, 3, 2, 1}));
    kest::FastBitConverter::GetBytes(buffer, 0, 1.0F);
    EXPECT_EQ(buffer, (Bytes{0, 0, 0x80, 0x3F, 2, 1}));
    EXPECT_THROW(kest::FastBitConverter::GetBytes(buffer, 3, std::uint32_t{1}), mox::ArgumentOutOfRange);
    EXPECT_THROW(kest::FastBitConverter::WriteLittleEndian(buffer, -1, std::uint16_t{1}), mox::ArgumentOutOfRange);
    EXPECT_EQ(kest::ByteReverse::ReverseUInt16(0x0102), 0x0201);
    EXPECT_EQ(kest::ByteReverse::ReverseUInt32(0x01020304U), 0x04030201U);
    EXPECT_EQ(kest::ByteReverse::ReverseUInt64(0x0102030405060708ULL), 0x0807060504030201ULL);
}

} // namespace
