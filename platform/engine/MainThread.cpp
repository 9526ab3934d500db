/*
 * Holds the owning thread's id in one atomic, where the default id means that no thread is taken
 * yet.
 */
#include "platform/engine/MainThread.hpp"

#include <atomic>
#include <thread>

namespace engine
{
namespace
{
std::atomic<std::thread::id>& Owner()
{
    static std::atomic<std::thread::id> owner{};
    return owner;
}
} // namespace

void MainThread::Claim()
{
    Owner().store(std::this_thread::get_id(), std::memory_order_release);
}

bool MainThread::IsCurrent()
{
    std::thread::id expected{};
    const std::thread::id self = std::this_thread::get_id();
    if (Owner().compare_exchange_strong(expected, self, std::memory_order_acq_rel))
    {
        return true;
    }
    // The failed exchange has loaded the present owner into `expected`.
    return expected == self;
}

} // namespace engine
