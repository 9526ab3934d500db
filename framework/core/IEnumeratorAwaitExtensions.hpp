#pragma once

#include <concepts>
#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "framework/core/Task.hpp"
#include "platform/engine/AsyncOperation.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/Yield.hpp"

namespace client
{

// Lets our coroutines (Task, FireAndForget) wait for the engine's wait instructions: each await starts a small
// routine on CoroutineManager that yields the instruction and then completes the awaiter, so the coroutine
// resumes on the main thread, inside that routine's step, in the frame in which the wait ends.
class IEnumeratorAwaitExtensions
{
public:
    class CoroutineAwaiter
    {
    public:
        CoroutineAwaiter();
        CoroutineAwaiter(const CoroutineAwaiter& other) : m_state(other.m_state) {}
        CoroutineAwaiter& operator=(const CoroutineAwaiter&) = delete;
        ~CoroutineAwaiter();

        bool IsCompleted() const;
        void SetIsCompleted(bool value);
        // Registers the waiting function's continuation; once, and only before completion.
        void OnCompleted(std::function<void()> continuation);
        // Only after completion.
        void GetResult() const;
        // Marks the awaiter completed and resumes the waiting function; once.
        void Complete();
        // The awaited work will never complete (its routine was stopped): the waiting function never resumes;
        // a chain of our frames above it that owns itself is destroyed.
        void Abandon();

        bool await_ready() const { return IsCompleted(); }
        template <class P>
        void await_suspend(std::coroutine_handle<P> handle)
        {
            const std::shared_ptr<State> state = m_state;
            OnCompleted([handle] { handle.resume(); });
            m_registered = true;
            if constexpr (std::derived_from<P, detail::TaskPromiseBase>)
            {
                state->waiter = &handle.promise();
            }
            if (state->abandoned)
            {
                state->AbandonNow(); // may destroy this frame; nothing may follow
            }
        }
        void await_resume()
        {
            m_registered = false;
            GetResult();
        }

    private:
        struct State
        {
            std::function<void()> continuation;
            detail::TaskPromiseBase* waiter = nullptr;
            bool isCompleted = false;
            bool abandoned = false;
            void AbandonNow();
        };
        std::shared_ptr<State> m_state;
        bool m_registered = false;
    };

    struct InstructionWrappers
    {
        // Two steps: yield the instruction, then complete the awaiter.
        class ReturnVoid final : public engine::IRoutine
        {
        public:
            ReturnVoid(CoroutineAwaiter awaiter, engine::Yield instruction);
            ~ReturnVoid() override;
            bool MoveNext() override;
            const engine::Yield& Current() const override { return m_current; }
            // Refused with NotSupported.
            void Reset() override;

        private:
            int m_state = 0;
            engine::Yield m_current;
            engine::Yield m_instruction;
            CoroutineAwaiter m_awaiter;
        };
    };

    static CoroutineAwaiter GetAwaiter(engine::WaitForSeconds instruction);
    static CoroutineAwaiter GetAwaiter(engine::WaitForEndOfFrame instruction);
    static CoroutineAwaiter GetAwaiter(std::shared_ptr<engine::AsyncOperation> operation);
    static CoroutineAwaiter GetAwaiter(std::shared_ptr<engine::IRoutine> routine);
    static CoroutineAwaiter GetAwaiterReturnVoid(engine::Yield instruction);

    // Raises AssertionFailed when `condition` is false.
    static void Assert(bool condition);
};

template <>
struct AwaitAdapter<engine::WaitForSeconds>
{
    static auto Get(engine::WaitForSeconds w) { return IEnumeratorAwaitExtensions::GetAwaiter(w); }
};
template <>
struct AwaitAdapter<engine::WaitForEndOfFrame>
{
    static auto Get(engine::WaitForEndOfFrame w) { return IEnumeratorAwaitExtensions::GetAwaiter(w); }
};
template <class Op>
requires std::derived_from<Op, engine::AsyncOperation>
struct AwaitAdapter<std::shared_ptr<Op>>
{
    static auto Get(std::shared_ptr<Op> op)
    {
        return IEnumeratorAwaitExtensions::GetAwaiter(std::shared_ptr<engine::AsyncOperation>(std::move(op)));
    }
};
template <class R>
requires std::derived_from<R, engine::IRoutine>
struct AwaitAdapter<std::shared_ptr<R>>
{
    static auto Get(std::shared_ptr<R> routine)
    {
        return IEnumeratorAwaitExtensions::GetAwaiter(std::shared_ptr<engine::IRoutine>(std::move(routine)));
    }
};
template <>
struct AwaitAdapter<engine::Routine>
{
    static auto Get(engine::Routine&& routine)
    {
        return IEnumeratorAwaitExtensions::GetAwaiter(
            std::shared_ptr<engine::IRoutine>(std::make_shared<engine::Routine>(std::move(routine))));
    }
};

} // namespace client
