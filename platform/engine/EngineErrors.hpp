#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Exception.hpp"

namespace engine
{

// A call the object does not support (resetting a generator routine).
class NotSupportedError : public TracedError
{
public:
    NotSupportedError() : TracedError("Specified method is not supported.") {}
    std::string_view TypeName() const override { return "System.NotSupportedException"; }
};

// Use of a scene object that no longer lives, or of the scene layer when no scene manager is running.
class MissingObjectError : public TracedError
{
public:
    explicit MissingObjectError(const std::string& message) : TracedError(message) {}
    std::string_view TypeName() const override { return "MissingReferenceException"; }
};

} // namespace engine
