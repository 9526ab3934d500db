#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Log.hpp"

namespace testing_support
{

// Records every log line written while it lives, and keeps them off stderr.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<engine::LogEntry> Entries() const;
    // The texts of the lines of one level, in order.
    std::vector<std::string> Texts(engine::LogLevel level) const;
    std::vector<std::string> Errors() const { return Texts(engine::LogLevel::Error); }
    // Whether any line (of any level) contains the given text.
    bool Contains(const std::string& needle) const;
    // The lines that contain it.
    std::size_t Count(const std::string& needle) const;
    // Every line's text, one a line (for a failing test's message).
    std::string Dump() const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<engine::LogEntry> m_entries;
    engine::Log::Token m_token;
    bool m_hadStderr;
};

} // namespace testing_support
