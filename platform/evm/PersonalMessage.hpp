#pragma once

#include <string_view>

#include "platform/evm/Keccak256.hpp"

namespace evm
{

// The digest a wallet signs for a personal message (EIP-191 version 0x45): Keccak-256 of the prefix
// "\x19Ethereum Signed Message:\n", the message's byte count in decimal, then the message.
Hash256 PersonalMessageDigest(std::string_view message);

} // namespace evm
