/*
 * Collects check codes per frame and slot, and turns each frame into at most one report. Take
 * files a code under its frame, and TakeDue later walks the frames in ascending order and closes
 * those that are complete or have waited long enough. A closed frame stays in the map with the
 * codes it reported, so that a late code can still be compared. SetConnected and MarkDead change
 * which slots a frame waits for, so they can make a pending frame due.
 */
#include "tests/support/MatchHashCheck.hpp"

#include <algorithm>

namespace testing_support
{

MatchHashCheck::MatchHashCheck(std::size_t slots, std::uint64_t waitMs)
    : m_slots(slots), m_waitMs(waitMs), m_connected(slots, false), m_dead(slots, false)
{
}

// Adds in unsigned arithmetic, where wrap-around is defined; signed overflow would not be. For
// example, {2147483647, 1, 0} gives -2147483648.
std::int32_t MatchHashCheck::Code(const std::vector<std::int32_t>& values)
{
    std::uint32_t sum = 0;
    for (const std::int32_t value : values)
    {
        sum += static_cast<std::uint32_t>(value);
    }
    return static_cast<std::int32_t>(sum);
}

void MatchHashCheck::SetConnected(std::size_t slot, bool connected)
{
    if (slot < m_slots)
    {
        m_connected[slot] = connected;
    }
}

void MatchHashCheck::MarkDead(std::size_t slot)
{
    if (slot < m_slots)
    {
        m_dead[slot] = true;
    }
}

bool MatchHashCheck::Live(std::size_t slot) const
{
    return slot < m_slots && m_connected[slot] && !m_dead[slot];
}

MatchHashCheck::Outcome MatchHashCheck::Take(std::size_t slot, std::int32_t frame,
                                             const std::vector<std::int32_t>& values, std::uint64_t nowMs)
{
    // With the map full, a frame below the oldest kept one is refused here. Otherwise Forget would
    // erase it right after its insertion, and the lookup that follows would find nothing.
    if (slot >= m_slots || m_dead[slot] || (m_frames.size() >= MaxFrames && frame < m_frames.begin()->first))
    {
        return Outcome::Ignored;
    }
    const std::int32_t code = Code(values);
    auto found = m_frames.find(frame);
    if (found == m_frames.end())
    {
        Frame fresh;
        fresh.codes.assign(m_slots, std::nullopt);
        fresh.firstMs = nowMs;
        found = m_frames.emplace(frame, std::move(fresh)).first;
        Forget();
        found = m_frames.find(frame);
    }
    Frame& entry = found->second;
    std::optional<std::int32_t>& mine = entry.codes[slot];
    if (mine.has_value())
    {
        if (*mine == code)
        {
            return Outcome::Repeat;
        }
        ++m_conflicts;
        return Outcome::Conflict;
    }
    mine = code;
    if (!entry.sent)
    {
        return Outcome::Taken;
    }
    // After the report: only compared with the codes it carried.
    const bool differs = std::any_of(entry.allHash.begin(), entry.allHash.end(),
                                     [&](std::int32_t sent) { return sent != 0 && sent != code; });
    // Several late codes can differ for one frame, and the report may have listed it already, so
    // it is added only once.
    if (differs && std::find(m_mismatches.begin(), m_mismatches.end(), frame) == m_mismatches.end())
    {
        m_mismatches.push_back(frame);
    }
    return Outcome::Late;
}

bool MatchHashCheck::Complete(const Frame& frame) const
{
    for (std::size_t slot = 0; slot < m_slots; ++slot)
    {
        if (Live(slot) && !frame.codes[slot].has_value())
        {
            return false;
        }
    }
    return true;
}

std::vector<MatchHashCheck::Report> MatchHashCheck::TakeDue(std::uint64_t nowMs)
{
    std::vector<Report> due;
    for (auto& [id, frame] : m_frames)
    {
        // With a first code at 5000 and a wait of 2000, an incomplete frame is held at 6999 and
        // closed at 7000. The subtraction is unsigned, so nowMs must not lie before the first
        // code's time.
        if (frame.sent || (!Complete(frame) && nowMs - frame.firstMs < m_waitMs))
        {
            continue;
        }
        Report report;
        report.Frame = id;
        report.AllHash.assign(m_slots, 0);
        std::optional<std::int32_t> first;
        for (std::size_t slot = 0; slot < m_slots; ++slot)
        {
            // A code taken before its client died stands; one of a client gone since does not.
            if (!m_connected[slot] || !frame.codes[slot].has_value())
            {
                continue;
            }
            const std::int32_t code = *frame.codes[slot];
            report.AllHash[slot] = code;
            if (code != 0)
            {
                // Each non-zero code is compared with the first non-zero one: 7, 0, 9 is a
                // mismatch, while 7, 0, 7 is not.
                report.Mismatch = report.Mismatch || (first.has_value() && *first != code);
                first = first.value_or(code);
            }
        }
        if (report.Mismatch)
        {
            m_mismatches.push_back(id);
        }
        // Set even when the report is held back below, so the frame isn't looked at again and
        // codes that still come count as late.
        frame.sent = true;
        frame.allHash = report.AllHash;
        // A report without one code would pause every client that reads it, and says nothing: not sent.
        if (first.has_value())
        {
            due.push_back(std::move(report));
        }
    }
    return due;
}

void MatchHashCheck::Forget()
{
    while (m_frames.size() > MaxFrames)
    {
        // The map is ordered by frame number, so its first entry is the lowest frame, whenever it
        // arrived.
        m_frames.erase(m_frames.begin());
    }
}

} // namespace testing_support
