/*
 * Keeps pending timers in one process-wide queue and fires the due ones whenever Tick is called.
 * Adding a timer fills a record with its due time and enqueues it; Tick takes records from the
 * front, puts repeating ones back with a new due time and runs their actions. Due times and the
 * due check read the same replaceable clock.
 */
#include "framework/core/TimerUtil.hpp"

#include "framework/core/Errors.hpp"
#include "platform/engine/Exception.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/MainThread.hpp"

namespace kest
{
namespace
{

TimerUtil::Queue& TheQueue()
{
    static TimerUtil::Queue queue;
    return queue;
}

const engine::IClock*& ClockSlot()
{
    // Handed out by reference so that SetClock can repoint it; the clock itself is not owned.
    static const engine::IClock* clock = &engine::SteadyClock::Instance();
    return clock;
}

std::uint64_t NowMs()
{
    return ClockSlot()->NowMs();
}

} // namespace

std::uint32_t TimerUtil::NowTick()
{
    return static_cast<std::uint32_t>(NowMs() & 0xFFFFFFFFu);
}

std::uint64_t TimerUtil::DueTime(std::int32_t delay)
{
    const std::uint64_t now = NowMs();
    if (delay < 0)
    {
        // Already due: it fires at the first tick.
        return now;
    }
    // Widened to 64 bits before adding, so the largest delay cannot overflow. With the clock at
    // 500, delay 0 is due at 501.
    return now + static_cast<std::uint64_t>(delay) + 1u;
}

std::string TimerUtil::AddTimer(const std::string& name, std::int32_t delay, std::int32_t interval,
                                std::function<void()> handler, bool ignore)
{
    if (!ignore && Existed(name))
    {
        return std::string();
    }
    auto record = GetTimerData(std::make_shared<TimerData<>>(), name, delay, interval);
    record->Action(std::move(handler));
    return AddTimer(std::move(record));
}

std::string TimerUtil::AddTimer(std::shared_ptr<AbsTimerData> p)
{
    ENGINE_ASSERT_MAIN_THREAD();
    if (!p)
    {
        throw mox::NullReference();
    }
    TheQueue().Enqueue(p->Name, p, p->UnNextTick);
    return p->Name;
}

void TimerUtil::DelTimer(const std::string& name)
{
    ENGINE_ASSERT_MAIN_THREAD();
    TheQueue().Remove(name);
}

bool TimerUtil::Existed(const std::string& name)
{
    return TheQueue().Existed(name);
}

void TimerUtil::Tick()
{
    ENGINE_ASSERT_MAIN_THREAD();
    Queue& queue = TheQueue();
    while (queue.Count() > 0)
    {
        // This copy keeps the record alive through its action, even when that action deletes the
        // timer by name.
        std::shared_ptr<AbsTimerData> timer = queue.Peek();
        // Read anew for every timer, so time spent in one action can make the next timer due
        // within the same call.
        const std::uint64_t now = NowMs();
        if (now < timer->UnNextTick)
        {
            return;
        }
        queue.Dequeue();
        bool requeued = false;
        try
        {
            if (timer->NInterval > 0)
            {
                const auto interval = static_cast<std::uint64_t>(timer->NInterval);
                std::uint64_t next = timer->UnNextTick + interval;
                // Due at 1000 with interval 100: fired at 1050, the next is 1100, which keeps the
                // rhythm; fired at 1250, 1100 has already passed, so the next is 1350.
                if (next < now)
                {
                    // Late by more than one interval: the missed firings are dropped.
                    next = now + interval;
                }
                timer->UnNextTick = next;
                queue.Enqueue(timer->Name, timer, next);
                requeued = true;
            }
            timer->DoAction();
        }
        catch (...)
        {
            const engine::ErrorReport report = engine::DescribeCurrentException();
            engine::Log::Error("Timer--" + report.FullText());
            if (requeued)
            {
                // The failing record itself, not the first timer of its name.
                queue.Remove(timer->Name, timer);
            }
        }
    }
}

void TimerUtil::Reset()
{
    Queue& queue = TheQueue();
    while (queue.Count() > 0)
    {
        queue.Dequeue();
    }
}

const TimerUtil::Queue& TimerUtil::MQueue()
{
    return TheQueue();
}

void TimerUtil::SetClock(const engine::IClock& clock)
{
    ClockSlot() = &clock;
}

void TimerUtil::ResetForTests()
{
    TheQueue().Clear();
    ClockSlot() = &engine::SteadyClock::Instance();
}

} // namespace kest
