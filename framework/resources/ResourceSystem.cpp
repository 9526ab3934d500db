/*
 * Runs the load queue, the stepping of task loads and the cache they both fill. A queued loader
 * becomes current through StartTop or Next, is stepped by OnUpdate, and reports through its
 * callbacks to OnCurrentDone, which caches a success and calls Next. Task loads bypass the queue:
 * they are stepped side by side and leave the list once completed.
 */
#include "framework/resources/ResourceSystem.hpp"

#include <algorithm>

#include "framework/resources/ResourceUtils.hpp"
#include "platform/engine/Exception.hpp"

namespace client
{

ResourceSystem::ResourceSystem()
{
    ResourceUtils::InitPath();
}

void ResourceSystem::OnInitialize()
{
    cachedResources.clear();
}

void ResourceSystem::OnUpdate(float)
{
    if (currentLoader && !currentLoader->Completed())
    {
        const std::shared_ptr<IResourceLoader> loader = currentLoader; // it may hand over while it runs
        loader->Update();
    }
    if (!m_tracked.empty())
    {
        // An Update can run callbacks that track further loaders, and growing m_tracked would
        // invalidate the iteration. Loaders added meanwhile get their first step next frame.
        const std::vector<std::shared_ptr<IResourceLoader>> tracked = m_tracked;
        for (const auto& loader : tracked)
        {
            if (!loader->Completed())
            {
                loader->Update();
            }
        }
        DropCompletedTracked();
    }
}

std::shared_ptr<IResourceLoader> ResourceSystem::GetCachedResource(std::int32_t hash) const
{
    const auto found = cachedResources.find(hash);
    return found == cachedResources.end() ? nullptr : found->second;
}

std::shared_ptr<IResourceLoader> ResourceSystem::Hit(const IResourceLoader& fresh) const
{
    std::shared_ptr<IResourceLoader> cached = GetCachedResource(fresh.Hash());
    // Different paths may share a Hash, so the path is compared too. The typeid test compares the
    // dynamic classes, which is what lets callers cast the hit to the fresh loader's type.
    if (!cached || typeid(*cached) != typeid(fresh) || cached->FullPath() != fresh.FullPath())
    {
        return nullptr;
    }
    return cached;
}

void ResourceSystem::AddToCache(const std::shared_ptr<IResourceLoader>& loader)
{
    // The first loader under a Hash stays; a later one with the same Hash is not stored.
    cachedResources.try_emplace(loader->Hash(), loader);
}

void ResourceSystem::PushLoader(std::shared_ptr<IResourceLoader> loader)
{
    pendingLoaders.push_back(std::move(loader));
}

void ResourceSystem::GCCollection(bool force)
{
    for (const auto& [hash, loader] : cachedResources)
    {
        loader->Unload(force);
    }
}

void ResourceSystem::HookCompletion(const std::shared_ptr<IResourceLoader>& loader)
{
    // A raw pointer, because a shared one inside the loader's own callback would keep the loader
    // alive through itself.
    const IResourceLoader* raw = loader.get();
    loader->OnSuccessCallback().Add(
        IResourceLoader::SuccessCallback::DelegateType([this, raw](const std::any&) { OnCurrentDone(raw, true); }));
    loader->OnErrorCallback().Add(
        IResourceLoader::ErrorCallback::DelegateType([this, raw](IResourceLoader&) { OnCurrentDone(raw, false); }));
}

void ResourceSystem::StartTop()
{
    currentLoader = pendingLoaders.back();
    pendingLoaders.pop_back();
    HookCompletion(currentLoader);
    // LoadAsync may complete at once and move currentLoader on, so this copy keeps the loader
    // alive and lets the handler tell whether it is still the current one.
    const std::shared_ptr<IResourceLoader> loader = currentLoader;
    try
    {
        loader->LoadAsync();
    }
    catch (...)
    {
        // A loader that can not start must not hold up the queue.
        if (currentLoader == loader)
        {
            currentLoader.reset();
        }
        throw;
    }
}

void ResourceSystem::OnCurrentDone(const IResourceLoader* loader, bool succeeded)
{
    // Ignores a loader that is no longer current, such as one whose start threw and was passed
    // over, so the queue does not advance twice.
    if (!currentLoader || currentLoader.get() != loader)
    {
        return;
    }
    const std::shared_ptr<IResourceLoader> done = currentLoader;
    if (succeeded)
    {
        AddToCache(done);
    }
    Next();
}

void ResourceSystem::Next()
{
    while (!pendingLoaders.empty())
    {
        const std::shared_ptr<IResourceLoader> next = pendingLoaders.back();
        pendingLoaders.pop_back();
        currentLoader = next;
        HookCompletion(next);
        // The cache is asked again here because an earlier load may have stored the same asset
        // while this one waited.
        if (std::shared_ptr<IResourceLoader> cached = Hit(*next); cached && next->AdoptData(*cached, this))
        {
            next->Finished(); // its completion step moves the queue on
            return;
        }
        try
        {
            next->LoadAsync();
            return;
        }
        catch (...)
        {
            // Logged rather than rethrown: this runs inside a completion callback, and the loop
            // must go on to the next queued loader.
            engine::LogCurrentException("ResourceSystem--a queued load could not start: ");
        }
    }
    currentLoader.reset();
}

void ResourceSystem::Track(const std::shared_ptr<IResourceLoader>& loader)
{
    m_tracked.push_back(loader);
    const IResourceLoader* raw = loader.get();
    loader->OnSuccessCallback().Add(
        IResourceLoader::SuccessCallback::DelegateType([this, raw](const std::any&) { OnTrackedSucceeded(raw); }));
}

void ResourceSystem::OnTrackedSucceeded(const IResourceLoader* loader)
{
    const auto found = std::find_if(m_tracked.begin(), m_tracked.end(),
                                    [&](const std::shared_ptr<IResourceLoader>& l) { return l.get() == loader; });
    if (found != m_tracked.end())
    {
        AddToCache(*found);
    }
}

void ResourceSystem::DropCompletedTracked()
{
    // Failed loads leave here as well; they were never cached, since Track hooks only the success
    // callback.
    std::erase_if(m_tracked, [](const std::shared_ptr<IResourceLoader>& l) { return l->Completed(); });
}

} // namespace client
