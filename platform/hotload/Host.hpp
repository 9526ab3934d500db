#pragma once

#include <functional>

namespace engine
{
class FrameDriver;
} // namespace engine

namespace hotload
{

// What the launcher offers the code modules it loads: the frame driver that runs them, the quit call, and the
// report of whether the application object started. It lives in the launcher, so every module sees one copy.
// Main thread only.
class Host
{
public:
    // The frame driver of the run; nullptr until the launcher sets it.
    static engine::FrameDriver* Driver();
    static void SetDriver(engine::FrameDriver* driver);

    // Called once when the application quits (the launcher forwards the driver's quit to it).
    static void SetQuitHandler(std::function<void()> handler);
    static void RunQuitHandler();

    // The application object reports the end of its creation steps.
    static void ReportStarted();
    static bool Started();

    // Tests only.
    static void ResetForTests();
};

} // namespace hotload
