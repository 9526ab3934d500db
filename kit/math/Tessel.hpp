#pragma once

#include <cstdint>

namespace kest::tessel
{

// The native kit's log priorities.
enum class eLogPriority : std::int32_t
{
    Debug = 0,
    Info = 1,
    Warning = 2,
    Event = 3,
    Error = 4,
    None = 5,
};

// The facade of the native kit's set-up.
class Tessel
{
public:
    // Passes the priority and LogCallback to the kit; true when the kit accepted them.
    static bool Initialize(eLogPriority pri);
    // Writes a line of the kit to the log, prefixed "Tessel: ": Error at error level, Warning at warning level,
    // every other priority at info level. Called from C, so nothing escapes it; a null text logs the prefix.
    static void LogCallback(std::int32_t priority, const char* text) noexcept;
};

} // namespace kest::tessel

namespace tessel
{
using kest::tessel::eLogPriority;
using kest::tessel::Tessel;
} // namespace tessel
