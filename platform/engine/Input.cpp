/*
 * Turns queued key, touch and pointer events into a state that stays fixed for one frame. The
 * Queue functions only store events with a frame number; Latch then clears the previous frame's
 * flags and applies what is due, touches first and keys after. Keys and mouse buttons share one
 * scheme of Held, Down and Up bits, which the getters test. Mouse buttons and the mouse position
 * have no queue of their own but are derived from touch events in ApplyTouch.
 */
#include "platform/engine/Input.hpp"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/engine/Log.hpp"

namespace engine
{

bool Input::Has(KeyCode key, std::uint8_t flag) const
{
    const auto index = static_cast<std::size_t>(key);
    // The range test comes first, so a value cast from outside the enum reads as not pressed
    // instead of indexing past m_state.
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

float Input::GetAxisRaw(std::string_view axisName)
{
    const auto axis = [this](KeyCode plus, KeyCode plusAlt, KeyCode minus, KeyCode minusAlt)
    {
        // Two keys of one side count once: RightArrow, D and A together give 1 - 1 = 0.
        const int positive = GetKey(plus) || GetKey(plusAlt) ? 1 : 0;
        const int negative = GetKey(minus) || GetKey(minusAlt) ? 1 : 0;
        return static_cast<float>(positive - negative);
    };
    if (axisName == "Horizontal")
    {
        return axis(KeyCode::RightArrow, KeyCode::D, KeyCode::LeftArrow, KeyCode::A);
    }
    if (axisName == "Vertical")
    {
        return axis(KeyCode::UpArrow, KeyCode::W, KeyCode::DownArrow, KeyCode::S);
    }
    if (m_warnedAxes.find(axisName) == m_warnedAxes.end())
    {
        // Remembering the name keeps a caller that polls every frame from logging every frame.
        m_warnedAxes.emplace(axisName);
        Log::Warning(fmt::format("Input--no axis named \"{}\"", axisName));
    }
    return 0;
}

const Touch& Input::GetTouch(std::size_t index) const
{
    if (index >= m_touches.size())
    {
        throw std::out_of_range("Index out of bounds.");
    }
    // The reference points into m_touches, so it is good only until the next Latch or Reset
    // changes that list.
    return m_touches[index];
}

bool Input::MouseHas(int button, std::uint8_t flag) const
{
    // The sign is checked before the cast, which would turn a negative button into a huge index.
    return button >= 0 && button < MouseButtonCount && (m_mouse[static_cast<std::size_t>(button)] & flag) != 0;
}

bool Input::GetMouseButton(int button) const
{
    return MouseHas(button, Held);
}

bool Input::GetMouseButtonDown(int button) const
{
    return MouseHas(button, Down);
}

bool Input::GetMouseButtonUp(int button) const
{
    return MouseHas(button, Up);
}

void Input::QueueTouch(int fingerId, TouchPhase phase, Vector2 position, int button, std::uint64_t frame)
{
    // Stationary is not an event: LatchTouches sets it on touches that carry over into a new
    // frame.
    if (phase == TouchPhase::Stationary)
    {
        return;
    }
    m_queuedTouches.push_back(TouchEvent{Touch{fingerId, phase, position, button}, frame});
}

void Input::QueuePointer(Vector2 position, std::uint64_t frame)
{
    // The PointerOnly id makes ApplyTouch stop after setting the position. A real touch must
    // therefore not use finger id -1.
    m_queuedTouches.push_back(TouchEvent{Touch{PointerOnly, TouchPhase::Moved, position, -1}, frame});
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
        // Drops Down and Up but keeps Held, so a key held since an earlier frame still reads as
        // held.
        state = static_cast<std::uint8_t>(state & Held);
    }
    // Must come before the early return below, or touches would stand still in frames without key
    // events.
    LatchTouches(frame);
    if (m_events.empty())
    {
        return;
    }
    // NextFrame is 0 and so is due at any latch; an event for frame 12 stays queued through the
    // latch of frame 11.
    const auto due = [frame](const Event& event) { return event.frame <= frame; };
    for (const Event& event : m_events)
    {
        if (!due(event))
        {
            continue;
        }
        std::uint8_t& state = m_state[static_cast<std::size_t>(event.key)];
        // A repeated press of a held key is ignored, so Down is not raised again. Press and
        // release in one latch go 0, then 3 (Held and Down), then 6 (Down and Up).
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

void Input::LatchTouches(std::uint64_t frame)
{
    // A touch that ended stays listed for the rest of that frame and is removed here, at the next
    // latch.
    std::erase_if(m_touches, [](const Touch& touch)
                  { return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled; });
    for (Touch& touch : m_touches)
    {
        touch.phase = TouchPhase::Stationary;
    }
    m_touchEvents.clear();
    for (std::uint8_t& state : m_mouse)
    {
        state = static_cast<std::uint8_t>(state & Held);
    }
    if (m_queuedTouches.empty())
    {
        return;
    }
    for (const TouchEvent& queued : m_queuedTouches)
    {
        if (queued.frame <= frame)
        {
            ApplyTouch(queued.touch);
        }
    }
    std::erase_if(m_queuedTouches, [frame](const TouchEvent& queued) { return queued.frame <= frame; });
}

void Input::ApplyTouch(const Touch& event)
{
    if (event.fingerId == PointerOnly)
    {
        m_mousePosition = event.position;
        return;
    }
    // Ended touches are passed over because they remain listed for the frame, and their id may
    // already be in use by a new touch.
    const auto live = std::find_if(m_touches.begin(), m_touches.end(),
                                   [&event](const Touch& touch)
                                   {
                                       return touch.fingerId == event.fingerId && touch.phase != TouchPhase::Ended &&
                                              touch.phase != TouchPhase::Canceled;
                                   });
    Touch applied = event;
    if (event.phase == TouchPhase::Began)
    {
        if (live != m_touches.end())
        {
            // The restarted touch moves to the end of the list, and no Ended event is recorded for
            // the old one.
            m_touches.erase(live);
        }
        m_touches.push_back(applied);
    }
    else if (live == m_touches.end())
    {
        return;
    }
    else
    {
        // The button given at Began wins over the one in this event, so the release reaches the
        // button that was pressed.
        applied.button = live->button;
        live->position = event.position;
        // A touch that began in this frame shows as begun until the frame ends it.
        if (event.phase != TouchPhase::Moved || live->phase != TouchPhase::Began)
        {
            live->phase = event.phase;
        }
    }
    // Records the event's own phase, so a move right after Began appears here as Moved although
    // the listed touch still shows Began.
    m_touchEvents.push_back(applied);
    m_mousePosition = applied.position;
    if (applied.button < 0 || applied.button >= MouseButtonCount)
    {
        return;
    }
    std::uint8_t& mouse = m_mouse[static_cast<std::size_t>(applied.button)];
    if (applied.phase == TouchPhase::Began)
    {
        mouse = static_cast<std::uint8_t>(mouse | Held | Down);
    }
    else if (applied.phase == TouchPhase::Ended || applied.phase == TouchPhase::Canceled)
    {
        // Several touches can share a button. When one of two ends, the state goes from 1 to 5
        // (Held and Up); when the last ends, Held is cleared too. The ending touch already has its
        // final phase, so it does not count itself.
        const bool stillHeld = std::any_of(m_touches.begin(), m_touches.end(),
                                           [&applied](const Touch& touch) {
                                               return touch.button == applied.button &&
                                                      touch.phase != TouchPhase::Ended &&
                                                      touch.phase != TouchPhase::Canceled;
                                           });
        mouse = static_cast<std::uint8_t>(stillHeld ? (mouse | Up) : ((mouse & ~Held) | Up));
    }
}

// m_warnedAxes is kept, so an unknown axis name is not reported again after a reset.
void Input::Reset()
{
    m_state.fill(0);
    m_events.clear();
    m_touches.clear();
    m_touchEvents.clear();
    m_queuedTouches.clear();
    m_mouse.fill(0);
    m_mousePosition = Vector2{};
}

} // namespace engine
