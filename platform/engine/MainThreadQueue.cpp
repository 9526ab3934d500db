/*
 * Carries callbacks from any thread to the main thread through two vectors: Post appends to one
 * under the mutex, and Drain swaps it with the empty other and runs that batch unlocked, so a
 * callback may post without deadlock.
 */
#include "platform/engine/MainThreadQueue.hpp"

#include <utility>

#include "platform/engine/Exception.hpp"
#include "platform/engine/MainThread.hpp"

namespace engine
{

MainThreadQueue::~MainThreadQueue()
{
    // Otherwise Current() could go on returning a destroyed queue.
    if (SyncContext::Current() == this)
    {
        SyncContext::SetCurrent(nullptr);
    }
}

void MainThreadQueue::Post(Callback callback)
{
    if (!callback)
    {
        return;
    }
    std::lock_guard lock(m_mutex);
    m_pending.push_back(std::move(callback));
}

std::size_t MainThreadQueue::Drain()
{
    ENGINE_ASSERT_MAIN_THREAD();
    // A nested swap would change the vector the outer loop is walking.
    if (m_draining)
    {
        return 0;
    }
    {
        std::lock_guard lock(m_mutex);
        if (m_pending.empty())
        {
            return 0;
        }
        m_pending.swap(m_running);
    }
    m_draining = true;
    // Callbacks that throw are counted too.
    const std::size_t count = m_running.size();
    for (Callback& callback : m_running)
    {
        try
        {
            callback();
        }
        catch (...)
        {
            LogCurrentException();
        }
    }
    // Clearing keeps the capacity: the next swap hands this buffer to the posters.
    m_running.clear();
    m_draining = false;
    return count;
}

std::size_t MainThreadQueue::Pending() const
{
    std::lock_guard lock(m_mutex);
    return m_pending.size();
}

} // namespace engine
