#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "net/proto/ProtoRecords.hpp"

namespace testing_support
{

// The players of the one match the local servers run, shared by the game server (which hands each squad member
// its slot's join token in PVPReadyACK) and the match server (which knows a client by that token and gives it its
// slot's player index and frame token). Slots 0 .. Humans - 1 are for clients, the rest are bots. Every token is
// non-zero and no two are equal. Any thread.
class MatchRoster
{
public:
    struct Slot
    {
        std::int64_t TeamID = 0;
        std::string Name;
        bool IsBot = false;
        std::uint32_t JoinToken = 0;
        std::uint32_t UDPToken = 0;
        // A squad member took it (bots: false).
        bool Assigned = false;
    };

    // What the squad's members are told when their match starts.
    struct Start
    {
        std::vector<kest::proto::MatchPlayerData> Players;
        // Per member, in the order given: its join token.
        std::vector<std::uint32_t> Tokens;
    };

    // Bots named "bot-1", "bot-2", ... with team ids from 800001 on. Tokens: slot i's join token at 2i and
    // frame token at 2i + 1; empty: random ones. Throws std::invalid_argument for another count of tokens, a
    // token 0 or a repeated one.
    MatchRoster(std::size_t humans, std::size_t bots, const std::vector<std::uint32_t>& tokens = {});
    // Given slots (tests); throws std::invalid_argument when a token is 0 or repeats.
    explicit MatchRoster(std::vector<Slot> slots);

    // The members (team id, name) take the client slots in order; client slots nobody takes play as bots. None
    // when there are more members than client slots or the match was already handed out.
    std::optional<Start> Assign(const std::vector<std::pair<std::int64_t, std::string>>& members);
    // The slot a join token opens; none for a token of no assigned slot.
    std::optional<std::size_t> SlotOfJoinToken(std::uint32_t token) const;
    std::vector<Slot> Slots() const;
    std::size_t Size() const;
    // The slots members took.
    std::size_t Assigned() const;
    // Every token, for checks that none is logged.
    std::vector<std::uint32_t> Secrets() const;

private:
    mutable std::mutex m_mutex;
    std::vector<Slot> m_slots;
    bool m_handedOut = false;
};

} // namespace testing_support
