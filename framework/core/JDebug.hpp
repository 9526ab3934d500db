#pragma once

#include <source_location>
#include <string>
#include <string_view>

namespace engine
{
class StoredSettings;
}

namespace client
{

// A tagged logger: "{TAG}:{caller class}:{message}" at the info, warning and error levels. The caller class is
// the simple name of the class whose member function made the call, "{NoClass}" outside a class (namespaces
// are lowercase in this code base, classes are not). Any thread.
class JDebug
{
public:
    // The stored setting that holds the tag, and the tag without it.
    static constexpr std::string_view TagSetting = "JDebugTag";
    static constexpr std::string_view DefaultTag = "Client";

    // Takes the tag from the stored settings (the default without the setting); only before the first line (the
    // tag is fixed then). A tag that is not a text or holds a control character raises engine::MalformedSetting.
    static void LoadTag(const engine::StoredSettings& settings);
    static std::string TAG();

    static void Log(std::string_view Msg, std::source_location caller = std::source_location::current());
    static void LogWarning(std::string_view Msg, std::source_location caller = std::source_location::current());
    static void LogError(std::string_view Msg, std::source_location caller = std::source_location::current());

    // "{Name}" of the class declaring the function a compiler names ("void client::Foo::Bar(int)" -> "{Foo}"),
    // "{NoClass}" for none.
    static std::string CurrentClass(std::string_view functionName);
};

} // namespace client
