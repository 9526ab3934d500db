#pragma once

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/engine/AsyncOperation.hpp"

namespace engine
{

class IRoutine;

// Wait instruction: resume once this many seconds of game time (scaled) have passed since the wait began.
struct WaitForSeconds
{
    float seconds = 0.0f;
};

// Wait instruction: the same on the clock's time, whatever the time scale.
struct WaitForSecondsRealtime
{
    float seconds = 0.0f;
};

// Wait instruction: resume in the end-of-frame phase of the frame in which it was yielded.
struct WaitForEndOfFrame
{
};

// What one step of a routine yields: nothing (resume next frame), a wait instruction, an operation to wait for,
// or a nested routine that runs to its end first. Copying a value without an operation or routine never
// allocates.
class Yield
{
public:
    enum class Kind
    {
        NextFrame,
        Seconds,
        RealSeconds,
        EndOfFrame,
        Operation,
        Nested,
    };

    Yield() = default;
    Yield(std::nullptr_t) {}
    Yield(WaitForSeconds wait) : m_kind(Kind::Seconds), m_seconds(wait.seconds) {}
    Yield(WaitForSecondsRealtime wait) : m_kind(Kind::RealSeconds), m_seconds(wait.seconds) {}
    Yield(WaitForEndOfFrame) : m_kind(Kind::EndOfFrame) {}
    Yield(std::shared_ptr<AsyncOperation> operation)
        : m_kind(operation ? Kind::Operation : Kind::NextFrame), m_operation(std::move(operation))
    {
    }
    template <std::derived_from<AsyncOperation> Op>
    Yield(std::shared_ptr<Op> operation) : Yield(std::shared_ptr<AsyncOperation>(std::move(operation)))
    {
    }
    Yield(std::shared_ptr<IRoutine> routine)
        : m_kind(routine ? Kind::Nested : Kind::NextFrame), m_routine(std::move(routine))
    {
    }
    template <std::derived_from<IRoutine> R>
    Yield(std::shared_ptr<R> routine) : Yield(std::shared_ptr<IRoutine>(std::move(routine)))
    {
    }
    // A routine value (a generator or a step object) moves into the yield.
    template <class R>
    requires std::derived_from<std::remove_cvref_t<R>, IRoutine> &&(!std::is_lvalue_reference_v<R>)Yield(R&& routine)
        : Yield(std::shared_ptr<IRoutine>(std::make_shared<std::remove_cvref_t<R>>(std::move(routine))))
    {
    }

    Kind kind() const { return m_kind; }
    float seconds() const { return m_seconds; }
    const std::shared_ptr<AsyncOperation>& operation() const { return m_operation; }
    const std::shared_ptr<IRoutine>& routine() const { return m_routine; }

private:
    Kind m_kind = Kind::NextFrame;
    float m_seconds = 0.0f;
    std::shared_ptr<AsyncOperation> m_operation;
    std::shared_ptr<IRoutine> m_routine;
};

// A stepped routine: the engine calls MoveNext once per resumption; Current is what the last step yielded.
class IRoutine
{
public:
    virtual ~IRoutine() = default;
    // Runs one step; false when the routine has ended.
    virtual bool MoveNext() = 0;
    virtual const Yield& Current() const = 0;
    virtual void Reset() = 0;
};

} // namespace engine
