/*
 * Feeds prefix, length and message to one sponge in turn, without building a joined copy.
 */
#include "platform/evm/PersonalMessage.hpp"

#include <string>

namespace evm
{

Hash256 PersonalMessageDigest(std::string_view message)
{
    Keccak256 sponge;
    // The literal is split because "E" is a hexadecimal digit and would otherwise be taken into
    // the \x19 escape.
    sponge.Update(std::string_view("\x19"
                                   "Ethereum Signed Message:\n"));
    sponge.Update(std::to_string(message.size()));
    sponge.Update(message);
    return sponge.Final();
}

} // namespace evm
