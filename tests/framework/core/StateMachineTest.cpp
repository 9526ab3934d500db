/*
 * Checks the order of state hooks and the failure rules of HierarchicalStateMachine and
 * CompositeState. Recording states write entries such as "Closed.enter" into the calls list of
 * their owner, a Door, and the tests compare that list after driving the machine. States are
 * handed over as unique_ptr and found by class, so a change names a type and not an object. A
 * composite applies the same rules to its sub-states while counting as a single state for the
 * machine above it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/core/Errors.hpp"
#include "framework/core/HierarchicalStateMachine.hpp"

namespace
{

using Strings = std::vector<std::string>;

// Shared by the states of a test. It is declared before the machine, so it is still alive while
// the machine is being destroyed.
struct Door
{
    Strings calls;
};

using Machine = client::HierarchicalStateMachine<Door>;

// A state that records its hooks on its owner.
template <class Self>
class Recording : public client::State<Door>
{
public:
    using State::State;
    void OnEnter() override { Note("enter"); }
    void OnExit() override { Note("exit"); }
    void Update() override { Note("update"); }
    void FixedUpdate() override { Note("fixed"); }

private:
    // Goes through Owner() alone, so a state can record even when it was built with a null machine
    // pointer.
    void Note(const char* hook) { Owner()->calls.push_back(std::string(Name()) + "." + hook); }
};

class Closed : public Recording<Closed>
{
    MOX_STATE_NAME(Closed, "Game.Door.Closed")
public:
    using Recording::Recording;
};

class Open : public Recording<Open>
{
    MOX_STATE_NAME(Open, "Game.Door.Open")
public:
    using Recording::Recording;
};

class Locked : public Recording<Locked>
{
    MOX_STATE_NAME(Locked, "Game.Door.Locked")
public:
    using Recording::Recording;
};

// Records nothing itself, so the entries logged while it is current come from its sub-states.
class Moving : public client::CompositeState<Door>
{
    MOX_STATE_NAME(Moving, "Game.Door.Moving")
public:
    using CompositeState::CompositeState;
};

// Builds one state per listed type, in the order given, each with a null machine pointer. It uses
// push_back because a unique_ptr cannot be copied out of an initializer list.
template <class... S>
std::vector<std::unique_ptr<client::IState>> Make(Door* door)
{
    std::vector<std::unique_ptr<client::IState>> states;
    (states.push_back(std::make_unique<S>(door, nullptr)), ...);
    return states;
}

TEST(HierarchicalStateMachine, EntersTheDefaultStateWhenBuilt)
{
    Door door;
    Machine machine(&door, Make<Closed, Open>(&door), typeid(Closed));
    EXPECT_EQ(door.calls, Strings{"Closed.enter"});
    EXPECT_EQ(machine.CurrentStateName(), "Closed");
    EXPECT_EQ(machine.PreviousState(), nullptr);
    EXPECT_EQ(machine.Owner(), &door);
    EXPECT_FALSE(machine.CurrentState()->IsCompositeState());
}

TEST(HierarchicalStateMachine, ChangeStateExitsThenEntersAndReentersTheSameClass)
{
    Door door;
    Machine machine(&door, Make<Closed, Open>(&door), typeid(Closed));
    door.calls.clear();
    // The form with two type arguments still makes one change: a single exit and a single enter
    // follow.
    machine.ChangeState<Open, Open>();
    machine.Update();
    // A change to the class that is already current is not skipped: Open exits, enters again and
    // becomes its own predecessor.
    machine.ChangeState<Open>();
    EXPECT_EQ(door.calls, (Strings{"Closed.exit", "Open.enter", "Open.update", "Open.exit", "Open.enter"}));
    EXPECT_EQ(machine.PreviousStateName(), "Open");
}

TEST(HierarchicalStateMachine, AnUnknownClassLeavesTheMachineUnchanged)
{
    Door door;
    Machine machine(&door, Make<Closed, Open>(&door), typeid(Closed));
    machine.ChangeState<Open>();
    door.calls.clear();
    // The lookup fails before the exit hook runs, so nothing is logged, and both the current Open
    // and the previous Closed are kept.
    EXPECT_THROW(machine.ChangeState<Locked>(), mox::KeyNotFound);
    EXPECT_TRUE(door.calls.empty());
    EXPECT_EQ(machine.CurrentStateName(), "Open");
    EXPECT_EQ(machine.PreviousStateName(), "Closed");
}

TEST(HierarchicalStateMachine, TwoStatesOfOneClassAreRefused)
{
    Door door;
    EXPECT_THROW(Machine(&door, Make<Closed, Open, Closed>(&door), typeid(Closed)), mox::DuplicateKey);
    // Here the default state is not in the list, which gives a different error from a repeated
    // class.
    EXPECT_THROW(Machine(&door, Make<Closed>(&door), typeid(Open)), mox::KeyNotFound);
}

TEST(HierarchicalStateMachine, ACompositeForwardsToItsCurrentSubState)
{
    Door door;
    std::vector<std::unique_ptr<client::IState>> top;
    top.push_back(std::make_unique<Closed>(&door, nullptr));
    // Moving also takes its sub-states and the first of them to enter. Make passes only an owner
    // and a null machine, so this list is filled by hand.
    top.push_back(std::make_unique<Moving>(&door, nullptr, Make<Open, Locked>(&door), typeid(Open)));
    Machine machine(&door, std::move(top), typeid(Moving));
    auto& moving = static_cast<Moving&>(*machine.CurrentState());
    EXPECT_TRUE(moving.IsCompositeState());
    EXPECT_EQ(machine.CurrentStateName(), "Moving");

    door.calls.clear();
    machine.Update();
    moving.FixedUpdate();
    moving.ChangeState<Locked>();
    machine.Update();
    // Closed belongs to the machine above; a composite searches only its own sub-states.
    EXPECT_THROW(moving.ChangeState<Closed>(), mox::KeyNotFound);
    EXPECT_EQ(door.calls, (Strings{"Open.update", "Open.fixed", "Open.exit", "Locked.enter", "Locked.update"}));
    EXPECT_EQ(moving.PreviousSubState()->Name(), "Open");
    EXPECT_EQ(moving.CurrentSubState()->Name(), "Locked");

    EXPECT_THROW(Moving(&door, nullptr, Make<Open, Open>(&door), typeid(Open)), mox::DuplicateKey);
}

// Re-initialises its machine from its own Update, then records once more: the replaced state must still be alive.
class Rebuilder : public Recording<Rebuilder>
{
    MOX_STATE_NAME(Rebuilder, "Game.Door.Rebuilder")
public:
    Rebuilder(Door* door, Machine* machine) : Recording(door, machine) {}
    void Update() override
    {
        // Init exits this state, enters Open and swaps the list while this Update is still
        // running. The call after it still reads the owner and the name from this object.
        StateMachine()->Init(Make<Closed, Open>(Owner()), typeid(Open));
        Recording::Update();
    }
};

TEST(HierarchicalStateMachine, InitOnABuiltMachineExitsTheCurrentStateBeforeReplacingIt)
{
    Door door;
    Machine machine(&door, Make<Closed, Open>(&door), typeid(Closed));
    machine.ChangeState<Open>();

    door.calls.clear();
    // Both checks come before Open is exited, so a failed Init leaves the running machine as it
    // was.
    EXPECT_THROW(machine.Init(Make<Locked, Locked>(&door), typeid(Locked)), mox::DuplicateKey);
    EXPECT_THROW(machine.Init(Make<Locked>(&door), typeid(Closed)), mox::KeyNotFound);
    EXPECT_TRUE(door.calls.empty());
    EXPECT_EQ(machine.CurrentStateName(), "Open");

    machine.Init(Make<Locked, Closed>(&door), typeid(Locked));
    EXPECT_EQ(door.calls, (Strings{"Open.exit", "Locked.enter"}));
    EXPECT_EQ(machine.CurrentStateName(), "Locked");
    // Open is not in the new list, yet its name can still be read as the previous state.
    EXPECT_EQ(machine.PreviousStateName(), "Open");

    std::vector<std::unique_ptr<client::IState>> states;
    // Made by hand, since Rebuilder calls back into its machine and Make would pass null.
    states.push_back(std::make_unique<Rebuilder>(&door, &machine));
    machine.Init(std::move(states), typeid(Rebuilder));
    door.calls.clear();
    machine.Update();
    // The first two entries come from inside Init; the last is written by the state that has just
    // been replaced.
    EXPECT_EQ(door.calls, (Strings{"Rebuilder.exit", "Open.enter", "Rebuilder.update"}));
    machine.ChangeState<Closed>();
    EXPECT_EQ(machine.PreviousStateName(), "Open");
}

TEST(HierarchicalStateMachine, InitOnABuiltCompositeExitsTheCurrentSubStateBeforeReplacingIt)
{
    Door door;
    // A composite also works alone, with no machine above it; its constructor has already entered
    // Open.
    Moving moving(&door, nullptr, Make<Open, Locked>(&door), typeid(Open));
    door.calls.clear();
    moving.Init(Make<Closed, Locked>(&door), typeid(Closed));
    moving.Update();
    EXPECT_EQ(door.calls, (Strings{"Open.exit", "Closed.enter", "Closed.update"}));
    EXPECT_EQ(moving.PreviousSubState()->Name(), "Open");
}

TEST(HierarchicalStateMachine, StateChangedIsNeverRaisedByAChange)
{
    Door door;
    Machine machine(&door, Make<Closed, Open>(&door), typeid(Closed));
    int raised = 0;
    // Held in a variable so that the same delegate can be handed to Remove.
    const mox::Delegate<void(const std::string&, const std::string&)> handler =
        [&raised](const std::string&, const std::string&) { ++raised; };
    machine.StateChanged.Add(handler);
    machine.ChangeState<Open>();
    EXPECT_EQ(raised, 0);
    machine.StateChanged.Remove(handler);
    EXPECT_TRUE(machine.StateChanged.Empty());
}

} // namespace
