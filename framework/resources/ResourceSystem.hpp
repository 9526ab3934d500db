#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "framework/core/ISystem.hpp"
#include "framework/core/Task.hpp"
#include "framework/core/TypeName.hpp"
#include "framework/resources/AssetBundleLoader.hpp"
#include "framework/resources/BaseResourceLoader.hpp"
#include "framework/resources/IResourceLoader.hpp"
#include "framework/resources/LocalResourceLoader.hpp"
#include "framework/resources/RawAssetLoader.hpp"
#include "platform/engine/AsyncOperation.hpp"
#include "platform/engine/Yield.hpp"

namespace client
{

template <class T>
class LoadResourceRoutine;

// Loads assets by path through loader objects and keeps every finished loader in a cache by its Hash, so that a
// second request for the same asset is served from memory. Loads are synchronous, queued asynchronous (one
// current at a time, the queue last in first out), task-based or a stepped routine. Each frame the current
// loader and the running task loads are stepped (their Update). Main thread only.
//
// A cache hit needs the same Hash, the same loader class and the same FullPath; only loads that succeeded are
// cached. A failed queued load is not cached but still hands over to the next queued one.
class ResourceSystem final : public mox::core::ISystem, public mox::core::IUpdate
{
    MOX_TYPE_NAME(ResourceSystem, "ResourceSystem")

public:
    enum class ResRawType : std::int32_t
    {
        Normal = 0,
        Resources = 1,
        AssetBundle = 2,
    };

    // Works out the resource paths (ResourceUtils::InitPath).
    ResourceSystem();

    void OnInitialize() override;
    void OnDeInitialize() override {}
    void OnUpdate(float deltaTime) override;
    void CancelAllLoader() {}
    void CancelLoader() {}

    // --- synchronous
    template <class T>
    std::shared_ptr<BaseResourceLoader<T>> LoadResource(std::string_view url, ResRawType rawType,
                                                        GenericLoadDelegate<T> loadDelegate = {});
    template <class T>
    std::shared_ptr<BaseResourceLoader<T>> LoadResource(std::shared_ptr<BaseResourceLoader<T>> loader,
                                                        GenericLoadDelegate<T> loadDelegate = {});

    // --- queued asynchronous
    template <class T>
    std::shared_ptr<BaseResourceLoader<T>> LoadResourceAsync(std::string_view url, ResRawType rawType,
                                                             GenericLoadDelegate<T> loadDelegate = {});
    template <class T>
    std::shared_ptr<BaseResourceLoader<T>> LoadResourceAsync(std::shared_ptr<BaseResourceLoader<T>> loader,
                                                             GenericLoadDelegate<T> loadDelegate = {});

    // --- task and routine forms (Resources: "not implement"; Normal: "Only InEditor")
    template <class T>
    client::Task<T> LoadResourceAsyncTask(std::string_view url, ResRawType rawType,
                                          GenericLoadDelegate<T> loadDelegate = {});
    template <class T>
    std::shared_ptr<LoadResourceRoutine<T>> LoadResourceIEnumeratorAsync(std::string_view url, ResRawType rawType,
                                                                         GenericLoadDelegate<T> loadDelegate = {});

    std::shared_ptr<IResourceLoader> GetCachedResource(std::int32_t hash) const;
    void PushLoader(std::shared_ptr<IResourceLoader> loader);
    // Unload(force) on every cached loader; the entries stay.
    void GCCollection(bool force);

    const std::shared_ptr<IResourceLoader>& CurrentLoader() const { return currentLoader; }
    std::size_t PendingCount() const { return pendingLoaders.size(); }
    std::size_t CachedCount() const { return cachedResources.size(); }

    // The loader of a url for a kind (AssetBundle: url + ".ab"). ArgumentOutOfRange naming "rawType" for another
    // value.
    template <class T>
    static std::shared_ptr<BaseResourceLoader<T>> MakeLoader(std::string_view url, ResRawType rawType);

private:
    template <class T>
    friend class LoadResourceRoutine;

    // The cached loader that serves `fresh`: same Hash, class and FullPath.
    std::shared_ptr<IResourceLoader> Hit(const IResourceLoader& fresh) const;
    // When the cache serves `fresh`: the delegate (moved) joins its success callbacks, the cached data is set and
    // it finishes; whether it was served. The delegate is left alone otherwise.
    template <class T>
    bool FinishFromCache(BaseResourceLoader<T>& fresh, GenericLoadDelegate<T>& loadDelegate);
    void AddToCache(const std::shared_ptr<IResourceLoader>& loader);
    // Starts the top of the queue as the current load (its exception goes to the caller).
    void StartTop();
    // Hooks the completion step to the loader's callbacks.
    void HookCompletion(const std::shared_ptr<IResourceLoader>& loader);
    void OnCurrentDone(const IResourceLoader* loader, bool succeeded);
    // Moves on to the next queued loader, or clears the current one.
    void Next();
    // Keeps a task load stepping each frame until it completes; cached when it succeeds.
    void Track(const std::shared_ptr<IResourceLoader>& loader);
    void OnTrackedSucceeded(const IResourceLoader* loader);
    void DropCompletedTracked();

    std::map<std::int32_t, std::shared_ptr<IResourceLoader>> cachedResources;
    std::vector<std::shared_ptr<IResourceLoader>> pendingLoaders; // a stack: the back is the top
    std::shared_ptr<IResourceLoader> currentLoader;
    std::vector<std::shared_ptr<IResourceLoader>> m_tracked;
};

// An engine operation that is done once a task has completed.
template <class T>
class TaskOperation final : public engine::AsyncOperation
{
public:
    explicit TaskOperation(std::shared_ptr<client::Task<T>> task) : m_task(std::move(task)) {}
    bool isDone() const override { return m_task->IsCompleted(); }
    float progress() const override { return isDone() ? 1.0f : 0.0f; }

private:
    std::shared_ptr<client::Task<T>> m_task;
};

// The routine form of a load: its first step starts the load (or serves the cache) and yields an operation that
// is done when the load's task completes; the next step caches a successful loader and ends.
template <class T>
class LoadResourceRoutine final : public engine::IRoutine
{
public:
    LoadResourceRoutine(ResourceSystem& system, std::string url, ResourceSystem::ResRawType rawType,
                        GenericLoadDelegate<T> loadDelegate)
        : m_system(&system), m_url(std::move(url)), m_rawType(rawType), m_delegate(std::move(loadDelegate))
    {
    }

    bool MoveNext() override
    {
        switch (m_step++)
        {
            case 0:
            {
                std::shared_ptr<BaseResourceLoader<T>> loader = ResourceSystem::MakeLoader<T>(m_url, m_rawType);
                if (auto cached = m_system->Hit(*loader))
                {
                    auto& same = static_cast<BaseResourceLoader<T>&>(*cached);
                    const T& data = same.GetData(m_system);
                    if (m_delegate)
                    {
                        m_delegate(data);
                    }
                    m_task = std::make_shared<client::Task<T>>(Ready(data));
                }
                else
                {
                    m_task = std::make_shared<client::Task<T>>(loader->LoadTask(m_delegate));
                    m_loader = loader;
                    if (!loader->Completed())
                    {
                        m_system->Track(loader);
                    }
                }
                m_current = engine::Yield(std::make_shared<TaskOperation<T>>(m_task));
                return true;
            }
            case 1:
                if (m_loader && m_loader->Completed() && !m_loader->Failed())
                {
                    m_system->AddToCache(m_loader);
                }
                m_current = engine::Yield();
                return false;
            default:
                return false;
        }
    }
    const engine::Yield& Current() const override { return m_current; }
    void Reset() override {}

    // The load's task (after the first step).
    const std::shared_ptr<client::Task<T>>& LoadTaskOf() const { return m_task; }

private:
    static client::Task<T> Ready(T data) { co_return data; }

    ResourceSystem* m_system;
    std::string m_url;
    ResourceSystem::ResRawType m_rawType;
    GenericLoadDelegate<T> m_delegate;
    int m_step = 0;
    engine::Yield m_current;
    std::shared_ptr<client::Task<T>> m_task;
    std::shared_ptr<BaseResourceLoader<T>> m_loader;
};

template <class T>
std::shared_ptr<BaseResourceLoader<T>> ResourceSystem::MakeLoader(std::string_view url, ResRawType rawType)
{
    switch (rawType)
    {
        case ResRawType::AssetBundle:
            return std::make_shared<AssetBundleLoader<T>>(std::string(url) +
                                                          std::string(ResourceUtils::ASSET_BUNDLE_EXT));
        case ResRawType::Resources:
            return std::make_shared<LocalResourceLoader<T>>(std::string(url));
        case ResRawType::Normal:
            return std::make_shared<RawAssetLoader<T>>(std::string(url));
    }
    throw mox::ArgumentOutOfRange(std::string(mox::ErrorText::ArgumentOutOfRange) + " (Parameter 'rawType')");
}

template <class T>
bool ResourceSystem::FinishFromCache(BaseResourceLoader<T>& fresh, GenericLoadDelegate<T>& loadDelegate)
{
    const std::shared_ptr<IResourceLoader> cached = Hit(fresh);
    if (cached == nullptr)
    {
        return false;
    }
    fresh.AddSuccessCallback(std::move(loadDelegate));
    fresh.SetData(static_cast<BaseResourceLoader<T>&>(*cached).GetData(this));
    fresh.Finished();
    return true;
}

template <class T>
std::shared_ptr<BaseResourceLoader<T>> ResourceSystem::LoadResource(std::string_view url, ResRawType rawType,
                                                                    GenericLoadDelegate<T> loadDelegate)
{
    std::shared_ptr<BaseResourceLoader<T>> loader = MakeLoader<T>(url, rawType);
    if (FinishFromCache(*loader, loadDelegate))
    {
        return loader;
    }
    return LoadResource<T>(std::move(loader), std::move(loadDelegate));
}

template <class T>
std::shared_ptr<BaseResourceLoader<T>> ResourceSystem::LoadResource(std::shared_ptr<BaseResourceLoader<T>> loader,
                                                                    GenericLoadDelegate<T> loadDelegate)
{
    loader->AddSuccessCallback(std::move(loadDelegate));
    loader->Load();
    if (loader->Completed() && !loader->Failed())
    {
        AddToCache(loader);
    }
    return loader;
}

template <class T>
std::shared_ptr<BaseResourceLoader<T>> ResourceSystem::LoadResourceAsync(std::string_view url, ResRawType rawType,
                                                                         GenericLoadDelegate<T> loadDelegate)
{
    std::shared_ptr<BaseResourceLoader<T>> loader = MakeLoader<T>(url, rawType);
    if (FinishFromCache(*loader, loadDelegate))
    {
        return loader;
    }
    return LoadResourceAsync<T>(std::move(loader), std::move(loadDelegate));
}

template <class T>
std::shared_ptr<BaseResourceLoader<T>> ResourceSystem::LoadResourceAsync(std::shared_ptr<BaseResourceLoader<T>> loader,
                                                                         GenericLoadDelegate<T> loadDelegate)
{
    loader->AddSuccessCallback(std::move(loadDelegate));
    pendingLoaders.push_back(loader);
    if (currentLoader && !currentLoader->Completed())
    {
        return loader;
    }
    StartTop();
    return loader;
}

template <class T>
client::Task<T> ResourceSystem::LoadResourceAsyncTask(std::string_view url, ResRawType rawType,
                                                      GenericLoadDelegate<T> loadDelegate)
{
    std::shared_ptr<BaseResourceLoader<T>> loader = MakeLoader<T>(url, rawType);
    if (auto cached = Hit(*loader))
    {
        const T& data = static_cast<BaseResourceLoader<T>&>(*cached).GetData(this);
        if (loadDelegate)
        {
            loadDelegate(data);
        }
        co_return data;
    }
    client::Task<T> task = loader->LoadTask(std::move(loadDelegate));
    if (!loader->Completed())
    {
        Track(loader);
    }
    co_return co_await task;
}

template <class T>
std::shared_ptr<LoadResourceRoutine<T>>
ResourceSystem::LoadResourceIEnumeratorAsync(std::string_view url, ResRawType rawType,
                                             GenericLoadDelegate<T> loadDelegate)
{
    return std::make_shared<LoadResourceRoutine<T>>(*this, std::string(url), rawType, std::move(loadDelegate));
}

} // namespace client
