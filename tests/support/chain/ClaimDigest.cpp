/*
 * Turns a claim authorization into the 32-byte digest that gets signed, following EIP-712: each
 * field becomes one 32-byte word, the two domain strings enter as their hashes, and ClaimDigest
 * joins the domain's hash and the claim's hash behind a two-byte prefix.
 */
#include "tests/support/chain/ClaimDigest.hpp"

#include <vector>

namespace testing_support::chain
{
namespace
{
void Append(std::vector<std::uint8_t>& out, const evm::Hash256& word)
{
    out.insert(out.end(), word.begin(), word.end());
}

evm::Hash256 AddressWord(const evm::Address& address)
{
    evm::Hash256 word{};
    // Right-aligned: bytes 0 to 11 stay zero and the 20 address bytes fill 12 to 31.
    std::copy(address.Bytes().begin(), address.Bytes().end(), word.begin() + 12);
    return word;
}

evm::Hash256 NumberWord(const evm::BigInt& value)
{
    // A value without a word form gives the same word as 0, so callers must pass numbers that fit
    // 32 bytes.
    return value.ToWord().value_or(evm::Hash256{});
}
} // namespace

evm::Hash256 ClaimTypeHash()
{
    return evm::Keccak256::Digest("Claim(address token,address account,uint256 amount,uint256 nonce)");
}

evm::Hash256 DomainSeparator(const ClaimDomain& domain)
{
    std::vector<std::uint8_t> bytes;
    Append(bytes, evm::Keccak256::Digest(
                      "EIP712Domain(string name,string version,uint256 chainId,address verifyingContract)"));
    Append(bytes, evm::Keccak256::Digest(domain.Name));
    Append(bytes, evm::Keccak256::Digest(domain.Version));
    Append(bytes, NumberWord(domain.ChainId));
    Append(bytes, AddressWord(domain.Bank));
    return evm::Keccak256::Digest(bytes);
}

evm::Hash256 ClaimDigest(const ClaimDomain& domain, const ClaimAuthorization& claim)
{
    std::vector<std::uint8_t> fields;
    // The words follow the parameter order of the type string; swapping two of them changes the
    // digest and with it the recovered signer.
    Append(fields, ClaimTypeHash());
    Append(fields, AddressWord(claim.Token));
    Append(fields, AddressWord(claim.Account));
    Append(fields, NumberWord(claim.Amount));
    Append(fields, NumberWord(claim.Nonce));
    std::vector<std::uint8_t> message = {0x19, 0x01};
    Append(message, DomainSeparator(domain));
    Append(message, evm::Keccak256::Digest(fields));
    return evm::Keccak256::Digest(message);
}

} // namespace testing_support::chain
