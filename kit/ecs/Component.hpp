#pragma once

#include <typeindex>
#include <typeinfo>

namespace kest::tessel::ecs
{

class IEntity;

// What a component offers: the other components of the entity that holds it.
class IComponent
{
public:
    virtual ~IComponent() = default;

    // The component of exactly class T on the same entity, or null.
    template <class T>
    T* GetComponent() const
    {
        return dynamic_cast<T*>(FindSibling(std::type_index(typeid(T))));
    }

protected:
    virtual IComponent* FindSibling(std::type_index type) const = 0;
};

// Base of every component of the store. `entity` is null until the component is added to an entity, is set by
// Entity::AddComponent and is never cleared.
class Component : public IComponent
{
public:
    IEntity* entity = nullptr;

protected:
    IComponent* FindSibling(std::type_index type) const override;
};

} // namespace kest::tessel::ecs

// The store's second name set: the same types under tessel::ecs.
namespace tessel
{
namespace ecs = kest::tessel::ecs;
} // namespace tessel
