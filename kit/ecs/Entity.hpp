#pragma once

#include <cstdint>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "kit/ecs/Component.hpp"

namespace kest::tessel::ecs
{

class Context;

// An entity as systems see it: an id and at most one component of each concrete class.
class IEntity
{
public:
    virtual ~IEntity() = default;

    virtual std::uint32_t ID() const = 0;
    // Not supported: raises the not-implemented error.
    virtual void Release() = 0;
    // Files c under its own run-time class; a second component of that class raises the duplicate-key error.
    virtual void AddComponent(Component& c) = 0;

    template <class T>
    void RemoveComponent()
    {
        RemoveByType(std::type_index(typeid(T)));
    }

    template <class T>
    T* GetComponent() const
    {
        return dynamic_cast<T*>(FindByType(std::type_index(typeid(T))));
    }

    // The component filed under exactly this class, or null.
    virtual Component* FindByType(std::type_index type) const = 0;

protected:
    virtual void RemoveByType(std::type_index type) = 0;
};

class Entity final : public IEntity
{
public:
    Entity(Context& context, std::uint32_t id);
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    std::uint32_t ID() const override { return mId; }
    void Release() override;
    void AddComponent(Component& c) override;
    Component* FindByType(std::type_index type) const override;

protected:
    void RemoveByType(std::type_index type) override;

private:
    // A handful of entries at most: a flat list searched in place (room for 8 from the start).
    std::vector<std::pair<std::type_index, Component*>> mComponents;
    std::uint32_t mId;
    Context& mContext;
};

} // namespace kest::tessel::ecs
