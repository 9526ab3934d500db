#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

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
};

inline constexpr std::size_t KeyCodeCount = static_cast<std::size_t>(KeyCode::RightArrow) + 1;

// Keyboard state latched once per frame. Key events (from a window, or scripted by tests) wait in a queue and
// are applied when the frame driver latches the input at the start of a frame: GetKeyDown / GetKeyUp are true
// only during the frame in which the press / release was applied, GetKey while the key is held. A press and a
// release applied in the same frame make both true for that frame and leave the key up.
//
// Main thread only.
class Input
{
public:
    // Frame number meaning "at the start of the next frame".
    static constexpr std::uint64_t NextFrame = 0;

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;

    // Queues a press or release, applied at the start of frame `frame` (frame numbers start at 1, as
    // FrameDriver::FrameCount), or of the next frame. An event for a frame that has already begun is applied at
    // the next latch. Events of one frame apply in the order they were queued.
    void QueuePress(KeyCode key, std::uint64_t frame = NextFrame);
    void QueueRelease(KeyCode key, std::uint64_t frame = NextFrame);

    // Clears the per-frame flags and applies the queued events due by frame `frame`. Called by the frame driver.
    void Latch(std::uint64_t frame);

    // Forgets held keys, flags and queued events, without raising any key-up.
    void Reset();

private:
    struct Event
    {
        KeyCode key;
        bool press;
        std::uint64_t frame;
    };

    static constexpr std::uint8_t Held = 1;
    static constexpr std::uint8_t Down = 2;
    static constexpr std::uint8_t Up = 4;

    bool Has(KeyCode key, std::uint8_t flag) const;
    void Queue(KeyCode key, bool press, std::uint64_t frame);

    std::array<std::uint8_t, KeyCodeCount> m_state{};
    std::vector<Event> m_events;
};

} // namespace engine
