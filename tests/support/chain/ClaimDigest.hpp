#pragma once

#include <cstdint>
#include <string_view>

#include "platform/evm/Address.hpp"
#include "platform/evm/BigInt.hpp"
#include "platform/evm/Keccak256.hpp"

namespace testing_support::chain
{

// The typed-data (EIP-712) claim authorization of the bank contract: domain (name, version, chain id, the bank's
// address) and the struct Claim(address token,address account,uint256 amount,uint256 nonce). The game server's
// signer signs its digest; the bank recovers the signer from it.
struct ClaimDomain
{
    std::string_view Name;
    std::string_view Version;
    evm::BigInt ChainId;
    evm::Address Bank;
};

struct ClaimAuthorization
{
    evm::Address Token;
    evm::Address Account;
    evm::BigInt Amount;
    evm::BigInt Nonce;
};

evm::Hash256 ClaimTypeHash();
evm::Hash256 DomainSeparator(const ClaimDomain& domain);
// keccak256(0x19 0x01 || domain separator || keccak256(type hash || token || account || amount || nonce)); the
// amounts must fit one word.
evm::Hash256 ClaimDigest(const ClaimDomain& domain, const ClaimAuthorization& claim);

} // namespace testing_support::chain
