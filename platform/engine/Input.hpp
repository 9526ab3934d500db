#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.hpp"

namespace engine
{

// The keys the client reads.
enum class KeyCode : std::uint8_t
{
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Escape,
    Space,
    Return,
    Backspace,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    KeypadPlus,
    KeypadMinus,
};

inline constexpr std::size_t KeyCodeCount = static_cast<std::size_t>(KeyCode::KeypadMinus) + 1;

// Where a touch is in its life during a frame.
enum class TouchPhase : std::uint8_t
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled,
};

// One touch (a finger, or a mouse button held down) as the frame sees it. Positions are screen pixels, origin
// top-left, y down. `button` is 0 for a finger, the mouse button (0 left, 1 right, 2 middle) otherwise.
struct Touch
{
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    int button = 0;
};

// Keyboard, touch and mouse state latched once per frame. Events (from a window, or scripted by tests) wait in
// a queue and are applied when the frame driver latches the input at the start of a frame.
//
// Keys: GetKeyDown / GetKeyUp are true only during the frame in which the press / release was applied, GetKey
// while the key is held. A press and a release applied in the same frame make both true for that frame and
// leave the key up. GetAxisRaw reads the held keys.
//
// Touches: a touch lives from its Began to its Ended or Canceled and is listed (touchCount, GetTouch) in every
// frame in between, Stationary where no event moved it, and in the frame it ends. A move or end of an id that is
// not down is dropped; a second Began of a live id starts it over. TouchEvents lists the events applied in this
// frame in order, so that a touch that begins and ends within one frame is still seen whole. Mouse buttons 0 to
// 2 follow the touches of that button (down, held, up, as the keys), and mousePosition is the position of the
// latest touch event or pointer move.
//
// Main thread only.
class Input
{
public:
    // Frame number meaning "at the start of the next frame".
    static constexpr std::uint64_t NextFrame = 0;
    static constexpr int MouseButtonCount = 3;

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;

    // -1, 0 or 1 from the held keys: "Horizontal" is RightArrow or D against LeftArrow or A, "Vertical" UpArrow or
    // W against DownArrow or S (both sides held: 0). Any other name gives 0 and one warning per name.
    float GetAxisRaw(std::string_view axisName);

    std::size_t touchCount() const { return m_touches.size(); }
    // Raises std::out_of_range for an index at or beyond touchCount.
    const Touch& GetTouch(std::size_t index) const;
    const std::vector<Touch>& TouchEvents() const { return m_touchEvents; }

    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 mousePosition() const { return m_mousePosition; }

    // Queues a press or release, applied at the start of frame `frame` (frame numbers start at 1, as
    // FrameDriver::FrameCount), or of the next frame. An event for a frame that has already begun is applied at
    // the next latch. Events of one frame apply in the order they were queued.
    void QueuePress(KeyCode key, std::uint64_t frame = NextFrame);
    void QueueRelease(KeyCode key, std::uint64_t frame = NextFrame);
    // Queues a touch event (Began, Moved, Ended or Canceled; Stationary is refused), applied as the keys are.
    void QueueTouch(int fingerId, TouchPhase phase, Vector2 position, int button = 0, std::uint64_t frame = NextFrame);
    // Queues a move of the pointer with no button held: it changes mousePosition only (no touch, no button).
    void QueuePointer(Vector2 position, std::uint64_t frame = NextFrame);

    // Clears the per-frame flags and applies the queued events due by frame `frame`. Called by the frame driver.
    void Latch(std::uint64_t frame);

    // Forgets held keys, touches, flags and queued events, without raising any key-up.
    void Reset();

private:
    struct Event
    {
        KeyCode key;
        bool press;
        std::uint64_t frame;
    };
    struct TouchEvent
    {
        Touch touch;
        std::uint64_t frame;
    };
    // The finger id of a pointer move without a button.
    static constexpr int PointerOnly = -1;

    static constexpr std::uint8_t Held = 1;
    static constexpr std::uint8_t Down = 2;
    static constexpr std::uint8_t Up = 4;

    bool Has(KeyCode key, std::uint8_t flag) const;
    bool MouseHas(int button, std::uint8_t flag) const;
    void Queue(KeyCode key, bool press, std::uint64_t frame);
    void LatchTouches(std::uint64_t frame);
    void ApplyTouch(const Touch& event);

    std::array<std::uint8_t, KeyCodeCount> m_state{};
    std::vector<Event> m_events;
    std::vector<Touch> m_touches;
    std::vector<Touch> m_touchEvents;
    std::vector<TouchEvent> m_queuedTouches;
    std::array<std::uint8_t, MouseButtonCount> m_mouse{};
    Vector2 m_mousePosition;
    std::set<std::string, std::less<>> m_warnedAxes;
};

} // namespace engine
