/*
 * Fans each log line out to stderr and to the subscribers. A published subscriber list is never
 * changed: Subscribe and Unsubscribe build a new vector and replace the pointer under the hub's
 * mutex, while Write shares the current one and calls it with no lock held. A write already under
 * way may therefore still call a subscriber after its Unsubscribe has returned.
 */
#include "platform/engine/Log.hpp"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine
{
namespace
{

struct Slot
{
    Log::Token token;
    Log::Subscriber subscriber;
};

using SlotList = std::vector<Slot>;

struct Hub
{
    std::mutex mutex;
    std::shared_ptr<const SlotList> slots = std::make_shared<const SlotList>();
    // Tokens count up from 1, so a caller can keep 0 for "not subscribed".
    Log::Token nextToken = 1;
    std::atomic<bool> stderrSink{true};
    // Keeps a line and its stack trace together, without making Subscribe wait for the output.
    std::mutex stderrMutex;
};

Hub& TheHub()
{
    // Never destroyed: threads may still log while the process exits.
    static Hub* hub = new Hub();
    return *hub;
}

} // namespace

const char* LevelName(LogLevel level)
{
    switch (level)
    {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Info(std::string_view text)
{
    Write(LogLevel::Info, text);
}

void Log::Warning(std::string_view text)
{
    Write(LogLevel::Warning, text);
}

void Log::Error(std::string_view text, std::string_view stackTrace)
{
    Write(LogLevel::Error, text, stackTrace);
}

void Log::Write(LogLevel level, std::string_view text, std::string_view stackTrace)
{
    Hub& hub = TheHub();
    std::shared_ptr<const SlotList> slots;
    {
        std::lock_guard lock(hub.mutex);
        slots = hub.slots;
    }
    if (hub.stderrSink.load(std::memory_order_relaxed))
    {
        std::lock_guard lock(hub.stderrMutex);
        // The views need not end in a null character, so the length goes along as the precision,
        // which printf takes as an int.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
        if (!stackTrace.empty())
        {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(stackTrace.size()), stackTrace.data());
        }
    }
    // Without subscribers the two string copies below are saved.
    if (slots->empty())
    {
        return;
    }
    const LogEntry entry{level, std::string(text), std::string(stackTrace)};
    for (const Slot& slot : *slots)
    {
        slot.subscriber(entry);
    }
}

Log::Token Log::Subscribe(Subscriber subscriber)
{
    Hub& hub = TheHub();
    std::lock_guard lock(hub.mutex);
    // A copy, because a writer may be walking the old list right now.
    auto next = std::make_shared<SlotList>(*hub.slots);
    const Token token = hub.nextToken++;
    next->push_back(Slot{token, std::move(subscriber)});
    hub.slots = std::move(next);
    return token;
}

void Log::Unsubscribe(Token token)
{
    Hub& hub = TheHub();
    std::lock_guard lock(hub.mutex);
    auto next = std::make_shared<SlotList>();
    for (const Slot& slot : *hub.slots)
    {
        if (slot.token != token)
        {
            next->push_back(slot);
        }
    }
    hub.slots = std::move(next);
}

void Log::SetStderrSink(bool enabled)
{
    TheHub().stderrSink.store(enabled, std::memory_order_relaxed);
}

bool Log::StderrSink()
{
    return TheHub().stderrSink.load(std::memory_order_relaxed);
}

} // namespace engine
