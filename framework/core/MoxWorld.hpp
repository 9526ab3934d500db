#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <memory>
#include <string_view>
#include <typeindex>
#include <vector>

#include "framework/core/ISystem.hpp"
#include "framework/core/TypeName.hpp"
#include "platform/engine/MainThread.hpp"

namespace mox::core
{

// The world of systems: one instance of each system class, created on first request, and three ordered lists of
// the systems that want per-frame, per-step and after-frame calls. Main thread only; nothing here is locked.
//
// A system is filed into one list when it is created, testing IUpdate, then IFixedUpdate, then ILateUpdate; a class
// that implements several is called only from the first that matches. A walk calls the systems that were in its
// list when it started: a system created during a walk runs from the next walk on, and a system destroyed during a
// walk is not called again (the others still are). The world keeps every instance it made until the process ends, also
// after DestroySystem, so a reference from GetSystem stays valid.
class MoxWorld
{
public:
    // Creates the registry and the lists; the application object calls it once at start-up.
    static void Awake();

    // The registered instance of T, created, registered, initialised and filed first when there is none. A class
    // whose order trait points outside its list is refused with ArgumentOutOfRange before it is made.
    template <class T>
    requires SystemClass<T> && HasTypeName<T>
    static T& GetSystem()
    {
        ENGINE_ASSERT_MAIN_THREAD();
        if (ISystem* found = Find(typeid(T)))
        {
            return static_cast<T&>(*found);
        }
        return CreateSystem<T>();
    }

    // De-initialises and unregisters the system of class T. Never raises: when T is not registered or a step
    // fails, it logs "Can not find system---<full name of T>", the failure's message and its stack trace.
    template <class T>
    requires SystemClass<T> && HasTypeName<T>
    static void DestroySystem()
    {
        ENGINE_ASSERT_MAIN_THREAD();
        try
        {
            T& system = static_cast<T&>(Unregister(typeid(T)));
            system.OnDeInitialize();
            if constexpr (std::derived_from<T, IUpdate>)
            {
                RemoveFirst(Lists().update, static_cast<IUpdate*>(&system));
            }
            else if constexpr (std::derived_from<T, IFixedUpdate>)
            {
                RemoveFirst(Lists().fixedUpdate, static_cast<IFixedUpdate*>(&system));
            }
            else if constexpr (std::derived_from<T, ILateUpdate>)
            {
                RemoveFirst(Lists().lateUpdate, static_cast<ILateUpdate*>(&system));
            }
        }
        catch (...)
        {
            LogDestroyFailure(TypeName<T>::Full);
        }
    }

    // Walks the update list, then ticks the timers once. An error from a system ends the walk, skips the tick and
    // goes on to the caller.
    static void Update(float deltaTime);
    // Walks the fixed-step list; no timer tick.
    static void FixedUpdate(float fixedDeltaTime);
    // Walks the after-frame list; no timer tick.
    static void LateUpdate(float deltaTime);
    // De-initialises every registered system in registration order; the registry and lists stay as they are.
    static void Destroy();

    // Tests only: forgets every system (without de-initialising it) and empties the lists.
    static void ResetForTests();

private:
    struct UpdateLists
    {
        std::vector<IUpdate*> update;
        std::vector<IFixedUpdate*> fixedUpdate;
        std::vector<ILateUpdate*> lateUpdate;
        // While a walk runs, removed entries are left as null and the lists are compacted when it ends, so the
        // walk neither skips nor repeats a system.
        int walking = 0;
        bool holes = false;
    };

    template <class T>
    static T& CreateSystem()
    {
        UpdateLists& lists = Lists();
        if constexpr (std::derived_from<T, IUpdate>)
        {
            CheckPosition(lists.update.size(), UpdateOrderOf<T>());
        }
        else if constexpr (std::derived_from<T, IFixedUpdate>)
        {
            CheckPosition(lists.fixedUpdate.size(), FixedUpdateOrderOf<T>());
        }
        else if constexpr (std::derived_from<T, ILateUpdate>)
        {
            CheckPosition(lists.lateUpdate.size(), LateUpdateOrderOf<T>());
        }

        auto owned = std::make_unique<T>();
        T& system = *owned;
        Register(typeid(T), std::move(owned));
        system.OnInitialize();

        if constexpr (std::derived_from<T, IUpdate>)
        {
            Insert(lists.update, static_cast<IUpdate*>(&system), UpdateOrderOf<T>());
        }
        else if constexpr (std::derived_from<T, IFixedUpdate>)
        {
            Insert(lists.fixedUpdate, static_cast<IFixedUpdate*>(&system), FixedUpdateOrderOf<T>());
        }
        else if constexpr (std::derived_from<T, ILateUpdate>)
        {
            Insert(lists.lateUpdate, static_cast<ILateUpdate*>(&system), LateUpdateOrderOf<T>());
        }
        return system;
    }

    template <class I>
    static void Insert(std::vector<I*>& list, I* system, int order)
    {
        if (order == 0)
        {
            list.push_back(system);
            return;
        }
        // The position was checked before creation; OnInitialize may have shortened the list since.
        const std::size_t at = std::min(static_cast<std::size_t>(order), list.size());
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), system);
    }

    template <class I>
    static void RemoveFirst(std::vector<I*>& list, I* system)
    {
        const auto it = std::find(list.begin(), list.end(), system);
        if (it == list.end())
        {
            return;
        }
        UpdateLists& lists = Lists();
        if (lists.walking > 0)
        {
            *it = nullptr;
            lists.holes = true;
        }
        else
        {
            list.erase(it);
        }
    }

    template <class I, class Call>
    static void Walk(std::vector<I*>& list, Call call);
    static void EndWalk();

    static UpdateLists& Lists();
    static ISystem* Find(std::type_index type);
    static void Register(std::type_index type, std::unique_ptr<ISystem> system);
    // Removes the registry entry (the instance stays alive); raises KeyNotFound when there is none.
    static ISystem& Unregister(std::type_index type);
    static void CheckPosition(std::size_t listSize, int order);
    static void LogDestroyFailure(std::string_view fullTypeName);
};

} // namespace mox::core
