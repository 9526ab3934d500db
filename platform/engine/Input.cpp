#include "platform/engine/Input.hpp"

#include <algorithm>

namespace engine
{

bool Input::Has(KeyCode key, std::uint8_t flag) const
{
    const auto index = static_cast<std::size_t>(key);
    return index < KeyCodeCount && (m_state[index] & flag) != 0;
}

bool Input::GetKey(KeyCode key) const
{
    return Has(key, Held);
}

bool Input::GetKeyDown(KeyCode key) const
{
    return Has(key, Down);
}

bool Input::GetKeyUp(KeyCode key) const
{
    return Has(key, Up);
}

void Input::QueuePress(KeyCode key, std::uint64_t frame)
{
    Queue(key, true, frame);
}

void Input::QueueRelease(KeyCode key, std::uint64_t frame)
{
    Queue(key, false, frame);
}

void Input::Queue(KeyCode key, bool press, std::uint64_t frame)
{
    if (static_cast<std::size_t>(key) >= KeyCodeCount)
    {
        return;
    }
    m_events.push_back(Event{key, press, frame});
}

void Input::Latch(std::uint64_t frame)
{
    for (std::uint8_t& state : m_state)
    {
        state = static_cast<std::uint8_t>(state & Held);
    }
    if (m_events.empty())
    {
        return;
    }
    const auto due = [frame](const Event& event) { return event.frame <= frame; };
    for (const Event& event : m_events)
    {
        if (!due(event))
        {
            continue;
        }
        std::uint8_t& state = m_state[static_cast<std::size_t>(event.key)];
        if (event.press && (state & Held) == 0)
        {
            state = static_cast<std::uint8_t>(state | Held | Down);
        }
        else if (!event.press && (state & Held) != 0)
        {
            state = static_cast<std::uint8_t>((state & ~Held) | Up);
        }
    }
    m_events.erase(std::remove_if(m_events.begin(), m_events.end(), due), m_events.end());
}

void Input::Reset()
{
    m_state.fill(0);
    m_events.clear();
}

} // namespace engine
