/*
 * Both functions look up the frame driver anew on each call and fall back when there is none: to
 * an in-memory store, or to a warning line.
 */
#include "lobby/main/ClientControl.hpp"

#include "platform/engine/FrameDriver.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/StoredSettings.hpp"
#include "platform/hotload/Host.hpp"

namespace client
{

engine::StoredSettings& StoredSettingsOfRun()
{
    if (engine::FrameDriver* driver = hotload::Host::Driver())
    {
        return driver->GetSettings();
    }
    // Static, so a value set in one call is still there in the next.
    static engine::StoredSettings memory;
    return memory;
}

void QuitClient()
{
    if (engine::FrameDriver* driver = hotload::Host::Driver())
    {
        driver->RequestQuit();
        return;
    }
    engine::Log::Warning("QuitClient: no engine to quit");
}

} // namespace client
