#pragma once

#include <optional>

#include "framework/core/Task.hpp"
#include "framework/data/AllConfigDefine.hpp"
#include "platform/wallet/ChainInfo.hpp"
#include "platform/wallet/IWalletKit.hpp"

namespace client
{

// The EVM chain the game uses (row 0 of the design table AllConfig: ChainId and RpcUrl; 56 or 42161) and the
// check that the connected wallet is on it. Failures are mox::InvalidOperation with their texts. Main thread.
class BlockchainSettings
{
public:
    static constexpr const char* RequiredText = "Blockchain chain ID and RPC URL are required.";
    static constexpr const char* UnsupportedText = "Unsupported blockchain chain.";
    static constexpr const char* NoAccountText = "Connect a wallet to the configured network first.";
    static constexpr const char* WrongChainText = "Reconnect the wallet on the configured network.";

    // Row 0 of AllConfig, read anew each time (mox::ArgumentOutOfRange without one).
    static const kest::table::AllConfigDefine& Config();
    // Built on the first successful read and kept for the run; a failed build keeps nothing.
    static const wallet::ChainInfo& Chain();
    // Completes when the kit's account is on Chain(): switches the chain when it is not, reads the account again,
    // and rebuilds the kit's EVM client for the chain when the kit's EVM service is client-based.
    static Task<> EnsureWalletChainAsync(wallet::IWalletKit& kit);

    static void ResetForTests();

private:
    static std::optional<wallet::ChainInfo>& Stored();
};

} // namespace client
