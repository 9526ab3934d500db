#pragma once

#include <memory>
#include <string>

#include "platform/window/EventPump.hpp"

namespace engine
{

class Canvas;

// The client's one window: the size of the screen, at (0, 0), showing the canvas through the window's own surface
// (the canvas is drawn in memory, so a window adds no drawing of its own). SDL_VIDEODRIVER is honoured. Main
// thread only.
class Window
{
public:
    // The window, or none with `error` = "no display: " + SDL's error.
    static std::unique_ptr<Window> Open(int width, int height, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    EventPump& events() { return m_events; }
    int width() const;
    int height() const;
    // Copies the canvas's pixels to the window and shows them.
    void Present(Canvas& canvas);

private:
    Window() = default;

    EventPump m_events;
    void* m_window = nullptr;
};

} // namespace engine
