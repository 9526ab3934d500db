#include "framework/core/IEnumeratorAwaitExtensions.hpp"

#include "framework/core/CoroutineManager.hpp"
#include "framework/core/Errors.hpp"

namespace client
{

using CoroutineAwaiter = IEnumeratorAwaitExtensions::CoroutineAwaiter;

CoroutineAwaiter::CoroutineAwaiter() : m_state(std::make_shared<State>()) {}

CoroutineAwaiter::~CoroutineAwaiter()
{
    if (m_registered && !m_state->isCompleted)
    {
        // The waiting frame is being destroyed: nothing must resume it later.
        m_state->continuation = nullptr;
        m_state->waiter = nullptr;
    }
}

bool CoroutineAwaiter::IsCompleted() const
{
    return m_state->isCompleted;
}

void CoroutineAwaiter::SetIsCompleted(bool value)
{
    m_state->isCompleted = value;
}

void CoroutineAwaiter::OnCompleted(std::function<void()> continuation)
{
    IEnumeratorAwaitExtensions::Assert(!m_state->continuation);
    IEnumeratorAwaitExtensions::Assert(!m_state->isCompleted);
    m_state->continuation = std::move(continuation);
}

void CoroutineAwaiter::GetResult() const
{
    IEnumeratorAwaitExtensions::Assert(m_state->isCompleted);
}

void CoroutineAwaiter::Complete()
{
    IEnumeratorAwaitExtensions::Assert(!m_state->isCompleted);
    m_state->isCompleted = true;
    m_state->waiter = nullptr;
    if (auto continuation = std::exchange(m_state->continuation, nullptr))
    {
        continuation();
    }
}

void CoroutineAwaiter::Abandon()
{
    if (m_state->isCompleted)
    {
        return;
    }
    m_state->abandoned = true;
    m_state->AbandonNow();
}

void CoroutineAwaiter::State::AbandonNow()
{
    detail::TaskPromiseBase* frame = std::exchange(waiter, nullptr);
    continuation = nullptr;
    detail::AbandonWaiter(frame);
}

IEnumeratorAwaitExtensions::InstructionWrappers::ReturnVoid::ReturnVoid(CoroutineAwaiter awaiter,
                                                                        engine::Yield instruction)
    : m_instruction(std::move(instruction)), m_awaiter(std::move(awaiter))
{
}

IEnumeratorAwaitExtensions::InstructionWrappers::ReturnVoid::~ReturnVoid()
{
    if (m_state != -1)
    {
        m_awaiter.Abandon();
    }
}

bool IEnumeratorAwaitExtensions::InstructionWrappers::ReturnVoid::MoveNext()
{
    switch (m_state)
    {
        case 0:
            m_state = 1;
            m_current = m_instruction;
            return true;
        case 1:
            m_state = -1;
            m_awaiter.Complete();
            return false;
        default:
            return false;
    }
}

void IEnumeratorAwaitExtensions::InstructionWrappers::ReturnVoid::Reset()
{
    throw mox::NotSupported();
}

CoroutineAwaiter IEnumeratorAwaitExtensions::GetAwaiter(engine::WaitForSeconds instruction)
{
    return GetAwaiterReturnVoid(instruction);
}

CoroutineAwaiter IEnumeratorAwaitExtensions::GetAwaiter(engine::WaitForEndOfFrame instruction)
{
    return GetAwaiterReturnVoid(instruction);
}

CoroutineAwaiter IEnumeratorAwaitExtensions::GetAwaiter(std::shared_ptr<engine::AsyncOperation> operation)
{
    return GetAwaiterReturnVoid(std::move(operation));
}

CoroutineAwaiter IEnumeratorAwaitExtensions::GetAwaiter(std::shared_ptr<engine::IRoutine> routine)
{
    return GetAwaiterReturnVoid(std::move(routine));
}

CoroutineAwaiter IEnumeratorAwaitExtensions::GetAwaiterReturnVoid(engine::Yield instruction)
{
    CoroutineAwaiter awaiter;
    kest::CoroutineManager::StartCoroutineEx(
        std::make_shared<InstructionWrappers::ReturnVoid>(awaiter, std::move(instruction)));
    return awaiter;
}

void IEnumeratorAwaitExtensions::Assert(bool condition)
{
    if (!condition)
    {
        throw mox::AssertionFailed();
    }
}

} // namespace client
