/*
 * Coin traffic is modelled as small message classes whose public members are the body and whose
 * static Fields table lists those members for shared encoding code. Most come in pairs, where the
 * request carries the player's choice or a reported amount and the reply carries an ErrCode with
 * the resulting state; pushed messages stand alone. Buying runs from a quote to a purchase that
 * names the quote, and exchanging runs from signature data to a request that carries a nonce and a
 * transaction hash. Nothing is calculated here and no state is shared, so amounts must already fit
 * the width of their member.
 */
#pragma once

// Messages about game coins: balance, skins, levels, buying and exchanging coins, coin history,
// room settlement and the in-match coin and result reports. Generated once from the catalogue; kept by hand.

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

class GetCoinREQ final : public BodyMessage<GetCoinREQ, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(GetCoinREQ, 52465, "request; reply `GetCoinACK`")
    std::int64_t TotalCoin = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = GetCoinREQ;
        // I64 goes with the std::int64_t member. The helper is chosen to suit the member's type,
        // so a change of width has to be made in the member and in this entry together.
        return std::tuple{I64("TotalCoin", &M::TotalCoin)};
    }
};

class GetCoinACK final : public BodyMessage<GetCoinACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(GetCoinACK, 14296, "reply")
    ErrCode Code = ErrCode{};
    // A 64-bit balance. Other messages carry coin amounts in 32 bits, such as CoinUpdateREQ and
    // PVEMatchEndREQ, so a value taken from here needs a range check before it goes into one of
    // those.
    std::int64_t Coin = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = GetCoinACK;
        return std::tuple{Enum("Code", &M::Code), I64("Coin", &M::Coin)};
    }
};

// Has no ErrCode because it answers no request: a receiver gets the amount alone and has no
// outcome to test first.
class CoinNotifyACK final : public BodyMessage<CoinNotifyACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(CoinNotifyACK, 44593, "pushed")
    std::int64_t Coin = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = CoinNotifyACK;
        return std::tuple{I64("Coin", &M::Coin)};
    }
};

class BuySkinREQ final : public BodyMessage<BuySkinREQ, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(BuySkinREQ, 34637, "request; reply `BuySkinACK`")
    std::int32_t SkinId = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = BuySkinREQ;
        return std::tuple{I32("SkinId", &M::SkinId)};
    }
};

class BuySkinACK final : public BodyMessage<BuySkinACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(BuySkinACK, 62004, "reply")
    ErrCode Code = ErrCode{};
    std::int32_t CurrentSkinId = 0;
    // The vector belongs to the message and starts empty. A receiver that wants to keep the list
    // after the message is gone has to copy or move it out.
    std::vector<std::int32_t> Skins;
    std::int64_t CoinRemain = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = BuySkinACK;
        // The tuple follows the order in which the members are declared, as the other tables here
        // do. Keeping the two in step makes it easy to see that no member was left out.
        return std::tuple{Enum("Code", &M::Code), I32("CurrentSkinId", &M::CurrentSkinId), I32Array("Skins", &M::Skins),
                          I64("CoinRemain", &M::CoinRemain)};
    }
};

class UseSkinREQ final : public BodyMessage<UseSkinREQ, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(UseSkinREQ, 47018, "request; reply `UseSkinACK`")
    std::int32_t SkinId = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = UseSkinREQ;
        return std::tuple{I32("SkinId", &M::SkinId)};
    }
};

class UseSkinACK final : public BodyMessage<UseSkinACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(UseSkinACK, 8849, "reply")
    ErrCode Code = ErrCode{};
    // Zero before the reply is filled. The type has no separate mark for "no skin", so zero alone
    // does not show whether the field was ever set; read it together with Code.
    std::int32_t CurrentSkinId = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = UseSkinACK;
        return std::tuple{Enum("Code", &M::Code), I32("CurrentSkinId", &M::CurrentSkinId)};
    }
};

class UpgradeLevelREQ final : public BodyMessage<UpgradeLevelREQ, ProtocolObject>
{
public:
    // The request holds only OrderHash, with no level or price, so the new level and the remaining
    // coins are learned from UpgradeLevelACK.
    KEST_PROTO_MESSAGE(UpgradeLevelREQ, 30344, "request; reply `UpgradeLevelACK`")
    std::string OrderHash;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = UpgradeLevelREQ;
        return std::tuple{String("OrderHash", &M::OrderHash)};
    }
};

class UpgradeLevelACK final : public BodyMessage<UpgradeLevelACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(UpgradeLevelACK, 57711, "reply")
    ErrCode Code = ErrCode{};
    std::int32_t NftLevel = 0;
    std::int64_t RemainCoin = 0;
    std::int32_t NftItemCount = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = UpgradeLevelACK;
        // The widths are mixed: NftLevel and NftItemCount are 32-bit, while RemainCoin is 64-bit
        // like the balance in GetCoinACK. Each entry uses the helper that suits its own member.
        return std::tuple{Enum("Code", &M::Code), I32("NftLevel", &M::NftLevel), I64("RemainCoin", &M::RemainCoin),
                          I32("NftItemCount", &M::NftItemCount)};
    }
};

class BuyCoinQuoteREQ final : public BodyMessage<BuyCoinQuoteREQ, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(BuyCoinQuoteREQ, 17487, "request; reply `BuyCoinQuoteACK`")
    std::int64_t CoinCount = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = BuyCoinQuoteREQ;
        return std::tuple{I64("CoinCount", &M::CoinCount)};
    }
};

// Gives the buyer the terms of a purchase. QuoteId and CoinCount appear again in BuyCoinREQ with
// the same names and types, so they can be copied from this reply into that request unchanged.
class BuyCoinQuoteACK final : public BodyMessage<BuyCoinQuoteACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(BuyCoinQuoteACK, 44854, "reply")
    ErrCode Code = ErrCode{};
    std::string QuoteId;
    std::int64_t CoinCount = 0;
    // Text, because amounts in wei outgrow 64 bits quickly: 10 ether is 10000000000000000000 wei,
    // above the std::int64_t maximum of 9223372036854775807. Parse it with a big-number type and
    // not with a 64-bit conversion.
    std::string AmountWei;
    std::string Recipient;
    std::string TokenContract;
    std::int64_t ExpiresAt = 0;
    // Also text, so the decimal digits arrive exactly as sent, where a binary floating-point field
    // could not hold a value such as 0.1 exactly.
    std::string PriceUsdt;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = BuyCoinQuoteACK;
        return std::tuple{Enum("Code", &M::Code),
                          String("QuoteId", &M::QuoteId),
                          I64("CoinCount", &M::CoinCount),
                          String("AmountWei", &M::AmountWei),
                          String("Recipient", &M::Recipient),
                          String("TokenContract", &M::TokenContract),
                          I64("ExpiresAt", &M::ExpiresAt),
                          String("PriceUsdt", &M::PriceUsdt)};
    }
};

// Joins two things: OrderHash for the order, and QuoteId with CoinCount for the quote. All three
// start empty or zero, so a sender that forgets one still marshals a well-formed message with a
// blank value in it.
class BuyCoinREQ final : public BodyMessage<BuyCoinREQ, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(BuyCoinREQ, 38849, "request; reply `BuyCoinACK`")
    std::string OrderHash;
    std::int64_t CoinCount = 0;
    std::string QuoteId;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = BuyCoinREQ;
        return std::tuple{String("OrderHash", &M::OrderHash), I64("CoinCount", &M::CoinCount),
                          String("QuoteId", &M::QuoteId)};
    }
};

class BuyCoinACK final : public BodyMessage<BuyCoinACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(BuyCoinACK, 680, "reply")
    ErrCode Code = ErrCode{};
    // Named TotalCoin here, while GetCoinACK calls its 64-bit amount Coin and UpgradeLevelACK uses
    // RemainCoin. Code that reads replies has to use the name that belongs to each message.
    std::int64_t TotalCoin = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = BuyCoinACK;
        return std::tuple{Enum("Code", &M::Code), I64("TotalCoin", &M::TotalCoin)};
    }
};

// The amount is given twice, as wei in text and as coins in 64 bits. Nothing in this class ties
// the two together or converts one to the other, so the sender must fill both from the same
// amount.
class CheckSignatureREQ final : public BodyMessage<CheckSignatureREQ, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(CheckSignatureREQ, 2520, "request; reply `CheckSignatureACK`")
    std::string AmountWei;
    std::int64_t AmountCoin = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = CheckSignatureREQ;
        return std::tuple{String("AmountWei", &M::AmountWei), I64("AmountCoin", &M::AmountCoin)};
    }
};

// Returns AmountWei and AmountCoin under the same names and types as the request, so a receiver
// can work from the reply alone. The signature, nonce, contract and wei amount also appear in
// StartExchangeACK under the same names and types.
class CheckSignatureACK final : public BodyMessage<CheckSignatureACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(CheckSignatureACK, 29887, "reply")
    ErrCode Code = ErrCode{};
    std::string CheckSignature;
    std::int64_t Nonce = 0;
    std::string Contract;
    std::string AmountWei;
    std::int64_t AmountCoin = 0;
    std::int64_t RemainCoin = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = CheckSignatureACK;
        // CheckSignature is the only entry wrapped in Secret; Nonce, Contract and the amounts are
        // listed plainly. A new field is plain unless it gets a wrapper of its own.
        return std::tuple{Enum("Code", &M::Code),
                          Secret(String("CheckSignature", &M::CheckSignature)),
                          I64("Nonce", &M::Nonce),
                          String("Contract", &M::Contract),
                          String("AmountWei", &M::AmountWei),
                          I64("AmountCoin", &M::AmountCoin),
                          I64("RemainCoin", &M::RemainCoin)};
    }
};

class StartExchangeREQ final : public BodyMessage<StartExchangeREQ, ProtocolObject>
{
public:
    // Carries no parameters, so the nonce, contract and amount in StartExchangeACK cannot come
    // from this request; the side that answers must already know them.
    KEST_PROTO_MESSAGE(StartExchangeREQ, 41113, "request; reply `StartExchangeACK`")
    static constexpr auto Fields() { return std::tuple<>{}; }
};

class StartExchangeACK final : public BodyMessage<StartExchangeACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(StartExchangeACK, 2944, "reply")
    ErrCode Code = ErrCode{};
    std::string CheckSignature;
    std::int64_t Nonce = 0;
    std::string Contract;
    std::string AmountWei;
    std::int32_t Status = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = StartExchangeACK;
        // Differs from CheckSignatureACK after the first five entries: a 32-bit Status takes the
        // place of AmountCoin and RemainCoin. Code shared by the two replies can rely on those
        // first five only.
        return std::tuple{Enum("Code", &M::Code),
                          Secret(String("CheckSignature", &M::CheckSignature)),
                          I64("Nonce", &M::Nonce),
                          String("Contract", &M::Contract),
                          String("AmountWei", &M::AmountWei),
                          I32("Status", &M::Status)};
    }
};

class ExchangeCoinREQ final : public BodyMessage<ExchangeCoinREQ, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(ExchangeCoinREQ, 54708, "request; reply `ExchangeCoinACK`")
    std::string TransactionHash;
    // The same 64-bit type as the Nonce in CheckSignatureACK and StartExchangeACK, so the value
    // can be passed along without conversion.
    std::int64_t Nonce = 0;
    // False unless the sender sets it, so leaving it out reports the transaction as not valid.
    bool TransactionValid = false;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = ExchangeCoinREQ;
        return std::tuple{String("TransactionHash", &M::TransactionHash), I64("Nonce", &M::Nonce),
                          Bool("TransactionValid", &M::TransactionValid)};
    }
};

class ExchangeCoinACK final : public BodyMessage<ExchangeCoinACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(ExchangeCoinACK, 16539, "reply")
    ErrCode Code = ErrCode{};
    std::int64_t RemainCoin = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = ExchangeCoinACK;
        return std::tuple{Enum("Code", &M::Code), I64("RemainCoin", &M::RemainCoin)};
    }
};

class PendingExchangeCoinREQ final : public BodyMessage<PendingExchangeCoinREQ, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(PendingExchangeCoinREQ, 6137, "not used")
    static constexpr auto Fields() { return std::tuple<>{}; }
};

class BattleCoinRecordListREQ final : public BodyMessage<BattleCoinRecordListREQ, ProtocolObject>
{
public:
    // Count starts at zero and not at some page size, so a caller that wants records has to state
    // how many.
    KEST_PROTO_MESSAGE(BattleCoinRecordListREQ, 32104, "request; reply `BattleCoinRecordListACK`")
    std::int32_t Count = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = BattleCoinRecordListREQ;
        return std::tuple{I32("Count", &M::Count)};
    }
};

class BattleCoinRecordListACK final : public BodyMessage<BattleCoinRecordListACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(BattleCoinRecordListACK, 59471, "reply")
    ErrCode Code = ErrCode{};
    std::vector<BattleCoinRecordItem> Records;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = BattleCoinRecordListACK;
        // List is used for a vector of records, where I32Array serves a vector of integers. An
        // empty Records is also the state of a new message, so look at Code before reading it as
        // "no history".
        return std::tuple{Enum("Code", &M::Code), List("Records", &M::Records)};
    }
};

class RoomSettlementREQ final : public BodyMessage<RoomSettlementREQ, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(RoomSettlementREQ, 52970, "request; reply `RoomSettlementACK`")
    std::int64_t GameID = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = RoomSettlementREQ;
        return std::tuple{I64("GameID", &M::GameID)};
    }
};

// Has no ErrCode, so a receiver cannot test for failure the way it does with most replies here.
// GameID is repeated from the request, which lets the receiver match the answer to the room it
// asked about, and Finalized starts as false.
class RoomSettlementACK final : public BodyMessage<RoomSettlementACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(RoomSettlementACK, 14801, "reply")
    std::int64_t GameID = 0;
    bool Finalized = false;
    // 64-bit here but 32-bit in PVEMatchEndACK, so moving a bonus from this message to that one
    // narrows it.
    std::int64_t LeaderBonus = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = RoomSettlementACK;
        return std::tuple{I64("GameID", &M::GameID), Bool("Finalized", &M::Finalized),
                          I64("LeaderBonus", &M::LeaderBonus)};
    }
};

class PlayerDeadREQ final : public BodyMessage<PlayerDeadREQ, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(PlayerDeadREQ, 1571, "sent on the match server's TCP connection")
    std::int64_t TotalCoin = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = PlayerDeadREQ;
        return std::tuple{I64("TotalCoin", &M::TotalCoin)};
    }
};

class PlayerDeadACK final : public BodyMessage<PlayerDeadACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(PlayerDeadACK, 28938, "not used")
    ErrCode Code = ErrCode{};

    static constexpr auto Fields()
    {
        using namespace field;
        using M = PlayerDeadACK;
        return std::tuple{Enum("Code", &M::Code)};
    }
};

// Coin is 32-bit, unlike the 64-bit Coin of GetCoinACK. A balance of 3000000000 fits there but not
// here: cast to std::int32_t it becomes -1294967296. Check the range before assigning.
class CoinUpdateREQ final : public BodyMessage<CoinUpdateREQ, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(CoinUpdateREQ, 41620, "sent on the match server's TCP connection")
    std::int32_t Coin = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = CoinUpdateREQ;
        return std::tuple{I32("Coin", &M::Coin)};
    }
};

// Declared with message number 0 and given no alias in the creator list below; it is the only
// message in this header without one. Code that goes through those aliases therefore cannot make
// it.
class CoinUpdateACK final : public BodyMessage<CoinUpdateACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(CoinUpdateACK, 0, "not registered")
    ErrCode Code = ErrCode{};

    static constexpr auto Fields()
    {
        using namespace field;
        using M = CoinUpdateACK;
        return std::tuple{Enum("Code", &M::Code)};
    }
};

class PlayerExitGameREQ final : public BodyMessage<PlayerExitGameREQ, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(PlayerExitGameREQ, 16169,
                       "request on the match server's TCP connection; reply `PlayerExitGameACK`")
    std::int64_t RemainCoinInRoom = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = PlayerExitGameREQ;
        // RemainCoinInRoom is 64-bit in this request and 32-bit in PVEMatchEndREQ. The field text
        // is the same in both, so only the helper, I64 or I32, shows the difference.
        return std::tuple{I64("RemainCoinInRoom", &M::RemainCoinInRoom)};
    }
};

class PlayerExitGameACK final : public BodyMessage<PlayerExitGameACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(PlayerExitGameACK, 43536, "reply")
    ErrCode Code = ErrCode{};

    static constexpr auto Fields()
    {
        using namespace field;
        using M = PlayerExitGameACK;
        return std::tuple{Enum("Code", &M::Code)};
    }
};

class MatchTimeUpREQ final : public BodyMessage<MatchTimeUpREQ, ProtocolObject>
{
public:
    // An empty body: the message itself is the signal, and there is no time or score in it to
    // read.
    KEST_PROTO_MESSAGE(MatchTimeUpREQ, 48873, "sent on the match server's TCP connection")
    static constexpr auto Fields() { return std::tuple<>{}; }
};

class MatchTimeUpACK final : public BodyMessage<MatchTimeUpACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(MatchTimeUpACK, 10704, "not used")
    static constexpr auto Fields() { return std::tuple<>{}; }
};

// Has the same body as CoinNotifyACK, a single 64-bit Coin. Only the message type tells the two
// apart, so a handler must choose by type and not by looking at the fields.
class LeaderCoinNotifyACK final : public BodyMessage<LeaderCoinNotifyACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(LeaderCoinNotifyACK, 39966, "pushed")
    std::int64_t Coin = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = LeaderCoinNotifyACK;
        return std::tuple{I64("Coin", &M::Coin)};
    }
};

class PVEMatchStartREQ final : public BodyMessage<PVEMatchStartREQ, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(PVEMatchStartREQ, 18574, "not used")
    static constexpr auto Fields() { return std::tuple<>{}; }
};

class PVEMatchStartACK final : public BodyMessage<PVEMatchStartACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(PVEMatchStartACK, 45941, "not used")
    std::int32_t BotCount = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = PVEMatchStartACK;
        return std::tuple{I32("BotCount", &M::BotCount)};
    }
};

// Reports one finished match in a single body. The three flags start as false and the three
// amounts as zero, so a field the sender skips reads as a real "no" or "nothing" on the other
// side. The amounts are 32-bit, with a maximum of 2147483647.
class PVEMatchEndREQ final : public BodyMessage<PVEMatchEndREQ, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(PVEMatchEndREQ, 35063, "request; reply `PVEMatchEndACK`")
    std::int32_t AwardCoin = 0;
    std::int32_t LeaderTempCoin = 0;
    bool IsPvp = false;
    bool IsLeader = false;
    bool LiveWhenGameTimeUp = false;
    std::int32_t RemainCoinInRoom = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = PVEMatchEndREQ;
        // Despite the class name, IsPvp is part of the body, so a receiver has to read that flag
        // and cannot take the kind of match from the message type.
        return std::tuple{I32("AwardCoin", &M::AwardCoin),
                          I32("LeaderTempCoin", &M::LeaderTempCoin),
                          Bool("IsPvp", &M::IsPvp),
                          Bool("IsLeader", &M::IsLeader),
                          Bool("LiveWhenGameTimeUp", &M::LiveWhenGameTimeUp),
                          I32("RemainCoinInRoom", &M::RemainCoinInRoom)};
    }
};

// Has no ErrCode; the outcome is spread over the amounts and the Limitted flag. AwardCoin and
// IsLeader have the same names and types as in the request, while Bonus and LeaderBonus appear
// only in the reply.
class PVEMatchEndACK final : public BodyMessage<PVEMatchEndACK, ProtocolObject>
{
public:
    KEST_PROTO_MESSAGE(PVEMatchEndACK, 62430, "reply")
    std::int32_t AwardCoin = 0;
    bool Limitted = false;
    std::int32_t Bonus = 0;
    bool IsLeader = false;
    std::int32_t LeaderBonus = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = PVEMatchEndACK;
        return std::tuple{I32("AwardCoin", &M::AwardCoin), Bool("Limitted", &M::Limitted), I32("Bonus", &M::Bonus),
                          Bool("IsLeader", &M::IsLeader), I32("LeaderBonus", &M::LeaderBonus)};
    }
};

class GameEndACK final : public BodyMessage<GameEndACK, ProtocolObject>
{
public:
    // HasResetStep is a static constant of the class, so it takes no space in a message and does
    // not belong in Fields. No other message in this header declares one, so generic code that
    // reads it from this type gets false.
    KEST_PROTO_MESSAGE(GameEndACK, 60320, "not used")
    static constexpr bool HasResetStep = false;
    // The initialiser runs only when the object is constructed. An object that is used again keeps
    // its last Reason until something assigns a new one.
    std::int32_t Reason = 0;

    static constexpr auto Fields()
    {
        using namespace field;
        using M = GameEndACK;
        return std::tuple{I32("Reason", &M::Reason)};
    }
};

using GetCoinREQ_Creator = MessageCreator<GetCoinREQ>;
using GetCoinACK_Creator = MessageCreator<GetCoinACK>;
using CoinNotifyACK_Creator = MessageCreator<CoinNotifyACK>;
using BuySkinREQ_Creator = MessageCreator<BuySkinREQ>;
using BuySkinACK_Creator = MessageCreator<BuySkinACK>;
using UseSkinREQ_Creator = MessageCreator<UseSkinREQ>;
using UseSkinACK_Creator = MessageCreator<UseSkinACK>;
using UpgradeLevelREQ_Creator = MessageCreator<UpgradeLevelREQ>;
using UpgradeLevelACK_Creator = MessageCreator<UpgradeLevelACK>;
using BuyCoinQuoteREQ_Creator = MessageCreator<BuyCoinQuoteREQ>;
using BuyCoinQuoteACK_Creator = MessageCreator<BuyCoinQuoteACK>;
using BuyCoinREQ_Creator = MessageCreator<BuyCoinREQ>;
using BuyCoinACK_Creator = MessageCreator<BuyCoinACK>;
using CheckSignatureREQ_Creator = MessageCreator<CheckSignatureREQ>;
using CheckSignatureACK_Creator = MessageCreator<CheckSignatureACK>;
using StartExchangeREQ_Creator = MessageCreator<StartExchangeREQ>;
using StartExchangeACK_Creator = MessageCreator<StartExchangeACK>;
using ExchangeCoinREQ_Creator = MessageCreator<ExchangeCoinREQ>;
using ExchangeCoinACK_Creator = MessageCreator<ExchangeCoinACK>;
using PendingExchangeCoinREQ_Creator = MessageCreator<PendingExchangeCoinREQ>;
using BattleCoinRecordListREQ_Creator = MessageCreator<BattleCoinRecordListREQ>;
using BattleCoinRecordListACK_Creator = MessageCreator<BattleCoinRecordListACK>;
using RoomSettlementREQ_Creator = MessageCreator<RoomSettlementREQ>;
using RoomSettlementACK_Creator = MessageCreator<RoomSettlementACK>;
using PlayerDeadREQ_Creator = MessageCreator<PlayerDeadREQ>;
using PlayerDeadACK_Creator = MessageCreator<PlayerDeadACK>;
using CoinUpdateREQ_Creator = MessageCreator<CoinUpdateREQ>;
using PlayerExitGameREQ_Creator = MessageCreator<PlayerExitGameREQ>;
using PlayerExitGameACK_Creator = MessageCreator<PlayerExitGameACK>;
using MatchTimeUpREQ_Creator = MessageCreator<MatchTimeUpREQ>;
using MatchTimeUpACK_Creator = MessageCreator<MatchTimeUpACK>;
using LeaderCoinNotifyACK_Creator = MessageCreator<LeaderCoinNotifyACK>;
using PVEMatchStartREQ_Creator = MessageCreator<PVEMatchStartREQ>;
using PVEMatchStartACK_Creator = MessageCreator<PVEMatchStartACK>;
using PVEMatchEndREQ_Creator = MessageCreator<PVEMatchEndREQ>;
using PVEMatchEndACK_Creator = MessageCreator<PVEMatchEndACK>;
using GameEndACK_Creator = MessageCreator<GameEndACK>;

} // namespace kest::proto
