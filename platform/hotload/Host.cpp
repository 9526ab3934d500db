#include "platform/hotload/Host.hpp"

#include <utility>

namespace hotload
{
namespace
{

struct HostState
{
    engine::FrameDriver* driver = nullptr;
    std::function<void()> quit;
    bool started = false;
};

HostState& State()
{
    static HostState state;
    return state;
}

} // namespace

engine::FrameDriver* Host::Driver()
{
    return State().driver;
}

void Host::SetDriver(engine::FrameDriver* driver)
{
    State().driver = driver;
}

void Host::SetQuitHandler(std::function<void()> handler)
{
    State().quit = std::move(handler);
}

void Host::RunQuitHandler()
{
    std::function<void()> handler = std::exchange(State().quit, nullptr);
    if (handler)
    {
        handler();
    }
}

void Host::ReportStarted()
{
    State().started = true;
}

bool Host::Started()
{
    return State().started;
}

void Host::ResetForTests()
{
    State() = HostState{};
}

} // namespace hotload
