#include "platform/uikit/Screen.hpp"

#include "platform/engine/Camera.hpp"

namespace uikit
{
namespace
{
int s_screenWidth = 1920;
int s_screenHeight = 1080;
} // namespace

int Screen::width()
{
    return s_screenWidth;
}

int Screen::height()
{
    return s_screenHeight;
}

void Screen::SetSize(int width, int height)
{
    s_screenWidth = width > 0 ? width : 1;
    s_screenHeight = height > 0 ? height : 1;
    engine::Camera::SetScreenSize(s_screenWidth, s_screenHeight);
}

} // namespace uikit
