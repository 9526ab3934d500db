#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace testing_support
{

// The match server's desynchronisation check over the clients' check codes. A client's code for a frame is the
// wrapping sum of its three values. The report of a frame (AllHash, one entry per slot) is due once every live
// slot has reported it, or WaitMs after its first code came; an entry is 0 for a slot that has not reported the
// frame, is not connected, or had died when its code came (its simulation stands still from its death on, so its
// codes say nothing; a dead slot is not waited for). A report with no non-zero entry is not sent: every client
// would pause on it. A slot's repeat of a frame it reported is ignored; a repeat with another code is a conflict
// (its first code stands). A frame whose non-zero entries differ, or whose late code differs from the report, is
// a mismatch.
// Not thread-safe: the owner locks. Times are milliseconds of the owner's clock.
class MatchHashCheck
{
public:
    // Frames kept (reported and pending); older ones are forgotten.
    static constexpr std::size_t MaxFrames = 8192;

    enum class Outcome
    {
        Taken,    // the slot's first code for the frame
        Repeat,   // the same code again: ignored
        Conflict, // another code than its first: ignored, counted
        Late,     // the frame's report went out already: compared with it only
        Ignored,  // a dead or unknown slot, or a frame older than the kept ones
    };

    struct Report
    {
        std::int32_t Frame = 0;
        std::vector<std::int32_t> AllHash;
        bool Mismatch = false;
    };

    explicit MatchHashCheck(std::size_t slots, std::uint64_t waitMs = 2000);

    // The sum of the values with int32 wrap-around.
    static std::int32_t Code(const std::vector<std::int32_t>& values);

    Outcome Take(std::size_t slot, std::int32_t frame, const std::vector<std::int32_t>& values, std::uint64_t nowMs);
    // Whether the slot's client is connected (slots start not connected).
    void SetConnected(std::size_t slot, bool connected);
    // The slot's PlayerDeadREQ: not live from now on.
    void MarkDead(std::size_t slot);
    bool Live(std::size_t slot) const;
    // The reports that have come due, in frame order; each once.
    std::vector<Report> TakeDue(std::uint64_t nowMs);

    // The frames found mismatched, in the order found.
    const std::vector<std::int32_t>& Mismatches() const { return m_mismatches; }
    std::size_t Conflicts() const { return m_conflicts; }

private:
    struct Frame
    {
        std::vector<std::optional<std::int32_t>> codes;
        std::uint64_t firstMs = 0;
        bool sent = false;
        std::vector<std::int32_t> allHash; // once sent
    };

    bool Complete(const Frame& frame) const;
    void Forget();

    std::size_t m_slots;
    std::uint64_t m_waitMs;
    std::vector<bool> m_connected;
    std::vector<bool> m_dead;
    std::map<std::int32_t, Frame> m_frames;
    std::vector<std::int32_t> m_mismatches;
    std::size_t m_conflicts = 0;
};

} // namespace testing_support
