#pragma once

#include <coroutine>
#include <exception>
#include <utility>

#include "platform/engine/EngineErrors.hpp"
#include "platform/engine/Yield.hpp"

namespace engine
{

// A routine written as a C++ coroutine with co_yield:
//     engine::Routine Blink() { for (;;) { Toggle(); co_yield engine::WaitForSeconds{0.5f}; } }
// Nothing runs until the first MoveNext. An exception thrown by a step comes out of that MoveNext, after which
// the routine has ended. Destroying the routine destroys its frame and its locals.
class Routine final : public IRoutine
{
public:
    struct promise_type
    {
        Yield current;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(Yield value)
        {
            current = std::move(value);
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other)
        {
            Destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    ~Routine() override { Destroy(); }

    bool MoveNext() override
    {
        if (!m_handle || m_handle.done())
        {
            return false;
        }
        m_handle.promise().current = Yield();
        m_handle.resume();
        if (m_handle.promise().error)
        {
            std::rethrow_exception(std::exchange(m_handle.promise().error, nullptr));
        }
        return !m_handle.done();
    }

    const Yield& Current() const override { return m_handle ? m_handle.promise().current : s_none; }

    // A generator cannot start over.
    void Reset() override { throw NotSupportedError(); }

private:
    explicit Routine(std::coroutine_handle<promise_type> handle) : m_handle(handle) {}
    void Destroy()
    {
        if (m_handle)
        {
            std::exchange(m_handle, {}).destroy();
        }
    }

    static inline const Yield s_none{};
    std::coroutine_handle<promise_type> m_handle;
};

} // namespace engine
