/*
 * Turns errors into log text: TracedError captures a stack trace when built, and the functions
 * below sort the current exception into an ErrorReport and log it.
 */
#include "platform/engine/Exception.hpp"

#include <exception>

#include "platform/engine/Log.hpp"

namespace engine
{

TracedError::TracedError(const std::string& message) : std::runtime_error(message), m_trace(StackTrace::Capture(2)) {}

std::string ErrorReport::FullText() const
{
    std::string text = type + ": " + message;
    if (!stackTrace.empty())
    {
        text += '\n';
        text += stackTrace;
    }
    return text;
}

ErrorReport DescribeCurrentException()
{
    try
    {
        // Rethrows the exception being handled so that the clauses below can sort it by type; with
        // none active this ends the process. TracedError must come before its base std::exception.
        throw;
    }
    catch (const TracedError& e)
    {
        return {std::string(e.TypeName()), e.what(), e.Trace().ToString()};
    }
    catch (const std::exception& e)
    {
        return {"std::exception", e.what(), {}};
    }
    catch (...)
    {
        return {"unknown", "unknown error", {}};
    }
}

void LogCurrentException(std::string_view prefix)
{
    const ErrorReport report = DescribeCurrentException();
    std::string text(prefix);
    text += report.type;
    text += ": ";
    text += report.message;
    Log::Error(text, report.stackTrace);
}

} // namespace engine
