#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Exception.hpp"

namespace mox
{

// The fixed texts of the client's errors, in one place.
namespace ErrorText
{
inline constexpr std::string_view OutOfStructBound = "Out of struct bound";
inline constexpr std::string_view PoolObjectUsing = "pool object using";
inline constexpr std::string_view MissingSkin = "Menu must have a SkinAttribute to define skin";
inline constexpr std::string_view NotImplemented = "not implement";
inline constexpr std::string_view OnlyInEditor = "Only InEditor";
inline constexpr std::string_view InvalidCast = "Specified cast is not valid.";
inline constexpr std::string_view ArgumentCount = "Parameter count mismatch.";
inline constexpr std::string_view ArgumentOutOfRange = "Specified argument was out of the range of valid values.";
inline constexpr std::string_view KeyNotFound = "The given key was not present in the dictionary.";
inline constexpr std::string_view DuplicateKey = "An item with the same key has already been added.";
inline constexpr std::string_view InvalidOperation = "Operation is not valid due to the current state of the object.";
inline constexpr std::string_view NotSupported = "Specified method is not supported.";
inline constexpr std::string_view AssertionFailed = "Assertion failed.";
inline constexpr std::string_view NullReference = "Object reference not set to an instance of an object.";
} // namespace ErrorText

// Base of the client's errors; its what() is the error's message.
class Error : public engine::TracedError
{
public:
    explicit Error(const std::string& message) : engine::TracedError(message) {}
    std::string_view TypeName() const override { return "System.Exception"; }
};

// One error class: a type name for the logs and a default message, which callers may replace.
#define MOX_DEFINE_ERROR(Name, Base, LogTypeName, DefaultText)                                                         \
    class Name : public Base                                                                                           \
    {                                                                                                                  \
    public:                                                                                                            \
        Name() : Base(std::string(DefaultText)) {}                                                                     \
        explicit Name(const std::string& message) : Base(message) {}                                                   \
        std::string_view TypeName() const override { return LogTypeName; }                                             \
    };

MOX_DEFINE_ERROR(OutOfStructBound, Error, "System.Exception", ErrorText::OutOfStructBound)
MOX_DEFINE_ERROR(PoolObjectUsing, Error, "System.Exception", ErrorText::PoolObjectUsing)
MOX_DEFINE_ERROR(MissingSkin, Error, "System.Exception", ErrorText::MissingSkin)
MOX_DEFINE_ERROR(NotImplemented, Error, "System.NotImplementedException", ErrorText::NotImplemented)
MOX_DEFINE_ERROR(OnlyInEditor, Error, "System.Exception", ErrorText::OnlyInEditor)
MOX_DEFINE_ERROR(InvalidCast, Error, "System.InvalidCastException", ErrorText::InvalidCast)
MOX_DEFINE_ERROR(ArgumentCount, Error, "System.Reflection.TargetParameterCountException", ErrorText::ArgumentCount)
MOX_DEFINE_ERROR(ArgumentOutOfRange, Error, "System.ArgumentOutOfRangeException", ErrorText::ArgumentOutOfRange)
MOX_DEFINE_ERROR(KeyNotFound, Error, "System.Collections.Generic.KeyNotFoundException", ErrorText::KeyNotFound)
MOX_DEFINE_ERROR(DuplicateKey, Error, "System.ArgumentException", ErrorText::DuplicateKey)
MOX_DEFINE_ERROR(InvalidOperation, Error, "System.InvalidOperationException", ErrorText::InvalidOperation)
MOX_DEFINE_ERROR(NotSupported, Error, "System.NotSupportedException", ErrorText::NotSupported)
MOX_DEFINE_ERROR(AssertionFailed, Error, "System.Exception", ErrorText::AssertionFailed)
MOX_DEFINE_ERROR(NullReference, Error, "System.NullReferenceException", ErrorText::NullReference)

#undef MOX_DEFINE_ERROR

} // namespace mox
