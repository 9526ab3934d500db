/*
 * Checks the message registry, which finds a message's metadata by ID, by class and by simple
 * name, and creates messages from an ID. The fixture rebuilds the registry before each of its
 * tests, and the type lists are walked at compile time so that each listed class is compared with
 * its own entry. Further tests cover lookups that miss, refused duplicates, the order of the
 * built-in lists, the pools used by the UDP factory and the texts of error codes. The totals are
 * fixed numbers, so adding or removing a message means changing them together: 111 classes are
 * listed and 110 are registered.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <type_traits>

#include "framework/core/Errors.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "net/messaging/UDPMsg.hpp"
#include "net/proto/AllMessages.hpp"
#include "net/proto/HotFixMessageMeta.hpp"
#include "tests/support/PoolBalanceTest.hpp"

namespace
{

using namespace kest::proto;

// A class of another namespace whose simple name clashes with a registered one.
namespace other
{
class PingACK final : public BodyMessage<PingACK, StableProto>
{
    MOX_TYPE_NAME(PingACK, "Other.PingACK")
public:
    // Not used by a registered message, so in the duplicate test the simple name is the sole key
    // that clashes.
    static constexpr std::uint16_t kMessageID = 65001;
    std::uint16_t MessageID() const override { return kMessageID; }
    static constexpr auto Fields() { return std::tuple<>{}; }
};
} // namespace other

class MessageMetaTest : public testing_support::PoolBalanceTest
{
protected:
    void SetUp() override { MessageMeta::StaticInit(); }

    // An entry belongs in all three maps or in none, so their sizes have to stay equal.
    static void ExpectSizes(std::size_t n)
    {
        EXPECT_EQ(MessageMeta::CountByID(), n);
        EXPECT_EQ(MessageMeta::CountByType(), n);
        EXPECT_EQ(MessageMeta::CountByName(), n);
    }
};

// Calls fn once per type, in list order. The null pointer just carries the type to a generic
// lambda, which must not dereference it; no message is built.
template <class... T, class Fn>
void ForEachType(TypeList<T...>, Fn&& fn)
{
    (fn(static_cast<T*>(nullptr)), ...);
}

template <class Fn>
void ForEachMessage(Fn&& fn)
{
    // fn is passed on as an lvalue and not forwarded, because the same callable is used for four
    // lists.
    ForEachType(ConnectionMessagesTypes{}, fn);
    ForEachType(LobbyMessagesTypes{}, fn);
    ForEachType(EconomyMessagesTypes{}, fn);
    ForEachType(MatchMessagesTypes{}, fn);
}

TEST_F(MessageMetaTest, StaticInitFillsEachMapWith110EntriesAndRebuildsTheSame)
{
    ExpectSizes(110);
    // A second run has to start from empty maps: adding to the filled ones would hit the duplicate
    // check.
    MessageMeta::StaticInit();
    ExpectSizes(110);
}

TEST_F(MessageMetaTest, EndpointsAndFamiliesAddUp)
{
    std::map<PeerIndex, int> endpoints;
    int stable = 0;
    int hotfix = 0;
    int messages = 0;
    ForEachMessage(
        [&]<class T>(T*)
        {
            ++messages;
            const MetaInfo* meta = MessageMeta::GetMetaByType<T>();
            // A listed class without an entry counts as a message but towards no endpoint or
            // family. That explains 111 messages against 37 + 1 + 9 + 6 + 57 = 110 endpoints and
            // 30 + 80 = 110 family members.
            if (meta == nullptr)
            {
                return;
            }
            ++endpoints[meta->EndPoint];
            (std::is_base_of_v<StableProto, T> ? stable : hotfix)++;
        });
    EXPECT_EQ(messages, 111);
    EXPECT_EQ(endpoints[PeerIndex::Game], 37);
    EXPECT_EQ(endpoints[PeerIndex::Login], 1);
    EXPECT_EQ(endpoints[PeerIndex::Pvp], 9);
    EXPECT_EQ(endpoints[PeerIndex::Pvpudp], 6);
    EXPECT_EQ(endpoints[PeerIndex::MAXPeers], 57);
    // No message goes to this endpoint; operator[] on the map then creates a zero, which is what
    // gets compared.
    EXPECT_EQ(endpoints[PeerIndex::Tvb], 0);
    EXPECT_EQ(stable, 30);
    EXPECT_EQ(hotfix, 80);
}

TEST_F(MessageMetaTest, EveryEntryAgreesWithItsClassAndItsCreatorMakesIt)
{
    ForEachMessage(
        [&]<class T>(T*)
        {
            const MetaInfo* meta = MessageMeta::GetMetaByType<T>();
            // CoinUpdateACK is the one listed class allowed to have no entry, so forgetting to
            // register another message fails here by name.
            if (meta == nullptr)
            {
                EXPECT_EQ(T::kName, "CoinUpdateACK");
                return;
            }
            SCOPED_TRACE(std::string(T::kName));
            EXPECT_EQ(meta->ID, T::kMessageID);
            EXPECT_EQ(meta->Type.Name, T::kName);
            EXPECT_EQ(meta->Type.FullName, "Kest.Proto." + std::string(T::kName));
            // A failed ASSERT leaves just this call of the lambda, so the remaining types are
            // still checked.
            ASSERT_NE(MessageMeta::GetMetaByID(T::kMessageID), nullptr);
            EXPECT_EQ(MessageMeta::GetMetaByID(T::kMessageID)->Type, meta->Type);
            ASSERT_NE(MessageMeta::GetMetaByName(T::kName), nullptr);
            EXPECT_EQ(MessageMeta::GetMetaByName(T::kName)->ID, T::kMessageID);
            const auto made = MessageMeta::CreateMessageByID(T::kMessageID);
            ASSERT_NE(made, nullptr);
            // Looks at the real class of the object, which catches an entry that was given another
            // message's creator.
            EXPECT_NE(dynamic_cast<T*>(made.get()), nullptr);
            EXPECT_TRUE(made->MadeByPool());
            EXPECT_EQ(made->GetMessageID(), T::kMessageID);
        });
}

TEST_F(MessageMetaTest, LookupsOfKnownAndUnknownKeys)
{
    const MetaInfo* req = MessageMeta::GetMetaByID(59181);
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(req->Type.Name, "FrameDataREQ");
    EXPECT_EQ(req->EndPoint, PeerIndex::Pvpudp);
    const MetaInfo* ping = MessageMeta::GetMetaByName("PingACK");
    ASSERT_NE(ping, nullptr);
    EXPECT_EQ(ping->ID, 58557);
    EXPECT_EQ(ping->EndPoint, PeerIndex::Game);

    // Names are matched with regard to case.
    EXPECT_EQ(MessageMeta::GetMetaByName("pingack"), nullptr);
    EXPECT_EQ(MessageMeta::GetMetaByID(1), nullptr);
    EXPECT_EQ(MessageMeta::CreateMessageByID(1), nullptr);
    // 0 is the answer for a class without an entry, whether it is a part of other messages or an
    // unregistered message, so 0 cannot serve as a real ID.
    EXPECT_EQ(MessageMeta::GetMsgIDByType<TeamInfo>(), 0);
    EXPECT_EQ(MessageMeta::GetMsgIDByType<CoinUpdateACK>(), 0);
    EXPECT_EQ(MessageMeta::GetMsgIDByType<PingACK>(), 58557);
    EXPECT_EQ(MessageMeta::MsgToSelfType(nullptr), nullptr);

    PingACK pingMsg;
    // The key is found from the object itself, through a pointer to a message made on the stack,
    // so the message need not come from a pool.
    const TypeKey* type = MessageMeta::MsgToSelfType(&pingMsg);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->Name, "PingACK");
    CoinUpdateACK unregistered;
    EXPECT_EQ(MessageMeta::MsgToSelfType(&unregistered), nullptr);
}

TEST_F(MessageMetaTest, EndpointIndexIsWrittenOnlyForRegisteredIds)
{
    // An arbitrary value that is no endpoint: it shows that a failed lookup leaves the caller's
    // variable as it was.
    std::int32_t index = -7;
    EXPECT_FALSE(MessageMeta::GetMessageEndpointIndex(CoinUpdateACK{}, index));
    EXPECT_EQ(index, -7);
    EXPECT_TRUE(MessageMeta::GetMessageEndpointIndex(VerifyREQ{}, index));
    EXPECT_EQ(index, static_cast<std::int32_t>(PeerIndex::Login));
}

TEST_F(MessageMetaTest, DuplicateKeysThrowAndAddNothing)
{
    const MetaInfo again = MetaInfo::Of<PingACK>(PeerIndex::Game, PingACK_Creator::Instance());
    try
    {
        MessageMeta::RegisterMeta(again);
        FAIL() << "no DuplicateKey";
    }
    catch (const mox::DuplicateKey& error)
    {
        EXPECT_NE(std::string(error.what()).find("58557"), std::string::npos) << error.what();
    }
    ExpectSizes(110);

    // A new id and class, but a simple name already taken.
    MessageCreator<other::PingACK>& creator = MessageCreator<other::PingACK>::Instance();
    // The ID and the class are both new and would be accepted on their own. The name has to be
    // refused without leaving a partial entry behind, hence the size check and the lookup of 65001
    // afterwards.
    EXPECT_THROW(MessageMeta::RegisterMeta(MetaInfo::Of<other::PingACK>(PeerIndex::Game, creator)), mox::DuplicateKey);
    ExpectSizes(110);
    EXPECT_EQ(MessageMeta::GetMetaByID(65001), nullptr);
}

TEST_F(MessageMetaTest, BuiltInListsInTheirOrder)
{
    const auto stable = MessageMeta::RegisterGeneratedMeta();
    // 28 here and 80 in the other list make 108, so two of the 110 registered entries are in
    // neither list.
    ASSERT_EQ(stable.size(), 28u);
    EXPECT_EQ(stable.front().Type.Name, "EnterGameACK");
    EXPECT_EQ(stable[3].Type.Name, "PlayerActionACK");
    EXPECT_EQ(stable.back().Type.Name, "TeamBaseInfoACK");
    const auto hotfix = HotFixMessageMeta::RegisterGeneratedMeta();
    ASSERT_EQ(hotfix.size(), 80u);
    EXPECT_EQ(hotfix[0].Type.Name, "LoginREQ");
    EXPECT_EQ(hotfix[1].Type.Name, "LoginACK");
}

TEST_F(MessageMetaTest, UdpFactoryTakesTheFrameMessagesFromPoolTwo)
{
    struct Case
    {
        std::uint16_t id;
        bool pool2;
    };
    for (const Case c : {Case{19994, true}, Case{21012, true}, Case{44496, true}, Case{62167, true}, Case{58557, false},
                         Case{59181, false}})
    {
        SCOPED_TRACE(c.id);
        const auto made = UDPMsg::CreateMessageByID(c.id);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetMessageID(), c.id);
        const auto* pooled = dynamic_cast<const client::SafePooledObject*>(made.get());
        ASSERT_NE(pooled, nullptr);
        ASSERT_NE(pooled->objectPool(), nullptr);
        // Compares two booleans, so it also fails when a message that should come from elsewhere
        // is taken from pool 2.
        EXPECT_EQ(pooled->objectPool()->GetPoolID() == 2, c.pool2);
    }
    EXPECT_EQ(UDPMsg::CreateMessageByID(0), nullptr);
}

// Uses no fixture, since the texts do not depend on the registry being filled. Three results are
// possible: a member's own text, an empty text for members such as 11 or 278, and the unknown text
// for numbers that belong to no member. The cases sit on both sides of the gaps, for example 49,
// 50, 51 and 2999, 3000, 3001, plus a negative code.
TEST(ErrorCodeText, TextsOfMembersAndOthers)
{
    struct Case
    {
        std::int32_t code;
        const char* text;
    };
    const Case cases[] = {
        {0, ""},
        {1, "服务器错误"},
        {10, "token已过期"},
        {11, ""},
        {17, "账号验证失败"},
        {18, "未知错误码"},
        {49, "未知错误码"},
        {50, "不支持的渠道"},
        {51, "未知错误码"},
        {249, "未知错误码"},
        {250, "队伍已解散"},
        {263, "服务器无法连接"},
        {274, "服务器无法连接"},
        {275, "游戏创建失败"},
        {276, "游戏创建失败"},
        {277, "已经在匹配了"},
        {278, ""},
        {279, "未知错误码"},
        {300, "未知错误码"},
        {2989, "未知错误码"},
        {2990, ""},
        {2991, "未知错误码"},
        {2999, "未知错误码"},
        {3000, "版本不匹配"},
        {3001, "未知错误码"},
        {-1, "未知错误码"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(MessageMeta::GetErrorCodeString(c.code), c.text) << c.code;
    }
    // Every one of the 50 members has its text (the unknown text belongs to no member), and a name for logs.
    const auto members = EnumMembers(ErrCode{});
    ASSERT_EQ(members.size(), 50u);
    for (const EnumMember& m : members)
    {
        // An empty text passes here, because it still shows that the code is known.
        EXPECT_NE(MessageMeta::GetErrorCodeString(m.value), "未知错误码") << m.name;
        EXPECT_EQ(EnumName(static_cast<ErrCode>(m.value)), m.name);
    }
    EXPECT_EQ(EnumName(ErrCode::Squad_GangUpExpired), "Squad_GangUpExpired");
    // 18 lies in a gap between members, so it has no name, and the result is empty instead of an
    // error.
    EXPECT_EQ(EnumName(static_cast<ErrCode>(18)), "");
    EXPECT_EQ(EnumName(SquadMemberState{}), "");
}

} // namespace
