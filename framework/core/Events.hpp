#pragma once

#include <cstdint>

namespace kest
{

// The client's event ids, with the value each one carries.
class Events
{
public:
    static constexpr std::int32_t EVENT_ROOM_PLAYER_JOIN = 0;             // SquadJoinNotifyACK
    static constexpr std::int32_t EVENT_ROOM_PLAYER_LEAVE = 1;            // SquadLeaveNotifyACK
    static constexpr std::int32_t EVENT_ROOM_LEADER_LEAVE = 2;            // LeaderOfflineNortifyACK
    static constexpr std::int32_t EVENT_ROOM_INFO = 3;                    // SquadQueryInfoACK
    static constexpr std::int32_t EVENT_GAME_PLAYER_SCORE_UPDATE = 4;     // ScoreUpdateParam
    static constexpr std::int32_t EVENT_GAME_MAIN_PLAYER_DEAD = 5;        // int32_t: body length or score
    static constexpr std::int32_t EVENT_GAME_TIME_UPDATE = 6;             // int32_t: remaining match time
    static constexpr std::int32_t EVENT_GAME_PREPARE_TIME_UPDATE = 7;     // int32_t: preparation countdown
    static constexpr std::int32_t EVENT_GAME_TIMEUP = 8;                  // no value
    static constexpr std::int32_t EVENT_UI_COIN_UPDATE = 9;               // int64_t: the player's coins
    static constexpr std::int32_t EVENT_GAME_PVPREADY = 10;               // no value
    static constexpr std::int32_t EVENT_ON_PING = 11;                     // int32_t: measured latency
    static constexpr std::int32_t EVENT_GAME_UPDATE_LEADER_COIN = 12;     // no value
    static constexpr std::int32_t EVENT_GAME_UPDATE_LEADER_COIN_ACK = 13; // int32_t, always 0
    static constexpr std::int32_t EVENT_GAME_ONLY_ONE_PLAYER = 14;        // no value
    static constexpr std::int32_t EVENT_GAME_FORCE_EXIT = 15;             // no value
};

// An empty message record; nothing carries it.
class Message
{
public:
    Message() = default;
};

} // namespace kest
