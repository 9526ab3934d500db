#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "framework/core/Errors.hpp"

namespace kest
{

// The record of one pending timer. The queue holds it by shared_ptr; a repeating timer keeps its record across
// firings.
class AbsTimerData
{
public:
    virtual ~AbsTimerData() = default;

    // The timer's name, also its key in the queue; names need not be unique.
    std::string Name;
    // Repeat interval in milliseconds; 0 or less fires once.
    std::int32_t NInterval = 0;
    // Due time in milliseconds of the timer clock.
    std::uint64_t UnNextTick = 0;

    virtual bool HasAction() const = 0;
    // Calls the action; a record without one raises NullReference.
    virtual void DoAction() = 0;
};

// A timer record whose action takes one argument, stored in Arg1. TimerData<> (T = void) has an action without
// arguments. An action of the wrong type does not compile.
template <class T = void>
class TimerData final : public AbsTimerData
{
public:
    using ActionType = std::function<void(T)>;

    T Arg1{};

    const ActionType& Action() const { return mAction; }
    void Action(ActionType action) { mAction = std::move(action); }

    bool HasAction() const override { return static_cast<bool>(mAction); }
    void DoAction() override
    {
        if (!mAction)
        {
            throw mox::NullReference();
        }
        mAction(Arg1);
    }

private:
    ActionType mAction;
};

template <>
class TimerData<void> final : public AbsTimerData
{
public:
    using ActionType = std::function<void()>;

    const ActionType& Action() const { return mAction; }
    void Action(ActionType action) { mAction = std::move(action); }

    bool HasAction() const override { return static_cast<bool>(mAction); }
    void DoAction() override
    {
        if (!mAction)
        {
            throw mox::NullReference();
        }
        mAction();
    }

private:
    ActionType mAction;
};

} // namespace kest
