/*
 * Formats a point in time as local text with milliseconds, on a 12-hour clock.
 */
#include "net/messaging/LocalStamp.hpp"

#include <ctime>

#include <fmt/format.h>

namespace kest::messenger
{

std::string LocalStamp()
{
    return LocalStamp(std::chrono::system_clock::now());
}

std::string LocalStamp(std::chrono::system_clock::time_point when)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() % 1000;
    std::tm local{};
    // localtime_r fills the caller's struct, so threads share no static buffer here.
    localtime_r(&seconds, &local);
    // Hours 0 and 12 both leave remainder 0 and are shown as 12; 13 becomes 01.
    int hour = local.tm_hour % 12;
    if (hour == 0)
    {
        hour = 12;
    }
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02} {:03}", local.tm_year + 1900, local.tm_mon + 1,
                       local.tm_mday, hour, local.tm_min, local.tm_sec, ms);
}

} // namespace kest::messenger
