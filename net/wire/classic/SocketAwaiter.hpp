#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

#include "framework/core/Errors.hpp"
#include "platform/engine/AsyncOperation.hpp"

namespace kest
{

// Reports whether an engine operation has finished; it never resumes anyone. Awaiting one that has finished
// goes straight on; awaiting an unfinished one raises the not-implemented error at the co_await instead of
// waiting for ever. Nothing in the client uses it.
class SocketAwaiter
{
public:
    using Continuation = std::function<void()>;

    explicit SocketAwaiter(std::shared_ptr<engine::AsyncOperation> asyncResult) : m_operation(std::move(asyncResult)) {}

    const std::shared_ptr<engine::AsyncOperation>& AsyncOperation() const { return m_operation; }
    void AsyncOperation(std::shared_ptr<engine::AsyncOperation> value) { m_operation = std::move(value); }

    bool IsCompleted() const { return m_operation != nullptr && m_operation->isDone(); }
    void GetResult() const {}
    // The continuation is dropped.
    void OnCompleted(const Continuation&) const {}
    [[noreturn]] void UnsafeOnCompleted(const Continuation&) const { throw mox::NotImplemented(); }

    bool await_ready() const { return IsCompleted(); }
    // Raised into the awaiting coroutine, which goes on at once with the error.
    [[noreturn]] void await_suspend(std::coroutine_handle<>) const { throw mox::NotImplemented(); }
    void await_resume() const { GetResult(); }

private:
    std::shared_ptr<engine::AsyncOperation> m_operation;
};

} // namespace kest
