#pragma once

#include <cstdint>
#include <string>

namespace coilrun
{

// The number texts of the arena's labels, the same on every machine (no locale is read).
struct NumberText
{
    // English digit grouping: 1234567 -> "1,234,567", -1234 -> "-1,234".
    static std::string Grouped(std::int64_t value);
    // At least two digits: 5 -> "05", 123 -> "123".
    static std::string TwoDigits(std::int64_t value);
    // Hours, minutes and seconds, each at least two digits; the hours are not cut: 360000 -> "100:00:00".
    // A negative count shows as "00:00:00".
    static std::string HoursMinutesSeconds(std::int64_t seconds);
    // As HoursMinutesSeconds with the hours taken within the day (whole days are dropped).
    static std::string TimeOfDay(std::int64_t seconds);
    // Minutes and seconds unpadded: 65 -> "1:5".
    static std::string MinutesSeconds(std::int64_t seconds);
};

} // namespace coilrun
