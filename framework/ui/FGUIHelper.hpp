#pragma once

#include <concepts>
#include <memory>
#include <string_view>
#include <utility>

#include "framework/ui/BaseComponent.hpp"
#include "framework/ui/Skin.hpp"
#include "framework/ui/UiErrors.hpp"
#include "framework/ui/UiInject.hpp"
#include "platform/uikit/Element.hpp"

namespace mox::ui
{

// Builds stand-alone components (list rows, panels) from their design. The returned component holds its
// designed object until the caller places it: `container.AddChild(component->ReleaseViewObject())`.
class FGUIHelper
{
public:
    // Adds the package from `resPath` and creates the designed object `com` of `package`; nullptr when the
    // package or the component is missing.
    static std::unique_ptr<uikit::Element> CreateObject(std::string_view resPath, std::string_view package,
                                                        std::string_view com);

    // Constructs T with the arguments, builds the design its skin names (MissingSkin when it has none,
    // MissingDesign when the design is missing) and injects it.
    template <class T, class... Args>
    requires std::derived_from<T, BaseComponent> && std::constructible_from<T, Args...>
    static std::unique_ptr<T> CreateComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        const Skin& skin = SkinOf<T>();
        return Complete(std::move(component), skin.ResPath, skin.Package, skin.Component);
    }

    // The same with the design named by the arguments; no skin is read.
    template <class T, class... Args>
    requires std::derived_from<T, BaseComponent> && std::constructible_from<T, Args...>
    static std::unique_ptr<T> CreateComponent(std::string_view resPath, std::string_view package, std::string_view com,
                                              Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        return Complete(std::move(component), resPath, package, com);
    }

private:
    template <class T>
    static std::unique_ptr<T> Complete(std::unique_ptr<T> component, std::string_view resPath, std::string_view package,
                                       std::string_view com)
    {
        std::unique_ptr<uikit::Element> object = CreateObject(resPath, package, com);
        if (!object || object->asCom() == nullptr)
        {
            throw MissingDesign(package, com);
        }
        component->HoldViewObject(std::move(object));
        UiInject::Inject(*component);
        return component;
    }
};

} // namespace mox::ui
