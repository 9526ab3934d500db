#pragma once

#include <concepts>
#include <memory>
#include <typeindex>

#include "framework/ui/IController.hpp"

namespace mox::ui
{

// The controller class a view names: its type and how to make one.
struct ControllerTypeKey
{
    std::type_index type;
    std::unique_ptr<IController> (*factory)();

    template <class T>
    requires std::derived_from<T, IController> && std::default_initializable<T>
    static ControllerTypeKey Of()
    {
        return {typeid(T), []() -> std::unique_ptr<IController> { return std::make_unique<T>(); }};
    }
};

} // namespace mox::ui
