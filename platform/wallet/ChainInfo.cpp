#include "platform/wallet/ChainInfo.hpp"

namespace wallet
{

// Names, currencies and short names only: the RPC URL comes from the design data, and no outside address is
// built in.
std::optional<ChainInfo> ChainInfo::BuiltIn(std::int64_t chainId)
{
    ChainInfo chain;
    chain.Reference = std::to_string(chainId);
    if (chainId == 56)
    {
        chain.Name = "BNB Smart Chain";
        chain.NativeCurrency = {"BNB", "BNB", 18};
        chain.ImageUrl = "ui://Main/chain56";
        chain.ShortName = "bnb";
        return chain;
    }
    if (chainId == 42161)
    {
        chain.Name = "Arbitrum One";
        chain.NativeCurrency = {"Ether", "ETH", 18};
        chain.ImageUrl = "ui://Main/chain42161";
        chain.ShortName = "arb1";
        return chain;
    }
    return std::nullopt;
}

} // namespace wallet
