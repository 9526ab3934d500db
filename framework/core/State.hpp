#pragma once

#include "framework/core/IState.hpp"

namespace client
{

template <class T>
class HierarchicalStateMachine;

// A plain state of an owner of type T. Every hook does nothing unless overridden; a concrete state declares its
// name with MOX_STATE_NAME.
template <class T>
class State : public IState
{
public:
    State(T* owner, HierarchicalStateMachine<T>* stateMachine) : m_owner(owner), m_stateMachine(stateMachine) {}

    void OnEnter() override {}
    void OnExit() override {}
    void Update() override {}
    void FixedUpdate() override {}
    void OnStateChanged(IState*, IState*) override {}
    bool IsCompositeState() const override { return false; }

    T* Owner() const { return m_owner; }
    HierarchicalStateMachine<T>* StateMachine() const { return m_stateMachine; }

private:
    T* m_owner;
    HierarchicalStateMachine<T>* m_stateMachine;
};

} // namespace client
