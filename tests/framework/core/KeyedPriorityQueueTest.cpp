/*
 * Tests a priority queue in which the smallest number is at the head and entries can also be found
 * and removed by key. The fixture subscribes to the head-change event and logs it, so a test can
 * check both what the queue returns and when it reports a new head. A long random run compares the
 * queue with a plain vector, and one test changes the subscriptions from several threads while the
 * queue is filled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "framework/core/KeyedPriorityQueue.hpp"

namespace
{

using Queue = client::KeyedPriorityQueue<std::string, std::string, std::uint64_t>;
using Strings = std::vector<std::string>;

// Records every head change as "old>new" ("" for empty).
class KeyedPriorityQueueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        queue.FirstElementChanged.Add(Queue::HeadChangedHandler(
            [this](const Queue& sender, const Queue::HeadChangedArgs& args)
            {
                // The sender must be the very queue that was changed, not a copy, hence the
                // comparison of addresses.
                EXPECT_EQ(&sender, &queue);
                changes.push_back(args.OldFirstElement() + ">" + args.NewFirstElement());
            }));
    }

    Strings DrainAll()
    {
        Strings out;
        // The count ends the loop, since an empty queue returns an empty string instead of
        // failing.
        while (queue.Count() > 0)
        {
            out.push_back(queue.Dequeue());
        }
        return out;
    }

    Queue queue;
    Strings changes;
};

TEST_F(KeyedPriorityQueueTest, EqualPrioritiesPutTheNewestAtTheHead)
{
    queue.Enqueue("a", "A", 5);
    EXPECT_EQ(changes, Strings{">A"});
    queue.Enqueue("b", "B", 5);
    EXPECT_EQ(queue.Peek(), "B");
    queue.Enqueue("c", "C", 5);
    // A new entry moves past a head of equal priority, but ties are not last in, first out
    // throughout: after C comes A, then B.
    EXPECT_EQ(DrainAll(), (Strings{"C", "A", "B"}));
}

TEST_F(KeyedPriorityQueueTest, RemoveByKeyKeepsHeapOrder)
{
    const std::vector<std::uint64_t> priorities = {16, 13, 4, 20, 29, 27, 5};
    for (std::uint64_t p : priorities)
    {
        queue.Enqueue(fmt::format("k{}", p), std::to_string(p), p);
    }
    // In a binary heap these inserts give the slots 4, 16, 5, 20, 29, 27, 13. Filling the slot of
    // 20 with the last entry puts 13 below 16, so it has to move up; a removal that moves entries
    // only downwards would break the order.
    EXPECT_EQ(queue.Remove("k20"), "20");
    EXPECT_EQ(DrainAll(), (Strings{"4", "5", "13", "16", "27", "29"}));
}

TEST_F(KeyedPriorityQueueTest, KeysAndValuesAreInSlotOrder)
{
    queue.Enqueue("three", "3", 3);
    queue.Enqueue("one", "1", 1);
    queue.Enqueue("two", "2", 2);
    // This is the heap's storage order, not sorted order: "one" climbs above "three", and "two"
    // then stays in the third slot below "one".
    EXPECT_EQ(queue.Keys(), (Strings{"one", "three", "two"}));
    EXPECT_EQ(queue.Values(), (Strings{"1", "3", "2"}));
}

TEST_F(KeyedPriorityQueueTest, HeadChangesAreReportedWithTheRealOldHead)
{
    queue.Enqueue("a", "A", 1);
    queue.Enqueue("b", "B", 2);
    queue.Enqueue("c", "C", 3); // head unchanged: no event
    EXPECT_EQ(queue.Remove("zz"), "");
    EXPECT_EQ(queue.Remove("c"), "C"); // head unchanged: no event
    EXPECT_EQ(queue.Dequeue(), "A");
    EXPECT_EQ(queue.Remove("b"), "B");
    // The unknown key raised no event either. An empty right side, as in "B>", means that the last
    // entry has gone.
    EXPECT_EQ(changes, (Strings{">A", "A>B", "B>"}));

    changes.clear();
    queue.Enqueue("x", "X", 1);
    EXPECT_EQ(queue.Dequeue(), "X");
    EXPECT_EQ(changes, (Strings{">X", "X>"}));
}

TEST_F(KeyedPriorityQueueTest, AnEmptyQueueGivesEmptyValues)
{
    EXPECT_EQ(queue.Dequeue(), "");
    EXPECT_EQ(queue.Peek(), "");
    EXPECT_EQ(queue.Remove("a"), "");
    EXPECT_FALSE(queue.Existed("a"));
    // The predicate accepts everything, so the empty result comes from the queue having no
    // entries.
    EXPECT_EQ(queue.FindByPriority(100, [](const std::string&) { return true; }), "");
    EXPECT_TRUE(changes.empty());
}

TEST_F(KeyedPriorityQueueTest, ClearLeavesAUsableQueue)
{
    queue.Enqueue("a", "A", 1);
    queue.Enqueue("b", "B", 2);
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0);
    queue.Enqueue("c", "C", 3);
    EXPECT_EQ(queue.Count(), 1);
    // Clearing must reset the lookup by key as well as the count, or "a" would still be found.
    EXPECT_TRUE(queue.Existed("c"));
    EXPECT_FALSE(queue.Existed("a"));
    EXPECT_EQ(queue.Peek(), "C");
}

TEST_F(KeyedPriorityQueueTest, FindByPriorityVisitsOnlyEntriesAtOrBelowTheBound)
{
    for (std::uint64_t p : {10u, 20u, 30u, 40u})
    {
        queue.Enqueue(fmt::format("k{}", p), fmt::format("v{}", p), p);
    }
    const auto any = [](const std::string&) { return true; };
    const auto even = [](const std::string& v) { return v == "v20" || v == "v40"; };
    EXPECT_EQ(queue.FindByPriority(5, any), "");
    // The bound is inclusive: 10 still reaches the entry with priority 10.
    EXPECT_EQ(queue.FindByPriority(10, any), "v10");
    // Both v20 and v40 satisfy the predicate, but 40 lies above the bound of 30.
    EXPECT_EQ(queue.FindByPriority(30, even), "v20");
    EXPECT_EQ(queue.FindByPriority(35, [](const std::string& v) { return v == "v40"; }), "");
}

TEST_F(KeyedPriorityQueueTest, RandomOperationsKeepPriorityOrderAndTakeTheFirstOfAKeyInSlotOrder)
{
    // Keys repeat (40 of them over 3,000 steps); values are unique.
    std::mt19937 random(20240601u);
    // An unordered list of what should be queued. The generator's seed is fixed, so a failure
    // repeats with the same steps.
    std::vector<std::pair<std::uint64_t, std::string>> model; // (priority, value)
    const auto keyOf = [](const std::string& value) { return value.substr(0, value.find('/')); };
    for (int step = 0; step < 3000; ++step)
    {
        const auto op = random() % 5;
        if (op < 2 || model.empty())
        {
            const std::uint64_t p = random() % 50;
            // The step number makes the value unique while the part before the slash is its key,
            // so "k7/12" has the key "k7".
            const std::string value = fmt::format("k{}/{}", random() % 40, step);
            queue.Enqueue(keyOf(value), value, p);
            model.emplace_back(p, value);
        }
        else if (op == 2)
        {
            const std::string taken = queue.Dequeue();
            // Pairs compare by priority first, so this yields the lowest priority. Which of
            // several equal entries leaves is not modelled; the taken value only has to carry that
            // priority.
            const auto smallest = std::min_element(model.begin(), model.end())->first;
            const auto it = std::find_if(model.begin(), model.end(), [&](const auto& e) { return e.second == taken; });
            ASSERT_NE(it, model.end());
            ASSERT_EQ(it->first, smallest);
            model.erase(it);
        }
        else
        {
            // A key that may or may not be queued; a scan of the slots says which entry goes.
            const std::string key = fmt::format("k{}", random() % 45);
            // Both lists must be read before the removal and share one index, so the position of
            // the key also gives its value. Keys k40 to k44 are never queued, which guarantees
            // that some draws can miss.
            const Strings keys = queue.Keys();
            const Strings values = queue.Values();
            const auto first = std::find(keys.begin(), keys.end(), key);
            const std::string expected =
                first == keys.end() ? "" : values[static_cast<std::size_t>(first - keys.begin())];
            ASSERT_EQ(queue.Existed(key), first != keys.end());
            if (op == 3)
            {
                ASSERT_EQ(queue.Remove(key), expected);
            }
            else
            {
                // No queued value is empty, so an empty expectation stands for an absent key and
                // the removal must then report false.
                ASSERT_EQ(queue.Remove(key, expected), !expected.empty());
            }
            if (!expected.empty())
            {
                model.erase(
                    std::find_if(model.begin(), model.end(), [&](const auto& e) { return e.second == expected; }));
            }
        }
        ASSERT_EQ(queue.Count(), static_cast<std::int32_t>(model.size()));
    }
}

TEST_F(KeyedPriorityQueueTest, RemoveWithValueTakesThatEntryOnly)
{
    queue.Enqueue("same", "first", 1);
    queue.Enqueue("same", "second", 2);
    // Both entries share a key, and the second is not the head; the value decides which one goes.
    // Repeating the call finds no such pair and leaves "first" alone.
    EXPECT_TRUE(queue.Remove("same", "second"));
    EXPECT_FALSE(queue.Remove("same", "second"));
    EXPECT_EQ(queue.Values(), Strings{"first"});
}

TEST(KeyedPriorityQueue, HeadChangedSubscriptionIsSafeFromOtherThreads)
{
    Queue queue;
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t)
    {
        threads.emplace_back(
            [&queue]
            {
                for (int i = 0; i < 100; ++i)
                {
                    // Built anew in each round, then removed through the same variable, so every
                    // thread takes back what it added and the event ends up without subscribers.
                    const Queue::HeadChangedHandler h = [](const Queue&, const Queue::HeadChangedArgs&) {};
                    queue.FirstElementChanged.Add(h);
                    queue.FirstElementChanged.Remove(h);
                }
            });
    }
    for (std::uint64_t i = 0; i < 300; ++i)
    {
        // Falling priorities, from 1000 down to 701, make each new entry the head, so the event is
        // raised every time while the other threads alter its subscriptions. The queue itself is
        // changed by this thread alone.
        queue.Enqueue("k", fmt::format("v{}", i), 1000 - i);
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(queue.Count(), 300);
    EXPECT_TRUE(queue.FirstElementChanged.Empty());
}

TEST(MyComparer, DeclaresEveryPairEqual)
{
    // Even clearly ordered values compare as 0, so this comparer cannot be used to sort.
    EXPECT_EQ(client::MyComparer<int>().Compare(1, 2), 0);
    EXPECT_EQ(client::MyComparer<double>().Compare(-1.5, 2.0), 0);
    EXPECT_EQ(client::MyComparer<std::string>().Compare("a", "b"), 0);
}

} // namespace
