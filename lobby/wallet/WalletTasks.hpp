/*
 * Adapts the wallet interfaces' callbacks to coroutines, so callers can co_await them. Most
 * wrappers give WalletCall a lambda that starts one kit call with a completion; WalletCall turns
 * the Result into a value or an exception. Kits and core clients are captured by reference and
 * must outlive the call, while connectors and other arguments are held by the lambda. The
 * DisconnectAsync overloads differ by what they disconnect: the kit, its core client or a single
 * connector.
 */
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "framework/core/Task.hpp"
#include "framework/core/TaskCompletionSource.hpp"
#include "platform/wallet/IWalletKit.hpp"

namespace client
{

// The wallet kit's calls as tasks: each completes on the main thread with the call's value, or fails with
// wallet::WalletKitError carrying the call's failure text.
template <class T>
Task<T> WalletCall(std::function<void(wallet::Completion<T>)> call)
{
    // Shared between the callback and this coroutine, so the callback still has a valid source if
    // it comes after the coroutine is gone. `call` is a by-value parameter and stays in the frame,
    // with its captures, until the task ends.
    auto source = std::make_shared<TaskCompletionSource<T>>();
    call(
        [source](wallet::Result<T> result)
        {
            // The first answer wins; a repeated one is ignored, since a source can be completed
            // only once.
            if (source->IsCompleted())
            {
                return;
            }
            if (!result.Ok())
            {
                // Stored here and rethrown at the co_await below, so the caller can catch it like
                // an ordinary exception.
                source->SetException(std::make_exception_ptr(wallet::WalletKitError(result.Error())));
            }
            else if constexpr (std::is_void_v<T>)
            {
                source->SetResult();
            }
            else
            {
                source->SetResult(std::move(result.Value()));
            }
        });
    // Without a value to pass on, the void form just ends once the source is completed.
    if constexpr (std::is_void_v<T>)
    {
        co_await source->Task();
    }
    else
    {
        co_return co_await source->Task();
    }
}

inline Task<> InitializeAsync(wallet::IWalletKit& kit, wallet::KitConfig config)
{
    // The config moves into the lambda because this function returns before the call need be
    // finished. The lambda is mutable so it can move the config on, which leaves it good for one
    // run; WalletCall runs it once.
    return WalletCall<void>([&kit, config = std::move(config)](auto done) mutable
                            { kit.Initialize(std::move(config), std::move(done)); });
}
inline Task<wallet::Account> GetAccountAsync(wallet::IWalletKit& kit)
{
    return WalletCall<wallet::Account>([&kit](auto done) { kit.GetAccount(std::move(done)); });
}
inline Task<wallet::Account> GetAccountAsync(wallet::AccountGetter getter)
{
    return WalletCall<wallet::Account>([getter = std::move(getter)](auto done) { getter(std::move(done)); });
}
inline Task<> SetActiveChainAsync(wallet::IWalletKit& kit, wallet::ChainInfo chain)
{
    // This lambda is not mutable, so its chain is const and is passed on without a move.
    return WalletCall<void>([&kit, chain = std::move(chain)](auto done)
                            { kit.SetActiveChain(chain, std::move(done)); });
}
inline Task<> DisconnectAsync(wallet::IWalletKit& kit)
{
    return WalletCall<void>([&kit](auto done) { kit.Disconnect(std::move(done)); });
}
inline Task<> DisconnectAsync(wallet::ICoreClient& core)
{
    return WalletCall<void>([&core](auto done) { core.Disconnect(std::move(done)); });
}
inline Task<bool> TryResumeSessionAsync(wallet::ICoreClient& core)
{
    // False is an ordinary answer, no session resumed; only a failed call throws.
    return WalletCall<bool>([&core](auto done) { core.TryResumeSession(std::move(done)); });
}
// The connector is held until it answers.
inline Task<bool> ResumeSessionAsync(std::shared_ptr<wallet::IConnector> connector)
{
    return WalletCall<bool>([connector = std::move(connector)](auto done)
                            { connector->ResumeSession(std::move(done)); });
}
inline Task<> DisconnectAsync(std::shared_ptr<wallet::IConnector> connector)
{
    return WalletCall<void>([connector = std::move(connector)](auto done) { connector->Disconnect(std::move(done)); });
}
inline Task<std::string> PersonalSignAsync(wallet::IWalletKit& kit, std::string message)
{
    return WalletCall<std::string>([&kit, message = std::move(message)](auto done) mutable
                                   { kit.PersonalSign(std::move(message), std::move(done)); });
}
// Never fails: the response says whether the request succeeded.
inline Task<wallet::RegistryResponse> GetWalletsAsync(wallet::IWalletKit& kit, int page, int count)
{
    // Bypasses WalletCall because the kit answers with a plain RegistryResponse, not a Result that
    // could hold an error.
    auto source = std::make_shared<TaskCompletionSource<wallet::RegistryResponse>>();
    kit.GetWallets(page, count,
                   [source](wallet::RegistryResponse response) { source->SetResult(std::move(response)); });
    co_return co_await source->Task();
}

// The kit of this run; WalletKitError("No wallet kit") when the launcher installed none.
inline wallet::IWalletKit& RequireWalletKit()
{
    // Looked up on each call; the caller gets a reference and no ownership. Thrown inside a
    // coroutine, the error becomes that task's failure.
    wallet::IWalletKit* kit = wallet::WalletKit::Current();
    if (kit == nullptr)
    {
        throw wallet::WalletKitError("No wallet kit");
    }
    return *kit;
}

} // namespace client
