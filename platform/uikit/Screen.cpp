/*
 * Forwards the UI's screen size reads and writes to the engine's screen, keeping no copy.
 */
#include "platform/uikit/Screen.hpp"

#include "platform/engine/Screen.hpp"

namespace uikit
{

int Screen::width()
{
    return engine::Screen::width();
}

int Screen::height()
{
    return engine::Screen::height();
}

void Screen::SetSize(int width, int height)
{
    engine::Screen::SetSize(width, height);
}

} // namespace uikit
