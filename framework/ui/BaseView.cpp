/*
 * Ties a view's redraws to its controller's state changes and its click handlers to its own
 * lifetime. Binding subscribes and redraws at once; later notifications redraw only while the view
 * is visible.
 */
#include "framework/ui/BaseView.hpp"

namespace mox::ui
{

void BaseView::OnEnter()
{
    RefreshLanguage(ViewComponent());
}

void BaseView::AddClick(uikit::Element* element, std::function<void()> action) const
{
    if (element == nullptr || !action)
    {
        return;
    }
    element->onClick().Add(
        [lifetime = Lifetime(), action = std::move(action)](uikit::EventContext&)
        {
            if (!lifetime.expired())
            {
                action();
            }
        });
}

void BaseView::BindControllerState()
{
    auto* controller = dynamic_cast<BaseController*>(Controller());
    // Binding the same controller again adds no second subscription, so one notification still
    // means one redraw. A controller that is null or no BaseController just ends the old
    // subscription.
    if (controller != m_subscribedController)
    {
        if (m_subscribedController != nullptr)
        {
            m_subscribedController->StateChanged.Remove({this, &BaseView::HandleControllerStateChanged});
        }
        m_subscribedController = controller;
        if (controller != nullptr)
        {
            controller->StateChanged.Add({this, &BaseView::HandleControllerStateChanged});
        }
    }
    RefreshFromController();
}

void BaseView::UnbindControllerState()
{
    if (m_subscribedController != nullptr)
    {
        m_subscribedController->StateChanged.Remove({this, &BaseView::HandleControllerStateChanged});
        m_subscribedController = nullptr;
    }
}

void BaseView::HandleControllerStateChanged()
{
    // A change that arrives while hidden is not remembered; the next BindControllerState or
    // visible notification catches up.
    if (ViewComponent() != nullptr && ViewComponent()->visible())
    {
        RefreshFromController();
    }
}

} // namespace mox::ui
