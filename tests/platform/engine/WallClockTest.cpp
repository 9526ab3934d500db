/*
 * Checks a process-wide wall clock that can be pinned to a given millisecond and released again.
 * The fixture switches the process to UTC, since the stamp and the ticks are in local time, and
 * afterwards restores both zone and clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <thread>

#include "platform/engine/WallClock.hpp"

namespace
{
using engine::WallClock;

// Runs the test in UTC and gives back the zone and the clock after it.
class WallClockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const char* zone = std::getenv("TZ"))
        {
            // Copied, because the setenv below may invalidate the pointer from getenv.
            savedZone = zone;
        }
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override
    {
        WallClock::Reset();
        if (savedZone)
        {
            setenv("TZ", savedZone->c_str(), 1);
        }
        else
        {
            unsetenv("TZ");
        }
        tzset();
    }

    // Empty when TZ was not set, which teardown must tell apart from a TZ set to an empty text.
    std::optional<std::string> savedZone;
};

TEST_F(WallClockTest, TestClockGivesUtcSecondsMillisecondsStampAndTicks)
{
    // The seconds here no longer fit in a signed 32-bit integer.
    WallClock::SetForTests(2208988800000LL); // 2040-01-01 00:00:00 UTC
    EXPECT_EQ(WallClock::NowUnixSeconds(), 2208988800LL);
    EXPECT_EQ(WallClock::NowUnixMs(), 2208988800000LL);

    WallClock::SetForTests(1715000523045LL); // 2024-05-06 13:02:03.045 UTC
    EXPECT_EQ(WallClock::LocalStamp(), "2024-05-06 01:02:03 045") << "12-hour clock, no AM/PM";
    // A tick is 1/10000 ms, and the constant is the tick count at the Unix epoch.
    EXPECT_EQ(WallClock::LocalTicks(), 621355968000000000ULL + 1715000523045ULL * 10000ULL);

    WallClock::SetForTests(-1); // one millisecond before the epoch rounds down to second -1
    EXPECT_EQ(WallClock::NowUnixSeconds(), -1);
}

TEST_F(WallClockTest, AfterResetItFollowsTheSystemClockFromAnyThread)
{
    WallClock::SetForTests(0);
    WallClock::Reset();
    std::int64_t seen = 0;
    std::thread reader([&] { seen = WallClock::NowUnixSeconds(); });
    // The join makes the plain variable readable here without a lock.
    reader.join();
    const auto system =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The two readings may fall on either side of a second's boundary.
    EXPECT_LE(std::abs(seen - system), 1);
}

} // namespace
