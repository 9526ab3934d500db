#pragma once

namespace engine
{

// The size of the screen in pixels, as the window (or the launcher's --screen) reports it; 1920 by 1080 until
// set. The cameras draw to it and the UI toolkit's uikit::Screen reads it. Main thread only.
class Screen
{
public:
    static int width();
    static int height();
    // A side that is not positive is taken as 1.
    static void SetSize(int width, int height);
};

} // namespace engine
