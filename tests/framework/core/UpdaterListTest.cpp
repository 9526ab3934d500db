/*
 * Checks what UpdaterList does when its objects change the list while it is being walked. Walks
 * lists a, b and c, lets one of them run an action during the first walk, and returns the calls as
 * a string such as "abc". A second walk shows the list that the changes left behind. A removal
 * counts at once for an object not yet called, while an addition waits for the next walk.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/ISystem.hpp"
#include "framework/core/UpdaterList.hpp"

namespace
{

using List = mox::core::UpdaterList<mox::core::IUpdate>;

// Objects a, b, c, d; a, b and c are listed. In the first walk the object named `actor` runs `act` once.
struct Walks
{
    struct Probe : mox::core::IUpdate
    {
        Walks* owner = nullptr;
        std::string name;
        void OnUpdate(float) override
        {
            owner->calls += name;
            if (name == owner->actor && owner->act)
            {
                // Taken out and set to null before it runs, so the second walk is free of it even
                // when the action throws.
                auto act = std::move(owner->act);
                owner->act = nullptr;
                act(*owner);
            }
        }
    };

    explicit Walks(std::string actorName, std::function<void(Walks&)> action)
        : actor(std::move(actorName)), act(std::move(action))
    {
        const char* names[] = {"a", "b", "c", "d"};
        for (int i = 0; i < 4; ++i)
        {
            // The probes keep this address and the list keeps theirs, so a Walks object has to
            // stay where it was built.
            probes[i].owner = this;
            probes[i].name = names[i];
        }
        list.Add(&probes[0]);
        list.Add(&probes[1]);
        list.Add(&probes[2]);
    }

    // Takes 'a' to 'd' without a range check; 'c' gives index 2.
    Probe* operator[](char name) { return &probes[name - 'a']; }

    std::string Walk()
    {
        // Cleared at the start, so calls made before an exception can still be read from the
        // member.
        calls.clear();
        list.CallEach([](mox::core::IUpdate& u) { u.OnUpdate(0.0f); });
        return calls;
    }

    Probe probes[4];
    List list;
    std::string calls;
    std::string actor;
    std::function<void(Walks&)> act;
};

struct Case
{
    const char* what;
    const char* actor;
    std::function<void(Walks&)> act;
    const char* firstWalk;
    const char* secondWalk;
    // Taken between the two walks, once the first has ended.
    std::size_t countAfter;
};

TEST(UpdaterListTest, ChangesDuringAWalkNeverSkipOrRepeatAnother)
{
    const Case cases[] = {
        {"remove self", "b", [](Walks& w) { w.list.Remove(w['b']); }, "abc", "ac", 2},
        {"remove the next", "a", [](Walks& w) { w.list.Remove(w['b']); }, "ac", "ac", 2},
        {"remove an earlier one", "c", [](Walks& w) { w.list.Remove(w['a']); }, "abc", "bc", 2},
        {"remove self and an earlier one", "b",
         [](Walks& w)
         {
             // a has been called and b is running, so the first walk still reads "abc" and c alone
             // is left.
             w.list.Remove(w['a']);
             w.list.Remove(w['b']);
         },
         "abc", "c", 1},
        {"add during the walk", "a", [](Walks& w) { w.list.Add(w['d']); }, "abc", "abcd", 4},
        {"insert in front during the walk", "b", [](Walks& w) { w.list.Insert(0, w['d']); }, "abc", "dabc", 4},
        {"add, then remove before it joins", "a",
         [](Walks& w)
         {
             // d is still waiting to join, so the removal cancels the addition and the count stays
             // at 3.
             w.list.Add(w['d']);
             w.list.Remove(w['d']);
         },
         "abc", "abc", 3},
        {"remove the next and add it again", "a",
         [](Walks& w)
         {
             // The removal takes effect in this walk, but the new entry goes to the end and waits:
             // "ac" first, then "acb".
             w.list.Remove(w['b']);
             w.list.Add(w['b']);
         },
         "ac", "acb", 3},
        {"clear", "a", [](Walks& w) { w.list.Clear(); }, "a", "", 0},
        {"remove one never listed", "a", [](Walks& w) { EXPECT_FALSE(w.list.Remove(w['d'])); }, "abc", "abc", 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Walks walks(c.actor, c.act);
        EXPECT_EQ(walks.Walk(), c.firstWalk);
        EXPECT_EQ(walks.list.Count(), c.countAfter);
        EXPECT_EQ(walks.Walk(), c.secondWalk);
    }
}

TEST(UpdaterListTest, RemovalTakesTheFirstOccurrence)
{
    // An empty actor name matches no probe, so no action runs.
    Walks walks("", nullptr);
    walks.list.Add(walks['a']); // a b c a
    EXPECT_TRUE(walks.list.Remove(walks['a']));
    EXPECT_EQ(walks.Walk(), "bca");
}

TEST(UpdaterListTest, AThrowingCallEndsTheWalkAndTheListIsTidiedAllTheSame)
{
    Walks walks("b",
                [](Walks& w)
                {
                    // c is not reached in the failing walk, yet removing a and adding d both hold
                    // afterwards, which gives "bcd".
                    w.list.Remove(w['a']);
                    w.list.Add(w['d']);
                    throw std::runtime_error("update failed");
                });
    EXPECT_THROW(walks.Walk(), std::runtime_error);
    EXPECT_EQ(walks.calls, "ab");
    EXPECT_EQ(walks.Walk(), "bcd");
}

} // namespace
