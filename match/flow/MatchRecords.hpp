#pragma once

#include <cstdint>
#include <string>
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
