#pragma once

#include <memory>

#include "platform/uikit/Component.hpp"

namespace mox::ui
{

template <class Self>
class Binder;

// Base of views and of reusable designed parts of a screen. It wraps one designed component of the toolkit
// (an observer pointer: the toolkit tree owns the element), except for a part made by FGUIHelper that nobody
// has placed yet, which it holds until ReleaseViewObject hands the element over.
//
// Marked members are declared once per class by a binding table (see UiInject.hpp):
//     using Self = ShopView;
//     using Super = BaseView;
//     static void Bind(Binder<Self>& b) { b.Field("BtnBuy", &Self::BtnBuy); }
class BaseComponent
{
public:
    using Self = BaseComponent;

    virtual ~BaseComponent() = default;
    BaseComponent(const BaseComponent&) = delete;
    BaseComponent& operator=(const BaseComponent&) = delete;

    uikit::Component* ViewComponent() const { return m_viewComponent; }
    void SetViewComponent(uikit::Component* component) { m_viewComponent = component; }

    // Holds a designed object that belongs to nobody yet; ViewComponent becomes it as a component.
    void HoldViewObject(std::unique_ptr<uikit::Element> object);
    // Hands over the held object (to be added to a container); nullptr when none is held.
    std::unique_ptr<uikit::Element> ReleaseViewObject();

    // Refreshes the language texts of the whole ViewComponent tree.
    virtual void OnInjected();
    // Hooks for the owner of a component when it shows or hides it; the framework never calls them.
    virtual void OnVisible() {}
    virtual void OnInVisible() {}
    // Disposes ViewComponent in the toolkit.
    virtual void OnDispose();

    static void Bind(Binder<BaseComponent>&) {}

protected:
    BaseComponent() = default;

    // Replaces the text of every keyed element of the tree (its user data holds the key) with the text of the
    // current language: a button's title (its title field shrinks to fit), a text field's text (shrinks to fit),
    // a label's title; then the children of each component, depth first.
    static void RefreshLanguage(uikit::Element* element);

private:
    uikit::Component* m_viewComponent = nullptr;
    std::unique_ptr<uikit::Element> m_heldObject;
};

} // namespace mox::ui
