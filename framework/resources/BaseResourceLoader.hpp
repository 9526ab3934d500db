#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/core/AwaitOnce.hpp"
#include "framework/core/Delegate.hpp"
#include "framework/core/Errors.hpp"
#include "framework/core/Task.hpp"
#include "framework/resources/IResourceLoader.hpp"

namespace client
{

enum class ResError : std::int32_t
{
    None = 0,
    Error = 1,
};

// The success callback of a load: takes the loaded data.
template <class T>
using GenericLoadDelegate = mox::Delegate<void(const T&)>;

template <class T>
class BaseResourceLoader;

// Awaits a loader. A continuation registered before completion runs when the loader finishes: posted to the
// SyncContext that was current when it was registered, when there was one, else directly.
template <class T>
class ResAwaiter
{
public:
    explicit ResAwaiter(BaseResourceLoader<T>& loader) : awaitable(&loader) {}
    ResAwaiter(const ResAwaiter&) = delete;
    ResAwaiter& operator=(const ResAwaiter&) = delete;

    bool IsCompleted() const { return awaitable->Completed(); }
    void OnCompleted(std::function<void()> continuation);
    // The loader, once complete; before that raises InvalidOperation "result is not ready".
    BaseResourceLoader<T>& GetResult() const
    {
        if (!IsCompleted())
        {
            throw mox::InvalidOperation("result is not ready");
        }
        return *awaitable;
    }
    void SetResult(BaseResourceLoader<T>& loader) { result = &loader; }

    BaseResourceLoader<T>* awaitable;
    BaseResourceLoader<T>* result = nullptr;
};

// The base of the loaders of data type T: callbacks, completion, data, references and the cache key. The loader
// classes give Load, LoadAsync and LoadTask; here they raise "not implement". Main thread, except that
// AwaitCompleteAction may be changed from any thread.
template <class T>
class BaseResourceLoader : public IResourceLoader
{
public:
    BaseResourceLoader() : Awaiter(*this) {}
    BaseResourceLoader(const BaseResourceLoader&) = delete;
    BaseResourceLoader& operator=(const BaseResourceLoader&) = delete;
    ~BaseResourceLoader() override = default;

    std::int32_t Hash() const override { return m_hash; }
    const std::string& FullPath() const override { return fullPath; }
    // Stores the path and the cache key: 32-bit hash of the path + 32-bit hash of the loader's class, with
    // wrap-around (the key lives only for one run).
    void FullPath(std::string path)
    {
        fullPath = std::move(path);
        const auto pathHash = static_cast<std::uint32_t>(std::hash<std::string_view>{}(fullPath));
        const auto classHash = static_cast<std::uint32_t>(typeid(*this).hash_code());
        m_hash = static_cast<std::int32_t>(pathHash + classHash);
    }
    bool Completed() const override { return m_completed; }
    bool Failed() const override { return Error == ResError::Error; }

    IResourceLoader& Load() override { throw mox::NotImplemented(); }
    IResourceLoader& LoadAsync() override { throw mox::NotImplemented(); }
    // Starts the load and gives a task that completes with the data (or faults when the load fails).
    virtual client::Task<T> LoadTask(GenericLoadDelegate<T> callback)
    {
        (void)callback;
        throw mox::NotImplemented();
    }
    void Update() override {}
    virtual void Dispose() {}

    SuccessCallback& OnSuccessCallback() override { return m_onSuccess; }
    ErrorCallback& OnErrorCallback() override { return m_onError; }
    // Appends a typed success callback (an empty one is ignored).
    void AddSuccessCallback(GenericLoadDelegate<T> callback)
    {
        if (callback)
        {
            m_onSuccess.Add(SuccessCallback::DelegateType([callback](const std::any& data)
                                                          { callback(std::any_cast<const T&>(data)); }));
        }
    }

    // Sets Completed; calls the error callback with the loader when Error is set, else the success callback with
    // Data; then runs AwaitCompleteAction.
    void Finished() override
    {
        m_completed = true;
        if (Error == ResError::Error)
        {
            m_onError.Invoke(*this);
        }
        else
        {
            m_onSuccess.Invoke(std::any(Data));
        }
        AwaitCompleteAction.Invoke();
    }

    // Unless forced, keeps the loader while any party holds its data; else Dispose.
    void Unload(bool force) override
    {
        if (!force)
        {
            for (const void* reference : references)
            {
                if (reference != nullptr)
                {
                    return;
                }
            }
        }
        Dispose();
    }
    void Abort() override {}

    bool AdoptData(IResourceLoader& cached, const void* user) override
    {
        auto* same = dynamic_cast<BaseResourceLoader<T>*>(&cached);
        if (same == nullptr)
        {
            return false;
        }
        SetData(same->GetData(user));
        return true;
    }

    // Data, noting `user` among the parties that hold it.
    const T& GetData(const void* user)
    {
        references.push_back(user);
        return Data;
    }
    void SetData(T data) { Data = std::move(data); }

    ResAwaiter<T>& GetAwaiter() { return Awaiter; }

    // A path without a pack folder goes to "pack1/"; one that starts with "pack" or contains "|local" stays.
    static std::string CheckPack(std::string_view path)
    {
        if (path.find("|local") != std::string_view::npos || path.substr(0, 4) == "pack")
        {
            return std::string(path);
        }
        return "pack1/" + std::string(path);
    }

    // One co_await of the loader: gives the loader once it is complete (see AwaitOnce).
    AwaitOnce<ResAwaiter<T>> operator co_await() { return AwaitOnce<ResAwaiter<T>>(Awaiter); }

    mox::MulticastDelegate<void(), true> AwaitCompleteAction;
    ResAwaiter<T> Awaiter;
    std::vector<const void*> references;
    T Data{};
    ResError Error = ResError::None;

protected:
    bool m_completed = false;
    SuccessCallback m_onSuccess;
    ErrorCallback m_onError;
    std::int32_t m_hash = 0;
    std::string fullPath;
};

template <class T>
void ResAwaiter<T>::OnCompleted(std::function<void()> continuation)
{
    if (IsCompleted())
    {
        continuation();
        return;
    }
    ContinueOnCompletion(awaitable->AwaitCompleteAction, std::move(continuation), [this] { SetResult(*awaitable); });
}

// A holder of one piece of data; nothing uses it.
template <class T>
class Resource
{
public:
    explicit Resource(T data) : m_data(std::move(data)) {}
    const T& Data() const { return m_data; }

private:
    T m_data;
};

} // namespace client
