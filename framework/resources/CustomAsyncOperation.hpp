#pragma once

#include <any>
#include <functional>
#include <memory>

#include "framework/core/AwaitOnce.hpp"
#include "framework/core/Delegate.hpp"
#include "platform/engine/AsyncOperation.hpp"

namespace client
{

class CustomAsyncOperation;

// Awaits a scene change. A continuation registered before completion runs when the change completes: posted to
// the SyncContext that was current when it was registered, when there was one, else directly. The result is never
// set.
class SceneAwaiter
{
public:
    explicit SceneAwaiter(CustomAsyncOperation& operation) : awaitable(&operation) {}
    SceneAwaiter(const SceneAwaiter&) = delete;
    SceneAwaiter& operator=(const SceneAwaiter&) = delete;

    bool IsCompleted() const;
    void OnCompleted(std::function<void()> continuation);
    // The (empty) result; only after completion, else InvalidOperation.
    const std::any& GetResult() const;

    CustomAsyncOperation* awaitable;
    std::any result;
};

// The awaitable handle of one scene change (see SceneSystem).
class CustomAsyncOperation
{
public:
    CustomAsyncOperation() : awaiter(*this) {}
    CustomAsyncOperation(const CustomAsyncOperation&) = delete;
    CustomAsyncOperation& operator=(const CustomAsyncOperation&) = delete;

    SceneAwaiter& GetAwaiter() { return awaiter; }

    // One co_await of the change (see AwaitOnce); after it, Failed tells whether the change failed.
    AwaitOnce<SceneAwaiter> operator co_await() { return AwaitOnce<SceneAwaiter>(awaiter); }

    std::shared_ptr<engine::AsyncOperation> AsyncOperation;
    bool IsCompleted = false;
    // Set, before completion, on a change that could not finish (see SceneSystem).
    bool Failed = false;
    mox::MulticastDelegate<void(), true> AwaitCompleteAction;
    SceneAwaiter awaiter;
};

} // namespace client
