#pragma once

#include <atomic>
#include <cstdint>

namespace engine
{

// A monotonic millisecond clock. The framework's timers, the frame driver and the network time-outs read
// time only through this interface, so tests drive them with a FakeClock and never sleep.
class IClock
{
public:
    virtual ~IClock() = default;
    // Whole milliseconds since an arbitrary, fixed origin; never decreases.
    virtual std::uint64_t NowMs() const = 0;
};

// The process's steady clock, counted from the clock's construction.
class SteadyClock final : public IClock
{
public:
    SteadyClock();
    std::uint64_t NowMs() const override;

    // One process-wide instance, never destroyed.
    static SteadyClock& Instance();

private:
    std::int64_t m_originNs;
};

// Another clock run faster or slower: scale times the milliseconds the base clock has moved since this clock was
// made (a scale of 2 gives two milliseconds a millisecond). The scale is positive and finite.
class ScaledClock final : public IClock
{
public:
    ScaledClock(const IClock& base, double scale);
    std::uint64_t NowMs() const override;
    double Scale() const { return m_scale; }

private:
    const IClock& m_base;
    double m_scale;
    std::uint64_t m_originMs;
};

// A clock that moves only when told to. Safe to read from any thread.
class FakeClock final : public IClock
{
public:
    explicit FakeClock(std::uint64_t startMs = 0) : m_now(startMs) {}

    std::uint64_t NowMs() const override { return m_now.load(std::memory_order_acquire); }
    void Set(std::uint64_t ms) { m_now.store(ms, std::memory_order_release); }
    void Advance(std::uint64_t ms) { m_now.fetch_add(ms, std::memory_order_acq_rel); }

private:
    std::atomic<std::uint64_t> m_now;
};

} // namespace engine
