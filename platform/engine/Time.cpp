/*
 * Answers each call by looking up the current FrameDriver, or the current SceneManager for
 * timeSinceLevelLoad, and reading the value from it. Nothing is cached here, so a driver that
 * appears or goes away between two calls takes effect at once.
 */
#include "platform/engine/Time.hpp"

#include <stdexcept>

#include <fmt/format.h>

#include "platform/engine/FrameDriver.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/SceneManager.hpp"

namespace engine
{

float Time::deltaTime()
{
    const FrameDriver* driver = FrameDriver::Current();
    if (driver == nullptr)
    {
        return 0.0F;
    }
    // Lets the same component code scale by deltaTime in both kinds of update.
    return driver->InFixedStep() ? driver->FixedDeltaTime() : driver->DeltaTime();
}

float Time::unscaledDeltaTime()
{
    const FrameDriver* driver = FrameDriver::Current();
    return driver == nullptr ? 0.0F : driver->UnscaledDeltaTime();
}

float Time::fixedDeltaTime()
{
    const FrameDriver* driver = FrameDriver::Current();
    return driver == nullptr ? 0.0F : driver->FixedDeltaTime();
}

float Time::time()
{
    const FrameDriver* driver = FrameDriver::Current();
    return driver == nullptr ? 0.0F : static_cast<float>(driver->GameTime());
}

float Time::unscaledTime()
{
    const FrameDriver* driver = FrameDriver::Current();
    // Divides as double and narrows last: 1500 ms gives 1.5. As a float, the millisecond count
    // would lose single milliseconds beyond 16777216, after about 4.7 hours.
    return driver == nullptr ? 0.0F : static_cast<float>(static_cast<double>(driver->UnscaledTimeMs()) / 1000.0);
}

float Time::timeSinceLevelLoad()
{
    const SceneManager* scenes = SceneManager::Current();
    return scenes == nullptr ? 0.0F : scenes->TimeSinceLevelLoad();
}

std::uint64_t Time::frameCount()
{
    const FrameDriver* driver = FrameDriver::Current();
    return driver == nullptr ? 0U : driver->FrameCount();
}

float Time::timeScale()
{
    const FrameDriver* driver = FrameDriver::Current();
    return driver == nullptr ? 1.0F : driver->TimeScale();
}

void Time::SetTimeScale(float scale)
{
    FrameDriver* driver = FrameDriver::Current();
    if (driver == nullptr)
    {
        return;
    }
    try
    {
        // Only invalid_argument becomes a warning; any other exception reaches the caller.
        driver->SetTimeScale(scale);
    }
    catch (const std::invalid_argument&)
    {
        Log::Warning(fmt::format("Time: the time scale {} is refused", scale));
    }
}

} // namespace engine
