#pragma once

// The records that travel inside messages, never alone: MessageID 0, no creator. Generated once from the
// catalogue; kept by hand.

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "net/proto/BodyCodec.hpp"
#include "net/proto/ProtoEnums.hpp"
#include "net/proto/ProtoMessage.hpp"
#include "net/proto/ProtocolObject.hpp"
#include "net/proto/StableProto.hpp"

namespace kest::proto
{

class TeamInfo final : public BodyMessage<TeamInfo, StableProto>
{
public:
    KEST_PROTO_RECORD(TeamInfo, "inside `Team` of `EnterGameACK`, `Team` of `TeamModelACK`")
    std::int64_t TeamID = 0;
    std::int32_t Zone = 0;
    std::string Name;
    std::int64_t Coin = 0;
    std::int32_t NftLevel = 0;
    std::int32_t NftItemCount = 0;
    std::int64_t CoinLimitExpireAt = 0;
    std::int32_t DailyCoinGet = 0;
    bool CoinReachDailyLimit = false;
    std::int32_t CurrentSkinId = 0;
    std::vector<std::int32_t> Skins;
    bool IsLucky = false;
    std::int32_t LuckyRewardCount = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = TeamInfo;
        return std::tuple{I64("TeamID", &M::TeamID),
                          I32("Zone", &M::Zone),
                          String("Name", &M::Name),
                          I64("Coin", &M::Coin),
                          I32("NftLevel", &M::NftLevel),
                          I32("NftItemCount", &M::NftItemCount),
                          I64("CoinLimitExpireAt", &M::CoinLimitExpireAt),
                          I32("DailyCoinGet", &M::DailyCoinGet),
                          Bool("CoinReachDailyLimit", &M::CoinReachDailyLimit),
                          I32("CurrentSkinId", &M::CurrentSkinId),
                          I32Array("Skins", &M::Skins),
                          Bool("IsLucky", &M::IsLucky),
                          I32("LuckyRewardCount", &M::LuckyRewardCount)};
    }
};

class AllConfig final : public BodyMessage<AllConfig, ProtocolObject>
{
public:
    KEST_PROTO_RECORD(AllConfig, "inside `AllConfig` of `EnterGameACK`")
    std::int32_t DeathLost = 0;
    std::int32_t DeathLostLearderAward = 0;
    std::string FirstLevelEnterRoomCost;
    std::string SecondLevelEnterRoomCost;
    std::string ThirdLevelEnterRoomCost;
    std::string FourthLevelEnterRoomCost;
    std::string FifthLevelEnterRoomCost;
    std::int32_t FirstLevelUgradeCost = 0;
    std::int32_t SecondLevelUgradeCost = 0;
    std::int32_t ThirdLevelUgradeCost = 0;
    std::int32_t FourthLevelUgradeCost = 0;
    std::int32_t FifthLevelUgradeCost = 0;
    std::int32_t CreateRoomMinLevel = 0;
    std::int32_t FirstLevelCreateLimit = 0;
    std::int32_t SecondLevelCreateLimit = 0;
    std::int32_t ThirdLevelCreateLimit = 0;
    std::int32_t FourthLevelCreateLimit = 0;
    std::int32_t FifthLevelCreateLimit = 0;
    std::string WalletAddress;
    std::int32_t GasLimit = 0;
    std::string ChargeContractAddress;
    std::int32_t ExchangeRatio = 0;
    std::string ExchangeContractAddress;
    std::int32_t GameMaxTimeLimit = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = AllConfig;
        return std::tuple{I32("DeathLost", &M::DeathLost),
                          I32("DeathLostLearderAward", &M::DeathLostLearderAward),
                          String("FirstLevelEnterRoomCost", &M::FirstLevelEnterRoomCost),
                          String("SecondLevelEnterRoomCost", &M::SecondLevelEnterRoomCost),
                          String("ThirdLevelEnterRoomCost", &M::ThirdLevelEnterRoomCost),
                          String("FourthLevelEnterRoomCost", &M::FourthLevelEnterRoomCost),
                          String("FifthLevelEnterRoomCost", &M::FifthLevelEnterRoomCost),
                          I32("FirstLevelUgradeCost", &M::FirstLevelUgradeCost),
                          I32("SecondLevelUgradeCost", &M::SecondLevelUgradeCost),
                          I32("ThirdLevelUgradeCost", &M::ThirdLevelUgradeCost),
                          I32("FourthLevelUgradeCost", &M::FourthLevelUgradeCost),
                          I32("FifthLevelUgradeCost", &M::FifthLevelUgradeCost),
                          I32("CreateRoomMinLevel", &M::CreateRoomMinLevel),
                          I32("FirstLevelCreateLimit", &M::FirstLevelCreateLimit),
                          I32("SecondLevelCreateLimit", &M::SecondLevelCreateLimit),
                          I32("ThirdLevelCreateLimit", &M::ThirdLevelCreateLimit),
                          I32("FourthLevelCreateLimit", &M::FourthLevelCreateLimit),
                          I32("FifthLevelCreateLimit", &M::FifthLevelCreateLimit),
                          String("WalletAddress", &M::WalletAddress),
                          I32("GasLimit", &M::GasLimit),
                          String("ChargeContractAddress", &M::ChargeContractAddress),
                          I32("ExchangeRatio", &M::ExchangeRatio),
                          String("ExchangeContractAddress", &M::ExchangeContractAddress),
                          I32("GameMaxTimeLimit", &M::GameMaxTimeLimit)};
    }
};

class ServerInfo final : public BodyMessage<ServerInfo, StableProto>
{
public:
    KEST_PROTO_RECORD(ServerInfo, "inside `Default` of `VerifyACK`")
    std::int32_t ServerID = 0;
    std::string Name;
    std::string IP;
    std::int32_t Port = 0;
    std::string Alias;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = ServerInfo;
        return std::tuple{I32("ServerID", &M::ServerID), String("Name", &M::Name), String("IP", &M::IP),
                          I32("Port", &M::Port), String("Alias", &M::Alias)};
    }
};

class MatchPlayerData final : public BodyMessage<MatchPlayerData, StableProto>
{
public:
    KEST_PROTO_RECORD(MatchPlayerData, "inside the `Players` lists of `MatchReadyACK` and `PVPReadyACK`")
    std::int64_t TeamID = 0;
    std::int32_t SkinID = 0;
    std::int32_t Coin = 0;
    std::string Name;
    bool IsBot = false;
    std::int32_t TeamCount = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = MatchPlayerData;
        return std::tuple{I64("TeamID", &M::TeamID), I32("SkinID", &M::SkinID), I32("Coin", &M::Coin),
                          String("Name", &M::Name),  Bool("IsBot", &M::IsBot),  I32("TeamCount", &M::TeamCount)};
    }
};

class SquadMember final : public BodyMessage<SquadMember, StableProto>
{
public:
    KEST_PROTO_RECORD(
        SquadMember,
        "inside `Members` of `SquadInfo`, `Member` of `SquadJoinNotifyACK`, `Member` of `SquadLeaveNotifyACK`")
    std::int64_t TeamID = 0;
    bool IsReady = false;
    std::string Name;
    std::int32_t Pos = 0;
    SquadMemberState State = SquadMemberState{};
    std::string ServerAliasName;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = SquadMember;
        return std::tuple{I64("TeamID", &M::TeamID), Bool("IsReady", &M::IsReady),
                          String("Name", &M::Name),  I32("Pos", &M::Pos),
                          Enum("State", &M::State),  String("ServerAliasName", &M::ServerAliasName)};
    }
};

class SquadInfo final : public BodyMessage<SquadInfo, StableProto>
{
public:
    KEST_PROTO_RECORD(SquadInfo,
                      "inside `Info` of `SquadCreateACK`, `Info` of `SquadQueryInfoACK`, `Info` of `JoinGangUpACK`")
    std::int64_t SquadID = 0;
    std::int64_t LeaderTeamID = 0;
    std::int32_t SquadCode = 0;
    std::vector<SquadMember> Members;
    std::string SquadName;
    std::int32_t MapId = 0;
    std::int32_t FoodTypeId = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = SquadInfo;
        return std::tuple{I64("SquadID", &M::SquadID),        I64("LeaderTeamID", &M::LeaderTeamID),
                          I32("SquadCode", &M::SquadCode),    List("Members", &M::Members),
                          String("SquadName", &M::SquadName), I32("MapId", &M::MapId),
                          I32("FoodTypeId", &M::FoodTypeId)};
    }
};

class TeamBaseInfo final : public BodyMessage<TeamBaseInfo, StableProto>
{
public:
    KEST_PROTO_RECORD(TeamBaseInfo, "inside `BaseInfo` of `TeamBaseInfoACK`")
    std::int64_t TeamID = 0;
    std::string Name;
    std::string ServerAliasName;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = TeamBaseInfo;
        return std::tuple{I64("TeamID", &M::TeamID), String("Name", &M::Name),
                          String("ServerAliasName", &M::ServerAliasName)};
    }
};

class BattleCoinRecordItem final : public BodyMessage<BattleCoinRecordItem, ProtocolObject>
{
public:
    KEST_PROTO_RECORD(BattleCoinRecordItem, "inside `Records` of `BattleCoinRecordListACK`")
    std::int64_t GameID = 0;
    bool IsLeader = false;
    std::int64_t ConsumeCoin = 0;
    std::int64_t GainCoin = 0;
    std::int64_t AwardCoin = 0;
    std::int64_t BonusCoin = 0;
    std::int64_t LeaderBonusCoin = 0;
    std::int64_t RoomRemainBonusCoin = 0;
    bool LiveWhenGameTimeUp = false;
    std::int64_t UpdatedAt = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = BattleCoinRecordItem;
        return std::tuple{I64("GameID", &M::GameID),
                          Bool("IsLeader", &M::IsLeader),
                          I64("ConsumeCoin", &M::ConsumeCoin),
                          I64("GainCoin", &M::GainCoin),
                          I64("AwardCoin", &M::AwardCoin),
                          I64("BonusCoin", &M::BonusCoin),
                          I64("LeaderBonusCoin", &M::LeaderBonusCoin),
                          I64("RoomRemainBonusCoin", &M::RoomRemainBonusCoin),
                          Bool("LiveWhenGameTimeUp", &M::LiveWhenGameTimeUp),
                          I64("UpdatedAt", &M::UpdatedAt)};
    }
};

class ChatMember final : public BodyMessage<ChatMember, ProtocolObject>
{
public:
    KEST_PROTO_RECORD(ChatMember, "inside `MemberList` of `BubbleInfo`")
    std::int64_t TeamID = 0;
    std::string Name;
    std::int32_t Level = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = ChatMember;
        return std::tuple{I64("TeamID", &M::TeamID), String("Name", &M::Name), I32("Level", &M::Level)};
    }
};

class BubbleInfo final : public BodyMessage<BubbleInfo, ProtocolObject>
{
public:
    KEST_PROTO_RECORD(BubbleInfo, "inside `ChatInfo` of `CreateGangUpACK`, `GangUpInfo` of `SearchGangUpACK`, the "
                                  "`GangUpList` lists of `GangUpListGetACK` and `GangUpListFreshACK`")
    std::vector<ChatMember> MemberList;
    std::int64_t SquadID = 0;
    std::string SquadName;
    std::string SquadLeaderName;
    std::int32_t SquadLevelLimit = 0;
    std::int64_t SquadLeaderTeamId = 0;
    std::int32_t SquadCreateCost = 0;
    std::int32_t SquadEnterCost = 0;
    std::int32_t SquadPlayerCount = 0;
    std::int32_t SquadCode = 0;
    std::int64_t GangUpID = 0;
    std::int32_t InRoom = 0;
    std::string MatchNode;
    std::int64_t LeaderTeamID = 0;
    std::int32_t MapId = 0;
    std::int32_t FoodTypeId = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = BubbleInfo;
        return std::tuple{List("MemberList", &M::MemberList),
                          I64("SquadID", &M::SquadID),
                          String("SquadName", &M::SquadName),
                          String("SquadLeaderName", &M::SquadLeaderName),
                          I32("SquadLevelLimit", &M::SquadLevelLimit),
                          I64("SquadLeaderTeamId", &M::SquadLeaderTeamId),
                          I32("SquadCreateCost", &M::SquadCreateCost),
                          I32("SquadEnterCost", &M::SquadEnterCost),
                          I32("SquadPlayerCount", &M::SquadPlayerCount),
                          I32("SquadCode", &M::SquadCode),
                          I64("GangUpID", &M::GangUpID),
                          I32("InRoom", &M::InRoom),
                          String("MatchNode", &M::MatchNode),
                          I64("LeaderTeamID", &M::LeaderTeamID),
                          I32("MapId", &M::MapId),
                          I32("FoodTypeId", &M::FoodTypeId)};
    }
};

} // namespace kest::proto
