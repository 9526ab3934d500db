#pragma once

#include "framework/resources/IResourceLoader.hpp"
#include "platform/engine/Yield.hpp"

namespace client
{

// Step objects that let a routine wait for a resource loader.
class CoroutineHelper
{
public:
    // Goes on while the loader is not Completed (one step per frame), ends once it is; yields nothing.
    class LoaderCoroutine final : public engine::IRoutine
    {
    public:
        explicit LoaderCoroutine(IResourceLoader& loader) : _loader(&loader) {}
        bool MoveNext() override { return !_loader->Completed(); }
        const engine::Yield& Current() const override { return s_none; }
        void Reset() override {}

    private:
        IResourceLoader* _loader;
    };

    // Ends at once; yields nothing.
    class RpcCoroutine final : public engine::IRoutine
    {
    public:
        bool MoveNext() override { return false; }
        const engine::Yield& Current() const override { return s_none; }
        void Reset() override {}
    };

    // A step object that waits for `loader` (T plays no part).
    template <class T>
    static LoaderCoroutine Coroutine(IResourceLoader& loader)
    {
        return LoaderCoroutine(loader);
    }

private:
    static inline const engine::Yield s_none{};
};

} // namespace client
