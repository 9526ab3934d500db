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
} // namespace detail

} // namespace client
