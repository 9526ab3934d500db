#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/Task.hpp"
#include "framework/core/TaskCompletionSource.hpp"

namespace client
{

// A task that completes at the first timer tick (TimerUtil) at which more than `ms` milliseconds have passed: a
// one-shot timer of its own name. Main thread.
Task<> Delay(std::int32_t ms);

// Completes with 0 when `a` completes first and 1 when `b` does (0 when both already have); neither task is
// awaited or changed otherwise, so the caller reads the winner's result and may drop the loser. Each task takes
// this as its one continuation; both must outlive the wait. Main thread.
template <class A, class B>
Task<int> WhenAny(Task<A>& a, Task<B>& b)
{
    if (a.IsCompleted())
    {
        co_return 0;
    }
    if (b.IsCompleted())
    {
        co_return 1;
    }
    auto first = std::make_shared<TaskCompletionSource<int>>();
    a.ContinueWith(
        [first]
        {
            if (!first->IsCompleted())
            {
                first->SetResult(0);
            }
        });
    b.ContinueWith(
        [first]
        {
            if (!first->IsCompleted())
            {
                first->SetResult(1);
            }
        });
    co_return co_await first->Task();
}

} // namespace client
