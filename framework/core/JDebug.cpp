#include "framework/core/JDebug.hpp"

#include <algorithm>
#include <mutex>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/Log.hpp"
#include "platform/engine/StoredSettings.hpp"

namespace client
{

namespace
{

std::mutex s_tagMutex;
std::string s_tag(JDebug::DefaultTag);
bool s_tagFixed = false;

// Fixes the tag for the rest of the run (LoadTag changes it no more) and gives it; every line does this first.
std::string FixTag()
{
    std::lock_guard lock(s_tagMutex);
    s_tagFixed = true;
    return s_tag;
}

void Write(engine::LogLevel level, std::string_view message, const std::source_location& caller)
{
    engine::Log::Write(level,
                       fmt::format("{0}:{1}:{2}", FixTag(), JDebug::CurrentClass(caller.function_name()), message));
}

// The text with every template argument list removed ("Foo<int>::Bar" -> "Foo::Bar").
std::string WithoutTemplateArguments(std::string_view text)
{
    std::string out;
    int depth = 0;
    for (const char c : text)
    {
        if (c == '<')
        {
            ++depth;
        }
        else if (c == '>')
        {
            depth = depth > 0 ? depth - 1 : 0;
        }
        else if (depth == 0)
        {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace

void JDebug::LoadTag(const engine::StoredSettings& settings)
{
    const std::optional<std::string> tag = settings.ReadSetting(
        TagSetting,
        [](std::string_view text, std::string& why) -> std::optional<std::string>
        {
            // A line break in the tag would split every line it starts.
            if (std::any_of(text.begin(), text.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
            {
                why = "a tag holds no control characters";
                return std::nullopt;
            }
            return std::string(text);
        });
    std::lock_guard lock(s_tagMutex);
    if (!s_tagFixed)
    {
        s_tag = tag.value_or(std::string(DefaultTag));
    }
}

std::string JDebug::TAG()
{
    std::lock_guard lock(s_tagMutex);
    return s_tag;
}

void JDebug::Log(std::string_view Msg, std::source_location caller)
{
    Write(engine::LogLevel::Info, Msg, caller);
}

void JDebug::LogWarning(std::string_view Msg, std::source_location caller)
{
    Write(engine::LogLevel::Warning, Msg, caller);
}

void JDebug::LogError(std::string_view Msg, std::source_location caller)
{
    Write(engine::LogLevel::Error, Msg, caller);
}

std::string JDebug::CurrentClass(std::string_view functionName)
{
    constexpr std::string_view NoClass = "{NoClass}";
    // The qualified name: before the parameter list, after the return type.
    const std::string plain = WithoutTemplateArguments(functionName.substr(0, functionName.find('(')));
    const std::size_t space = plain.rfind(' ');
    const std::string_view qualified = std::string_view(plain).substr(space == std::string::npos ? 0 : space + 1);
    const std::size_t last = qualified.rfind("::");
    if (last == std::string_view::npos)
    {
        return std::string(NoClass);
    }
    const std::string_view scope = qualified.substr(0, last);
    const std::size_t before = scope.rfind("::");
    const std::string_view owner = scope.substr(before == std::string_view::npos ? 0 : before + 2);
    if (owner.empty() || !(owner.front() >= 'A' && owner.front() <= 'Z'))
    {
        return std::string(NoClass);
    }
    return fmt::format("{{{}}}", owner);
}

} // namespace client
