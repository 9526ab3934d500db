#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "framework/core/Delegate.hpp"
#include "framework/core/Errors.hpp"
#include "framework/core/EventHandler.hpp"
#include "framework/core/ISystem.hpp"
#include "framework/core/TypeName.hpp"

namespace mox::events
{

// The in-process publish and subscribe bus: a broadcast of an event id calls every handler of that id at once, in
// the order they were added. All handlers of one id share one type; value types must match exactly (an event of
// int64_t is not reached by a broadcast of int). Main thread only.
//
// A broadcast runs over the handlers as they were when it started: handlers added or removed meanwhile take
// effect from the next broadcast. A throwing handler ends the broadcast and the error goes on to the broadcaster.
class EventSystem final : public core::ISystem
{
    MOX_TYPE_NAME(EventSystem, "Mox.Events.EventSystem")

public:
    void OnInitialize() override;
    void OnDeInitialize() override;

    // Appends a handler to the id's list. A handler of another type than the id's list raises InvalidCast.
    void AddEventListener(std::int32_t eventId, const EventHandler<>& handler) { Add<void>(eventId, handler); }
    template <class T>
    requires(!std::is_void_v<T>) void AddEventListener(std::int32_t eventId, const EventHandler<T>& handler)
    {
        Add<T>(eventId, handler);
    }

    // Calls the id's handlers; nothing when the id has none. Handlers that take a value raise ArgumentCount.
    void BroadCast(std::int32_t eventId);

    // Calls the id's handlers with data; nothing when the id has none. Handlers of another type raise InvalidCast
    // and none is called.
    template <class T>
    void BroadCast(std::int32_t eventId, T data)
    {
        HandlerList<T>* list = Find<T>(eventId);
        if (list != nullptr)
        {
            list->handlers.Invoke(std::move(data));
        }
    }

    // Removes the last occurrence of the handler; the id goes when its list is empty. A handler that is not in the
    // list changes nothing; one of another type than the id's list raises InvalidCast.
    void RemoveEventListener(std::int32_t eventId, const EventHandler<>& handler) { Remove<void>(eventId, handler); }
    template <class T>
    requires(!std::is_void_v<T>) void RemoveEventListener(std::int32_t eventId, const EventHandler<T>& handler)
    {
        Remove<T>(eventId, handler);
    }

private:
    struct HandlerListBase
    {
        virtual ~HandlerListBase() = default;
    };

    template <class T>
    struct HandlerList final : HandlerListBase
    {
        mox::MulticastDelegate<typename detail::EventHandlerSignature<T>::type> handlers;
    };

    struct Entry
    {
        std::type_index type;
        std::unique_ptr<HandlerListBase> list;
    };

    // The id's list as a list of T; null when the id has none; InvalidCast when its handlers are of another type.
    template <class T>
    HandlerList<T>* Find(std::int32_t eventId)
    {
        const auto it = m_eventHandles.find(eventId);
        if (it == m_eventHandles.end())
        {
            return nullptr;
        }
        if (it->second.type != std::type_index(typeid(T)))
        {
            throw InvalidCast();
        }
        return static_cast<HandlerList<T>*>(it->second.list.get());
    }

    template <class T>
    void Add(std::int32_t eventId, const EventHandler<T>& handler)
    {
        HandlerList<T>* list = Find<T>(eventId);
        if (list == nullptr)
        {
            auto fresh = std::make_unique<HandlerList<T>>();
            list = fresh.get();
            list->handlers.Add(handler);
            m_eventHandles.emplace(eventId, Entry{std::type_index(typeid(T)), std::move(fresh)});
            return;
        }
        list->handlers.Add(handler);
    }

    template <class T>
    void Remove(std::int32_t eventId, const EventHandler<T>& handler)
    {
        HandlerList<T>* list = Find<T>(eventId);
        if (list == nullptr)
        {
            return;
        }
        list->handlers.Remove(handler);
        if (list->handlers.Empty())
        {
            m_eventHandles.erase(eventId);
        }
    }

    // Looked up by id only, never iterated.
    std::unordered_map<std::int32_t, Entry> m_eventHandles;
};

} // namespace mox::events
