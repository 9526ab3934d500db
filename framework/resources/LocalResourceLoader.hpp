#pragma once

#include <memory>
#include <string>

#include <fmt/format.h>

#include "framework/resources/AssetCast.hpp"
#include "framework/resources/BaseResourceLoader.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/ResourceRequest.hpp"
#include "platform/engine/Resources.hpp"

namespace client
{

// Loads from the engine's built-in resource store. Load reads at once; LoadAsync starts the engine's request,
// which Update (each frame, from the resource system) steps and finishes. A missing resource ends in error.
// There is no task form ("not implement").
template <class T>
class LocalResourceLoader : public BaseResourceLoader<T>
{
public:
    explicit LocalResourceLoader(std::string path) { this->FullPath(std::move(path)); }

    IResourceLoader& Load() override
    {
        Settle(engine::Resources::Load(this->FullPath()));
        return *this;
    }

    IResourceLoader& LoadAsync() override
    {
        request = engine::ResourceRequest::Start(this->FullPath());
        return *this;
    }

    void Update() override
    {
        if (!request || this->Completed())
        {
            return;
        }
        request->Update();
        if (request->isDone())
        {
            Settle(request->asset());
        }
    }

    std::shared_ptr<engine::ResourceRequest> request;

private:
    void Settle(const std::optional<std::string>& bytes)
    {
        std::optional<T> data;
        if (bytes)
        {
            data = AssetCast<T>::FromResource(this->FullPath(), *bytes);
        }
        if (data)
        {
            this->Data = std::move(*data);
        }
        else
        {
            engine::Log::Error(fmt::format("LocalResourceLoader--no resource \"{}\"", this->FullPath()));
            this->Error = ResError::Error;
        }
        this->Finished();
    }
};

} // namespace client
