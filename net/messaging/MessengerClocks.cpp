/*
 * Gives frame and real time as float seconds, each from the clock set for it or, without one, from
 * the scene manager's game time or the steady clock.
 */
#include "net/messaging/MessengerClocks.hpp"

#include "platform/engine/SceneManager.hpp"

namespace kest::messenger
{
namespace
{
const engine::IClock* s_frame = nullptr;
const engine::IClock* s_real = nullptr;

float Seconds(std::uint64_t ms)
{
    // The division is done in double to keep the fraction: 1500 ms gives 1.5.
    return static_cast<float>(static_cast<double>(ms) / 1000.0);
}
} // namespace

float MessengerClocks::FrameTime()
{
    if (s_frame != nullptr)
    {
        return Seconds(s_frame->NowMs());
    }
    const engine::SceneManager* scenes = engine::SceneManager::Current();
    // Without a current scene manager the frame time reads 0.
    return scenes == nullptr ? 0.0f : Seconds(scenes->GameTimeMs());
}

float MessengerClocks::RealTime()
{
    return Seconds(s_real != nullptr ? s_real->NowMs() : engine::SteadyClock::Instance().NowMs());
}

void MessengerClocks::SetFrameClock(const engine::IClock* clock)
{
    s_frame = clock;
}

void MessengerClocks::SetRealClock(const engine::IClock* clock)
{
    s_real = clock;
}

} // namespace kest::messenger
