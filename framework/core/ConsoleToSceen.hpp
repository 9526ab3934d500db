#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Log.hpp"

namespace client
{

// One label of a GUI pass, as the overlay asks the engine to draw it.
struct GuiLabelCall
{
    // The GUI transform's scale (no translation or rotation).
    float scaleX = 1;
    float scaleY = 1;
    float scaleZ = 1;
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    int fontSize = 0;
    std::string text;
};

// The GUI pass's drawing calls, recorded (the headless engine draws nothing).
class GuiLabelRecorder
{
public:
    void Label(GuiLabelCall call) { m_calls.push_back(std::move(call)); }
    const std::vector<GuiLabelCall>& Calls() const { return m_calls; }

private:
    std::vector<GuiLabelCall> m_calls;
};

// An on-screen log overlay: the last 50 lines of the engine's log, lines cut at 120 characters (code points).
// Subscribed to the log hub while enabled (from Awake to OnDestroy, or OnEnable/OnDisable); Log may run on any
// thread, so the lines are kept under a mutex.
class ConsoleToSceen : public engine::Component
{
public:
    static constexpr std::size_t maxLines = 50;
    static constexpr std::size_t maxLineLength = 120;

    ~ConsoleToSceen() override;

    void OnEnable();
    void OnDisable();

    // The log subscriber; the trace and the level are not used.
    void Log(std::string_view logString, std::string_view stackTrace, engine::LogLevel type);

    // One GUI pass: the scale (width / 1200, height / 800, 1) and the text in (10, 10, 800, 370), font size 30.
    void OnGUI(float screenWidth, float screenHeight, GuiLabelRecorder& recorder) const;

    std::string LogStr() const;
    std::vector<std::string> Lines() const;

protected:
    void Awake() override { OnEnable(); }
    void OnDestroy() override { OnDisable(); }

private:
    mutable std::mutex m_mutex;
    std::string _logStr;
    std::deque<std::string> _lines;
    engine::Log::Token m_token = 0;
    bool m_subscribed = false;
};

} // namespace client
