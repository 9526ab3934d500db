#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/core/CompositeState.hpp"
#include "framework/core/Delegate.hpp"
#include "framework/core/IState.hpp"
#include "framework/core/State.hpp"

namespace client
{

// A two-level state machine for an owner of type T: states keyed by their class, each a State<T> or a
// CompositeState<T> with sub-states of its own. Constructing it enters the default state; from then on it always
// has a current state. Single-threaded, except the StateChanged subscription.
template <class T>
class HierarchicalStateMachine
{
public:
    HierarchicalStateMachine(T* owner, std::vector<std::unique_ptr<IState>> states, std::type_index defaultState)
        : m_owner(owner)
    {
        Init(std::move(states), defaultState);
    }

    HierarchicalStateMachine(const HierarchicalStateMachine&) = delete;
    HierarchicalStateMachine& operator=(const HierarchicalStateMachine&) = delete;

    // For subscribers of state-name changes (old name, new name). Subscription is safe from any thread; the
    // machine itself never raises it.
    mox::MulticastDelegate<void(const std::string&, const std::string&), true> StateChanged;

    // Builds the state map (DuplicateKey for a class given twice), then changes to the default state. On a machine
    // already built the current state exits first and the replaced states stay alive until the next Init (see
    // detail::StateLevel::Init).
    void Init(std::vector<std::unique_ptr<IState>> states, std::type_index defaultState)
    {
        m_level.Init(std::move(states), defaultState);
    }

    // Exits the current state and enters the one of that class (also when it is the current one). A class without
    // a state raises KeyNotFound and leaves the current and previous state as they were. subState is not used.
    void ChangeState(std::type_index state, std::type_index /*subState*/) { m_level.Change(state); }

    template <class S, class Sub = S>
    void ChangeState()
    {
        ChangeState(std::type_index(typeid(S)), std::type_index(typeid(Sub)));
    }

    void Update() { m_level.Current()->Update(); }

    T* Owner() const { return m_owner; }
    IState* CurrentState() const { return m_level.Current(); }
    IState* PreviousState() const { return m_level.Previous(); }
    // The names of the current and previous state; empty when there is none.
    std::string_view CurrentStateName() const { return NameOf(CurrentState()); }
    std::string_view PreviousStateName() const { return NameOf(PreviousState()); }

private:
    static std::string_view NameOf(const IState* state) { return state ? state->Name() : std::string_view(); }

    T* m_owner;
    detail::StateLevel m_level;
};

} // namespace client
