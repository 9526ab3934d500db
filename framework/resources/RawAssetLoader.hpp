#pragma once

#include <memory>
#include <string>

#include "framework/resources/BaseResourceLoader.hpp"
#include "platform/engine/AsyncOperation.hpp"

namespace client
{

// Raw files exist only in the authoring environment: Load raises "not implement", the asynchronous and task
// forms raise "Only InEditor".
template <class T>
class RawAssetLoader : public BaseResourceLoader<T>
{
public:
    explicit RawAssetLoader(std::string path) { this->FullPath(std::move(path)); }

    IResourceLoader& Load() override { throw mox::NotImplemented(); }
    IResourceLoader& LoadAsync() override { throw mox::OnlyInEditor(); }
    client::Task<T> LoadTask(GenericLoadDelegate<T>) override { throw mox::OnlyInEditor(); }

    std::shared_ptr<engine::AsyncOperation> request;
};

} // namespace client
