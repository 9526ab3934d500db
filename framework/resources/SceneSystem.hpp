#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/ISystem.hpp"
#include "framework/core/TypeName.hpp"
#include "framework/resources/CustomAsyncOperation.hpp"
#include "framework/resources/IResourceLoader.hpp"
#include "platform/engine/AsyncOperation.hpp"

namespace client
{

// Drives one scene change at a time, once per frame: a scene built into the application (loaded by the
// engine's scene loader) or a scene in an asset bundle (its bundle loaded first through a resource loader).
// Progress and completion go to callbacks; the change can be awaited through the returned operation.
//
// A change that cannot finish (the bundle loader failed, before the change or during it; the engine does not know
// the scene) ends with one error line naming the scene: `loading` false, the operation marked Failed and completed
// (awaiters resume and can read Failed), the completion callback not called.
class SceneSystem final : public mox::core::ISystem, public mox::core::IUpdate
{
    MOX_TYPE_NAME(SceneSystem, "SceneSystem")

public:
    using EngineLoader = std::function<std::shared_ptr<engine::AsyncOperation>(std::string_view sceneName)>;

    SceneSystem();

    void OnInitialize() override {}
    void OnDeInitialize() override {}
    void OnUpdate(float deltaTime) override;

    // Starts a change to a scene built into the application. InvalidOperation while a change is in progress.
    CustomAsyncOperation& LoadLocalScene(std::string name, std::function<void()> onCompletion = {},
                                         std::function<void(float)> onProgress = {});
    // Starts a change to a scene in a bundle; `bundleLoader` is loading that bundle (LoadAsync called, or it
    // loads in its Update) and must outlive the change. InvalidOperation while a change is in progress.
    CustomAsyncOperation& LoadBundleScene(std::string name, IResourceLoader& bundleLoader,
                                          std::function<void()> onCompletion = {},
                                          std::function<void(float)> onProgress = {});

    bool IsLoading() const { return loading; }
    // Where the engine's scene loads go: the running scene manager (single mode) unless replaced, e.g. by
    // a scripted operation in tests.
    void SetEngineLoader(EngineLoader loader) { m_engineLoader = std::move(loader); }

private:
    CustomAsyncOperation& Begin(std::string name, bool local, IResourceLoader* bundleLoader,
                                std::function<void()> onCompletion, std::function<void(float)> onProgress);
    void UpdateLocal();
    void UpdateBundle();
    // The engine operation's progress while it runs; the finishing step once it is done.
    void ProgressOrFinish();
    void Complete();
    void Fail(std::string_view reason);

    CustomAsyncOperation* op = nullptr;
    std::function<void()> onCompletionCallback;
    std::function<void(float)> onProgress;
    IResourceLoader* resAbLoader = nullptr;
    bool isLocal = false;
    bool abLoadCompleted = false;
    std::string sceneName;
    bool loading = false;

    EngineLoader m_engineLoader;
    // Every operation handed out stays valid for the life of the system (scene changes are few).
    std::vector<std::unique_ptr<CustomAsyncOperation>> m_operations;
};

} // namespace client
