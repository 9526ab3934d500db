#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace client
{

// What happened to the frame stream in one fixed step: bit flags, ORed into an int32_t.
struct eOperations
{
    enum : std::int32_t
    {
        NONE = 0,
        TOKEN = 1,     // a packet with a wrong token was dropped
        CHECKSUM = 2,  // a packet with a bad checksum was dropped
        NOFRAME = 4,   // the channel ran empty
        NEXTFRAME = 8, // the receive time budget ran out
        ADDFRAME = 16, // at least one frame was accepted
    };
};

// The frame manager's record of one fixed step. Each id list keeps at most MaxIds ids (the first ones): a
// step that receives more (a flood of frames) leaves the rest out of its record.
class FrameDebugInfo
{
public:
    static constexpr std::size_t MaxIds = 1024;

    std::uint64_t RenderFrame = 0; // the engine's frame count
    std::int32_t FixedFrame = 0;   // the manager's fixed-step counter
    std::int32_t NFrame = 0;       // the manager's next frame id
    std::int32_t Operations = eOperations::NONE;
    std::int32_t LogicFrameCount = 0; // frames accepted in the step
    std::vector<std::int32_t> AcceptedFrameIDs;
    std::vector<std::int32_t> ReceivedIDs;

    // Operations, LogicFrameCount, RenderFrame and FixedFrame 0, both lists empty (their room kept).
    void Reset();
    static void Note(std::vector<std::int32_t>& ids, std::int32_t id)
    {
        if (ids.size() < MaxIds)
        {
            ids.push_back(id);
        }
    }

    // Appends "\n[FrameDebugInfo]render frame: …, fixed frame: …, nFrame: …, operations: …, frames added: …,
    // ACCEPTED: [… ], RECEIVED: [… ]".
    void VisitDebugInfo(std::string& text) const;
    // The tag, ": [", each id followed by a blank, "]".
    static std::string FrameIdsValue(const std::vector<std::int32_t>& ids, std::string_view tag);
    // The record's own output step: it writes nothing.
    void OutputDebug() const {}
};

} // namespace client
