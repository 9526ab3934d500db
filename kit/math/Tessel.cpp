#include "kit/math/Tessel.hpp"

#include <string>

#include "kit/math/Native.hpp"
#include "platform/engine/Log.hpp"

namespace kest::tessel
{

bool Tessel::Initialize(eLogPriority pri)
{
    return NativeApi::Tessel_Initialize(static_cast<std::int32_t>(pri), &Tessel::LogCallback) != 0;
}

void Tessel::LogCallback(std::int32_t priority, const char* text) noexcept
{
    try
    {
        std::string line = "Tessel: ";
        if (text != nullptr)
        {
            line += text;
        }
        switch (static_cast<eLogPriority>(priority))
        {
            case eLogPriority::Error:
                engine::Log::Error(line);
                break;
            case eLogPriority::Warning:
                engine::Log::Warning(line);
                break;
            default:
                engine::Log::Info(line);
                break;
        }
    }
    catch (...)
    {
        // A log line lost is better than an exception unwinding through the C library.
    }
}

} // namespace kest::tessel
