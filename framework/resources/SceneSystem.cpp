/*
 * Carries a scene change from request to finish as a small state machine that OnUpdate advances
 * once per frame. Both load calls record the request through Begin; a local change asks the engine
 * at once, a bundle change only after its resource loader completes. Both then poll the engine
 * operation until Complete or Fail ends the change.
 */
#include "framework/resources/SceneSystem.hpp"

#include <fmt/format.h>

#include "framework/core/Errors.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/SceneManager.hpp"

namespace client
{

SceneSystem::SceneSystem()
    : m_engineLoader([](std::string_view name)
                     { return engine::SceneManager::Require().LoadSceneAsync(name, engine::LoadSceneMode::Single); })
{
}

CustomAsyncOperation& SceneSystem::LoadLocalScene(std::string name, std::function<void()> onCompletion,
                                                  std::function<void(float)> onProgressCallback)
{
    CustomAsyncOperation& started =
        Begin(std::move(name), true, nullptr, std::move(onCompletion), std::move(onProgressCallback));
    // Begin has moved the name into the sceneName field, so the field is read here, not the
    // parameter.
    started.AsyncOperation = m_engineLoader(sceneName);
    if (!started.AsyncOperation)
    {
        Fail("the engine has no scene of that name");
    }
    return started;
}

CustomAsyncOperation& SceneSystem::LoadBundleScene(std::string name, IResourceLoader& bundleLoader,
                                                   std::function<void()> onCompletion,
                                                   std::function<void(float)> onProgressCallback)
{
    return Begin(std::move(name), false, &bundleLoader, std::move(onCompletion), std::move(onProgressCallback));
}

CustomAsyncOperation& SceneSystem::Begin(std::string name, bool local, IResourceLoader* bundleLoader,
                                         std::function<void()> onCompletion,
                                         std::function<void(float)> onProgressCallback)
{
    // Checked before any field is written, so a refused request leaves the running change as it
    // was.
    if (loading)
    {
        throw mox::InvalidOperation();
    }
    // Heap-allocated, so op and the references handed out earlier stay valid when the vector
    // grows.
    m_operations.push_back(std::make_unique<CustomAsyncOperation>());
    op = m_operations.back().get();
    sceneName = std::move(name);
    isLocal = local;
    resAbLoader = bundleLoader;
    // Without a completion callback a change would never end.
    onCompletionCallback = onCompletion ? std::move(onCompletion) : [] {};
    onProgress = std::move(onProgressCallback);
    abLoadCompleted = false;
    loading = true;
    return *op;
}

void SceneSystem::OnUpdate(float)
{
    if (!loading)
    {
        return;
    }
    if (isLocal)
    {
        UpdateLocal();
    }
    else
    {
        UpdateBundle();
    }
}

void SceneSystem::UpdateLocal()
{
    ProgressOrFinish();
}

void SceneSystem::UpdateBundle()
{
    if (op->IsCompleted)
    {
        return;
    }
    // If the Update of frame 3 completes the loader, that is noticed in frame 4, which starts the
    // engine load; frame 5 is the first to poll it.
    if (!resAbLoader->Completed())
    {
        resAbLoader->Update();
        return;
    }
    // Asked of the loader itself, so that one which failed before the change started counts too.
    if (resAbLoader->Failed())
    {
        Fail(fmt::format("its bundle '{}' did not load", resAbLoader->FullPath()));
        return;
    }
    if (!abLoadCompleted)
    {
        abLoadCompleted = true;
        op->AsyncOperation = m_engineLoader(sceneName);
        if (!op->AsyncOperation)
        {
            Fail("the engine has no scene of that name");
        }
        return;
    }
    ProgressOrFinish();
}

void SceneSystem::ProgressOrFinish()
{
    const engine::AsyncOperation& engineOp = *op->AsyncOperation;
    if (!engineOp.isDone() && onProgress)
    {
        onProgress(engineOp.progress());
    }
    // The frame that finds the operation done reports no progress, so onProgress gets no closing
    // 1.0.
    if (engineOp.isDone() && onCompletionCallback)
    {
        Complete();
    }
}

void SceneSystem::Complete()
{
    // Awaiters may start the next change, and Begin then overwrites op and the callback field. The
    // local reference and the exchanged callback keep hold of this change, and loading is cleared
    // first so that Begin accepts the request.
    CustomAsyncOperation& finished = *op;
    finished.IsCompleted = true;
    resAbLoader = nullptr;
    auto callback = std::exchange(onCompletionCallback, nullptr);
    loading = false;
    finished.AwaitCompleteAction.Invoke();
    callback();
}

void SceneSystem::Fail(std::string_view reason)
{
    engine::Log::Error(fmt::format("Scene change to '{}' failed: {}", sceneName, reason));
    CustomAsyncOperation& failed = *op;
    resAbLoader = nullptr;
    onCompletionCallback = nullptr;
    onProgress = nullptr;
    loading = false;
    failed.Failed = true;
    failed.IsCompleted = true;
    failed.AwaitCompleteAction.Invoke();
}

} // namespace client
