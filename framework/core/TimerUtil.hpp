#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "framework/core/KeyedPriorityQueue.hpp"
#include "framework/core/TimerData.hpp"
#include "platform/engine/Clock.hpp"

namespace kest
{

// Named callbacks after a delay, once or repeatedly, on the main thread. Pending timers wait in one keyed priority
// queue ordered by due time. Time is the 64-bit millisecond clock of an engine::IClock; NowTick() is its low 32
// bits. A timer added with delay d is due at now + d + 1, so it fires at the first tick at which more than d
// milliseconds have passed; a negative delay fires at the first tick.
class TimerUtil
{
public:
    using Queue = client::KeyedPriorityQueue<std::string, std::shared_ptr<AbsTimerData>, std::uint64_t>;

    // The timer clock's milliseconds, cut to their low 32 bits.
    static std::uint32_t NowTick();

    // Adds a timer unless ignore is false and one of that name is pending; returns name, or "" when refused.
    static std::string AddTimer(const std::string& name, std::int32_t delay, std::int32_t interval,
                                std::function<void()> handler, bool ignore = false);

    // Adds a timer whose action receives arg1; never refused.
    template <class T>
    static std::string AddTimer(const std::string& name, std::int32_t delay, std::int32_t interval,
                                std::type_identity_t<std::function<void(T)>> handler, T arg1)
    {
        auto record = GetTimerData(std::make_shared<TimerData<T>>(), name, delay, interval);
        record->Arg1 = std::move(arg1);
        record->Action(std::move(handler));
        return AddTimer(std::move(record));
    }

    // Enqueues a prepared record under its name at its due time; returns its name. A record without an action
    // fails at its tick.
    static std::string AddTimer(std::shared_ptr<AbsTimerData> p);

    // Fills a record: name, interval and the due time of a timer added now with that delay.
    template <class R>
    static std::shared_ptr<R> GetTimerData(std::shared_ptr<R> p, const std::string& name, std::int32_t delay,
                                           std::int32_t interval)
    {
        p->Name = name;
        p->NInterval = interval;
        p->UnNextTick = DueTime(delay);
        return p;
    }

    // Removes the first pending timer of that name (in queue slot order); nothing when none.
    static void DelTimer(const std::string& name);
    static bool Existed(const std::string& name);

    // Fires every due timer. A repeating timer is re-queued before its action runs, so the action may delete or
    // query it by name. An error in an action is logged ("Timer--" and the error's full text), the failing
    // record is deleted, and the other due timers still fire.
    static void Tick();

    // Removes every timer; no action is called.
    static void Reset();

    // The pending timers.
    static const Queue& MQueue();

    // Tests: read time from another clock (it must outlive its use here).
    static void SetClock(const engine::IClock& clock);
    // Tests: drop every timer and go back to the steady clock.
    static void ResetForTests();

private:
    static std::uint64_t DueTime(std::int32_t delay);
};

} // namespace kest
