/*
 * Records raw return addresses with backtrace and leaves the symbol lookup to ToString.
 */
#include "platform/engine/StackTrace.hpp"

#include <cstdlib>
#include <execinfo.h>

namespace engine
{

StackTrace StackTrace::Capture(int skipFrames)
{
    StackTrace trace;
    const int count = ::backtrace(trace.m_frames.data(), static_cast<int>(MaxFrames));
    trace.m_count = count > 0 ? static_cast<std::size_t>(count) : 0;
    trace.m_skip = skipFrames > 0 ? static_cast<std::size_t>(skipFrames) : 0;
    // Keeps m_count - m_skip from wrapping: 3 captured frames with a skip of 5 give a skip of 3,
    // and ToString returns an empty text.
    if (trace.m_skip > trace.m_count)
    {
        trace.m_skip = trace.m_count;
    }
    return trace;
}

std::string StackTrace::ToString() const
{
    if (m_count <= m_skip)
    {
        return {};
    }
    const int shown = static_cast<int>(m_count - m_skip);
    char** symbols = ::backtrace_symbols(m_frames.data() + m_skip, shown);
    std::string text;
    for (int i = 0; i < shown; ++i)
    {
        if (i > 0)
        {
            text += '\n';
        }
        // If the symbol lookup fails, each frame still gets its line, with "?" for the symbol.
        text += "  at ";
        text += symbols != nullptr ? symbols[i] : "?";
    }
    std::free(symbols); // NOLINT: backtrace_symbols allocates with malloc
    return text;
}

} // namespace engine
