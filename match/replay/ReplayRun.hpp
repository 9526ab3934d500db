#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "match/replay/ReplayFile.hpp"
#include "match/sim/GameContext.hpp"

namespace client
{

class FrameBuffer;

// Where a replayed state first parts from the recorded one: the frame, both hash pairs, the first field group
// whose hash differs (SimHash::GroupHashes' order) and that group's fields as replayed.
struct ReplayDifference
{
    std::int32_t frameId = 0;
    ReplayHashes recorded;
    ReplayHashes replayed;
    std::string group;
    std::string dump;

    // "frame F: Shared recorded … replayed …, Local recorded … replayed …; first differing field group: G\n<dump>".
    std::string Text() const;
};

// The replay's state against the recorded hashes of the frame it has just run; none when they agree.
std::optional<ReplayDifference> CompareWithRecord(const GameContext& context, const ReplayHashes& recorded);
// The name of group `index` among a match of `players` ("frame", "match", "snake 3", "food", "messages", "local").
std::string ReplayGroupName(std::size_t index, std::size_t players);
// The fields of that group, one "name = value" a line; numbers of the kit as their raw bits.
std::string DumpReplayGroup(const GameContext& context, std::size_t index);

// A replay's game without a view: the context made from the header, then per frame the frame's commands applied and
// the simulation stepped, as the game loop executes a frame. Main thread.
class LogicReplay
{
public:
    // False, with `error`, when the context is refused.
    bool Start(const ReplayHeader& header, std::string& error);
    void Execute(const FrameBuffer& frame);
    GameContext& Context() { return *m_context; }

private:
    InitGameParameters m_parameters;
    std::unique_ptr<GameContext> m_context;
};

// A whole replay run without a view (--logic-only): every frame executed; with `check`, stopping at the first
// frame whose state differs from the recorded hashes.
struct ReplayOutcome
{
    std::int32_t frames = 0;
    std::optional<ReplayDifference> difference;
    // A refused file or context ("replay: … at offset N").
    std::string error;
    SimHash::Pair last;
};
ReplayOutcome RunLogicOnly(std::span<const std::uint8_t> bytes, bool check);

// A run's last line ("match_replay: <mode>: N frames, last Shared … Local …"), or its first difference, appended to
// out; 0, or 1 for a difference.
int ReportReplay(std::int32_t frames, const SimHash::Pair& last, const std::optional<ReplayDifference>& difference,
                 std::string_view mode, std::string& out);

} // namespace client
