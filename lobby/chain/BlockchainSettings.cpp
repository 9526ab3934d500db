/*
 * Settles which EVM chain the client uses and brings the connected wallet onto it. Chain builds
 * the description from the config table on first use and keeps it in the static behind Stored, so
 * later config changes go unseen. EnsureWalletChainAsync compares the account with it and switches
 * only on a difference.
 */
#include "lobby/chain/BlockchainSettings.hpp"

#include <string>

#include "framework/core/Errors.hpp"
#include "framework/data/GlobalData.hpp"
#include "lobby/wallet/WalletTasks.hpp"
#include "platform/engine/Text.hpp"

namespace client
{
std::optional<wallet::ChainInfo>& BlockchainSettings::Stored()
{
    static std::optional<wallet::ChainInfo> chain;
    return chain;
}

const kest::table::AllConfigDefine& BlockchainSettings::Config()
{
    return kest::table::GlobalData::Table.GetAllConfig();
}

const wallet::ChainInfo& BlockchainSettings::Chain()
{
    std::optional<wallet::ChainInfo>& stored = Stored();
    if (stored)
    {
        return *stored;
    }
    const kest::table::AllConfigDefine& config = Config();
    // A throw here or below leaves the store empty, so the next call reads the config again.
    if (config.ChainId < 1 || engine::Trim(config.RpcUrl).empty())
    {
        throw mox::InvalidOperation(RequiredText);
    }
    std::optional<wallet::ChainInfo> builtIn = wallet::ChainInfo::BuiltIn(config.ChainId);
    if (!builtIn)
    {
        throw mox::InvalidOperation(UnsupportedText);
    }
    wallet::ChainInfo chain = std::move(*builtIn);
    chain.Namespace = "eip155";
    chain.Reference = std::to_string(config.ChainId);
    chain.RpcUrl = config.RpcUrl;
    chain.IsTestnet = false;
    stored = std::move(chain);
    return *stored;
}

Task<> BlockchainSettings::EnsureWalletChainAsync(wallet::IWalletKit& kit)
{
    if (!kit.IsAccountConnected())
    {
        throw mox::InvalidOperation(NoAccountText);
    }
    // A copy, so the coroutine doesn't depend on the shared static across its awaits.
    const wallet::ChainInfo chain = Chain();
    const std::string chainId = chain.ChainId();
    wallet::Account account = co_await GetAccountAsync(kit);
    if (account.ChainId != chainId)
    {
        co_await SetActiveChainAsync(kit, chain);
    }
    // Read again, because only the account itself shows whether the switch took effect.
    account = co_await GetAccountAsync(kit);
    if (account.ChainId != chainId)
    {
        throw mox::InvalidOperation(WrongChainText);
    }
    if (kit.EvmServiceIsClientBased())
    {
        kit.RebuildEvmClient(chain.Reference);
    }
}

void BlockchainSettings::ResetForTests()
{
    Stored().reset();
}

} // namespace client
