/*
 * The abstract contract through which a screen offers its data, controller key and scaling choice,
 * and receives its lifecycle calls.
 */
#pragma once

#include <any>
#include <optional>

#include "framework/ui/ControllerType.hpp"
#include "platform/uikit/ContentScaler.hpp"

namespace mox::ui
{

// A screen as the view stack sees it.
class IView
{
public:
    // Virtual, so deleting a screen through this interface runs the derived destructor.
    virtual ~IView() = default;
    virtual std::optional<ControllerTypeKey> ControllerType() const = 0;
    // Readers must any_cast to the exact stored type.
    virtual const std::any& Data() const = 0;
    virtual void SetData(std::any data) = 0;
    virtual bool Exclusive() const = 0;
    virtual uikit::ScreenMatchMode RefreshUIRootScreenMathMode() const = 0;
    virtual bool NeedRefreshUIRootScreenMathMode() const = 0;
    virtual void OnCreate() = 0;
    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;
    virtual void OnPause() = 0;
    virtual void OnResume() = 0;
    virtual void OnDestroy() = 0;
};

} // namespace mox::ui
