/*
 * Files each component twice by its concrete class: in its entity's own list, which answers
 * sibling lookups, and in the context's per-class list, which the enumerators walk.
 * Entity::AddComponent and Entity::RemoveByType keep the two in step, and both lists hold plain
 * pointers. CreateEntity numbers entities so that GetEntity can find one by position instead of
 * searching.
 */
#include "kit/ecs/Context.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "framework/core/Errors.hpp"

namespace kest::tessel::ecs
{

IComponent* Component::FindSibling(std::type_index type) const
{
    return entity == nullptr ? nullptr : entity->FindByType(type);
}

Entity::Entity(Context& context, std::uint32_t id) : mId(id), mContext(context)
{
    mComponents.reserve(8);
}

void Entity::Release()
{
    throw mox::NotImplemented();
}

void Entity::AddComponent(Component& c)
{
    const std::type_index key(typeid(c));
    // Tested before either list is touched, so a rejected duplicate leaves the entity and the
    // context unchanged.
    if (FindByType(key) != nullptr)
    {
        throw mox::DuplicateKey();
    }
    mComponents.emplace_back(key, &c);
    mContext.AddComponent(key, c);
    c.entity = this;
}

Component* Entity::FindByType(std::type_index type) const
{
    for (const auto& [key, component] : mComponents)
    {
        if (key == type)
        {
            return component;
        }
    }
    return nullptr;
}

void Entity::RemoveByType(std::type_index type)
{
    const auto it =
        std::find_if(mComponents.begin(), mComponents.end(), [type](const auto& entry) { return entry.first == type; });
    if (it == mComponents.end())
    {
        return;
    }
    // Refers to the component itself, not to the list entry, so it stays valid after the erase.
    Component& c = *it->second;
    mComponents.erase(it);
    mContext.RemoveComponent(type, c);
}

Context::~Context() = default;

IEntity& Context::CreateEntity()
{
    // Stops before the addition below can wrap to 0, the id GetEntity treats as no entity.
    if (mEntitySequenceID == std::numeric_limits<std::uint32_t>::max())
    {
        throw std::overflow_error("Context: every entity id has been issued");
    }
    const std::uint32_t id = mEntitySequenceID + 1;
    auto entity = std::make_unique<Entity>(*this, id);
    Entity& ref = *entity;
    mEntities.push_back(std::move(entity));
    // Advanced only after the entity is stored, so a failed allocation uses up no id and leaves no
    // gap.
    mEntitySequenceID = id;
    return ref;
}

IEntity* Context::GetEntity(std::uint32_t id) const
{
    // With three entities, id 3 reads index 2, while ids 0 and 4 give null.
    if (id == 0 || id > mEntities.size())
    {
        return nullptr;
    }
    return mEntities[id - 1].get();
}

ComponentEnumerator& Context::EnumeratorOf(std::type_index type)
{
    auto it = mDictEnumerators.find(type);
    if (it == mDictEnumerators.end())
    {
        it = mDictEnumerators.emplace(type, std::make_unique<ComponentEnumerator>()).first;
    }
    return *it->second;
}

void Context::AddComponent(std::type_index type, Component& c)
{
    EnumeratorOf(type).list.push_back(&c);
}

void Context::RemoveComponent(std::type_index type, Component& c)
{
    const auto it = mDictEnumerators.find(type);
    if (it == mDictEnumerators.end())
    {
        return;
    }
    auto& list = it->second->list;
    const auto found = std::find(list.begin(), list.end(), static_cast<IComponent*>(&c));
    if (found != list.end())
    {
        list.erase(found);
    }
}

} // namespace kest::tessel::ecs
