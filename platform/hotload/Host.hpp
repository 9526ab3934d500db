#pragma once

#include <functional>
#include <string>
#include <string_view>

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

    // Named options of the run for the modules (the launcher's testing flags: "hash-log", "record",
    // "time-scale"); set before the modules load. Option gives the value, or null when the option is not set.
    static void SetOption(std::string name, std::string value);
    static const std::string* Option(std::string_view name);

    // Input verbs of a UI script that act on what a module owns ("stick X,Y", "button down|up"): a module
    // installs the handler when it loads, the launcher's script passes each verb on. The handler answers
    // whether it took the verb and its value; RunScriptVerb is false when no handler is installed.
    using ScriptVerbHandler = std::function<bool(std::string_view verb, std::string_view value)>;
    static void SetScriptVerbHandler(ScriptVerbHandler handler);
    static bool RunScriptVerb(std::string_view verb, std::string_view value);

    // Tests only.
    static void ResetForTests();
};

} // namespace hotload
