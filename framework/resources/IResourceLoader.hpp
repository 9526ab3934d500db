#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "framework/core/Delegate.hpp"

namespace client
{

// A loader of one asset: made per request, Completed once Finished has run, then kept by the resource cache.
// The success callback receives the loaded data; the error callback receives the loader.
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
};

} // namespace client
