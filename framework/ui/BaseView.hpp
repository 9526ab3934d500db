#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>

#include "framework/ui/BaseComponent.hpp"
#include "framework/ui/BaseController.hpp"
#include "framework/ui/ControllerType.hpp"
#include "framework/ui/IView.hpp"

namespace mox::ui
{

// Base of every screen: a designed component, an optional controller whose state changes redraw the view while
// it is visible, and the hooks the view stack calls (UIViewSystem.hpp gives the order). A concrete view states
// its controller class (or none), its skin and its type name:
//     class ShopView : public BaseView
//     {
//         MOX_TYPE_NAME(ShopView, "Client.ShopView")
//     public:
//         static constexpr Skin kSkin{"UI/Atlas/Main", "Main", "ShopView"};
//         std::optional<ControllerTypeKey> ControllerType() const override { return ControllerTypeKey::Of<Shop>(); }
//     };
// The destructor touches neither the toolkit nor the controller.
class BaseView : public BaseComponent, public IView
{
public:
    virtual IController* Controller() const { return m_controller; }
    virtual void SetController(IController* controller) { m_controller = controller; }

    // The last value other than none given to a push of the view, or to the show that built it.
    const std::any& Data() const final { return m_data; }
    void SetData(std::any data) final { m_data = std::move(data); }

    // Cached after its first creation and reused by later pushes and shows.
    virtual bool AutoCache() const { return true; }
    // Pushing it replaces the top of the stack instead of covering it.
    bool Exclusive() const override { return true; }
    uikit::ScreenMatchMode RefreshUIRootScreenMathMode() const override { return uikit::ScreenMatchMode::MatchWidth; }
    bool NeedRefreshUIRootScreenMathMode() const override { return false; }

    void OnCreate() override {}
    // Refreshes the language texts of the whole ViewComponent tree.
    void OnEnter() override;
    void OnExit() override {}
    void OnPause() override {}
    void OnResume() override {}
    void OnDestroy() override {}

    // Subscribes to the controller (when it is a BaseController and not the one already subscribed to) and
    // redraws, in every case.
    void BindControllerState();
    void UnbindControllerState();
    BaseController* SubscribedController() const { return m_subscribedController; }

protected:
    BaseView() = default;

    // Redraws the view from its controller.
    virtual void RefreshFromController() {}

    // Adds a click listener to element that runs action while this view lives: a view's elements stay on the UI
    // root after the view system frees the view. Nothing for a null element.
    void AddClick(uikit::Element* element, std::function<void()> action) const;
    // Expires when the view is freed.
    std::weak_ptr<const void> Lifetime() const { return m_lifetime; }

private:
    void HandleControllerStateChanged();

    IController* m_controller = nullptr;
    std::any m_data;
    BaseController* m_subscribedController = nullptr;
    std::shared_ptr<const int> m_lifetime = std::make_shared<const int>(0);
};

} // namespace mox::ui
