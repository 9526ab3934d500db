/*
 * Pins down when two delegates count as equal and how a multicast list behaves when it is called,
 * changed while running, interrupted by an exception or shared between threads. Handlers append to
 * the global g_calls, so a test reads the order of calls from it; the fixture empties it before
 * each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/Delegate.hpp"

namespace
{

std::vector<std::string> g_calls;

// Two methods of the same signature on one type allow handlers that differ in nothing but the
// method, or nothing but the instance.
struct Listener
{
    std::string name;
    void Hear() { g_calls.push_back(name); }
    void HearOther() { g_calls.push_back(name + "-other"); }
};

void FreeHear()
{
    g_calls.push_back("free");
}

using Handler = mox::Delegate<void()>;

class DelegateTest : public ::testing::Test
{
protected:
    void SetUp() override { g_calls.clear(); }
};

TEST_F(DelegateTest, IdentityIsInstanceAndMethodFunctionOrLambdaToken)
{
    Listener a{"a"};
    Listener b{"b"};
    const Handler lambda = [] {};
    // A copy keeps the token of its source, which is what lets a lambda be found again for
    // removal.
    const Handler lambdaCopy = lambda;

    struct Case
    {
        const char* what;
        Handler x;
        Handler y;
        bool equal;
    };
    const std::vector<Case> cases = {
        {"same instance and method", Handler(&a, &Listener::Hear), Handler(&a, &Listener::Hear), true},
        {"other instance", Handler(&a, &Listener::Hear), Handler(&b, &Listener::Hear), false},
        {"other method", Handler(&a, &Listener::Hear), Handler(&a, &Listener::HearOther), false},
        {"same free function", Handler(&FreeHear), Handler(&FreeHear), true},
        {"copies of one lambda", lambda, lambdaCopy, true},
        {"two lambdas", Handler([] {}), Handler([] {}), false},
        {"member and lambda", Handler(&a, &Listener::Hear), lambda, false},
        {"two empty", Handler(), Handler(), true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.x == c.y, c.equal) << c.what;
    }
}

TEST_F(DelegateTest, MulticastCallsInOrderWithDuplicatesAndRemovesTheLastMatch)
{
    Listener a{"a"};
    Listener b{"b"};
    mox::MulticastDelegate<void()> list;
    list.Add(Handler(&a, &Listener::Hear));
    list.Add(Handler(&b, &Listener::Hear));
    list.Add(Handler(&a, &Listener::Hear));
    list.Invoke();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b", "a"}));

    g_calls.clear();
    // From a, b, a the last match goes, leaving a, b; taking the first would leave b, a.
    EXPECT_TRUE(list.Remove(Handler(&a, &Listener::Hear)));
    list.Invoke();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b"}));

    EXPECT_FALSE(list.Remove(Handler(&FreeHear)));
    EXPECT_EQ(list.Count(), 2u);
}

TEST_F(DelegateTest, InvocationRunsOverTheListAsItWasWhenItStarted)
{
    mox::MulticastDelegate<void(int)> list;
    // Kept in named variables because removal needs a delegate equal to the one added; writing the
    // lambda out again would give a different identity.
    mox::Delegate<void(int)> second = [](int v) { g_calls.push_back("second " + std::to_string(v)); };
    mox::Delegate<void(int)> late = [](int v) { g_calls.push_back("late " + std::to_string(v)); };
    list.Add(
        [&](int v)
        {
            g_calls.push_back("first " + std::to_string(v));
            list.Remove(second);
            list.Add(late);
        });
    list.Add(second);

    // The call works on the list as it stood at the start, so the removed handler still runs once
    // and the added one waits.
    list.Invoke(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first 1", "second 1"}));
    g_calls.clear();
    // The first handler adds the late one again during this call, but that second entry is not
    // part of the running list, so "late 2" appears once.
    list.Invoke(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first 2", "late 2"}));
}

TEST_F(DelegateTest, AThrowingHandlerStopsTheRestAndTheErrorGoesOn)
{
    mox::MulticastDelegate<void()> list;
    list.Add([] { g_calls.push_back("one"); });
    list.Add([] { throw std::runtime_error("boom"); });
    list.Add([] { g_calls.push_back("three"); });
    EXPECT_THROW(list.Invoke(), std::runtime_error);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"one"}));
}

TEST_F(DelegateTest, ThreadSafeListTakesSubscriptionsFromSeveralThreads)
{
    // The second template argument selects the list that may be used from several threads at once.
    mox::MulticastDelegate<void(), true> list;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back(
            [&list]
            {
                for (int i = 0; i < 200; ++i)
                {
                    const Handler h = [] {};
                    list.Add(h);
                    list.Invoke();
                    // Of 200 handlers per thread the 100 with an even index are removed again, so
                    // four threads leave 4 * 100 = 400. A lost update would change that count.
                    if (i % 2 == 0)
                    {
                        list.Remove(h);
                    }
                }
            });
    }
    // The threads hold a reference to the list, so they must end before it is counted and
    // destroyed.
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(list.Count(), 400u);
}

} // namespace
