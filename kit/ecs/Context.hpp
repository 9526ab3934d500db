#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "kit/ecs/Component.hpp"
#include "kit/ecs/ComponentEnumerator.hpp"
#include "kit/ecs/Entity.hpp"

namespace kest::tessel::ecs
{

// Issues entities (ids from 1, never reused) and keeps, per concrete component class, the list of all its
// components with one reusable cursor. Owns its entities, lists and cursors, and every component made by
// Create<T>; components made elsewhere stay their maker's and must outlive their use here.
class Context
{
public:
    Context() = default;
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    virtual ~Context();

    // A new entity with the next id; raises std::overflow_error once every 32-bit id has been issued.
    IEntity& CreateEntity();
    // The entity with that id, or null.
    IEntity* GetEntity(std::uint32_t id) const;

    // The one cursor of class T, reset to before its first element.
    template <class T>
    ComponentEnumerator& GetComponentEnumerator()
    {
        ComponentEnumerator& e = EnumeratorOf(std::type_index(typeid(T)));
        e.Reset();
        return e;
    }

    // A component owned by this context until the context dies; not yet added to any entity.
    template <std::derived_from<Component> T, class... Args>
    T& Create(Args&&... args)
    {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        m_owned.push_back(std::move(owned));
        return ref;
    }

    // The owner's hook for tearing down; nothing in the base.
    virtual void Dispose() {}

private:
    friend class Entity;

    ComponentEnumerator& EnumeratorOf(std::type_index type);
    void AddComponent(std::type_index type, Component& c);
    void RemoveComponent(std::type_index type, Component& c);

    // Ids run from 1 without gaps and entities are never removed: entity id n is at index n − 1.
    std::vector<std::unique_ptr<Entity>> mEntities;
    std::uint32_t mEntitySequenceID = 0;
    std::map<std::type_index, std::unique_ptr<ComponentEnumerator>> mDictEnumerators;
    std::vector<std::unique_ptr<Component>> m_owned;
};

} // namespace kest::tessel::ecs
