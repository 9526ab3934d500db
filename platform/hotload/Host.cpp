#include "platform/hotload/Host.hpp"

#include <map>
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
    std::map<std::string, std::string, std::less<>> options;
    Host::ScriptVerbHandler scriptVerbs;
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

void Host::SetOption(std::string name, std::string value)
{
    State().options[std::move(name)] = std::move(value);
}

const std::string* Host::Option(std::string_view name)
{
    const auto& options = State().options;
    const auto it = options.find(name);
    return it != options.end() ? &it->second : nullptr;
}

void Host::SetScriptVerbHandler(ScriptVerbHandler handler)
{
    State().scriptVerbs = std::move(handler);
}

bool Host::RunScriptVerb(std::string_view verb, std::string_view value)
{
    // A copy: the handler may replace itself.
    const ScriptVerbHandler handler = State().scriptVerbs;
    return handler && handler(verb, value);
}

void Host::ResetForTests()
{
    State() = HostState{};
}

} // namespace hotload
