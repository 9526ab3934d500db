#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/core/Errors.hpp"
#include "framework/core/ISystem.hpp"
#include "framework/core/TypeName.hpp"
#include "framework/ui/ControllerType.hpp"
#include "framework/ui/IController.hpp"

namespace mox::ui
{

// The world system that keeps one controller per controller class. Controllers live until the process ends: a
// removed one only leaves the map (views may still point at it). Main thread only.
class ControllerSystem : public core::ISystem
{
    MOX_TYPE_NAME(ControllerSystem, "Mox.UI.ControllerSystem")

public:
    void OnInitialize() override;
    // No controller is de-initialised at shutdown.
    void OnDeInitialize() override {}

    // The registered controller of that class, made and initialised first when there is none.
    IController& AddController(const ControllerTypeKey& key);

    // The controller registered under T, or nullptr; raises InvalidCast when that one is not a T.
    template <class T>
    T* GetController() const
    {
        const auto found = controllers.find(typeid(T));
        if (found == controllers.end())
        {
            return nullptr;
        }
        T* typed = dynamic_cast<T*>(found->second.get());
        if (typed == nullptr)
        {
            throw InvalidCast();
        }
        return typed;
    }

    // De-initialises the controller registered under the class (when there is one) and removes its entry.
    void RemoveController(std::type_index type);
    // Removes the entry of the controller's own class without de-initialising it.
    void RemoveController(IController& controller);

    std::size_t Count() const { return controllers.size(); }

private:
    std::unordered_map<std::type_index, std::unique_ptr<IController>> controllers;
    std::vector<std::unique_ptr<IController>> m_removed;
};

} // namespace mox::ui
