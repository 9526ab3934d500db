#pragma once

#include <functional>
#include <memory>

#include "net/wire/classic/SocketAwaiter.hpp"

namespace kest
{

// Awaiters over an engine operation (see SocketAwaiter).
struct AsyncOperationExtension
{
    using Progress = std::function<void(float)>;

    static SocketAwaiter GetAwaiter(std::shared_ptr<engine::AsyncOperation> asyncOperation)
    {
        return SocketAwaiter(std::move(asyncOperation));
    }
    // The progress reporter is never called.
    static SocketAwaiter ConfigureAwait(std::shared_ptr<engine::AsyncOperation> asyncOperation, const Progress&)
    {
        return SocketAwaiter(std::move(asyncOperation));
    }
};

} // namespace kest
