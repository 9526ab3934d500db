/*
 * Creates controllers on demand and stores them by class. Removal moves ownership to a second list
 * instead of destroying the object, so references handed out by AddController stay valid.
 */
#include "framework/ui/ControllerSystem.hpp"

namespace mox::ui
{

void ControllerSystem::OnInitialize()
{
    controllers.clear();
}

IController& ControllerSystem::AddController(const ControllerTypeKey& key)
{
    if (const auto found = controllers.find(key.type); found != controllers.end())
    {
        return *found->second;
    }
    std::unique_ptr<IController> controller = key.factory();
    // Runs before the controller enters the map: a lookup of its class from inside this call finds
    // nothing, and a throw leaves no entry behind.
    controller->OnInitialize();
    IController& added = *controller;
    controllers.emplace(key.type, std::move(controller));
    return added;
}

void ControllerSystem::RemoveController(std::type_index type)
{
    const auto found = controllers.find(type);
    if (found == controllers.end())
    {
        return;
    }
    found->second->OnDeInitialize();
    // The entry may have changed during the call.
    const auto again = controllers.find(type);
    if (again != controllers.end())
    {
        m_removed.push_back(std::move(again->second));
        controllers.erase(again);
    }
}

void ControllerSystem::RemoveController(IController& controller)
{
    // The typeid of a polymorphic reference is the object's dynamic class, not IController.
    const auto found = controllers.find(typeid(controller));
    if (found != controllers.end())
    {
        m_removed.push_back(std::move(found->second));
        controllers.erase(found);
    }
}

} // namespace mox::ui
