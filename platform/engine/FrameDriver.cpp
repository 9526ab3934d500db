/*
 * Advances game time from a clock and runs callbacks and hooks phase by phase. RunFrame is the
 * core: Step moves a fake clock and calls it once, and Run calls it in a paced loop. It starts the
 * driver if needed, scales the clock's delta to microseconds, and RunFixedSteps spends that on
 * whole steps from an accumulator. Quit requests go through one atomic flag, read before and after
 * a frame's phases.
 */
#include "platform/engine/FrameDriver.hpp"

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/engine/Exception.hpp"
#include "platform/engine/MainThread.hpp"

namespace engine
{
namespace
{
FrameDriver* s_current = nullptr;

void SleepThread(std::uint64_t ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
} // namespace

FrameDriver::FrameDriver(const IClock& clock) : m_clock(clock), m_sleeper(SleepThread) {}

FrameDriver::FrameDriver(FakeClock& clock) : m_clock(clock), m_fakeClock(&clock), m_sleeper(SleepThread) {}

FrameDriver::~FrameDriver()
{
    // Another driver may have started since, so only registrations that still point to this one
    // are withdrawn.
    if (s_current == this)
    {
        s_current = nullptr;
    }
    if (SyncContext::Current() == &m_queue)
    {
        SyncContext::SetCurrent(nullptr);
    }
}

template <class Call>
void FrameDriver::Guarded(Call&& call)
{
    try
    {
        std::forward<Call>(call)();
    }
    catch (...)
    {
        LogCurrentException();
    }
}

void FrameDriver::SetCallbacks(IEngineCallbacks* callbacks)
{
    if (m_started)
    {
        throw std::logic_error("FrameDriver: callbacks must be set before the driver starts");
    }
    m_callbacks = callbacks;
}

void FrameDriver::SetSleeper(Sleeper sleeper)
{
    m_sleeper = sleeper ? std::move(sleeper) : Sleeper(SleepThread);
}

void FrameDriver::Start()
{
    if (m_started)
    {
        return;
    }
    // Set before OnCreated runs, so a Start call from inside that callback returns at once.
    m_started = true;
    s_current = this;
    MainThread::Claim();
    SyncContext::SetCurrent(&m_queue);
    // Taken before OnCreated, so the time spent in that callback counts towards the first frame's
    // delta.
    m_lastFrameMs = m_clock.NowMs();
    if (m_callbacks != nullptr)
    {
        Guarded([this] { m_callbacks->OnCreated(); });
    }
}

bool FrameDriver::RunFrame()
{
    if (m_hasQuit)
    {
        return false;
    }
    if (m_inFrame)
    {
        throw std::logic_error("FrameDriver: a frame cannot run inside a frame");
    }
    Start();
    ENGINE_ASSERT_MAIN_THREAD();
    if (QuitRequested())
    {
        Quit();
        return false;
    }
    m_inFrame = true;

    const std::uint64_t now = m_clock.NowMs();
    // A clock that went back gives a delta of 0 and leaves the highest reading in place, so no
    // time counts twice: after 100, a reading of 90 gives 0 and then 110 gives 10.
    m_frameDeltaMs = now > m_lastFrameMs ? now - m_lastFrameMs : 0;
    m_lastFrameMs = now > m_lastFrameMs ? now : m_lastFrameMs;
    ++m_frameCount;
    m_unscaledTimeMs += m_frameDeltaMs;
    m_scaledDeltaUs = static_cast<std::uint64_t>(
        std::llround(static_cast<double>(m_frameDeltaMs) * 1000.0 * static_cast<double>(m_timeScale)));
    m_gameTimeUs += m_scaledDeltaUs;
    m_input.Latch(m_frameCount);

    m_queue.Drain();
    Hooks(FramePhase::QueuePump).Invoke();

    RunFixedSteps();

    const float deltaTime = DeltaTime();
    if (m_callbacks != nullptr)
    {
        Guarded([this, deltaTime] { m_callbacks->OnFrame(deltaTime); });
    }
    Hooks(FramePhase::Update).Invoke();

    if (m_callbacks != nullptr)
    {
        Guarded([this, deltaTime] { m_callbacks->OnAfterFrame(deltaTime); });
    }
    Hooks(FramePhase::LateUpdate).Invoke();

    Hooks(FramePhase::EndOfFrame).Invoke();
    // Cleared before the quit check, because Quit only records a request while a frame is running.
    m_inFrame = false;

    if (QuitRequested())
    {
        Quit();
        return false;
    }
    return true;
}

void FrameDriver::RunFixedSteps()
{
    const std::uint64_t stepUs = std::uint64_t{m_fixedStepMs} * 1000U;
    m_accumulatorUs += m_scaledDeltaUs;
    // With 20 ms steps and a cap of 10, 50000 us gives 2 steps and leaves 10000; 250000 us gives
    // 12 due, runs 10 and also leaves 10000.
    const std::uint64_t due = m_accumulatorUs / stepUs;
    std::uint32_t steps = m_maxFixedSteps;
    if (due > m_maxFixedSteps)
    {
        // Capped: the whole steps that did not run are dropped, the fraction of a step is kept.
        m_accumulatorUs %= stepUs;
    }
    else
    {
        steps = static_cast<std::uint32_t>(due);
        m_accumulatorUs -= due * stepUs;
    }
    m_fixedStepsThisFrame = steps;

    // Read once, like the step count, so a hook that calls SetFixedStepMs does not change the
    // value passed to the remaining steps.
    const float fixedDeltaTime = FixedDeltaTime();
    m_inFixedStep = true;
    for (std::uint32_t i = 0; i < steps; ++i)
    {
        ++m_fixedStepCount;
        if (m_callbacks != nullptr)
        {
            Guarded([this, fixedDeltaTime] { m_callbacks->OnFixedStep(fixedDeltaTime); });
        }
        Hooks(FramePhase::FixedStep).Invoke();
    }
    m_inFixedStep = false;
}

bool FrameDriver::Step(std::uint64_t ms)
{
    if (m_fakeClock == nullptr)
    {
        throw std::logic_error("FrameDriver: Step needs a driver over a FakeClock");
    }
    if (m_hasQuit)
    {
        return false;
    }
    // Starting before the advance puts the baseline at the old time, so a first Step(16) has a
    // delta of 16, not 0.
    Start();
    m_fakeClock->Advance(ms);
    return RunFrame();
}

std::uint64_t FrameDriver::Run(std::uint64_t maxFrames)
{
    Start();
    std::uint64_t frames = 0;
    std::uint64_t scheduleStartMs = m_clock.NowMs();
    std::uint64_t pacedFrames = 0;
    while (maxFrames == 0 || frames < maxFrames)
    {
        const std::uint64_t before = m_frameCount;
        const bool going = RunFrame();
        // RunFrame can return false with or without having run a frame; the counter's difference
        // tells which.
        frames += m_frameCount - before;
        if (!going)
        {
            break;
        }
        if (m_targetFrameRate <= 0 || frames == maxFrames)
        {
            continue;
        }
        // Frame n of the schedule is due at start + n * 1000 / rate, so the rate holds on average even when
        // 1000 / rate is not a whole number of milliseconds.
        const auto rate = static_cast<std::uint64_t>(m_targetFrameRate);
        ++pacedFrames;
        // At a rate of 60 from 0, the first three deadlines are 16, 33 and 50 ms.
        const std::uint64_t deadline = scheduleStartMs + pacedFrames * 1000 / rate;
        const std::uint64_t now = m_clock.NowMs();
        if (now < deadline)
        {
            Guarded([this, wait = deadline - now] { m_sleeper(wait); });
        }
        else if (now - deadline > 1000 / rate)
        {
            // Far behind (a long frame): start a new schedule rather than rushing frames to catch up.
            scheduleStartMs = now;
            // At a rate of 60, a deadline of 33 reached at 60 is 27 ms late, more than 16, so the
            // next deadline becomes 76.
            pacedFrames = 0;
        }
    }
    // Needed when maxFrames ended the loop; after a quit inside RunFrame it returns at once.
    Quit();
    return frames;
}

void FrameDriver::RequestQuit()
{
    m_quitRequested.store(true, std::memory_order_release);
}

void FrameDriver::Quit()
{
    if (m_hasQuit)
    {
        return;
    }
    if (m_inFrame)
    {
        // Inside a frame: the frame finishes first.
        RequestQuit();
        return;
    }
    // Set before OnQuit, so a Quit call from that callback does not run the sequence again.
    m_hasQuit = true;
    RequestQuit();
    if (m_callbacks != nullptr)
    {
        Guarded([this] { m_callbacks->OnQuit(); });
    }
    // Guarded apart from OnQuit, so an exception there does not keep the settings from being
    // saved.
    Guarded([this] { m_settings.Save(); });
}

HookToken FrameDriver::AddHook(FramePhase phase, HookList::Hook hook)
{
    return HookToken{phase, Hooks(phase).Add(std::move(hook))};
}

bool FrameDriver::RemoveHook(HookToken token)
{
    // A token is a plain struct that a caller can fill in, so its phase is checked before it
    // indexes the hook array.
    if (static_cast<std::size_t>(token.phase) >= FramePhaseCount)
    {
        return false;
    }
    return Hooks(token.phase).Remove(token.id);
}

void FrameDriver::SetApplicationFocus(bool hasFocus)
{
    ENGINE_ASSERT_MAIN_THREAD();
    if (hasFocus == m_hasFocus)
    {
        return;
    }
    // Stored before the hooks run, so they see the new state and a repeated report from a hook
    // stops at the check above.
    m_hasFocus = hasFocus;
    m_focusHooks.Invoke();
}

HookList::Token FrameDriver::AddFocusHook(HookList::Hook hook)
{
    return m_focusHooks.Add(std::move(hook));
}

bool FrameDriver::RemoveFocusHook(HookList::Token token)
{
    return m_focusHooks.Remove(token);
}

FrameDriver* FrameDriver::Current()
{
    return s_current;
}

float FrameDriver::DeltaTime() const
{
    return static_cast<float>(static_cast<double>(m_scaledDeltaUs) / 1e6);
}

float FrameDriver::UnscaledDeltaTime() const
{
    return static_cast<float>(m_frameDeltaMs) / 1000.0F;
}

void FrameDriver::SetTimeScale(float scale)
{
    // NaN would pass both range comparisons, so it needs the isfinite test.
    if (!std::isfinite(scale) || scale < 0.0F || scale > 100.0F)
    {
        throw std::invalid_argument("FrameDriver: the time scale must lie between 0 and 100");
    }
    m_timeScale = scale;
}

float FrameDriver::FixedDeltaTime() const
{
    return static_cast<float>(m_fixedStepMs) / 1000.0F;
}

double FrameDriver::GameTime() const
{
    return static_cast<double>(m_gameTimeUs) / 1e6;
}

void FrameDriver::SetFixedStepMs(std::uint32_t ms)
{
    // RunFixedSteps divides by the step, so it must not be 0.
    if (ms == 0)
    {
        throw std::invalid_argument("FrameDriver: the fixed step must be at least 1 ms");
    }
    m_fixedStepMs = ms;
}

void FrameDriver::SetMaxFixedStepsPerFrame(std::uint32_t steps)
{
    // With a cap of 0 no fixed step would run and the whole steps due would be dropped.
    if (steps == 0)
    {
        throw std::invalid_argument("FrameDriver: at least one fixed step per frame");
    }
    m_maxFixedSteps = steps;
}

} // namespace engine
