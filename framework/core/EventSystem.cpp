#include "framework/core/EventSystem.hpp"

namespace mox::events
{

void EventSystem::OnInitialize()
{
    m_eventHandles.clear();
}

void EventSystem::OnDeInitialize()
{
    m_eventHandles.clear();
}

void EventSystem::BroadCast(std::int32_t eventId)
{
    const auto it = m_eventHandles.find(eventId);
    if (it == m_eventHandles.end())
    {
        return;
    }
    if (it->second.type != std::type_index(typeid(void)))
    {
        throw ArgumentCount();
    }
    static_cast<HandlerList<void>*>(it->second.list.get())->handlers.Invoke();
}

} // namespace mox::events
