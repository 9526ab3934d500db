#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "framework/core/Delegate.hpp"

namespace client
{

// A loader of one asset: made per request, Completed once Finished has run, then kept by the resource cache.
// The success callback receives the loaded data (an std::any holding the loader's data type); the error
// callback receives the loader.
class IResourceLoader
{
public:
    using SuccessCallback = mox::MulticastDelegate<void(const std::any&)>;
    using ErrorCallback = mox::MulticastDelegate<void(IResourceLoader&)>;

    virtual ~IResourceLoader() = default;

    virtual std::int32_t Hash() const = 0;
    virtual const std::string& FullPath() const = 0;
    virtual bool Completed() const = 0;
    virtual IResourceLoader& Load() = 0;
    virtual IResourceLoader& LoadAsync() = 0;
    virtual void Update() = 0;
    virtual SuccessCallback& OnSuccessCallback() = 0;
    virtual ErrorCallback& OnErrorCallback() = 0;
    virtual void Finished() = 0;
    virtual void Unload(bool force) = 0;
    virtual void Abort() = 0;

    // Whether the load ended in error.
    virtual bool Failed() const = 0;
    // Takes the data of `cached` (a loader of the same class), recording `user` as taking it; false when the
    // data types differ.
    virtual bool AdoptData(IResourceLoader& cached, const void* user)
    {
        (void)cached;
        (void)user;
        return false;
    }
};

} // namespace client
