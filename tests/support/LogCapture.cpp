/*
 * Subscribes to the engine log for the lifetime of one object and gathers each entry it is handed
 * in a vector, while the stderr sink is switched off. The subscriber and the queries take the same
 * mutex, so entries may arrive from another thread while a test reads. The queries scan the vector
 * in arrival order and return copies or plain values.
 */
#include "tests/support/LogCapture.hpp"

namespace testing_support
{

// The sink's state is read in the initializer, before the body turns it off, so that the
// destructor can put back what was there.
LogCapture::LogCapture() : m_hadStderr(engine::Log::StderrSink())
{
    engine::Log::SetStderrSink(false);
    m_token = engine::Log::Subscribe(
        [this](const engine::LogEntry& entry)
        {
            std::lock_guard lock(m_mutex);
            m_entries.push_back(entry);
        });
}

LogCapture::~LogCapture()
{
    // The callback holds `this`, so it is removed before the members it writes to are destroyed.
    engine::Log::Unsubscribe(m_token);
    engine::Log::SetStderrSink(m_hadStderr);
}

std::vector<engine::LogEntry> LogCapture::Entries() const
{
    std::lock_guard lock(m_mutex);
    return m_entries;
}

std::vector<std::string> LogCapture::Texts(engine::LogLevel level) const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> texts;
    for (const auto& entry : m_entries)
    {
        if (entry.level == level)
        {
            texts.push_back(entry.text);
        }
    }
    return texts;
}

std::size_t LogCapture::Count(const std::string& needle) const
{
    std::lock_guard lock(m_mutex);
    std::size_t count = 0;
    for (const auto& entry : m_entries)
    {
        count += entry.text.find(needle) != std::string::npos ? 1U : 0U;
    }
    return count;
}

std::string LogCapture::Dump() const
{
    std::lock_guard lock(m_mutex);
    std::string all;
    for (const auto& entry : m_entries)
    {
        all += entry.text + "\n";
    }
    return all;
}

bool LogCapture::Contains(const std::string& needle) const
{
    std::lock_guard lock(m_mutex);
    for (const auto& entry : m_entries)
    {
        if (entry.text.find(needle) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

void LogCapture::Clear()
{
    std::lock_guard lock(m_mutex);
    m_entries.clear();
}

} // namespace testing_support
