/*
 * Each message here is a struct-like class: public members hold the body, and a static Fields
 * table ties a name to a pointer to each member, so shared code can handle the body without a
 * codec written per message. A sender fills the members and marshals; a receiver makes a default
 * object, unmarshals into it and reads the members. The classes share no state and are linked only
 * by order: the handshake messages come before the other traffic of a connection, and a reply
 * follows its request. The aliases at the end pair each message with a MessageCreator.
 */
#pragma once

// Messages that open a connection and sign a player in: handshake, ping, verification, login,
// entry and the account and profile messages. Generated once from the catalogue; kept by hand.

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "net/proto/BodyCodec.hpp"
#include "net/proto/ProtoCreators.hpp"
#include "net/proto/ProtoEnums.hpp"
#include "net/proto/ProtoMessage.hpp"
#include "net/proto/ProtoRecords.hpp"

namespace kest::proto
{

// The class passes itself to BodyMessage, so the base can reach this message's static Fields
// without a virtual call. The second argument is not the same for all messages: some use
// StableProto and others ProtocolObject, so take care with it when a new message is started as a
// copy of an existing one.
class HandShakeREQ final : public BodyMessage<HandShakeREQ, StableProto>
{
public:
    KEST_PROTO_MESSAGE(HandShakeREQ, 38799, "socket: sent first on every TCP connection")
    std::string EncToken;

    // Static and constexpr, so the table needs no message object to be read. The using-directive
    // stays inside the body to keep short helper names such as String and Enum out of kest::proto,
    // and M only shortens the member pointers.
    static constexpr auto Fields()
    {
        using namespace field;
        using M = HandShakeREQ;
        // The text and the member pointer are independent: renaming the member forces a change to
        // the pointer but not to the text, so look at both when either changes. Secret goes around
        // one finished entry.
        return std::tuple{Secret(String("EncToken", &M::EncToken))};
    }
};

class HandShakeACK final : public BodyMessage<HandShakeACK, StableProto>
{
public:
    KEST_PROTO_MESSAGE(HandShakeACK, 630, "socket: reply to `HandShakeREQ`")
    std::uint32_t EnSeed = 0;
    std::uint32_t DeSeed = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = HandShakeACK;
        // Secret covers one entry, not the whole tuple, so each seed has its own wrapper.
        return std::tuple{Secret(U32("EnSeed", &M::EnSeed)), Secret(U32("DeSeed", &M::DeSeed))};
    }
};

class ReadyACK final : public BodyMessage<ReadyACK, StableProto>
{
public:
    KEST_PROTO_MESSAGE(ReadyACK, 2276, "socket: sent after `HandShakeACK`")
    std::int64_t ID = 0;
    std::uint32_t Token = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = ReadyACK;
        // Token is wrapped and ID is not. They also differ in range: ID is signed and 64 bits
        // wide, Token unsigned and 32 bits wide.
        return std::tuple{I64("ID", &M::ID), Secret(U32("Token", &M::Token))};
    }
};

class PingACK final : public BodyMessage<PingACK, StableProto>
{
public:
    KEST_PROTO_MESSAGE(PingACK, 58557, "socket: both ways on long connections")
    std::uint64_t Time = 0;
    // Both times are unsigned, so subtract the smaller from the larger: 5 - 7 in std::uint64_t
    // gives 18446744073709551614, not -2.
    std::uint64_t ServerTime = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = PingACK;
        return std::tuple{U64("Time", &M::Time), U64("ServerTime", &M::ServerTime)};
    }
};

class VerifyREQ final : public BodyMessage<VerifyREQ, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(VerifyREQ, 23773, "request; reply `VerifyACK`")
    std::string Channel;
    std::string ChannelToken;
    std::string ClientVersion;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = VerifyREQ;
        return std::tuple{String("Channel", &M::Channel), Secret(String("ChannelToken", &M::ChannelToken)),
                          String("ClientVersion", &M::ClientVersion)};
    }
};

class VerifyACK final : public BodyMessage<VerifyACK, StableProto>
{
public:
    // The ErrCode{} initialiser gives Code the value zero in a new object; without it, a
    // default-initialised message could hold an indeterminate code until it is filled.
    KEST_PROTO_MESSAGE(VerifyACK, 51140, "reply")
    ErrCode Code = ErrCode{};
    std::string Userid;
    std::string LoginToken;
    // Text here, while LoginACK::GameToken is a std::int64_t, so despite the shared name one
    // cannot be assigned to the other without a conversion.
    std::string GameToken;
    std::string SelfIP;
    // Held by value, so there is no null to test: the record exists even in a reply that was never
    // filled. Its presence therefore says nothing about the outcome; Code is the field for that.
    ServerInfo Default;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = VerifyACK;
        return std::tuple{Enum("Code", &M::Code),
                          String("Userid", &M::Userid),
                          Secret(String("LoginToken", &M::LoginToken)),
                          Secret(String("GameToken", &M::GameToken)),
                          String("SelfIP", &M::SelfIP),
                          Record("Default", &M::Default)};
    }
};

class LoginREQ final : public BodyMessage<LoginREQ, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(LoginREQ, 39009, "request; reply `LoginACK`")
    std::string Token;
    // Zero is also what an unset field holds, so the sender has to fill this before marshalling.
    std::int32_t ServerID = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = LoginREQ;
        return std::tuple{Secret(String("Token", &M::Token)), I32("ServerID", &M::ServerID)};
    }
};

class LoginACK final : public BodyMessage<LoginACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(LoginACK, 840, "reply")
    std::int64_t GameToken = 0;
    ErrCode Code = ErrCode{};
    std::string Notice;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = LoginACK;
        // Code is the second entry here, while the other replies in this header put it first. Code
        // that handles replies in general must find it by name or member and not by position.
        return std::tuple{Secret(I64("GameToken", &M::GameToken)), Enum("Code", &M::Code),
                          String("Notice", &M::Notice)};
    }
};

class EnterGameREQ final : public BodyMessage<EnterGameREQ, ProtocolObject>
{
public:
    // With no members, the table is an empty tuple, and the arrival of the message type is all the
    // information it gives.
    KEST_PROTO_MESSAGE(EnterGameREQ, 22368, "request; reply `EnterGameACK`")
    static constexpr auto Fields() { return std::tuple<>{}; }
};

class EnterGameACK final : public BodyMessage<EnterGameACK, StableProto>
{
public:
    KEST_PROTO_MESSAGE(EnterGameACK, 49735, "reply")
    ErrCode Code = ErrCode{};
    std::int32_t ID = 0;
    std::int32_t NftNumber = 0;
    std::string Name;
    TeamInfo Team;
    // The type is written with its full namespace because the member has the same name. Plain
    // "AllConfig AllConfig;" would change what the name means inside the class, which compilers
    // may reject.
    kest::proto::AllConfig AllConfig;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = EnterGameACK;
        // Team and AllConfig take one entry each, however many fields their records have, so the
        // table has six entries for six members.
        return std::tuple{Enum("Code", &M::Code),   I32("ID", &M::ID),        I32("NftNumber", &M::NftNumber),
                          String("Name", &M::Name), Record("Team", &M::Team), Record("AllConfig", &M::AllConfig)};
    }
};

class OfflineByDuplicateLoginACK final : public BodyMessage<OfflineByDuplicateLoginACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(OfflineByDuplicateLoginACK, 16225, "not used")
    static constexpr auto Fields() { return std::tuple<>{}; }
};

class ChangeNameREQ final : public BodyMessage<ChangeNameREQ, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(ChangeNameREQ, 41135, "request; reply `ChangeNameACK`")
    std::string Name;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = ChangeNameREQ;
        return std::tuple{String("Name", &M::Name)};
    }
};

class ChangeNameACK final : public BodyMessage<ChangeNameACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(ChangeNameACK, 2966, "reply")
    ErrCode Code = ErrCode{};
    std::string Name;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = ChangeNameACK;
        // The reply has a Name of its own beside Code, so a receiver can read the name from the
        // message and need not keep the one it sent.
        return std::tuple{Enum("Code", &M::Code), String("Name", &M::Name)};
    }
};

class TeamModelREQ final : public BodyMessage<TeamModelREQ, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(TeamModelREQ, 35200, "not used")
    static constexpr auto Fields() { return std::tuple<>{}; }
};

class TeamModelACK final : public BodyMessage<TeamModelACK, StableProto>
{
public:
    KEST_PROTO_MESSAGE(TeamModelACK, 62567, "not used")
    ErrCode Code = ErrCode{};
    TeamInfo Team;
    std::int64_t ShowPlayerAutoID = 0;
    std::int32_t GuideID = 0;
    // Starts empty and owns its numbers. A vector of plain integers is listed with I32Array; a
    // vector of records is listed with List, as BattleCoinRecordListACK does.
    std::vector<std::int32_t> BranchGuideList;
    std::int32_t MainGuideID = 0;
    std::int32_t GuideVersion = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = TeamModelACK;
        return std::tuple{Enum("Code", &M::Code),
                          Record("Team", &M::Team),
                          I64("ShowPlayerAutoID", &M::ShowPlayerAutoID),
                          I32("GuideID", &M::GuideID),
                          I32Array("BranchGuideList", &M::BranchGuideList),
                          I32("MainGuideID", &M::MainGuideID),
                          I32("GuideVersion", &M::GuideVersion)};
    }
};

class TeamCreateModelREQ final : public BodyMessage<TeamCreateModelREQ, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(TeamCreateModelREQ, 29332, "not used")
    static constexpr auto Fields() { return std::tuple<>{}; }
};

class TeamCreateModelACK final : public BodyMessage<TeamCreateModelACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(TeamCreateModelACK, 56699, "not used")
    ErrCode Code = ErrCode{};

    static constexpr auto Fields()
    {
        using namespace field;
        using M = TeamCreateModelACK;
        return std::tuple{Enum("Code", &M::Code)};
    }
};

class TeamBaseInfoREQ final : public BodyMessage<TeamBaseInfoREQ, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(TeamBaseInfoREQ, 32566, "not used")
    std::int64_t TeamID = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = TeamBaseInfoREQ;
        return std::tuple{I64("TeamID", &M::TeamID)};
    }
};

class TeamBaseInfoACK final : public BodyMessage<TeamBaseInfoACK, StableProto>
{
public:
    KEST_PROTO_MESSAGE(TeamBaseInfoACK, 59933, "not used")
    ErrCode Code = ErrCode{};
    TeamBaseInfo BaseInfo;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = TeamBaseInfoACK;
        // TeamBaseInfo is a record nested in the body, not a message, so it is listed with Record
        // and has no message number or creator in this header.
        return std::tuple{Enum("Code", &M::Code), Record("BaseInfo", &M::BaseInfo)};
    }
};

// This request and its reply both use StableProto, while the otherwise similar SetTrainSatusREQ
// and SetTrainSatusACK use ProtocolObject.
class SetTVViewSatusREQ final : public BodyMessage<SetTVViewSatusREQ, StableProto>
{
public:
    KEST_PROTO_MESSAGE(SetTVViewSatusREQ, 11657, "not used")
    bool IsTVView = false;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = SetTVViewSatusREQ;
        return std::tuple{Bool("IsTVView", &M::IsTVView)};
    }
};

class SetTVViewSatusACK final : public BodyMessage<SetTVViewSatusACK, StableProto>
{
public:
    KEST_PROTO_MESSAGE(SetTVViewSatusACK, 39024, "not used")
    ErrCode Code = ErrCode{};

    static constexpr auto Fields()
    {
        using namespace field;
        using M = SetTVViewSatusACK;
        return std::tuple{Enum("Code", &M::Code)};
    }
};

class SetTrainSatusREQ final : public BodyMessage<SetTrainSatusREQ, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(SetTrainSatusREQ, 9410, "not used")
    bool IsTrain = false;
    // Text in this message, unlike the ID of ReadyACK (64-bit) and of EnterGameACK (32-bit), so
    // the three are not interchangeable.
    std::string ID;
    std::string Name;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = SetTrainSatusREQ;
        return std::tuple{Bool("IsTrain", &M::IsTrain), String("ID", &M::ID), String("Name", &M::Name)};
    }
};

class SetTrainSatusACK final : public BodyMessage<SetTrainSatusACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(SetTrainSatusACK, 36777, "not used")
    ErrCode Code = ErrCode{};

    static constexpr auto Fields()
    {
        using namespace field;
        using M = SetTrainSatusACK;
        return std::tuple{Enum("Code", &M::Code)};
    }
};

using HandShakeREQ_Creator = MessageCreator<HandShakeREQ>;
using HandShakeACK_Creator = MessageCreator<HandShakeACK>;
using ReadyACK_Creator = MessageCreator<ReadyACK>;
using PingACK_Creator = MessageCreator<PingACK>;
using VerifyREQ_Creator = MessageCreator<VerifyREQ>;
using VerifyACK_Creator = MessageCreator<VerifyACK>;
using LoginREQ_Creator = MessageCreator<LoginREQ>;
using LoginACK_Creator = MessageCreator<LoginACK>;
using EnterGameREQ_Creator = MessageCreator<EnterGameREQ>;
using EnterGameACK_Creator = MessageCreator<EnterGameACK>;
using OfflineByDuplicateLoginACK_Creator = MessageCreator<OfflineByDuplicateLoginACK>;
using ChangeNameREQ_Creator = MessageCreator<ChangeNameREQ>;
using ChangeNameACK_Creator = MessageCreator<ChangeNameACK>;
using TeamModelREQ_Creator = MessageCreator<TeamModelREQ>;
using TeamModelACK_Creator = MessageCreator<TeamModelACK>;
using TeamCreateModelREQ_Creator = MessageCreator<TeamCreateModelREQ>;
using TeamCreateModelACK_Creator = MessageCreator<TeamCreateModelACK>;
using TeamBaseInfoREQ_Creator = MessageCreator<TeamBaseInfoREQ>;
using TeamBaseInfoACK_Creator = MessageCreator<TeamBaseInfoACK>;
using SetTVViewSatusREQ_Creator = MessageCreator<SetTVViewSatusREQ>;
using SetTVViewSatusACK_Creator = MessageCreator<SetTVViewSatusACK>;
using SetTrainSatusREQ_Creator = MessageCreator<SetTrainSatusREQ>;
using SetTrainSatusACK_Creator = MessageCreator<SetTrainSatusACK>;

} // namespace kest::proto
