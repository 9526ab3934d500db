/*
 * Clears one step's record for reuse and renders it as text appended to the caller's string.
 */
#include "match/sync/FrameDebugInfo.hpp"

#include <iterator>

#include <fmt/format.h>

namespace client
{

void FrameDebugInfo::Reset()
{
    // NFrame is not cleared here; FrameManager::CurDebugInfo writes it, RenderFrame and FixedFrame
    // on each call, so a reused record gets its current values there.
    Operations = eOperations::NONE;
    LogicFrameCount = 0;
    RenderFrame = 0;
    FixedFrame = 0;
    AcceptedFrameIDs.clear();
    ReceivedIDs.clear();
}

void FrameDebugInfo::VisitDebugInfo(std::string& text) const
{
    fmt::format_to(std::back_inserter(text),
                   "\n[FrameDebugInfo]render frame: {0}, fixed frame: {1}, nFrame: {2}, operations: {3}, frames "
                   "added: {4}, {5}, {6}",
                   RenderFrame, FixedFrame, NFrame, Operations, LogicFrameCount,
                   FrameIdsValue(AcceptedFrameIDs, "ACCEPTED"), FrameIdsValue(ReceivedIDs, "RECEIVED"));
}

std::string FrameDebugInfo::FrameIdsValue(const std::vector<std::int32_t>& ids, std::string_view tag)
{
    std::string text(tag);
    text += ": [";
    for (const std::int32_t id : ids)
    {
        // The blank also follows the last id: 7 and 8 under "ACCEPTED" give "ACCEPTED: [7 8 ]".
        fmt::format_to(std::back_inserter(text), "{} ", id);
    }
    text += ']';
    return text;
}

} // namespace client
