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

    // Builds the state map (DuplicateKey for a class given twice), then changes to the default state.
    void Init(std::vector<std::unique_ptr<IState>> states, std::type_index defaultState)
    {
        m_states = detail::BuildStateMap(std::move(states));
        ChangeState(defaultState, defaultState);
    }

    // Exits the current state and enters the one of that class (also when it is the current one). A class without
    // a state raises KeyNotFound and leaves the current and previous state as they were. subState is not used.
    void ChangeState(std::type_index state, std::type_index /*subState*/)
    {
        IState& next = detail::FindState(m_states, state);
        if (m_currentState != nullptr)
        {
            m_currentState->OnExit();
        }
        m_previousState = m_currentState;
        m_currentState = &next;
        m_currentState->OnEnter();
    }

    template <class S, class Sub = S>
    void ChangeState()
    {
        ChangeState(std::type_index(typeid(S)), std::type_index(typeid(Sub)));
    }

    void Update() { m_currentState->Update(); }

    T* Owner() const { return m_owner; }
    IState* CurrentState() const { return m_currentState; }
    IState* PreviousState() const { return m_previousState; }
    // The names of the current and previous state; empty when there is none.
    std::string_view CurrentStateName() const { return m_currentState ? m_currentState->Name() : std::string_view(); }
    std::string_view PreviousStateName() const
    {
        return m_previousState ? m_previousState->Name() : std::string_view();
    }

private:
    T* m_owner;
    StateMap m_states;
    IState* m_currentState = nullptr;
    IState* m_previousState = nullptr;
};

} // namespace client
