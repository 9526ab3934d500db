/*
 * Opens an SDL window and copies the finished canvas into it. Open starts SDL's video subsystem,
 * makes the window and turns text input on; the destructor undoes these steps in reverse, so a
 * Window given out by Open holds the subsystem for its whole life. Present fetches both surfaces
 * anew at each call and gives up quietly when one is missing.
 */
#include "platform/window/Window.hpp"

#include <SDL.h>

#include "platform/render/Canvas.hpp"

namespace engine
{

std::unique_ptr<Window> Window::Open(int width, int height, std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // Until m_window is set the destructor does nothing, so the failure path below gives the video
    // subsystem back itself, once.
    std::unique_ptr<Window> window(new Window());
    SDL_Window* made = SDL_CreateWindow("client", 0, 0, width, height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (made == nullptr)
    {
        error = std::string("no display: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    window->m_window = made;
    window->m_events.SetWindowSize(width, height);
    SDL_StartTextInput();
    return window;
}

Window::~Window()
{
    if (m_window != nullptr)
    {
        SDL_StopTextInput();
        SDL_DestroyWindow(static_cast<SDL_Window*>(m_window));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

int Window::width() const
{
    int w = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(m_window), &w, nullptr);
    return w;
}

int Window::height() const
{
    int h = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(m_window), nullptr, &h);
    return h;
}

void Window::Present(Canvas& canvas)
{
    auto* window = static_cast<SDL_Window*>(m_window);
    // Fetched again each time, because SDL's window surface becomes invalid when the window is
    // resized.
    SDL_Surface* target = SDL_GetWindowSurface(window);
    auto* source = static_cast<SDL_Surface*>(canvas.FinishedSurface());
    if (target == nullptr || source == nullptr)
    {
        return;
    }
    // A copy, not a blend: the canvas is the whole picture.
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(source, &mode);
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_Rect all{0, 0, source->w, source->h};
    // Nothing is scaled: a 1920 by 1080 canvas on a 1280 by 720 surface shows its top left 1280 by
    // 720 pixels.
    SDL_BlitSurface(source, &all, target, &all);
    SDL_SetSurfaceBlendMode(source, mode);
    SDL_UpdateWindowSurface(window);
}

} // namespace engine
