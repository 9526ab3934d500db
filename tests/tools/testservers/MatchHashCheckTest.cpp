/*
 * Drives MatchHashCheck with made-up codes and times, without a network or a clock. Clients hand
 * in a three-part code for a frame through Take, and TakeDue gives the reports that are ripe at
 * the time passed to it: the awaited clients have all reported, or 2000 ms have gone by since the
 * frame's first code. The tests follow frames along that path and cover clients that die or leave,
 * repeated, conflicting and late codes, and the limit on kept frames.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/MatchHashCheck.hpp"

namespace
{

using testing_support::MatchHashCheck;
using Outcome = MatchHashCheck::Outcome;

// Three clients, all connected; times in ms.
MatchHashCheck ThreeLive()
{
    MatchHashCheck check(3, 2000);
    for (std::size_t slot = 0; slot < 3; ++slot)
    {
        check.SetConnected(slot, true);
    }
    return check;
}

TEST(MatchHashCheck, TheCodeIsTheWrappingSumOfTheThreeValues)
{
    // The sum wraps in 32 bits: 2147483647 + 1 + 0 gives -2147483648.
    EXPECT_EQ(MatchHashCheck::Code({INT32_MAX, 1, 0}), INT32_MIN);
    EXPECT_EQ(MatchHashCheck::Code({-1, -1, 2}), 0);
    EXPECT_EQ(MatchHashCheck::Code({5, 6, 7}), 18);
}

TEST(MatchHashCheck, AReportIsDueOnceEveryLiveClientReportedOrTwoSecondsAfterTheFirstCode)
{
    struct Case
    {
        std::string name;
        std::vector<std::int32_t> codes; // per slot; 0: not reported
        std::uint64_t checkAt;
        bool due;
        std::vector<std::int32_t> allHash;
        bool mismatch;
    };
    // The last two cases sit on either side of the wait: 1999 is too early, 2000 is enough. In the
    // last one the missing client's 0 is listed but is no mismatch against 7 and 7.
    const std::vector<Case> cases = {
        {"all agree", {7, 7, 7}, 0, true, {7, 7, 7}, false},
        {"one differs", {7, 8, 7}, 0, true, {7, 8, 7}, true},
        {"one missing, before the wait", {7, 7, 0}, 1999, false, {}, false},
        {"one missing, after the wait", {7, 7, 0}, 2000, true, {7, 7, 0}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MatchHashCheck check = ThreeLive();
        for (std::size_t slot = 0; slot < 3; ++slot)
        {
            if (c.codes[slot] != 0)
            {
                // With the other two values 0 the sum is the table's code itself.
                EXPECT_EQ(check.Take(slot, 90, {c.codes[slot], 0, 0}, 0), Outcome::Taken);
            }
        }
        const std::vector<MatchHashCheck::Report> due = check.TakeDue(c.checkAt);
        ASSERT_EQ(due.size(), c.due ? 1U : 0U);
        if (c.due)
        {
            EXPECT_EQ(due[0].Frame, 90);
            EXPECT_EQ(due[0].AllHash, c.allHash);
            EXPECT_EQ(due[0].Mismatch, c.mismatch);
            EXPECT_EQ(check.Mismatches(), c.mismatch ? std::vector<std::int32_t>{90} : std::vector<std::int32_t>{});
            // Each report once.
            EXPECT_TRUE(check.TakeDue(c.checkAt + 5000).empty());
        }
    }
}

TEST(MatchHashCheck, ADeadOrDisconnectedClientIsNotAwaitedAndItsEntryIsZero)
{
    for (const bool dead : {true, false})
    {
        SCOPED_TRACE(dead ? "dead" : "disconnected");
        MatchHashCheck check = ThreeLive();
        check.Take(0, 90, {4, 0, 0}, 0);
        if (dead)
        {
            check.MarkDead(0);
        }
        else
        {
            check.SetConnected(0, false);
        }
        // Its codes from now on count for nothing: the frozen simulation's or a gone client's.
        EXPECT_EQ(check.Take(0, 180, {9, 0, 0}, 10), dead ? Outcome::Ignored : Outcome::Taken);
        check.Take(1, 90, {4, 0, 0}, 10);
        check.Take(2, 90, {4, 0, 0}, 10);
        check.Take(1, 180, {5, 0, 0}, 10);
        check.Take(2, 180, {5, 0, 0}, 10);
        // At 10 ms the wait is far from over, so both reports are due only because client 0 is not
        // awaited.
        const std::vector<MatchHashCheck::Report> due = check.TakeDue(10);
        ASSERT_EQ(due.size(), 2U);
        // The code it sent while alive stands; a gone client's does not.
        EXPECT_EQ(due[0].AllHash, (std::vector<std::int32_t>{dead ? 4 : 0, 4, 4}));
        // For the disconnected client Take accepted the 9 for frame 180, yet its entry is 0 just
        // like the dead client's.
        EXPECT_EQ(due[1].AllHash, (std::vector<std::int32_t>{0, 5, 5}));
        EXPECT_TRUE(check.Mismatches().empty());
    }
}

TEST(MatchHashCheck, AReportWithoutAnyCodeIsNotSent)
{
    MatchHashCheck check = ThreeLive();
    check.Take(0, 90, {4, 0, 0}, 0);
    // The only code belongs to the client that leaves here, so the report would hold nothing but
    // zeros; it is not given out when the wait ends at 2000, nor later.
    check.SetConnected(0, false);
    EXPECT_TRUE(check.TakeDue(2000).empty());
    EXPECT_TRUE(check.TakeDue(9000).empty());
}

TEST(MatchHashCheck, ARepeatIsIgnoredAndAnotherCodeForTheSameFrameIsAConflict)
{
    MatchHashCheck check = ThreeLive();
    EXPECT_EQ(check.Take(0, 90, {1, 2, 3}, 0), Outcome::Taken);
    EXPECT_EQ(check.Take(0, 90, {1, 2, 3}, 5), Outcome::Repeat);
    // 1 + 2 + 4 = 7 against the 6 already held: the call counts as a conflict and leaves the 6 in
    // place.
    EXPECT_EQ(check.Take(0, 90, {1, 2, 4}, 6), Outcome::Conflict);
    EXPECT_EQ(check.Conflicts(), 1U);
    check.Take(1, 90, {6, 0, 0}, 7);
    check.Take(2, 90, {6, 0, 0}, 7);
    const std::vector<MatchHashCheck::Report> due = check.TakeDue(7);
    ASSERT_EQ(due.size(), 1U);
    // The first code stands.
    EXPECT_EQ(due[0].AllHash, (std::vector<std::int32_t>{6, 6, 6}));
    EXPECT_FALSE(due[0].Mismatch);
}

TEST(MatchHashCheck, ALateCodeIsComparedWithTheReportThatWentOut)
{
    MatchHashCheck check = ThreeLive();
    check.Take(0, 90, {6, 0, 0}, 0);
    check.Take(1, 90, {6, 0, 0}, 0);
    ASSERT_EQ(check.TakeDue(2000).size(), 1U);
    EXPECT_EQ(check.Take(2, 90, {6, 0, 0}, 2100), Outcome::Late);
    EXPECT_TRUE(check.Mismatches().empty());
    check.Take(0, 180, {6, 0, 0}, 3000);
    check.Take(1, 180, {6, 0, 0}, 3000);
    ASSERT_EQ(check.TakeDue(5000).size(), 1U);
    // Frame 180 had its first code at 3000 and went out at 5000 with 6 and 6; the late 7 still
    // marks it as a mismatch.
    EXPECT_EQ(check.Take(2, 180, {7, 0, 0}, 5100), Outcome::Late);
    EXPECT_EQ(check.Mismatches(), std::vector<std::int32_t>{180});
}

TEST(MatchHashCheck, OnlyTheNewestFramesAreKept)
{
    MatchHashCheck check(1, 2000);
    check.SetConnected(0, true);
    // Goes ten frames past the limit, which pushes out frames 1 to 10 and keeps 11 up to MaxFrames
    // + 10.
    for (std::int32_t frame = 1; frame <= static_cast<std::int32_t>(MatchHashCheck::MaxFrames) + 10; ++frame)
    {
        check.Take(0, frame, {1, 0, 0}, 0);
    }
    // Older than every kept frame: refused, nothing allocated for it.
    EXPECT_EQ(check.Take(0, 3, {1, 0, 0}, 0), Outcome::Ignored);
    EXPECT_EQ(check.TakeDue(5000).size(), MatchHashCheck::MaxFrames);
}

} // namespace
