#include "platform/engine/WallClock.hpp"

#include <atomic>
#include <chrono>
#include <ctime>
#include <iterator>

#include <fmt/format.h>

namespace engine
{
namespace
{
// Ticks of 100 ns from 0001-01-01 to 1970-01-01.
constexpr std::uint64_t UnixEpochTicks = 621355968000000000ULL;

std::atomic<bool> g_pinned{false};
std::atomic<std::int64_t> g_pinnedMs{0};

std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

std::tm LocalTime(std::int64_t unixSeconds)
{
    const auto seconds = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}
} // namespace

std::int64_t WallClock::NowUnixMs()
{
    if (g_pinned.load(std::memory_order_acquire))
    {
        return g_pinnedMs.load(std::memory_order_acquire);
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

std::int64_t WallClock::NowUnixSeconds()
{
    return FloorDiv(NowUnixMs(), 1000);
}

std::string WallClock::LocalStamp()
{
    std::string stamp;
    AppendLocalStamp(stamp);
    return stamp;
}

void WallClock::AppendLocalStamp(std::string& out)
{
    const std::int64_t ms = NowUnixMs();
    const std::int64_t seconds = FloorDiv(ms, 1000);
    const std::tm local = LocalTime(seconds);
    int hour = local.tm_hour % 12;
    if (hour == 0)
    {
        hour = 12;
    }
    fmt::format_to(std::back_inserter(out), "{:04}-{:02}-{:02} {:02}:{:02}:{:02} {:03}", local.tm_year + 1900,
                   local.tm_mon + 1, local.tm_mday, hour, local.tm_min, local.tm_sec, ms - seconds * 1000);
}

std::uint64_t WallClock::LocalTicks()
{
    const std::int64_t ms = NowUnixMs();
    const std::tm local = LocalTime(FloorDiv(ms, 1000));
    const std::int64_t localMs = ms + static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
    return UnixEpochTicks + static_cast<std::uint64_t>(localMs) * 10000ULL;
}

void WallClock::SetForTests(std::int64_t unixMs)
{
    g_pinnedMs.store(unixMs, std::memory_order_release);
    g_pinned.store(true, std::memory_order_release);
}

void WallClock::Reset()
{
    g_pinned.store(false, std::memory_order_release);
}

} // namespace engine
