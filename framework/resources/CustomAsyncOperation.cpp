/*
 * Lets a coroutine await a scene change, with SceneAwaiter reading the completion state from the
 * operation it points to.
 */
#include "framework/resources/CustomAsyncOperation.hpp"

#include "framework/core/Errors.hpp"

namespace client
{

bool SceneAwaiter::IsCompleted() const
{
    return awaitable->IsCompleted;
}

void SceneAwaiter::OnCompleted(std::function<void()> continuation)
{
    // A continuation added to AwaitCompleteAction after completion could wait forever, so it runs
    // here.
    if (IsCompleted())
    {
        continuation();
        return;
    }
    ContinueOnCompletion(awaitable->AwaitCompleteAction, std::move(continuation));
}

const std::any& SceneAwaiter::GetResult() const
{
    if (!IsCompleted())
    {
        throw mox::InvalidOperation();
    }
    return result;
}

} // namespace client
