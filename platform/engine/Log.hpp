#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace engine
{

enum class LogLevel : std::uint8_t
{
    Info,
    Warning,
    Error,
};

// One line of the engine's log, as subscribers see it.
struct LogEntry
{
    LogLevel level = LogLevel::Info;
    std::string text;
    std::string stackTrace;
};

// The engine's log hub. Any thread may write; subscribers are called on the writing thread, in subscription
// order, outside the hub's lock, so a subscriber may itself log or unsubscribe.
class Log
{
public:
    using Subscriber = std::function<void(const LogEntry&)>;
    using Token = std::uint64_t;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text, std::string_view stackTrace = {});
    static void Write(LogLevel level, std::string_view text, std::string_view stackTrace = {});

    static Token Subscribe(Subscriber subscriber);
    static void Unsubscribe(Token token);

    // The stderr sink is on by default; tests that capture the log switch it off.
    static void SetStderrSink(bool enabled);
    static bool StderrSink();
};

const char* LevelName(LogLevel level);

// A value that must never reach the log in clear: it formats as "[redacted]".
class Secret
{
public:
    Secret() = default;
    explicit Secret(std::string value) : m_value(std::move(value)) {}

    const std::string& Reveal() const { return m_value; }
    bool Empty() const { return m_value.empty(); }

private:
    std::string m_value;
};

} // namespace engine

template <>
struct fmt::formatter<engine::Secret> : fmt::formatter<std::string_view>
{
    template <class Context>
    auto format(const engine::Secret&, Context& ctx) const
    {
        return fmt::formatter<std::string_view>::format("[redacted]", ctx);
    }
};
