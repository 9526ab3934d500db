#include "framework/resources/CustomAsyncOperation.hpp"

#include "framework/core/Errors.hpp"
#include "platform/engine/SyncContext.hpp"

namespace client
{

bool SceneAwaiter::IsCompleted() const
{
    return awaitable->IsCompleted;
}

void SceneAwaiter::OnCompleted(std::function<void()> continuation)
{
    if (IsCompleted())
    {
        continuation();
        return;
    }
    engine::SyncContext* noted = engine::SyncContext::Current();
    awaitable->AwaitCompleteAction.Add(
        [noted, continuation = std::move(continuation)]
        {
            if (noted != nullptr && noted != engine::SyncContext::Current())
            {
                noted->Post(continuation);
            }
            else
            {
                continuation();
            }
        });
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
