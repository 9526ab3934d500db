#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

#include "platform/engine/SyncContext.hpp"

namespace engine
{

// The main thread's queue of posted callbacks. Any thread may post; the frame driver drains it once per frame
// in its queue-pump phase. Callbacks run in the order they were posted (so each thread's posts keep their
// order); a callback posted while the queue drains runs in the next drain. Every callback is caught: an
// exception writes one error line and the drain goes on.
//
// The queue must outlive every thread that posts to it.
class MainThreadQueue final : public SyncContext
{
public:
    MainThreadQueue() = default;
    ~MainThreadQueue() override;
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Safe from any thread. An empty callback is ignored.
    void Post(Callback callback) override;

    // Runs what was posted before this call; returns how many callbacks ran. Main thread only. An empty
    // queue costs one lock and allocates nothing; the two buffers are swapped, so their capacity is reused.
    // A drain called from inside a callback does nothing and returns 0.
    std::size_t Drain();

    // Callbacks waiting for the next drain. Safe from any thread.
    std::size_t Pending() const;

private:
    mutable std::mutex m_mutex;
    std::vector<Callback> m_pending; // guarded by m_mutex
    std::vector<Callback> m_running; // main thread only
    bool m_draining = false;         // main thread only
};

} // namespace engine
