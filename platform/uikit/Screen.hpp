#pragma once

namespace uikit
{

// The size of the screen in pixels, as the engine reports it (engine::Screen): 1920 by 1080 until set.
class Screen
{
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
};

} // namespace uikit
