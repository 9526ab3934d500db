#pragma once

#include <memory>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/core/Errors.hpp"
#include "framework/core/TypeName.hpp"

// Declares, inside a state class, its full name and the Name() its machine reports (the part after the last dot):
//     class Idle : public client::State<Door> { MOX_STATE_NAME(Idle, "Game.Door.Idle") ... };
#define MOX_STATE_NAME(Class, FullName)                                                                                \
    MOX_TYPE_NAME(Class, FullName)                                                                                     \
    std::string_view Name() const override                                                                             \
    {                                                                                                                  \
        return ::mox::TypeName<Class>::Short;                                                                          \
    }

namespace client
{

// One state of a hierarchical state machine.
class IState
{
public:
    virtual ~IState() = default;
    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;
    virtual void Update() = 0;
    virtual void FixedUpdate() = 0;
    virtual void OnStateChanged(IState* from, IState* to) = 0;
    virtual bool IsCompositeState() const = 0;
    virtual std::string_view Name() const = 0;
};

// States keyed by their class; each class at most once.
using StateMap = std::unordered_map<std::type_index, std::unique_ptr<IState>>;

namespace detail
{
// Builds a state map in list order; a second state of one class raises DuplicateKey, a missing one NullReference.
inline StateMap BuildStateMap(std::vector<std::unique_ptr<IState>> states)
{
    StateMap map;
    for (std::unique_ptr<IState>& state : states)
    {
        if (!state)
        {
            throw mox::NullReference();
        }
        const IState& ref = *state;
        if (!map.emplace(std::type_index(typeid(ref)), std::move(state)).second)
        {
            throw mox::DuplicateKey();
        }
    }
    return map;
}

// The state of that class; KeyNotFound when the map has none.
inline IState& FindState(const StateMap& map, std::type_index type)
{
    const auto it = map.find(type);
    if (it == map.end())
    {
        throw mox::KeyNotFound();
    }
    return *it->second;
}

// One level of states with its current and previous state: the machine's top level, or a composite's sub-states.
class StateLevel
{
public:
    // Takes a new set of states and enters its default. The new map is built and its default found first
    // (DuplicateKey, NullReference, KeyNotFound change nothing); then the current state exits while it is alive,
    // the new map is taken and the default entered. The replaced states live until the next Init or the level's
    // end, so the state left stays valid as PreviousState and a hook of it may re-initialise its own machine.
    void Init(std::vector<std::unique_ptr<IState>> list, std::type_index defaultState)
    {
        StateMap states = BuildStateMap(std::move(list));
        IState& next = FindState(states, defaultState);
        if (m_current != nullptr)
        {
            m_current->OnExit();
        }
        m_retired = std::move(m_states);
        m_states = std::move(states);
        Enter(next);
    }

    // Exits the current state and enters the one of that class (also when it is the current one). A class without
    // a state raises KeyNotFound and changes nothing.
    void Change(std::type_index state)
    {
        IState& next = FindState(m_states, state);
        if (m_current != nullptr)
        {
            m_current->OnExit();
        }
        Enter(next);
    }

    IState* Current() const { return m_current; }
    IState* Previous() const { return m_previous; }

private:
    void Enter(IState& next)
    {
        m_previous = m_current;
        m_current = &next;
        next.OnEnter();
    }

    StateMap m_states;
    StateMap m_retired;
    IState* m_current = nullptr;
    IState* m_previous = nullptr;
};
} // namespace detail

} // namespace client
