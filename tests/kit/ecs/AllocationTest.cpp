// Walking the components of a class and running a phase allocate nothing. This file counts every allocation of
// the test program.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "kit/ecs/Context.hpp"
#include "kit/ecs/Systems.hpp"

namespace
{
std::atomic<long> g_allocations{0};
} // namespace

// Replaces the global allocation function for the whole program. The standard array form calls
// this one, so it is counted too.
void* operator new(std::size_t size)
{
    // Relaxed order is enough, as the counter is a plain total and guards no other memory.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a lack of memory, so a size of zero asks
    // for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size))
    {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace
{

using namespace kest::tessel::ecs;

struct Health : Component
{
    int value = 1;
};

struct Counter : IUpdateSystem, IFixedUpdateSystem
{
    int sum = 0;
    void Update(Context& ctx, TimeStep) override { FixedUpdate(ctx); }
    void FixedUpdate(Context& ctx) override
    {
        ComponentEnumerator& e = ctx.GetComponentEnumerator<Health>();
        while (e.MoveNext())
        {
            sum += static_cast<Health*>(e.Current())->value;
        }
    }
};

TEST(Allocation, CursorsAndPhasesAllocateNothing)
{
    Context ctx;
    for (int i = 0; i < 100; ++i)
    {
        ctx.CreateEntity().AddComponent(ctx.Create<Health>());
    }
    Systems systems;
    auto counter = std::make_shared<Counter>();
    systems.Add(counter).Add(counter);
    (void)ctx.GetComponentEnumerator<Health>();

    // Read after the setup and after a first request for the cursor, so that one-time allocations
    // stay out of the difference.
    const long before = g_allocations.load();
    ComponentEnumerator& e = ctx.GetComponentEnumerator<Health>();
    int visited = 0;
    while (e.MoveNext())
    {
        ++visited;
    }
    e.Reset();
    systems.FixedUpdate(ctx);
    systems.Update(ctx, 0.016f);
    // Taken before the expectations, whose own work must not be counted.
    const long after = g_allocations.load();
    EXPECT_EQ(after - before, 0);
    EXPECT_EQ(visited, 100);
    // The counter was added twice and runs in both phases: 100 components of value 1, times 2
    // entries, times 2 phases, is 400.
    EXPECT_EQ(counter->sum, 400);
}

} // namespace
