/*
 * Runs the view stack's closing and teardown and the steps that Push, Show and Hide share. Display
 * and Remove mirror each other, and every way of opening or closing a view goes through them. The
 * stack and the lookup lists hold plain pointers into m_views, which frees views only at shutdown,
 * so a closed view stays valid.
 */
#include "framework/ui/UIViewSystem.hpp"

#include <string>

namespace mox::ui
{

void UIViewSystem::OnInitialize()
{
    UiRoot::Instance().Init();
}

void UIViewSystem::OnDeInitialize()
{
    // A view can be both cached and shown, and m_views is unbound again below, so
    // UnbindControllerState has to bear repeated calls.
    for (const auto& [type, view] : cachedMenu)
    {
        view->UnbindControllerState();
    }
    for (const auto& [type, view] : menuDic)
    {
        view->UnbindControllerState();
    }
    for (auto it = menuStack.rbegin(); it != menuStack.rend(); ++it)
    {
        (*it)->OnDispose();
        (*it)->OnDestroy();
    }
    cachedMenu.clear();
    menuStack.clear();
    uikit::PackageRegistry::Instance().RemoveAllPackages();

    // The views go last; none stays subscribed to a controller, which lives on.
    menuDic.clear();
    for (const auto& view : m_views)
    {
        view->UnbindControllerState();
    }
    m_views.clear();
}

void UIViewSystem::Pop()
{
    if (menuStack.empty())
    {
        return;
    }
    // The reference outlives pop_back because m_views owns the view. Popping first means OnExit
    // already sees the stack without it.
    BaseView& top = *menuStack.back();
    menuStack.pop_back();
    Remove(top);
    const bool exclusive = top.Exclusive();
    if (!menuStack.empty())
    {
        BaseView& next = *menuStack.back();
        if (exclusive)
        {
            next.OnEnter();
        }
        else
        {
            next.OnResume();
        }
        if (next.ViewComponent() != nullptr)
        {
            next.ViewComponent()->SetVisible(true);
        }
        next.BindControllerState();
    }
}

void UIViewSystem::PopAll()
{
    // Emptiness is tested afresh on each pass, so a view pushed from an OnExit is closed as well.
    while (!menuStack.empty())
    {
        BaseView& top = *menuStack.back();
        menuStack.pop_back();
        Remove(top);
    }
}

uikit::Component& UIViewSystem::CreateViewComponent(const Skin& skin, std::string_view name)
{
    uikit::PackageRegistry& registry = uikit::PackageRegistry::Instance();
    registry.AddPackage(skin.ResPath);
    std::unique_ptr<uikit::Element> object = registry.CreateObject(skin.Package, skin.Component);
    // Checked before anything is attached, so a missing design leaves the root's children
    // unchanged.
    if (!object || object->asCom() == nullptr)
    {
        throw MissingDesign(skin.Package, skin.Component);
    }
    uikit::Root& root = uikit::Root::Instance();
    // The root takes ownership here; the view keeps only a plain pointer to the component.
    auto& component = *root.AddChild(std::move(object))->asCom();
    component.SetName(std::string(name));
    component.AddRelation(&root, uikit::RelationType::Size);
    component.MakeFullScreen();
    return component;
}

BaseView* UIViewSystem::Find(const Entries& entries, std::type_index type)
{
    for (const auto& [key, view] : entries)
    {
        if (key == type)
        {
            return view;
        }
    }
    return nullptr;
}

void UIViewSystem::Display(BaseView& view)
{
    // OnEnter runs while the component is not yet shown by this call, so a view can fill itself in
    // before it appears.
    view.OnEnter();
    if (view.ViewComponent() != nullptr)
    {
        view.ViewComponent()->SetVisible(true);
    }
    view.BindControllerState();
}

void UIViewSystem::Remove(BaseView& view)
{
    if (view.ViewComponent() != nullptr)
    {
        view.ViewComponent()->SetVisible(false);
    }
    view.UnbindControllerState();
    view.OnExit();
}

void UIViewSystem::RefreshScreenMatchMode(const BaseView& view)
{
    if (view.NeedRefreshUIRootScreenMathMode())
    {
        UiRoot::Instance().RefreshScreenMathMode(view.RefreshUIRootScreenMathMode());
    }
}

} // namespace mox::ui
