#pragma once

#include <cstdint>
#include <vector>

namespace engine
{

class FrameDriver;

// Hands SDL's waiting events to the engine, once before each frame's input latch:
// - keys (not repeats) to the input's key queue; Backspace also deletes backward in the focused text input;
// - typed text (SDL_TEXTINPUT) to the focused text input (no input-method composition);
// - mouse buttons down, motion while held, and up to touch 0 with the button's id (0 left, 1 right, 2 middle),
//   in window pixels, and motion with no button to the pointer position alone; mouse events that SDL makes from
//   touches are dropped, the finger events stand for them;
// - the mouse wheel to Stage::Wheel at the mouse's point (window pixels, the content scale undone);
// - fingers to touches by id (ids 1 and up, in the order fingers first come down), at window pixels;
// - focus changes to the driver's application focus; a close to RequestQuit;
// - a new window size to the screen size and the content scaler.
// Needs only SDL's event subsystem, which it starts and stops. Main thread only.
class EventPump
{
public:
    EventPump();
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    // False when SDL's event subsystem did not start.
    bool ready() const { return m_ready; }
    // The window's size in pixels, by which finger positions (0 to 1) are scaled.
    void SetWindowSize(int width, int height)
    {
        m_width = width;
        m_height = height;
    }
    // Every waiting event into the driver's input and the UI; gives the number handled. Set when the window's
    // size changed since the last call (the canvas follows it).
    int Pump(FrameDriver& driver);
    bool resized() const { return m_resized; }

private:
    int FingerId(std::int64_t sdlFinger, bool down);

    bool m_ready = false;
    bool m_resized = false;
    int m_width = 1920;
    int m_height = 1080;
    int m_nextFinger = 1;
    std::vector<std::pair<std::int64_t, int>> m_fingers;
};

} // namespace engine
