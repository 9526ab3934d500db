#pragma once

#include <memory>
#include <optional>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/core/IState.hpp"

namespace client
{

template <class T>
class HierarchicalStateMachine;

// A state that holds its own set of sub-states with a current one. Constructing it enters its default sub-state.
// Update and FixedUpdate go to the current sub-state; OnEnter, OnExit and OnStateChanged do nothing. A concrete
// composite declares its name with MOX_STATE_NAME.
template <class T>
class CompositeState : public IState
{
public:
    CompositeState(T* owner, HierarchicalStateMachine<T>* hsm, std::vector<std::unique_ptr<IState>> states,
                   std::type_index defaultState)
        : m_owner(owner), m_hsm(hsm)
    {
        Init(std::move(states), defaultState);
    }

    // Builds the sub-state map (DuplicateKey for a class given twice), then changes to the default sub-state. On a
    // composite already built the current sub-state exits first and the replaced ones stay alive until the next
    // Init (see detail::StateLevel::Init).
    void Init(std::vector<std::unique_ptr<IState>> states, std::type_index defaultState)
    {
        m_level.Init(std::move(states), defaultState);
    }

    void OnEnter() override {}
    void OnExit() override {}

    void Update() override
    {
        if (IState* current = m_level.Current())
        {
            current->Update();
        }
    }

    void FixedUpdate() override
    {
        if (IState* current = m_level.Current())
        {
            current->FixedUpdate();
        }
    }

    // Exits the current sub-state and enters the one of that class. A class without a sub-state raises
    // KeyNotFound and changes nothing.
    virtual void ChangeState(std::type_index state) { m_level.Change(state); }

    template <class S>
    void ChangeState()
    {
        ChangeState(std::type_index(typeid(S)));
    }

    void OnStateChanged(IState*, IState*) override {}
    bool IsCompositeState() const override { return true; }

    T* Owner() const { return m_owner; }
    HierarchicalStateMachine<T>* Hsm() const { return m_hsm; }
    IState* PreviousSubState() const { return m_level.Previous(); }
    IState* CurrentSubState() const { return m_level.Current(); }

    // A slot for a pending sub-state; nothing here reads it.
    std::optional<std::type_index> subStateToChange;

private:
    T* m_owner;
    HierarchicalStateMachine<T>* m_hsm;
    detail::StateLevel m_level;
};

} // namespace client
