#pragma once

#include <functional>

namespace engine
{

// Where continuations go to run: a context accepts callbacks from any thread and runs them on its own thread
// later. Each thread has a current context (none by default); the frame driver makes the main thread queue the
// main thread's current context when it starts.
class SyncContext
{
public:
    using Callback = std::function<void()>;

    virtual ~SyncContext() = default;

    // Queues a callback to run on the context's thread. Safe from any thread.
    virtual void Post(Callback callback) = 0;

    // The calling thread's current context, or nullptr.
    static SyncContext* Current();
    // Sets the calling thread's current context (nullptr clears it).
    static void SetCurrent(SyncContext* context);
};

} // namespace engine
