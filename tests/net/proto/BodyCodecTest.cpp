#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/proto/BodyCodec.hpp"
#include "tests/net/CountingNew.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/PoolBalanceTest.hpp"
#include "tests/support/TestMessages.hpp"

namespace
{

using testing_support::TestColor;
using testing_support::TestEmpty;
using testing_support::TestEntry;
using testing_support::TestHotfixAll;
using testing_support::TestNoReset;
using testing_support::TestPoint;
using testing_support::TestStableAll;
using Bytes = std::vector<std::uint8_t>;

template <class T>
Bytes Marshalled(const T& msg)
{
    kest::OutputBitstream oss;
    oss.Init(16, true);
    EXPECT_TRUE(msg.Marshal(oss));
    const auto all = oss.GetBytes();
    return Bytes(all.begin(), all.begin() + oss.Length());
}

template <class T>
bool Unmarshalled(T& msg, const Bytes& body)
{
    kest::InputBitstream iss(body, static_cast<std::int32_t>(body.size()), 0);
    return msg.Unmarshal(iss);
}

template <class Msg>
void Fill(Msg& msg)
{
    msg.Small = 200;
    msg.Signed = -5;
    msg.Flag = true;
    msg.Port = 8080;
    msg.Code = -42;
    msg.Mask = 0xF0F0F0F0U;
    msg.Color = TestColor::Blue;
    msg.Big = -1234567890123LL;
    msg.Token = 0xFEDCBA9876543210ULL;
    msg.Ratio = 0.75F;
    msg.Name = "snake \xE2\x9C\x93";
    msg.Ints = {1, -2, 3};
    msg.Longs = {1LL << 40};
    msg.Blob = {0, 255, 7};
    msg.Items.resize(2);
}

class BodyCodecTest : public testing_support::PoolBalanceTest
{
};

TEST_F(BodyCodecTest, AMessageWithoutFieldsWritesNothingAndReadsAnEmptyBody)
{
    client::PoolPtr<TestEmpty> msg = TestEmpty::New<TestEmpty>();
    EXPECT_TRUE(Marshalled(*msg).empty());
    EXPECT_TRUE(Unmarshalled(*msg, {}));
}

TEST_F(BodyCodecTest, EveryKindRoundTripsInBothFamilies)
{
    client::PoolPtr<TestStableAll> stable = TestStableAll::New<TestStableAll>();
    Fill(*stable);
    stable->Inner.X = 9;
    stable->Items[1].Y = -1;
    client::PoolPtr<TestStableAll> stableBack = TestStableAll::New<TestStableAll>();
    EXPECT_TRUE(Unmarshalled(*stableBack, Marshalled(*stable)));
    EXPECT_TRUE(kest::proto::BodyEquals(*stable, *stableBack));

    client::PoolPtr<TestHotfixAll> hotfix = TestHotfixAll::New<TestHotfixAll>();
    Fill(*hotfix);
    hotfix->Items[0].Name = "first";
    client::PoolPtr<TestHotfixAll> hotfixBack = TestHotfixAll::New<TestHotfixAll>();
    EXPECT_TRUE(Unmarshalled(*hotfixBack, Marshalled(*hotfix)));
    EXPECT_TRUE(kest::proto::BodyEquals(*hotfix, *hotfixBack));
    EXPECT_EQ(hotfixBack->Items[0].Name, "first");
}

TEST_F(BodyCodecTest, DefaultsAreWrittenInFullAndANullStringAsTwoZeroBytes)
{
    const TestStableAll msg;
    // 13 bytes of small numbers, enum 4, i64 8, u64 8, f32 4, string 2, two arrays 2 + 2, bytes 2, record 8,
    // list count 2.
    EXPECT_EQ(Marshalled(msg).size(), 55U);
    EXPECT_EQ(Marshalled(TestEntry{}), (Bytes{0, 0, 0, 0, 0, 0}));
}

TEST_F(BodyCodecTest, AMissingListCountReadsAsAnEmptyList)
{
    TestNoReset msg;
    msg.Entries.resize(3);
    EXPECT_TRUE(Unmarshalled(msg, {5, 0, 0, 0}));
    EXPECT_EQ(msg.Frame, 5);
    EXPECT_TRUE(msg.Entries.empty());
}

TEST_F(BodyCodecTest, ABodyEndingInsideAListElementFailsAndKeepsTheElementsBefore)
{
    TestNoReset msg;
    // Frame 1, two entries: (7, "ab") and an entry cut inside its name.
    const Bytes body{1, 0, 0, 0, 2, 0, 7, 0, 0, 0, 2, 0, 'a', 'b', 8, 0, 0, 0, 5, 0, 'x'};
    EXPECT_FALSE(Unmarshalled(msg, body));
    ASSERT_EQ(msg.Entries.size(), 1U);
    EXPECT_EQ(msg.Entries[0].Id, 7);
    EXPECT_EQ(msg.Entries[0].Name, "ab");
}

TEST_F(BodyCodecTest, AHugeListCountOverFewBytesMakesOneElementAtMost)
{
    TestNoReset msg;
    const Bytes body{1, 0, 0, 0, 0xFF, 0xFF, 1, 0};
    const std::uint64_t before = net_tests::ThreadAllocations();
    EXPECT_FALSE(Unmarshalled(msg, body));
    EXPECT_LE(net_tests::ThreadAllocations() - before, 1U);
    EXPECT_TRUE(msg.Entries.empty());
}

TEST_F(BodyCodecTest, AFailedEnumReadLeavesTheOldValue)
{
    TestStableAll msg;
    msg.Color = TestColor::Blue;
    Bytes body(13, 0);
    body.push_back(1);
    body.push_back(0);
    EXPECT_FALSE(Unmarshalled(msg, body));
    EXPECT_EQ(msg.Color, TestColor::Blue);
}

TEST_F(BodyCodecTest, MarshalAllocatesNothing)
{
    TestHotfixAll msg;
    Fill(msg);
    msg.Name = std::string(100, 'n');
    msg.Items[0].Name = std::string(100, 'i');
    std::vector<std::uint8_t> buffer(4096);
    kest::OutputBitstream oss;
    oss.Init(buffer, 4096);
    const std::uint64_t before = net_tests::ThreadAllocations();
    EXPECT_TRUE(msg.Marshal(oss));
    EXPECT_EQ(net_tests::ThreadAllocations() - before, 0U);
}

TEST_F(BodyCodecTest, PoolsRunTheResetStepUnlessTheTypeHasNone)
{
    {
        client::PoolPtr<TestStableAll> used = TestStableAll::New<TestStableAll>();
        Fill(*used);
        used->Inner.Y = 3;
    }
    client::PoolPtr<TestStableAll> reused = TestStableAll::New<TestStableAll>();
    EXPECT_TRUE(kest::proto::BodyEquals(*reused, TestStableAll{}));

    {
        client::PoolPtr<TestNoReset> used = TestNoReset::New<TestNoReset>();
        used->Frame = 12;
    }
    EXPECT_EQ(TestNoReset::New<TestNoReset>()->Frame, 12);
}

TEST_F(BodyCodecTest, ClonesAreDeepCopiesOfNoPool)
{
    client::PoolPtr<TestHotfixAll> msg = TestHotfixAll::New<TestHotfixAll>();
    Fill(*msg);
    client::PoolPtr<TestHotfixAll> copy = kest::proto::ProtocolObject::Clone(*msg);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->MadeByPool());
    EXPECT_TRUE(kest::proto::BodyEquals(*msg, *copy));

    TestStableAll stable;
    Fill(stable);
    client::PoolPtr<TestStableAll> stableCopy = kest::proto::StableProto::Clone(stable);
    ASSERT_NE(stableCopy, nullptr);
    EXPECT_TRUE(kest::proto::BodyEquals(stable, *stableCopy));
}

TEST_F(BodyCodecTest, ABodyOverTheCloneBufferCannotBeCloned)
{
    testing_support::LogCapture log;
    TestHotfixAll hotfix;
    hotfix.Blob.assign(40000, 1);
    EXPECT_EQ(kest::proto::ProtocolObject::Clone(hotfix), nullptr);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"protocol clone marshal failed----TestHotfixAll"});

    TestStableAll stable;
    stable.Blob.assign(40000, 1);
    EXPECT_EQ(kest::proto::StableProto::Clone(stable), nullptr);
    EXPECT_EQ(log.Errors().size(), 1U);
}

TEST_F(BodyCodecTest, MessageIDsAndOwnershipThroughTheInterface)
{
    EXPECT_EQ(TestPoint{}.GetMessageID(), 0);
    EXPECT_EQ(TestStableAll{}.GetMessageID(), 60001);
    client::PoolPtr<kest::proto::IProtoMessage> msg = TestHotfixAll::New<TestHotfixAll>();
    EXPECT_TRUE(msg->MadeByPool());
    EXPECT_EQ(msg->GetMessageID(), 60002);
    client::PoolPtr<kest::proto::IProtoMessage> plain(new TestEmpty());
    EXPECT_FALSE(plain->MadeByPool());
}

TEST_F(BodyCodecTest, FieldsAreVisitedInWireOrderWithTheirNames)
{
    std::vector<std::string> names;
    kest::proto::ForEachField(TestEntry{}, [&](std::string_view name, kest::proto::Notation, const auto&)
                              { names.emplace_back(name); });
    EXPECT_EQ(names, (std::vector<std::string>{"Id", "Name"}));
}

TEST(PoolBalanceCheckTest, ALeakedMessageFailsTheCheckWithItsTypeName)
{
    testing_support::PoolBalance balance;
    TestStableAll* leaked = TestStableAll::New<TestStableAll>().release();
    EXPECT_NE(balance.Differences().find("Kest.Proto.TestStableAll"), std::string::npos) << balance.Differences();
    leaked->Release();
    EXPECT_TRUE(balance.Balanced());
}

} // namespace
