/*
 * Holds one process-wide screen size in two file-local integers, which SetSize keeps at 1 or more.
 */
#include "platform/engine/Screen.hpp"

namespace engine
{
namespace
{
int s_width = 1920;
int s_height = 1080;
} // namespace

int Screen::width()
{
    return s_width;
}

int Screen::height()
{
    return s_height;
}

void Screen::SetSize(int width, int height)
{
    s_width = width > 0 ? width : 1;
    s_height = height > 0 ? height : 1;
}

} // namespace engine
