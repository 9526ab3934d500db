/*
 * Rebuilds a match from a replay's header, steps it through the recorded frames and finds the
 * first place where its state departs from the recorded hashes. RunLogicOnly drives this: the
 * reader yields a frame, LogicReplay executes it, and only then are the context's hashes compared
 * with those stored beside that frame. The field groups share one numbering (frame, match, one per
 * player, food, messages, local), which the hash vectors, the group names and the dump must all
 * follow.
 */
#include "match/replay/ReplayRun.hpp"

#include <fmt/format.h>

#include "match/replay/KitGoldenId.hpp"
#include "match/sim/Defines.hpp"
#include "match/sim/FoodSystem.hpp"
#include "match/sim/GameMessages.hpp"
#include "match/sync/FrameBuffer.hpp"
#include "platform/engine/Log.hpp"

namespace client
{
namespace
{

// Raw bits keep two values apart that would round to the same decimal text; 5 prints as
// 0x40a00000.
std::string Bits(const kest::tessel::DFloat& value)
{
    return fmt::format("0x{:08x}", value.u);
}

std::string Bits(const kest::tessel::DVector3& v)
{
    return fmt::format("({}, {}, {})", Bits(v.x), Bits(v.y), Bits(v.z));
}

// Packs the flags into one number with index 0 as the lowest bit: ButtonA and ButtonC held give 1
// | 4, printed as 0x05. N must not exceed 32, the width of the shifted value.
template <std::size_t N>
std::string Flags(const std::array<bool, N>& flags)
{
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < N; ++i)
    {
        bits |= flags[i] ? (1u << i) : 0u;
    }
    return fmt::format("0x{:02x}", bits);
}

std::string Hex(std::uint64_t value)
{
    return fmt::format("{:016x}", value);
}

} // namespace

ReplayHeader ReplayHeader::Of(const InitGameParameters& parameters, const GameContext& context)
{
    const MatchEnvironment& environment = context.Environment();
    ReplayHeader header;
    header.kitGoldenId = KitGoldenId;
    header.gameId = parameters.gameId;
    header.seed = parameters.seed;
    header.self = parameters.self;
    header.leaderTeamId = parameters.leaderTeamId;
    header.mapId = parameters.MapId;
    header.foodTypeId = parameters.FoodTypeId;
    header.isPvp = environment.IsPvp;
    header.environmentLeaderTeamId = environment.LeaderTeamId;
    header.matchTime = environment.MatchTime;
    header.deathLost = environment.DeathLost;
    // Read from the process-wide value, not from the parameters or the context, so the header
    // keeps the interval in force at this call.
    header.reportInterval = Defines::SyncReportInterval;
    header.content = environment.Content;
    for (const PlayerData& player : parameters.players)
    {
        header.players.push_back(player.Data);
    }
    return header;
}

ReplayHashes ReplayHashes::Of(const GameContext& context)
{
    ReplayHashes hashes;
    hashes.pair = SimHash::Both(context);
    SimHash::GroupHashes(context, hashes.groups);
    return hashes;
}

// With two players, indexes 2 and 3 are "snake 0" and "snake 1", 4 is "food", 5 "messages" and 6
// "local"; 7 and above fall back to the bare number, as "group 7". The number after "snake" is the
// position in the Players list, not the player's ID.
std::string ReplayGroupName(std::size_t index, std::size_t players)
{
    if (index == 0)
    {
        return "frame";
    }
    if (index == 1)
    {
        return "match";
    }
    if (index < players + 2)
    {
        return fmt::format("snake {}", index - 2);
    }
    constexpr const char* Tail[] = {"food", "messages", "local"};
    // Can not wrap below zero, because smaller indexes have already returned.
    const std::size_t tail = index - players - 2;
    return tail < std::size(Tail) ? Tail[tail] : fmt::format("group {}", index);
}

// The branches mirror ReplayGroupName, so a group added or moved there has to change here as well.
// The values come from the replayed context alone, since a recording stores hashes and no fields.
// The text stays empty when the local group is asked for and GetPlayer finds no player for Self.
std::string DumpReplayGroup(const GameContext& context, std::size_t index)
{
    std::string out;
    const auto line = [&out](std::string_view name, const auto& value)
    { out += fmt::format("  {} = {}\n", name, value); };
    const std::size_t players = context.Match->Players.size();
    if (index == 0)
    {
        line("FrameId", context.FrameId);
        line("Random.Seed", context.Random.Seed());
        line("Random.Step", context.Random.Step());
    }
    else if (index == 1)
    {
        const MatchComponent& match = *context.Match;
        line("State", MatchBehaviourTypeName(match.State->MatchBehaviourType));
        line("State.StartFrame", match.State->StartFrame);
        line("MatchRemainTime", match.MatchRemainTime);
        line("TotalScore", match.TotalScore);
        line("RewardCount", Bits(match.RewardCount));
    }
    else if (index < players + 2)
    {
        const PlayerComponent& s = *context.Match->Players[index - 2];
        line("ID", s.ID);
        line("Dead", s.Dead);
        line("Position", Bits(s.Position));
        line("Rotation", fmt::format("({}, {}, {}, {})", Bits(s.Rotation.x), Bits(s.Rotation.y), Bits(s.Rotation.z),
                                     Bits(s.Rotation.w)));
        line("MoveInput", Bits(s.MoveInput));
        line("MoveInputID", s.MoveInputID);
        line("MoveInputChanged", s.MoveInputChanged);
        line("MoveInputChangedFrame", s.MoveInputChangedFrame);
        line("Button", Flags(s.Button));
        line("ButtonDown", Flags(s.ButtonDown));
        line("State", static_cast<std::int32_t>(s.State->BehaviourType));
        line("State.StartFrame", s.State->StartFrame);
        line("Velocity", Bits(s.State->Velocity));
        line("Boost", s.Boost);
        line("Magnet", s.Magnet);
        line("EatFoodCounter", s.EatFoodCounter);
        line("Coin", s.Coin);
        line("CoinAtDeath", s.CoinAtDeath ? fmt::format("{}", *s.CoinAtDeath) : std::string("none"));
        line("BodyLength", s.BodyLength);
    }
    else if (index == players + 2)
    {
        const FoodSystem& foods = context.Foods();
        // Only the sizes are printed, not the single foods.
        line("Foods", foods.Foods().size());
        line("FreePositions", foods.FreePositions().size());
        line("FlyingFoods", foods.FlyingFoods().size());
        line("GhostFoods", foods.GhostFoods().size());
        line("Props", foods.Props().size());
    }
    else if (index == players + 3)
    {
        std::string ids;
        for (const GameMessage* message : context.Fc->queue.Pending())
        {
            ids += fmt::format("{}{}", ids.empty() ? "" : " ", message->id);
        }
        line("Pending", ids.empty() ? std::string("none") : ids);
    }
    else if (const PlayerComponent* own = context.GetPlayer(context.Self))
    {
        line("Zoom", own->Zoom);
        line("ZoomStartFrame", own->ZoomStartFrame);
    }
    return out;
}

std::string ReplayDifference::Text() const
{
    return fmt::format("frame {}: Shared recorded {} replayed {}, Local recorded {} replayed {}; first differing field "
                       "group: {}\n{}",
                       frameId, Hex(recorded.pair.Shared), Hex(replayed.pair.Shared), Hex(recorded.pair.Local),
                       Hex(replayed.pair.Local), group, dump);
}

// Hashes the context as it stands, so it must be called after the frame has executed and before
// the next one does.
std::optional<ReplayDifference> CompareWithRecord(const GameContext& context, const ReplayHashes& recorded)
{
    ReplayHashes replayed = ReplayHashes::Of(context);
    // The group lists are compared along with the pair, and lists of different length also count
    // as a difference.
    if (replayed.pair.Shared == recorded.pair.Shared && replayed.pair.Local == recorded.pair.Local &&
        replayed.groups == recorded.groups)
    {
        return std::nullopt;
    }
    ReplayDifference difference;
    difference.frameId = context.FrameId;
    const std::size_t players = context.Match->Players.size();
    std::size_t group = 0;
    // Stops at the first unequal group or at the end of the shorter list. With two players and
    // groups 0 to 2 equal, a mismatch at 3 is reported as "snake 1".
    while (group < replayed.groups.size() && group < recorded.groups.size() &&
           replayed.groups[group] == recorded.groups[group])
    {
        ++group;
    }
    difference.group = ReplayGroupName(group, players);
    difference.dump = DumpReplayGroup(context, group);
    difference.recorded = recorded;
    difference.replayed = std::move(replayed);
    return difference;
}

// Execute and Context() dereference m_context unchecked, so they may be used only after this has
// returned true.
bool LogicReplay::Start(const ReplayHeader& header, std::string& error)
{
    m_parameters = header.Parameters();
    m_context = GameContext::CreateContext(m_parameters, header.Environment());
    if (m_context == nullptr)
    {
        error = "replay: the match's context was refused (see the line above)";
        return false;
    }
    m_context->Systems.Initialize(*m_context);
    return true;
}

// The commands are applied under the old FrameId, and the number is raised before the systems run,
// so FixedUpdate and a comparison made afterwards see the new one. Changing this order would
// change what the simulation sees.
void LogicReplay::Execute(const FrameBuffer& frame)
{
    GameContext& context = *m_context;
    frame.Execute(*context.Fc, context.FrameId, context.Self);
    // The addition is done unsigned because signed overflow is undefined; 2147483647 wraps to
    // -2147483648.
    context.FrameId = static_cast<std::int32_t>(static_cast<std::uint32_t>(context.FrameId) + 1u);
    context.Systems.FixedUpdate(context);
    context.Systems.Cleanup(context);
}

// A refused file or context returns early with zero frames and default hashes. A read error later
// on keeps the count and the hashes reached so far, with the error text beside them.
ReplayOutcome RunLogicOnly(std::span<const std::uint8_t> bytes, bool check)
{
    ReplayOutcome outcome;
    ReplayReader reader;
    if (!reader.Open(bytes, outcome.error))
    {
        return outcome;
    }
    LogicReplay replay;
    if (!replay.Start(reader.Header(), outcome.error))
    {
        return outcome;
    }
    FrameBuffer frame;
    ReplayHashes recorded;
    while (true)
    {
        const ReplayReader::Next next = reader.Read(frame, recorded, outcome.error);
        // End and Error both leave the loop; only outcome.error tells them apart.
        if (next != ReplayReader::Next::Frame)
        {
            break;
        }
        replay.Execute(frame);
        frame.ReleaseMessages();
        // Counted before the check, so a difference found in the third frame gives a count of 3.
        ++outcome.frames;
        if (check)
        {
            outcome.difference = CompareWithRecord(replay.Context(), recorded);
            if (outcome.difference)
            {
                break;
            }
        }
    }
    // For a replay with a header and no frames, this is the hash of the freshly initialised
    // context.
    outcome.last = SimHash::Both(replay.Context());
    return outcome;
}

// Takes no reading error, so a caller has to look at ReplayOutcome::error itself; the result 0
// means only that no difference was passed in.
int ReportReplay(std::int32_t frames, const SimHash::Pair& last, const std::optional<ReplayDifference>& difference,
                 std::string_view mode, std::string& out)
{
    if (difference)
    {
        // No newline is added, since the difference's text already ends with one, even when the
        // dump is empty.
        out += fmt::format("match_replay: {}: {}", mode, difference->Text());
        return 1;
    }
    out += fmt::format("match_replay: {}: {} frames, last Shared {:016x} Local {:016x}\n", mode, frames, last.Shared,
                       last.Local);
    return 0;
}

} // namespace client
