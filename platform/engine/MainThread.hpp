#pragma once

#include <cassert>

namespace engine
{

// The engine's main thread: the one that owns the world, views, timers and the simulation. The frame driver
// claims the thread it runs on; until something claims it, the first thread that asks is taken.
class MainThread
{
public:
    static void Claim();
    static bool IsCurrent();
};

} // namespace engine

// Debug builds check that main-thread-only code runs on the main thread.
#ifdef NDEBUG
#define ENGINE_ASSERT_MAIN_THREAD() ((void)0)
#else
#define ENGINE_ASSERT_MAIN_THREAD() assert(::engine::MainThread::IsCurrent() && "main thread only")
#endif
