#pragma once

#include <string_view>

namespace engine
{
class StoredSettings;
}

namespace client
{

// The stored setting "Connected": 1 while a wallet session may be resumed.
inline constexpr std::string_view ConnectedKey = "Connected";

// The stored settings of the run (the frame driver's; an in-memory store when there is no driver).
engine::StoredSettings& StoredSettingsOfRun();
// Asks the engine to end the application after the current frame (nothing without a driver but a log line).
void QuitClient();

} // namespace client
