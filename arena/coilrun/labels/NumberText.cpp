/*
 * Builds label texts from whole numbers with plain fmt formatting; the two clock forms share one
 * formatter, and counts of seconds below zero are raised to zero first.
 */
#include "arena/coilrun/labels/NumberText.hpp"

#include <algorithm>

#include <fmt/format.h>

namespace coilrun
{

std::string NumberText::Grouped(std::int64_t value)
{
    // The magnitude in an unsigned type, so the lowest int64 has one too.
    const bool negative = value < 0;
    // Subtracting from an unsigned zero wraps to the magnitude, so -1234 gives 1234 without
    // negating a signed value.
    const std::uint64_t magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = fmt::format("{}", magnitude);
    std::string text = negative ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i)
    {
        // A comma goes in where the digits left are a multiple of three: "1234567" gets one at i =
        // 1 and i = 4.
        if (i > 0 && (digits.size() - i) % 3 == 0)
        {
            text += ',';
        }
        text += digits[i];
    }
    return text;
}

std::string NumberText::TwoDigits(std::int64_t value)
{
    return fmt::format("{:02}", value);
}

std::string NumberText::HoursMinutesSeconds(std::int64_t seconds)
{
    seconds = std::max<std::int64_t>(seconds, 0);
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

std::string NumberText::TimeOfDay(std::int64_t seconds)
{
    // 90000 leaves 3600, shown as "01:00:00".
    return HoursMinutesSeconds(std::max<std::int64_t>(seconds, 0) % 86400);
}

std::string NumberText::MinutesSeconds(std::int64_t seconds)
{
    seconds = std::max<std::int64_t>(seconds, 0);
    return fmt::format("{}:{}", seconds / 60, seconds % 60);
}

} // namespace coilrun
