/*
 * Pins down how the entity store behaves: how ids are given out, how components are filed by exact
 * class, and how the cursor over one class moves. The tests create components through the context,
 * attach them to entities, and read them back either from the entity or through the class's
 * cursor. That cursor is shared by everyone who asks for the same class, which explains several of
 * the results below. Each test has a context of its own, so ids start at 1 again.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/Errors.hpp"
#include "kit/ecs/Context.hpp"

namespace
{

using namespace kest::tessel::ecs;

struct Position : Component
{
    int value = 0;
    explicit Position(int v = 0) : value(v) {}
};
struct Velocity : Component
{
};
struct FastPosition : Position
{
};

// The components a cursor visits, by their value.
std::vector<int> Walk(ComponentEnumerator& e)
{
    // The walk goes on from where the cursor stands and leaves it at the end, so a second full
    // walk needs a Reset or a new request for the enumerator first.
    std::vector<int> seen;
    while (e.MoveNext())
    {
        seen.push_back(static_cast<Position*>(e.Current())->value);
    }
    return seen;
}

TEST(Context, IdsAscendFromOne)
{
    Context ctx;
    EXPECT_EQ(ctx.CreateEntity().ID(), 1u);
    IEntity& second = ctx.CreateEntity();
    EXPECT_EQ(second.ID(), 2u);
    EXPECT_EQ(ctx.GetEntity(2), &second);
    // Ids begin at 1, so 0 is never in use, and 3 is one past the last; both give null and do not
    // throw.
    EXPECT_EQ(ctx.GetEntity(0), nullptr);
    EXPECT_EQ(ctx.GetEntity(3), nullptr);
}

TEST(Context, ComponentsAreFiledUnderTheirOwnClass)
{
    Context ctx;
    IEntity& e = ctx.CreateEntity();
    auto& p = ctx.Create<Position>(1);
    auto& v = ctx.Create<Velocity>();
    // Creating a component does not attach it: until AddComponent it has no entity, and looking
    // for a sibling gives null.
    EXPECT_EQ(p.entity, nullptr);
    EXPECT_EQ(p.GetComponent<Velocity>(), nullptr);
    e.AddComponent(p);
    e.AddComponent(v);
    EXPECT_EQ(p.entity, &e);
    EXPECT_EQ(e.GetComponent<Position>(), &p);
    EXPECT_EQ(e.GetComponent<Velocity>(), &v);
    EXPECT_EQ(p.GetComponent<Velocity>(), &v);
    // The lookup goes by exact class, so asking for the base class finds nothing although two
    // derived components are present.
    EXPECT_EQ(e.GetComponent<Component>(), nullptr);
    EXPECT_EQ(ctx.GetComponentEnumerator<Position>().List().size(), 1u);
    EXPECT_EQ(ctx.GetComponentEnumerator<Velocity>().List().size(), 1u);

    // A derived class has a key of its own.
    auto& fast = ctx.Create<FastPosition>();
    // Position and FastPosition can therefore sit on one entity without a duplicate key.
    e.AddComponent(fast);
    EXPECT_EQ(e.GetComponent<FastPosition>(), &fast);
    EXPECT_EQ(e.GetComponent<Position>(), &p);
    EXPECT_EQ(ctx.GetComponentEnumerator<Position>().List().size(), 1u);
}

TEST(Context, SecondComponentOfAClassIsADuplicateKey)
{
    Context ctx;
    IEntity& e = ctx.CreateEntity();
    auto& first = ctx.Create<Position>(1);
    auto& second = ctx.Create<Position>(2);
    e.AddComponent(first);
    try
    {
        e.AddComponent(second);
        // Reached only if the add did not throw.
        ADD_FAILURE();
    }
    catch (const mox::DuplicateKey& error)
    {
        EXPECT_STREQ(error.what(), "An item with the same key has already been added.");
    }
    // The refused add leaves no trace: the first component stays, the second still has no entity,
    // and the class list has not grown.
    EXPECT_EQ(e.GetComponent<Position>(), &first);
    EXPECT_EQ(second.entity, nullptr);
    EXPECT_EQ(ctx.GetComponentEnumerator<Position>().List().size(), 1u);
}

TEST(Context, ReleaseIsNotImplemented)
{
    Context ctx;
    EXPECT_THROW(ctx.CreateEntity().Release(), mox::NotImplemented);
    EXPECT_NE(ctx.GetEntity(1), nullptr);
}

TEST(Context, RemovingLeavesTheBackReference)
{
    Context ctx;
    IEntity& e = ctx.CreateEntity();
    auto& p = ctx.Create<Position>(1);
    auto& v = ctx.Create<Velocity>();
    e.AddComponent(p);
    e.AddComponent(v);
    // Removing a class that the entity lacks does nothing, and naming the derived class does not
    // take the base class component away.
    e.RemoveComponent<FastPosition>();
    EXPECT_EQ(e.GetComponent<Position>(), &p);
    e.RemoveComponent<Position>();
    EXPECT_EQ(e.GetComponent<Position>(), nullptr);
    EXPECT_TRUE(ctx.GetComponentEnumerator<Position>().List().empty());
    // Removal drops the component from the entity and from the class list but keeps its entity
    // pointer, so the removed component can still find its former siblings. A set pointer is thus
    // no proof of being attached.
    EXPECT_EQ(p.entity, &e);
    EXPECT_EQ(p.GetComponent<Velocity>(), &v);
}

TEST(Context, OneObjectOnTwoEntitiesIsListedTwice)
{
    Context ctx;
    auto& p = ctx.Create<Position>(4);
    IEntity& a = ctx.CreateEntity();
    IEntity& b = ctx.CreateEntity();
    a.AddComponent(p);
    b.AddComponent(p);
    // The back reference names the entity it was added to last, while the class list holds one
    // entry for each add.
    EXPECT_EQ(p.entity, &b);
    EXPECT_EQ(Walk(ctx.GetComponentEnumerator<Position>()), (std::vector<int>{4, 4}));
}

TEST(Context, CursorEdges)
{
    Context ctx;
    ComponentEnumerator& none = ctx.GetComponentEnumerator<Velocity>();
    // A class without components still gets a cursor, and later requests return that same object.
    EXPECT_FALSE(none.MoveNext());
    EXPECT_EQ(none.Current(), nullptr);
    EXPECT_EQ(&ctx.GetComponentEnumerator<Velocity>(), &none);

    for (int i = 1; i <= 3; ++i)
    {
        ctx.CreateEntity().AddComponent(ctx.Create<Position>(i));
    }
    ComponentEnumerator& e = ctx.GetComponentEnumerator<Position>();
    EXPECT_EQ(Walk(e), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(e.MoveNext());
    EXPECT_FALSE(e.MoveNext());
    // Running past the end leaves Current on the last component, so the result of MoveNext must be
    // used to tell that a pass is over.
    EXPECT_EQ(static_cast<Position*>(e.Current())->value, 3);
    e.Reset();
    // Reset rewinds the cursor but leaves Current alone until the next MoveNext.
    EXPECT_EQ(static_cast<Position*>(e.Current())->value, 3);
    EXPECT_EQ(Walk(e), (std::vector<int>{1, 2, 3}));
    e.Dispose();
}

TEST(Context, PassesSeeChangesMadeDuringThem)
{
    Context ctx;
    std::vector<IEntity*> entities;
    for (int i = 1; i <= 4; ++i)
    {
        entities.push_back(&ctx.CreateEntity());
        entities.back()->AddComponent(ctx.Create<Position>(i));
    }
    ComponentEnumerator& e = ctx.GetComponentEnumerator<Position>();
    std::vector<int> seen;
    while (e.MoveNext())
    {
        const int value = static_cast<Position*>(e.Current())->value;
        seen.push_back(value);
        if (value == 1)
        {
            // The new component goes to the end of the list being walked, so this same pass still
            // reaches it.
            IEntity& added = ctx.CreateEntity();
            added.AddComponent(ctx.Create<Position>(5));
        }
        if (value == 2)
        {
            entities[1]->RemoveComponent<Position>(); // the element just visited: the next one is skipped
        }
    }
    // Removing 2 turns the list 1, 2, 3, 4, 5 into 1, 3, 4, 5. The 3 slides into the place just
    // visited, so the next step lands on 4.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 4, 5}));

    // Nested passes share the one cursor: asking again inside a pass resets the outer one.
    ComponentEnumerator& outer = ctx.GetComponentEnumerator<Position>();
    int outerSteps = 0;
    // The limit of 10 makes a cursor that keeps being reset fail the test and not hang it.
    while (outer.MoveNext() && outerSteps < 10)
    {
        ++outerSteps;
        if (outerSteps == 2)
        {
            ComponentEnumerator& inner = ctx.GetComponentEnumerator<Position>();
            EXPECT_EQ(&inner, &outer);
            EXPECT_TRUE(inner.MoveNext());
        }
    }
    // The list is 1, 3, 4, 5. Two outer steps visit 1 and 3, the inner request rewinds and its
    // MoveNext takes 1 again, then the outer loop goes on with 3, 4 and 5: five steps, not four.
    EXPECT_EQ(outerSteps, 5);
}

} // namespace
