#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace wallet
{

struct Currency
{
    std::string Name;
    std::string Symbol;
    int Decimals = 18;
};

// An EVM chain as the wallet layer works with it; its id is "<namespace>:<reference>" ("eip155:42161").
struct ChainInfo
{
    std::string Namespace = "eip155";
    std::string Reference;
    std::string Name;
    Currency NativeCurrency;
    std::string BlockExplorer;
    std::string RpcUrl;
    bool IsTestnet = false;
    std::string ImageUrl;
    std::string ShortName;

    std::string ChainId() const { return Namespace + ":" + Reference; }

    // The built-in descriptions: chain 56 and chain 42161; none for any other id.
    static std::optional<ChainInfo> BuiltIn(std::int64_t chainId);
};

} // namespace wallet
