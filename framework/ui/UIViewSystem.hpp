#pragma once

#include <any>
#include <concepts>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/core/ISystem.hpp"
#include "framework/core/MoxWorld.hpp"
#include "framework/core/TypeName.hpp"
#include "framework/ui/BaseView.hpp"
#include "framework/ui/ControllerSystem.hpp"
#include "framework/ui/Skin.hpp"
#include "framework/ui/UiErrors.hpp"
#include "framework/ui/UiInject.hpp"
#include "framework/ui/UiRoot.hpp"
#include "platform/uikit/PackageRegistry.hpp"
#include "platform/uikit/Root.hpp"

namespace mox::ui
{

template <class T>
concept ViewClass = std::derived_from<T, BaseView> && std::default_initializable<T> && HasTypeName<T>;

// The view stack: builds a view from its design on first use, caches it, stacks screens so that closing one
// reveals the one below, and shows overlay views outside the stack. It owns every view it built; the stack,
// menuDic and cachedMenu only refer to them. Main thread only.
//
// Building a view (first push or show of a class that is not cached): construct it, set its controller (from
// the world's ControllerSystem) when it names a class, find its skin (none: MissingSkin), add the package and
// create the designed component (missing: MissingDesign, before any of the structures change), add it as the
// root's last child named after the class, sized to the root and full screen, OnCreate, inject its members
// (ending in OnInjected), and cache it when AutoCache.
//
// A display is: Data set (when given), OnEnter, component visible, bound to its controller. A removal is:
// component hidden, unbound, OnExit.
class UIViewSystem : public core::ISystem
{
    MOX_TYPE_NAME(UIViewSystem, "Mox.UI.UIViewSystem")

public:
    // Applies the default UI configuration.
    void OnInitialize() override;
    void OnCreate() {}
    // Unbinds the cached, then the shown views; OnDispose and OnDestroy for each stacked view from the top; drops
    // the cache and the stack, removes every package, then frees the views.
    void OnDeInitialize() override;

    // Displays T as the new top. An exclusive T pops the current top first (re-entering or resuming the one
    // below it); otherwise the current top gets OnPause and stays. Refreshes the UI root's screen-match mode
    // when T asks for it.
    template <ViewClass T>
    T& Push(std::any data = {})
    {
        T& view = CreateMenu<T>();
        if (!menuStack.empty())
        {
            if (view.Exclusive())
            {
                Pop();
            }
            else
            {
                menuStack.back()->OnPause();
            }
        }
        if (data.has_value())
        {
            view.SetData(std::move(data));
        }
        menuStack.push_back(&view);
        Display(view);
        RefreshScreenMatchMode(view);
        return view;
    }

    // Closes the top; the new top gets OnEnter when the closed one was exclusive, else OnResume, and is shown and
    // bound again. Nothing on an empty stack.
    void Pop();
    // Closes every stacked view; none is re-entered.
    void PopAll();

    // Displays T outside the stack. A view shown before is entered again and keeps its Data.
    template <ViewClass T>
    T& Show(std::any data = {})
    {
        if (BaseView* shown = Find(menuDic, typeid(T)))
        {
            Display(*shown);
            return static_cast<T&>(*shown);
        }
        T& view = CreateMenu<T>();
        menuDic.emplace_back(typeid(T), &view);
        if (data.has_value())
        {
            view.SetData(std::move(data));
        }
        Display(view);
        RefreshScreenMatchMode(view);
        return view;
    }

    // Hides a view displayed by Show; it stays known, so the next Show enters the same view. `data` is not used.
    template <ViewClass T>
    void Hide(const std::any& data = {})
    {
        static_cast<void>(data);
        if (BaseView* shown = Find(menuDic, typeid(T)))
        {
            Remove(*shown);
        }
    }

    const std::vector<BaseView*>& MenuStack() const { return menuStack; }
    template <class T>
    T* Cached() const
    {
        return static_cast<T*>(Find(cachedMenu, typeid(T)));
    }
    std::size_t ViewCount() const { return m_views.size(); }

private:
    using Entries = std::vector<std::pair<std::type_index, BaseView*>>;

    template <ViewClass T>
    T& CreateMenu()
    {
        if (BaseView* cached = Find(cachedMenu, typeid(T)))
        {
            return static_cast<T&>(*cached);
        }
        auto owned = std::make_unique<T>();
        if (const auto key = owned->ControllerType())
        {
            owned->SetController(&core::MoxWorld::GetSystem<ControllerSystem>().AddController(*key));
        }
        const Skin& skin = SkinOf<T>();
        uikit::Component& component = CreateViewComponent(skin, TypeName<T>::Short);
        owned->SetViewComponent(&component);
        T& view = *owned;
        m_views.push_back(std::move(owned));
        view.OnCreate();
        UiInject::Inject(view);
        if (view.AutoCache())
        {
            cachedMenu.emplace_back(typeid(T), &view);
        }
        return view;
    }

    // Adds the skin's package, creates its component and attaches it to the root; MissingDesign when the
    // package or component is missing.
    static uikit::Component& CreateViewComponent(const Skin& skin, std::string_view name);
    static BaseView* Find(const Entries& entries, std::type_index type);
    static void Display(BaseView& view);
    static void Remove(BaseView& view);
    static void RefreshScreenMatchMode(const BaseView& view);

    std::vector<BaseView*> menuStack;
    Entries menuDic;
    Entries cachedMenu;
    std::vector<std::unique_ptr<BaseView>> m_views;
};

} // namespace mox::ui
