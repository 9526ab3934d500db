#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "net/proto/ProtoRecords.hpp"

namespace client
{

class GameContext;
class Player;

// One player of a match: its index in the match and its lobby record. `Context` is the match's context once
// the context is built (GameContext::CreateContext sets it); nothing in the simulation reads it.
class PlayerData
{
public:
    PlayerData() = default;
    // Keeps only idx and data.
    PlayerData(std::int32_t idx, const kest::proto::MatchPlayerData& data, bool isBot = false, Player* player = nullptr)
        : Data(data), m_idx(idx)
    {
        static_cast<void>(isBot);
        static_cast<void>(player);
    }

    std::int32_t Idx() const { return m_idx; }
    void SetContext(GameContext* context) { Context = context; }
    void Dispose() {}

    kest::proto::MatchPlayerData Data;
    GameContext* Context = nullptr;

private:
    std::int32_t m_idx = 0;
};

// An empty class of the match's player records; nothing uses it.
class Player
{
};

// A match as the lobby describes it. Fields in table order; the match reads GameID, PVPAddress, Token,
// LeaderTeamId, Players, SelfIndex, MapId and FoodTypeId, the rest are carried along.
struct MatchDataInfo
{
    enum class MatchTypeEnum : std::int32_t
    {
        MTE_Default = 0,
    };

    std::int64_t GameID = 0;
    // Host and port of the match server (TCP).
    std::string PVPAddress;
    std::uint32_t Token = 0;
    std::int64_t lToken = 0;
    MatchTypeEnum TypeEnum = MatchTypeEnum::MTE_Default;
    std::int32_t SType = 0;
    std::int64_t LeaderTeamId = 0;
    // The players, in match order.
    std::vector<kest::proto::MatchPlayerData> Players;
    std::int32_t FieldID = 0;
    std::int32_t SelfIndex = 0;
    std::int32_t CounddownSec = 0;
    std::int32_t PVEStageID = 0;
    bool IsChange = false;
    std::int32_t MapId = 0;
    std::int32_t FoodTypeId = 0;

    // Every field but lToken; Players becomes a list of copies of the other's players.
    void CopyBy(const MatchDataInfo& other)
    {
        GameID = other.GameID;
        PVPAddress = other.PVPAddress;
        Token = other.Token;
        FieldID = other.FieldID;
        SelfIndex = other.SelfIndex;
        CounddownSec = other.CounddownSec;
        TypeEnum = other.TypeEnum;
        SType = other.SType;
        PVEStageID = other.PVEStageID;
        LeaderTeamId = other.LeaderTeamId;
        IsChange = other.IsChange;
        MapId = other.MapId;
        FoodTypeId = other.FoodTypeId;
        Players = other.Players;
    }

    // Keeps info as the players; SelfIndex becomes the first index whose TeamID is selfteamID (unchanged when
    // none is).
    void SetPlayerData(std::vector<kest::proto::MatchPlayerData> info, std::int64_t selfteamID)
    {
        Players = std::move(info);
        for (std::size_t i = 0; i < Players.size(); ++i)
        {
            if (Players[i].TeamID == selfteamID)
            {
                SelfIndex = static_cast<std::int32_t>(i);
                break;
            }
        }
    }
};

// What a new game is built from. Every client of a match builds from the same values but `self`.
struct InitGameParameters
{
    std::int64_t gameId = 0;
    std::int32_t seed = 0;
    std::int32_t self = 0;
    // Host and port of the frame server; empty for a local match.
    std::string udpAddress;
    std::uint32_t udpToken = 0;
    // The players, in match order: players[i].Idx() is i.
    std::vector<PlayerData> players;
    std::int64_t leaderTeamId = 0;
    std::int32_t MapId = 0;
    std::int32_t FoodTypeId = 0;
};

} // namespace client
