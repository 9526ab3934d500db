/*
 * Holds one settings row and the compile-time list that ties each column ordinal and type to a
 * member. DeserializeRow reads a tag, FindColumn uses its ordinal as an index into the list, and
 * the value is stored through the member pointer found there. Columns may come in any order in the
 * data; a member whose column is absent keeps its initial value, zero or empty text. The two
 * assertions after the struct stop the build when the list and its ordinals drift apart.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "framework/data/ColumnTable.hpp"

namespace kest::table
{

// The general settings row of the design data; the client uses the first row of the table "AllConfig".
struct AllConfigDefine
{
    // Read as 8 bytes under tag 2 << 16 | 0 = 131072. FindColumn compares the whole tag, so a
    // value stored as Int32 under ordinal 0 does not match; it is skipped and this stays 0.
    std::int64_t DefaultCoin = 0;
    // Tag 1 << 16 | 1 = 65537, followed by a 4-byte payload.
    std::int32_t DeathLost = 0;
    std::int32_t DeathLostPostOrder = 0;
    std::int32_t DeathLostLearderAward = 0;
    std::int32_t DailyCoinGetLimit = 0;
    std::int32_t PveCoinAward = 0;
    // Zero can mean either that the data holds 0 or that the column was absent; the row keeps no
    // record of which columns were read. The same goes for the other numeric members.
    std::int32_t MaxLevel = 0;
    // The five room costs stay as the text found in the data. Nothing is parsed or checked while
    // the row is read, so code that needs a number must convert it and handle empty text. This one
    // has tag 6 << 16 | 7 = 393223.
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
    std::int32_t GameFrameCount = 0;
    std::int32_t GameMaxTime = 0;
    std::string BuyCoinCost;
    std::int32_t BuyCoinValue = 0;
    std::int32_t CreateRoomMinLevel = 0;
    std::int32_t FirstLevelCreateLimit = 0;
    std::int32_t SecondLevelCreateLimit = 0;
    std::int32_t ThirdLevelCreateLimit = 0;
    std::int32_t FourthLevelCreateLimit = 0;
    std::int32_t FifthLevelCreateLimit = 0;
    std::int32_t FirstLevelEnterLimit = 0;
    std::int32_t SecondLevelEnterLimit = 0;
    std::int32_t ThirdLevelEnterLimit = 0;
    std::int32_t FourthLevelEnterLimit = 0;
    std::int32_t FifthLevelEnterLimit = 0;
    std::string WalletAddress;
    std::int32_t UpgradeValue = 0;
    std::int32_t GameTime = 0;
    std::int32_t GasLimit = 0;
    std::int32_t LuckyUserCount = 0;
    std::int32_t LuckyUserReward = 0;
    std::int32_t LuckyUserRewardCount = 0;
    // With GlobalData's loader, a backslash followed by n in this text arrives as a real line
    // feed, because the reader's newline conversion is on for the string columns.
    std::string AnnounceMent;
    std::string ChargeContractAddress;
    std::int32_t ExchangeRatio = 0;
    // Column 42, PrivateKey, is read and dropped: a key shipped in data is not kept in memory.
    std::string ExchangeContractAddress;
    // Column 42 has no member, so from column 43 on a member's zero-based place in the struct is
    // one less than its ordinal: this is place 43 but ordinal 44. Take ordinals from Columns(),
    // not by counting members.
    std::int64_t ExchangeOrderTimeOut = 0;
    std::string ClaimMethodAddr;
    std::int32_t GameMaxTimeLimit = 0;
    std::int32_t RemainFoodReturnToLeaderRatio = 0;
    // Plain row data: the header check compares the format version and build id stored in the file
    // header and does not look at this column.
    std::string Version;
    std::int64_t ChainId = 0;
    std::string RpcUrl;
    std::string RpcWebSocketUrl;
    std::string TokenSymbol;
    std::int32_t TokenDecimals = 0;
    // Goes through the same string path as display text, so newline conversion and the replacement
    // of bad UTF-8 apply to it as well.
    std::string ChargeContractAbi;
    std::string TokenPriceSource;
    std::string TokenPricePair;
    std::string TokenPriceQuoteAddress;
    // Independent of ChainId, which is column 49. Reading one does not fill the other, so either
    // may be 0 while the other is set.
    std::int64_t ExchangeChainId = 0;
    std::string ExchangeRpcUrl;
    std::string ExchangeWebSocketUrl;
    std::string ExchangeDomainName;
    std::string ExchangeDomainVersion;

    // To add a column, add the member, append an entry whose ordinal equals its place in the
    // array, and raise the asserted count. The helper must fit the member type, or the member
    // pointer does not compile. Changing a member from 32 to 64 bits also changes its tag, so data
    // written with the old type is skipped for that column.
    static constexpr auto Columns()
    {
        using namespace column;
        using R = AllConfigDefine;
        // The array's type is deduced, so each entry must be the same Column type. Dropped has no
        // member pointer to deduce the row from and names it explicitly. Its entry must stay in
        // the list: without it, the entry for ordinal 43 would sit at place 42 and the order
        // assertion would fail. The name strings play no part in matching a tag.
        return std::array{
            Int64(0, "DefaultCoin", &R::DefaultCoin),
            Int32(1, "DeathLost", &R::DeathLost),
            Int32(2, "DeathLostPostOrder", &R::DeathLostPostOrder),
            Int32(3, "DeathLostLearderAward", &R::DeathLostLearderAward),
            Int32(4, "DailyCoinGetLimit", &R::DailyCoinGetLimit),
            Int32(5, "PveCoinAward", &R::PveCoinAward),
            Int32(6, "MaxLevel", &R::MaxLevel),
            String(7, "FirstLevelEnterRoomCost", &R::FirstLevelEnterRoomCost),
            String(8, "SecondLevelEnterRoomCost", &R::SecondLevelEnterRoomCost),
            String(9, "ThirdLevelEnterRoomCost", &R::ThirdLevelEnterRoomCost),
            String(10, "FourthLevelEnterRoomCost", &R::FourthLevelEnterRoomCost),
            String(11, "FifthLevelEnterRoomCost", &R::FifthLevelEnterRoomCost),
            Int32(12, "FirstLevelUgradeCost", &R::FirstLevelUgradeCost),
            Int32(13, "SecondLevelUgradeCost", &R::SecondLevelUgradeCost),
            Int32(14, "ThirdLevelUgradeCost", &R::ThirdLevelUgradeCost),
            Int32(15, "FourthLevelUgradeCost", &R::FourthLevelUgradeCost),
            Int32(16, "FifthLevelUgradeCost", &R::FifthLevelUgradeCost),
            Int32(17, "GameFrameCount", &R::GameFrameCount),
            Int32(18, "GameMaxTime", &R::GameMaxTime),
            String(19, "BuyCoinCost", &R::BuyCoinCost),
            Int32(20, "BuyCoinValue", &R::BuyCoinValue),
            Int32(21, "CreateRoomMinLevel", &R::CreateRoomMinLevel),
            Int32(22, "FirstLevelCreateLimit", &R::FirstLevelCreateLimit),
            Int32(23, "SecondLevelCreateLimit", &R::SecondLevelCreateLimit),
            Int32(24, "ThirdLevelCreateLimit", &R::ThirdLevelCreateLimit),
            Int32(25, "FourthLevelCreateLimit", &R::FourthLevelCreateLimit),
            Int32(26, "FifthLevelCreateLimit", &R::FifthLevelCreateLimit),
            Int32(27, "FirstLevelEnterLimit", &R::FirstLevelEnterLimit),
            Int32(28, "SecondLevelEnterLimit", &R::SecondLevelEnterLimit),
            Int32(29, "ThirdLevelEnterLimit", &R::ThirdLevelEnterLimit),
            Int32(30, "FourthLevelEnterLimit", &R::FourthLevelEnterLimit),
            Int32(31, "FifthLevelEnterLimit", &R::FifthLevelEnterLimit),
            String(32, "WalletAddress", &R::WalletAddress),
            Int32(33, "UpgradeValue", &R::UpgradeValue),
            Int32(34, "GameTime", &R::GameTime),
            Int32(35, "GasLimit", &R::GasLimit),
            Int32(36, "LuckyUserCount", &R::LuckyUserCount),
            Int32(37, "LuckyUserReward", &R::LuckyUserReward),
            Int32(38, "LuckyUserRewardCount", &R::LuckyUserRewardCount),
            String(39, "AnnounceMent", &R::AnnounceMent),
            String(40, "ChargeContractAddress", &R::ChargeContractAddress),
            Int32(41, "ExchangeRatio", &R::ExchangeRatio),
            Dropped<R>(42, "PrivateKey", TypeCode::String),
            String(43, "ExchangeContractAddress", &R::ExchangeContractAddress),
            Int64(44, "ExchangeOrderTimeOut", &R::ExchangeOrderTimeOut),
            String(45, "ClaimMethodAddr", &R::ClaimMethodAddr),
            Int32(46, "GameMaxTimeLimit", &R::GameMaxTimeLimit),
            Int32(47, "RemainFoodReturnToLeaderRatio", &R::RemainFoodReturnToLeaderRatio),
            String(48, "Version", &R::Version),
            Int64(49, "ChainId", &R::ChainId),
            String(50, "RpcUrl", &R::RpcUrl),
            String(51, "RpcWebSocketUrl", &R::RpcWebSocketUrl),
            String(52, "TokenSymbol", &R::TokenSymbol),
            Int32(53, "TokenDecimals", &R::TokenDecimals),
            String(54, "ChargeContractAbi", &R::ChargeContractAbi),
            String(55, "TokenPriceSource", &R::TokenPriceSource),
            String(56, "TokenPricePair", &R::TokenPricePair),
            String(57, "TokenPriceQuoteAddress", &R::TokenPriceQuoteAddress),
            Int64(58, "ExchangeChainId", &R::ExchangeChainId),
            String(59, "ExchangeRpcUrl", &R::ExchangeRpcUrl),
            String(60, "ExchangeWebSocketUrl", &R::ExchangeWebSocketUrl),
            String(61, "ExchangeDomainName", &R::ExchangeDomainName),
            String(62, "ExchangeDomainVersion", &R::ExchangeDomainVersion),
        };
    }
};

// 62 members plus the dropped column. This catches an entry missing from or added at the end,
// which the order check alone would accept.
static_assert(AllConfigDefine::Columns().size() == 63);
// Catches gaps, duplicates and swaps, for example ordinal 6 at place 5. It does not check that an
// entry's name and member belong together. It stands after the struct because Columns() can be
// evaluated at compile time only once the class is complete.
static_assert(ColumnsInOrder<AllConfigDefine>());

} // namespace kest::table
