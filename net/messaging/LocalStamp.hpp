#pragma once

#include <chrono>
#include <string>

namespace kest::messenger
{

// "yyyy-MM-dd hh:mm:ss fff": the local date and time on a 12-hour clock (no AM/PM), as the SEND/RECV lines and
// the frame manager's fast-forward line print it. Any thread.
std::string LocalStamp();
std::string LocalStamp(std::chrono::system_clock::time_point when);

} // namespace kest::messenger
