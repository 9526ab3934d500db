/*
 * Checks how MoxWorld creates, orders, calls and destroys its systems, using small systems that
 * write their names into one shared call log. A test asks for systems with GetSystem, drives
 * Update, FixedUpdate or LateUpdate by hand, and compares the log with an expected sequence.
 * Creating a system can log an init entry too, so several tests clear the log before the walk they
 * examine. Timers write to the same log, which shows whether they ran before or after the systems;
 * the fixture's clock has to be moved forward before a timer with no delay comes due.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/Errors.hpp"
#include "framework/core/InternalFixedUpdateSystem.hpp"
#include "framework/core/InternalLateUpdateSystem.hpp"
#include "framework/core/InternalUpdateSystem.hpp"
#include "framework/core/MoxWorld.hpp"
#include "framework/core/TimerUtil.hpp"
#include "tests/framework/core/WorldFixture.hpp"

namespace
{

using mox::core::MoxWorld;
using Strings = std::vector<std::string>;

class MoxWorldTest : public core_tests::WorldFixture
{
public:
    // Static and public, so that systems and timer lambdas, which hold no pointer to the fixture,
    // can append to the log.
    static void Record(const std::string& what) { Calls().push_back(what); }
};

// An update system that records its calls under its short name.
template <class Self>
class Recorder : public mox::core::ISystem, public mox::core::IUpdate
{
public:
    // Short is the last part of the full name, so "Tests.A" logs "A.init"; a name without a suffix
    // stands for an update.
    void OnInitialize() override { MoxWorldTest::Record(std::string(mox::TypeName<Self>::Short) + ".init"); }
    void OnDeInitialize() override { MoxWorldTest::Record(std::string(mox::TypeName<Self>::Short) + ".deinit"); }
    void OnUpdate(float) override { MoxWorldTest::Record(std::string(mox::TypeName<Self>::Short)); }
};

class A : public Recorder<A>
{
    MOX_TYPE_NAME(A, "Tests.A")
};
class B : public Recorder<B>
{
    MOX_TYPE_NAME(B, "Tests.B")
};
class C : public Recorder<C>
{
    MOX_TYPE_NAME(C, "Tests.C")
public:
    // List position wanted at creation, not a lasting priority: a later system asking for the same
    // position pushes this one back. It stands after public: because MOX_TYPE_NAME leaves the
    // class's private access in force.
    static constexpr int UpdateOrder = 1;
};
class D : public Recorder<D>
{
    MOX_TYPE_NAME(D, "Tests.D")
public:
    static constexpr int UpdateOrder = 1;
};

class Thrower : public Recorder<Thrower>
{
    MOX_TYPE_NAME(Thrower, "Tests.Thrower")
public:
    // Set by the test between walks, so that the same instance fails first and then succeeds.
    bool quiet = false;
    void OnUpdate(float dt) override
    {
        // Recorded before the throw, so the log shows that the failing update was reached.
        Recorder::OnUpdate(dt);
        if (!quiet)
        {
            throw std::runtime_error("update failed");
        }
    }
};

// Implements two update interfaces, but is filed under the first match: it lands in the update
// list, and LateUpdate does not log "Both.late".
class Both : public mox::core::ISystem, public mox::core::IUpdate, public mox::core::ILateUpdate
{
    MOX_TYPE_NAME(Both, "Tests.Both")
public:
    void OnInitialize() override {}
    void OnDeInitialize() override {}
    void OnUpdate(float) override { MoxWorldTest::Record("Both.update"); }
    void OnLateUpdate(float) override { MoxWorldTest::Record("Both.late"); }
};

class Late : public mox::core::ISystem, public mox::core::ILateUpdate
{
    MOX_TYPE_NAME(Late, "Tests.Late")
public:
    void OnInitialize() override {}
    void OnDeInitialize() override {}
    void OnLateUpdate(float) override { MoxWorldTest::Record("Late"); }
};

class Fixed : public mox::core::ISystem, public mox::core::IFixedUpdate
{
    MOX_TYPE_NAME(Fixed, "Tests.Fixed")
public:
    void OnInitialize() override {}
    void OnDeInitialize() override {}
    // std::to_string prints six decimals, so a dt of 0.25 is logged as "Fixed 0.250000".
    void OnFixedUpdate(float dt) override { MoxWorldTest::Record("Fixed " + std::to_string(dt)); }
};

// Counts constructor runs, which tells a system refused before it was built from one that was
// built and then thrown away.
int g_farConstructed = 0;
class Far : public Recorder<Far>
{
    MOX_TYPE_NAME(Far, "Tests.Far")
public:
    static constexpr int UpdateOrder = 3;
    Far() { ++g_farConstructed; }
};
class Negative : public Recorder<Negative>
{
    MOX_TYPE_NAME(Negative, "Tests.Negative")
public:
    static constexpr int UpdateOrder = -1;
};

// Creates B during its first update, destroys A during its second.
class Meddler : public Recorder<Meddler>
{
    MOX_TYPE_NAME(Meddler, "Tests.Meddler")
public:
    // Picks the step: 1 creates B, a later walk destroys A and this system.
    int walks = 0;
    void OnUpdate(float dt) override
    {
        Recorder::OnUpdate(dt);
        if (++walks == 1)
        {
            MoxWorld::GetSystem<B>();
        }
        else
        {
            MoxWorld::DestroySystem<A>();
            // Kept as the last statement, so no member is touched once this system has been
            // destroyed.
            MoxWorld::DestroySystem<Meddler>();
        }
    }
};

TEST_F(MoxWorldTest, AskingTwiceGivesOneInstanceInitialisedOnce)
{
    A& first = MoxWorld::GetSystem<A>();
    A& second = MoxWorld::GetSystem<A>();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(Calls(), Strings{"A.init"});
}

TEST_F(MoxWorldTest, UpdateOrderIsAListPositionAtCreation)
{
    MoxWorld::GetSystem<A>();
    MoxWorld::GetSystem<B>();
    MoxWorld::GetSystem<C>();
    Calls().clear();
    MoxWorld::Update(0.02f);
    EXPECT_EQ(Calls(), (Strings{"A", "C", "B"}));

    // C asked for position 1 while the list was A, B, which gave A, C, B. D now asks for 1 as well
    // and goes in front of C.
    MoxWorld::GetSystem<D>();
    Calls().clear();
    MoxWorld::Update(0.02f);
    EXPECT_EQ(Calls(), (Strings{"A", "D", "C", "B"}));
}

TEST_F(MoxWorldTest, AnOrderOutsideItsListIsRefusedBeforeTheSystemIsMade)
{
    MoxWorld::GetSystem<A>();
    // With one system listed, positions 0 and 1 are accepted, since a position equal to the count
    // appends. Far asks for 3 and Negative for -1, so both fall outside.
    EXPECT_THROW(MoxWorld::GetSystem<Far>(), mox::ArgumentOutOfRange);
    EXPECT_THROW(MoxWorld::GetSystem<Negative>(), mox::ArgumentOutOfRange);
    EXPECT_EQ(g_farConstructed, 0);

    // The refused system left no entry behind, so destroying it is reported as unknown, through
    // the log and not by an exception.
    MoxWorld::DestroySystem<Far>();
    ASSERT_FALSE(log.Errors().empty());
    EXPECT_EQ(log.Errors()[0], "Can not find system---Tests.Far");

    MoxWorld::GetSystem<B>();
    MoxWorld::GetSystem<C>();
    MoxWorld::GetSystem<Far>(); // three in the list now: position 3 appends
    Calls().clear();
    MoxWorld::Update(0.0f);
    EXPECT_EQ(Calls(), (Strings{"A", "C", "B", "Far"}));
}

TEST_F(MoxWorldTest, AThrowingUpdateEndsTheWalkAndSkipsTheTimerTick)
{
    MoxWorld::GetSystem<A>();
    Thrower& thrower = MoxWorld::GetSystem<Thrower>();
    MoxWorld::GetSystem<B>();
    kest::TimerUtil::AddTimer("due", 0, 0, [] { MoxWorldTest::Record("timer"); });
    // A delay of 0 needs more than 0 ms to pass, so without this step the timer would not be due
    // in the failing walk and its absence would prove nothing.
    clock.Advance(1);
    Calls().clear();

    EXPECT_THROW(MoxWorld::Update(0.02f), std::runtime_error);
    // B and the timer are missing because the exception leaves Update before the rest of the walk
    // and before the tick. The timer stays queued and fires in the next Update, after the systems.
    EXPECT_EQ(Calls(), (Strings{"A", "Thrower"}));

    thrower.quiet = true;
    Calls().clear();
    MoxWorld::Update(0.02f);
    EXPECT_EQ(Calls(), (Strings{"A", "Thrower", "B", "timer"}));
}

TEST_F(MoxWorldTest, ASystemIsFiledOnlyInTheFirstMatchingList)
{
    MoxWorld::GetSystem<Both>();
    MoxWorld::GetSystem<Late>();
    MoxWorld::GetSystem<Fixed>();
    MoxWorld::Update(0.5f);
    MoxWorld::FixedUpdate(0.25f);
    MoxWorld::LateUpdate(0.5f);
    EXPECT_EQ(Calls(), (Strings{"Both.update", "Fixed 0.250000", "Late"}));
}

TEST_F(MoxWorldTest, OnlyUpdateTicksTheTimers)
{
    kest::TimerUtil::AddTimer("t", 0, 0, [] { MoxWorldTest::Record("timer"); });
    clock.Advance(1);
    // The timer is already due here, so an empty log after these two calls means that neither of
    // them ticks timers.
    MoxWorld::FixedUpdate(0.02f);
    MoxWorld::LateUpdate(0.02f);
    EXPECT_TRUE(Calls().empty());
    MoxWorld::Update(0.02f);
    EXPECT_EQ(Calls(), Strings{"timer"});
}

TEST_F(MoxWorldTest, DestroyingALateSystemTakesItOutOfItsList)
{
    Late& first = MoxWorld::GetSystem<Late>();
    MoxWorld::DestroySystem<Late>();
    MoxWorld::LateUpdate(0.02f);
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(log.Errors().empty());

    Late& fresh = MoxWorld::GetSystem<Late>();
    EXPECT_NE(&fresh, &first);
    MoxWorld::LateUpdate(0.02f);
    EXPECT_EQ(Calls(), Strings{"Late"});
}

TEST_F(MoxWorldTest, DestroyingAnUncreatedSystemLogsThreeLinesAndChangesNothing)
{
    MoxWorld::GetSystem<A>();
    MoxWorld::DestroySystem<mox::core::InternalLateUpdateSystem>();
    const std::vector<std::string> errors = log.Errors();
    ASSERT_EQ(errors.size(), 3u);
    // The first entry names the system and the second carries the KeyNotFound text; the third is
    // checked only for having some content.
    EXPECT_EQ(errors[0], "Can not find system---Mox.Core.InternalLateUpdateSystem");
    EXPECT_EQ(errors[1], mox::ErrorText::KeyNotFound);
    EXPECT_FALSE(errors[2].empty());

    Calls().clear();
    MoxWorld::Update(0.0f);
    EXPECT_EQ(Calls(), Strings{"A"});
}

TEST_F(MoxWorldTest, ChangesDuringAWalkTakeEffectFromTheNextWalk)
{
    // Created before A, so it is called first in a walk and A is still waiting when the second
    // walk destroys it.
    MoxWorld::GetSystem<Meddler>();
    MoxWorld::GetSystem<A>();
    Calls().clear();

    MoxWorld::Update(0.0f); // creates B: not called in this walk
    EXPECT_EQ(Calls(), (Strings{"Meddler", "B.init", "A"}));

    Calls().clear();
    MoxWorld::Update(0.0f); // destroys A and itself: neither is called again
    EXPECT_EQ(Calls(), (Strings{"Meddler", "A.deinit", "Meddler.deinit", "B"}));

    Calls().clear();
    MoxWorld::Update(0.0f);
    EXPECT_EQ(Calls(), Strings{"B"});
}

TEST_F(MoxWorldTest, DestroyDeinitialisesInRegistrationOrderAndKeepsTheRegistry)
{
    A& a = MoxWorld::GetSystem<A>();
    MoxWorld::GetSystem<B>();
    Calls().clear();
    MoxWorld::Destroy();
    EXPECT_EQ(Calls(), (Strings{"A.deinit", "B.deinit"}));
    // Destroy runs the deinit hooks but keeps the instances: GetSystem returns the same object,
    // and the next Update still calls A and then B.
    EXPECT_EQ(&MoxWorld::GetSystem<A>(), &a);
    Calls().clear();
    MoxWorld::Update(0.0f);
    EXPECT_EQ(Calls(), (Strings{"A", "B"}));
}

// A plain object, not a system: its calls reach it through the internal systems it is added to.
// They are given only its address, so it has to outlive the walks.
struct Counter : mox::core::IUpdate, mox::core::IFixedUpdate, mox::core::ILateUpdate
{
    std::string name;
    explicit Counter(std::string n) : name(std::move(n)) {}
    void OnUpdate(float) override { MoxWorldTest::Record(name + ".update"); }
    void OnFixedUpdate(float) override { MoxWorldTest::Record(name + ".fixed"); }
    void OnLateUpdate(float) override { MoxWorldTest::Record(name + ".late"); }
};

TEST_F(MoxWorldTest, InternalUpdateSystemsCallTheirObjectsAndRemoveTheFirstOccurrence)
{
    Counter x("x");
    Counter y("y");
    auto& update = MoxWorld::GetSystem<mox::core::InternalUpdateSystem>();
    auto& fixed = MoxWorld::GetSystem<mox::core::InternalFixedUpdateSystem>();
    auto& late = MoxWorld::GetSystem<mox::core::InternalLateUpdateSystem>();
    // x goes in twice, so the list is x, y, x. Removing the first x leaves y, x; removing the last
    // would have left x, y.
    for (Counter* c : {&x, &y, &x})
    {
        update.Add(c);
        fixed.Add(c);
        late.Add(c);
    }
    update.Remove(&x);
    fixed.Remove(&x);
    late.Remove(&x);

    MoxWorld::Update(0.0f);
    MoxWorld::FixedUpdate(0.0f);
    MoxWorld::LateUpdate(0.0f);
    EXPECT_EQ(Calls(), (Strings{"y.update", "x.update", "y.fixed", "x.fixed", "y.late", "x.late"}));
}

} // namespace
