#pragma once

#include <cstdint>
#include <string>

namespace engine
{

// The calendar clock: UTC time since the Unix epoch from the system clock (so a test harness that shifts the
// system time moves it), and the local-time stamp of the network log lines. Tests pin it with SetForTests and
// give it back with Reset. Any thread.
class WallClock
{
public:
    static std::int64_t NowUnixSeconds();
    static std::int64_t NowUnixMs();

    // "yyyy-MM-dd hh:mm:ss fff" in local time on a 12-hour clock without AM/PM.
    static std::string LocalStamp();
    // The same stamp appended to out; a reused out keeps its room, so a log line's stamp allocates nothing.
    static void AppendLocalStamp(std::string& out);
    // Ticks of 100 ns since 0001-01-01 in local time.
    static std::uint64_t LocalTicks();

    // From now on the clock reads unixMs (UTC) until Reset.
    static void SetForTests(std::int64_t unixMs);
    static void Reset();
};

} // namespace engine
