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
#include "framework/core/UpdaterList.hpp"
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
                Lists().update.Remove(&system);
            }
            else if constexpr (std::derived_from<T, IFixedUpdate>)
            {
                Lists().fixedUpdate.Remove(&system);
            }
            else if constexpr (std::derived_from<T, ILateUpdate>)
            {
                Lists().lateUpdate.Remove(&system);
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
        UpdaterList<IUpdate> update;
        UpdaterList<IFixedUpdate> fixedUpdate;
        UpdaterList<ILateUpdate> lateUpdate;
    };

    template <class T>
    static T& CreateSystem()
    {
        UpdateLists& lists = Lists();
        if constexpr (std::derived_from<T, IUpdate>)
        {
            CheckPosition(lists.update.Count(), UpdateOrderOf<T>());
        }
        else if constexpr (std::derived_from<T, IFixedUpdate>)
        {
            CheckPosition(lists.fixedUpdate.Count(), FixedUpdateOrderOf<T>());
        }
        else if constexpr (std::derived_from<T, ILateUpdate>)
        {
            CheckPosition(lists.lateUpdate.Count(), LateUpdateOrderOf<T>());
        }

        auto owned = std::make_unique<T>();
        T& system = *owned;
        Register(typeid(T), std::move(owned));
        system.OnInitialize();

        if constexpr (std::derived_from<T, IUpdate>)
        {
            lists.update.Insert(InsertPosition(UpdateOrderOf<T>()), &system);
        }
        else if constexpr (std::derived_from<T, IFixedUpdate>)
        {
            lists.fixedUpdate.Insert(InsertPosition(FixedUpdateOrderOf<T>()), &system);
        }
        else if constexpr (std::derived_from<T, ILateUpdate>)
        {
            lists.lateUpdate.Insert(InsertPosition(LateUpdateOrderOf<T>()), &system);
        }
        return system;
    }

    // Order 0 appends; any other order is a list position at creation (checked before creation, and OnInitialize
    // may have shortened the list since: the list then appends).
    static std::size_t InsertPosition(int order)
    {
        return order == 0 ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(order);
    }

    static UpdateLists& Lists();
    static ISystem* Find(std::type_index type);
    static void Register(std::type_index type, std::unique_ptr<ISystem> system);
    // Removes the registry entry (the instance stays alive); raises KeyNotFound when there is none.
    static ISystem& Unregister(std::type_index type);
    static void CheckPosition(std::size_t listSize, int order);
    static void LogDestroyFailure(std::string_view fullTypeName);
};

} // namespace mox::core
