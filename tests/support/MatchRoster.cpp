/*
 * Keeps the player slots of one match, each with a join token and a UDP token, and hands them to
 * members once. The constructors fix the slots and make sure that no token is zero or used twice.
 * Assign then names the client slots after the members and turns the rest into bots, after which
 * SlotOfJoinToken can map a joining client to its slot. Methods called after construction lock the
 * mutex, and Slots returns a copy, so callers hold no reference into the roster.
 */
#include "tests/support/MatchRoster.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/evm/RandomBytes.hpp"

namespace testing_support
{
namespace
{

// Bots planned from the start count up from here (800001, 800002), and unclaimed client slots
// count down (799999, 799998), so the two ranges never meet.
constexpr std::int64_t BotTeamIdBase = 800000;

// Joins four random bytes with the lowest first: 1, 2, 0, 0 gives 513. Zero is a possible result,
// which the caller has to reject. A failed random source throws instead of yielding a predictable
// token.
std::uint32_t RandomToken()
{
    std::uint8_t raw[4] = {};
    if (!evm::FillRandom(raw, sizeof(raw)))
    {
        throw std::runtime_error("no random bytes");
    }
    return static_cast<std::uint32_t>(raw[0]) | (static_cast<std::uint32_t>(raw[1]) << 8U) |
           (static_cast<std::uint32_t>(raw[2]) << 16U) | (static_cast<std::uint32_t>(raw[3]) << 24U);
}

void CheckTokens(const std::vector<MatchRoster::Slot>& slots)
{
    // One list serves both kinds of token, so a join token that equals some slot's UDP token is
    // rejected too.
    std::vector<std::uint32_t> seen;
    for (const MatchRoster::Slot& slot : slots)
    {
        for (const std::uint32_t token : {slot.JoinToken, slot.UDPToken})
        {
            if (token == 0 || std::find(seen.begin(), seen.end(), token) != seen.end())
            {
                throw std::invalid_argument("match roster: tokens must be non-zero and distinct");
            }
            seen.push_back(token);
        }
    }
}

} // namespace

// Client slots come first, then bots. Given tokens are read in pairs, join before UDP, so slot 1
// takes tokens[2] and tokens[3]; an empty list means random ones. With two humans and one bot, six
// tokens are expected and slot 2 becomes "bot-1" with team 800001.
MatchRoster::MatchRoster(std::size_t humans, std::size_t bots, const std::vector<std::uint32_t>& tokens)
{
    if (!tokens.empty() && tokens.size() != 2 * (humans + bots))
    {
        throw std::invalid_argument("match roster: expected two tokens a player");
    }
    std::vector<std::uint32_t> taken;
    const auto fresh = [&]
    {
        std::uint32_t token = 0;
        // Draws again on zero or on a token already taken, so CheckTokens accepts the generated
        // ones.
        while (token == 0 || std::find(taken.begin(), taken.end(), token) != taken.end())
        {
            token = RandomToken();
        }
        taken.push_back(token);
        return token;
    };
    for (std::size_t i = 0; i < humans + bots; ++i)
    {
        Slot slot;
        slot.IsBot = i >= humans;
        if (slot.IsBot)
        {
            slot.TeamID = BotTeamIdBase + static_cast<std::int64_t>(i - humans + 1);
            slot.Name = "bot-" + std::to_string(i - humans + 1);
        }
        slot.JoinToken = tokens.empty() ? fresh() : tokens[2 * i];
        slot.UDPToken = tokens.empty() ? fresh() : tokens[2 * i + 1];
        m_slots.push_back(std::move(slot));
    }
    CheckTokens(m_slots);
}

MatchRoster::MatchRoster(std::vector<Slot> slots) : m_slots(std::move(slots))
{
    CheckTokens(m_slots);
}

// Succeeds at most once. Players in the result covers every slot in slot order, while Tokens holds
// only the members' join tokens, in the members' order. With three client slots and one member,
// the other two become "spare-1" and "spare-2".
std::optional<MatchRoster::Start> MatchRoster::Assign(const std::vector<std::pair<std::int64_t, std::string>>& members)
{
    std::lock_guard lock(m_mutex);
    const auto humans = static_cast<std::size_t>(
        std::count_if(m_slots.begin(), m_slots.end(), [](const Slot& slot) { return !slot.IsBot; }));
    // A refusal for too many members comes before the flag is set and changes nothing, so a later
    // call with fewer can still succeed.
    if (m_handedOut || members.size() > humans)
    {
        return std::nullopt;
    }
    m_handedOut = true;
    Start start;
    std::size_t member = 0;
    std::int64_t spare = 0;
    for (Slot& slot : m_slots)
    {
        if (!slot.IsBot && member < members.size())
        {
            slot.TeamID = members[member].first;
            slot.Name = members[member].second;
            slot.Assigned = true;
            start.Tokens.push_back(slot.JoinToken);
            ++member;
        }
        else if (!slot.IsBot)
        {
            // A client slot nobody took: a bot of its own.
            slot.IsBot = true;
            slot.TeamID = BotTeamIdBase - (++spare);
            slot.Name = "spare-" + std::to_string(spare);
        }
        kest::proto::MatchPlayerData player;
        player.TeamID = slot.TeamID;
        player.Name = slot.Name;
        player.IsBot = slot.IsBot;
        start.Players.push_back(player);
    }
    return start;
}

std::optional<std::size_t> MatchRoster::SlotOfJoinToken(std::uint32_t token) const
{
    std::lock_guard lock(m_mutex);
    for (std::size_t i = 0; i < m_slots.size(); ++i)
    {
        // Only slots given to a member match. The join token of a bot or spare slot finds nothing,
        // nor does any token before Assign.
        if (m_slots[i].Assigned && m_slots[i].JoinToken == token)
        {
            return i;
        }
    }
    return std::nullopt;
}

std::vector<MatchRoster::Slot> MatchRoster::Slots() const
{
    std::lock_guard lock(m_mutex);
    return m_slots;
}

std::size_t MatchRoster::Size() const
{
    std::lock_guard lock(m_mutex);
    return m_slots.size();
}

std::size_t MatchRoster::Assigned() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<std::size_t>(
        std::count_if(m_slots.begin(), m_slots.end(), [](const Slot& slot) { return slot.Assigned; }));
}

// Lists the tokens of all slots, bots included, in the same join-then-UDP order the first
// constructor accepts.
std::vector<std::uint32_t> MatchRoster::Secrets() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::uint32_t> tokens;
    for (const Slot& slot : m_slots)
    {
        tokens.push_back(slot.JoinToken);
        tokens.push_back(slot.UDPToken);
    }
    return tokens;
}

} // namespace testing_support
