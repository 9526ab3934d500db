#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "net/messaging/MessageMeta.hpp"
#include "net/proto/AllMessages.hpp"
#include "tests/net/proto/ProtoTestBytes.hpp"
#include "tests/support/PoolBalanceTest.hpp"

namespace
{

using namespace kest::proto;
using proto_test::BodyHex;
using proto_test::ReadHex;

std::string Zeros(int n)
{
    std::string text;
    for (int i = 0; i < n; ++i)
    {
        text += i == 0 ? "00" : " 00";
    }
    return text;
}

struct GoldenCase
{
    const char* name;
    std::function<std::unique_ptr<IProtoMessage>()> make;
    std::string hex;
};

PlayerActionACK SampleAction()
{
    PlayerActionACK action;
    action.PlayerIndex = 3;
    action.Dir = -1;
    action.Button = 5;
    action.Time = 300;
    action.Combo = 2;
    return action;
}

TEST(GoldenBytes, BodiesAsTheServersWriteThem)
{
    const GoldenCase cases[] = {
        {"HandShakeREQ", [] { return std::make_unique<HandShakeREQ>(); }, "00 00"},
        {"ReadyACK",
         []
         {
             auto m = std::make_unique<ReadyACK>();
             m->ID = 1;
             m->Token = 2;
             return m;
         },
         "01 00 00 00 00 00 00 00 02 00 00 00"},
        {"PingACK",
         []
         {
             auto m = std::make_unique<PingACK>();
             m->Time = 1000;
             return m;
         },
         "E8 03 " + Zeros(14)},
        {"LoginACK",
         []
         {
             auto m = std::make_unique<LoginACK>();
             m->GameToken = 5;
             m->Code = ErrCode::Common_OK;
             m->Notice = "ok";
             return m;
         },
         "05 " + Zeros(7) + " 00 00 00 00 02 00 6F 6B"},
        {"TeamStatusACK", [] { return std::make_unique<TeamStatusACK>(); }, Zeros(88)},
        {"TeamInfo", [] { return std::make_unique<TeamInfo>(); }, Zeros(54)},
        {"PlayerActionACK", [] { return std::make_unique<PlayerActionACK>(SampleAction()); },
         "03 FF 05 2C 01 00 00 02"},
        {"SquadLeaveNotifyACK",
         []
         {
             auto m = std::make_unique<SquadLeaveNotifyACK>();
             m->Reason = SquadLeaveReason::Kick;
             return m;
         },
         "01 00 00 00 " + Zeros(8) + " 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {"CoinUpdateACK", [] { return std::make_unique<CoinUpdateACK>(); }, "00 00 00 00"},
    };
    for (const GoldenCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto msg = c.make();
        EXPECT_EQ(BodyHex(*msg), c.hex);
    }
}

TEST(GoldenBytes, ShortBodiesThatReadAndOnesThatFail)
{
    MatchReadyACK ready;
    EXPECT_TRUE(ReadHex(ready, ""));
    EXPECT_TRUE(ready.Players.empty());

    BattleCoinRecordListACK records;
    EXPECT_TRUE(ReadHex(records, "FA 00 00 00"));
    EXPECT_EQ(records.Code, ErrCode::Squad_SquadNotExists);
    EXPECT_TRUE(records.Records.empty());

    // One element announced, the body ends inside its GameID.
    BattleCoinRecordListACK cut;
    EXPECT_FALSE(ReadHex(cut, "00 00 00 00 01 00 07 00 00"));
    EXPECT_TRUE(cut.Records.empty());

    // An enumeration keeps values that name no member.
    SquadMember member;
    EXPECT_EQ(static_cast<std::int32_t>(member.State), 0);
    GetCoinACK coin;
    EXPECT_TRUE(ReadHex(coin, "39 30 00 00 " + Zeros(8)));
    EXPECT_EQ(static_cast<std::int32_t>(coin.Code), 12345);
}

// A pooled RecoverFrameACK has no reset step; an empty block must still replace the frames of its last use.
TEST(GoldenBytes, EmptyByteBlockReplacesTheOldOne)
{
    RecoverFrameACK recover;
    recover.FrameData = {1, 2, 3};
    ASSERT_TRUE(ReadHex(recover, "00 00 05 00 00 00"));
    EXPECT_TRUE(recover.FrameData.empty());
    EXPECT_EQ(recover.ServerFrameID, 5);
}

TEST(GoldenBytes, CommandChecksum)
{
    const PlayerActionACK action = SampleAction();
    EXPECT_EQ(CommandCheckSumGen::GenCheckSum(&action), 741405189);
    const RTTConfirmACK rtt;
    EXPECT_EQ(CommandCheckSumGen::GenCheckSum(&rtt), 0);
    EXPECT_EQ(CommandCheckSumGen::GenCheckSum(nullptr), 0);
    // Only the low bits of each field count.
    PlayerActionACK high = action;
    high.PlayerIndex = 0x13;
    high.Time = 0x12C;
    high.Combo = 0x12;
    EXPECT_EQ(CommandCheckSumGen::GenCheckSum(&high), 741405189);
}

TEST(GoldenBytes, MessageIdsOfRecordsAndTheUnregisteredMessage)
{
    EXPECT_EQ(TeamInfo{}.GetMessageID(), 0);
    EXPECT_EQ(CoinUpdateACK{}.GetMessageID(), 0);
    EXPECT_EQ(PingACK{}.GetMessageID(), 58557);
    EXPECT_EQ(mox::TypeName<PingACK>::Full, "Kest.Proto.PingACK");
    EXPECT_EQ(SetTVViewSatusREQ::kName, "SetTVViewSatusREQ");
    EXPECT_EQ(LeaderOfflineNortifyACK::kMessageID, 25546);
}

class FrameDataREQTest : public testing_support::PoolBalanceTest
{
protected:
    void SetUp() override { MessageMeta::StaticInit(); }
};

TEST_F(FrameDataREQTest, BodyCarriesTheCommandIdAndBody)
{
    auto req = StableProto::New<FrameDataREQ>();
    req->Token = 7;
    req->FrameID = 100;
    auto cmd = StableProto::New<PlayerActionACK>();
    *cmd = SampleAction();
    req->Cmd = std::move(cmd);
    req->GenerateCheckSum();
    EXPECT_EQ(req->CheckSum, 741405189);
    EXPECT_EQ(BodyHex(*req), "07 00 00 00 05 F2 30 2C 64 00 00 00 1A 4E 03 FF 05 2C 01 00 00 02");

    auto back = StableProto::New<FrameDataREQ>();
    ASSERT_TRUE(ReadHex(*back, BodyHex(*req)));
    EXPECT_EQ(back->Token, 7u);
    EXPECT_EQ(back->FrameID, 100);
    const auto* action = dynamic_cast<const PlayerActionACK*>(back->Cmd.get());
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->Time, 300);
}

TEST_F(FrameDataREQTest, WithoutCommandOrWithAnUnknownIdItFails)
{
    FrameDataREQ empty;
    EXPECT_EQ(BodyHex(empty), "marshal failed");
    auto req = StableProto::New<FrameDataREQ>();
    EXPECT_FALSE(ReadHex(*req, "07 00 00 00 00 00 00 00 64 00 00 00 01 00"));
    EXPECT_EQ(req->Cmd, nullptr);
    // A known command id, body cut short: the command made is released with the request.
    EXPECT_FALSE(ReadHex(*req, "07 00 00 00 00 00 00 00 64 00 00 00 1A 4E 03"));
}

TEST_F(FrameDataREQTest, ReleasingRequestsReturnsTheirCommands)
{
    for (int i = 0; i < 1000; ++i)
    {
        client::PoolPtr<FrameDataREQ> req = StableProto::New<FrameDataREQ>();
        req->Cmd = client::PoolPtr<IProtoMessage>(client::SafeObjectPool2<PlayerActionACK>::Get());
        req->GenerateCheckSum();
        // Handed to the sender, which releases it after writing.
        ASSERT_NE(BodyHex(*req), "marshal failed");
        req.reset();
    }
    FrameDataREQ* again = client::SafeObjectPool<FrameDataREQ>::Get();
    EXPECT_EQ(again->Cmd, nullptr);
    again->Release();
}

} // namespace
