#pragma once

#include <cstdint>

namespace kest
{

// How a request of the older message system ended.
enum class MessageErrorCode : std::int32_t
{
    Ok = 0,
    Timeout = 1,
    Cancel = 2,
    Stop = 3,
    Other = 4,
};

} // namespace kest
