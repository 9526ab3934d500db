#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace testing_support
{

// Waits until condition() holds or `limit` has passed, checking it first and again after each notification of
// `changed`, always with `mutex` released (the condition may take it). Returns the condition's last value.
template <class Condition>
bool WaitOnChange(std::mutex& mutex, std::condition_variable& changed, Condition&& condition,
                  std::chrono::milliseconds limit)
{
    std::unique_lock lock(mutex);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;)
    {
        lock.unlock();
        const bool met = condition();
        lock.lock();
        if (met)
        {
            return true;
        }
        if (changed.wait_until(lock, deadline) == std::cv_status::timeout)
        {
            lock.unlock();
            return condition();
        }
    }
}

} // namespace testing_support
