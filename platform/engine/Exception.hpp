#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/engine/StackTrace.hpp"

namespace engine
{

// Base of the errors the client raises: it remembers where it was raised and names its type the way the
// logs show it ("System.InvalidCastException").
class TracedError : public std::runtime_error
{
public:
    explicit TracedError(const std::string& message);

    virtual std::string_view TypeName() const = 0;
    const StackTrace& Trace() const { return m_trace; }

private:
    StackTrace m_trace;
};

// What a log line says about an error: its type, its message and where it was raised ("" when unknown).
struct ErrorReport
{
    std::string type;
    std::string message;
    std::string stackTrace;

    // "type: message", then the stack trace on the lines below when there is one.
    std::string FullText() const;
};

// Describes the exception being handled; call only inside a catch block.
ErrorReport DescribeCurrentException();

// Writes one error line for the exception being handled: prefix, type, message, then the stack trace.
// Call only inside a catch block.
void LogCurrentException(std::string_view prefix = {});

} // namespace engine
