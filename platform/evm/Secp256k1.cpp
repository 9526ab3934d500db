/*
 * Signs digests, recovers the signing address and derives addresses from secret keys through
 * libsecp256k1. Signatures travel as 65 bytes, r and s followed by v, where v is the library's
 * recovery id plus 27. Sign and Recover convert between that layout and the library's own types,
 * and AddressOf and Recover both end by hashing the uncompressed public key into an address. A key
 * or signature that the library rejects gives none, while a failure to set up the context throws.
 */
#include "platform/evm/Secp256k1.hpp"

#include <stdexcept>

#include <secp256k1.h>
#include <secp256k1_recovery.h>

#include "platform/evm/Hex.hpp"
#include "platform/evm/RandomBytes.hpp"

namespace evm
{

std::optional<Signature> Signature::Parse(std::string_view text)
{
    const auto bytes = FromPrefixedHex(text, Size);
    // The length is already known to be 65 here, so index 64 exists; r and s are not checked until
    // Recover.
    if (!bytes || ((*bytes)[64] != 27 && (*bytes)[64] != 28))
    {
        return std::nullopt;
    }
    std::array<std::uint8_t, Size> raw{};
    std::copy(bytes->begin(), bytes->end(), raw.begin());
    return Signature(raw);
}

std::string Signature::ToHex() const
{
    return "0x" + evm::ToHex(m_bytes);
}

Secp256k1::Secp256k1() : m_context(secp256k1_context_create(SECP256K1_CONTEXT_NONE))
{
    if (m_context == nullptr)
    {
        throw std::runtime_error("secp256k1 context could not be made");
    }
    std::array<std::uint8_t, 32> seed{};
    // Blinding against side channels; without random bytes the context stays unblinded but correct.
    if (FillRandom(seed.data(), seed.size()) && secp256k1_context_randomize(m_context, seed.data()) != 1)
    {
        // The destructor does not run for an object whose constructor throws, so the context has
        // to be released here.
        secp256k1_context_destroy(m_context);
        throw std::runtime_error("secp256k1 context could not be randomised");
    }
    WipeBytes(seed.data(), seed.size());
}

Secp256k1::~Secp256k1()
{
    secp256k1_context_destroy(m_context);
}

const Secp256k1& Secp256k1::Shared()
{
    // Initialised on first use, once even when several threads arrive together. If the constructor
    // throws, the next call tries again.
    static const Secp256k1 instance;
    return instance;
}

bool Secp256k1::IsValidKey(const SecretKey& key) const
{
    return secp256k1_ec_seckey_verify(m_context, key.Reveal().data()) == 1;
}

std::optional<Address> Secp256k1::AddressOf(const SecretKey& key) const
{
    secp256k1_pubkey pub;
    // Fails for a key that is zero or not below the curve order, so callers need not call
    // IsValidKey first.
    if (secp256k1_ec_pubkey_create(m_context, &pub, key.Reveal().data()) != 1)
    {
        return std::nullopt;
    }
    std::array<std::uint8_t, 65> serialized{};
    std::size_t length = serialized.size();
    secp256k1_ec_pubkey_serialize(m_context, serialized.data(), &length, &pub, SECP256K1_EC_UNCOMPRESSED);
    // The uncompressed form is a 0x04 byte followed by x and y; the address covers only those 64
    // bytes, so the first is skipped.
    return Address::FromPublicKey(std::span<const std::uint8_t, 64>(serialized.data() + 1, 64));
}

std::optional<Signature> Secp256k1::Sign(const Hash256& digest, const SecretKey& key) const
{
    secp256k1_ecdsa_recoverable_signature signature;
    // The two null arguments select the library's default nonce function with no extra data, so
    // the same digest and key give the same signature.
    if (secp256k1_ecdsa_sign_recoverable(m_context, &signature, digest.data(), key.Reveal().data(), nullptr, nullptr) !=
        1)
    {
        return std::nullopt;
    }
    std::array<std::uint8_t, Signature::Size> raw{};
    int recoveryId = 0;
    // Writes r and s to the first 64 bytes and hands the recovery id back separately; it is stored
    // as v in the last byte, id 0 as 27 and id 1 as 28.
    secp256k1_ecdsa_recoverable_signature_serialize_compact(m_context, raw.data(), &recoveryId, &signature);
    raw[64] = static_cast<std::uint8_t>(27 + recoveryId);
    return Signature(raw);
}

std::optional<Address> Secp256k1::Recover(const Hash256& digest, const Signature& signature) const
{
    const auto& raw = signature.Bytes();
    // A Signature can also be built from raw bytes without Parse, so v is checked again. This must
    // come before the subtraction below, because the library treats an id outside 0 to 3 as a
    // misuse of its interface, not as a bad signature.
    if (raw[64] != 27 && raw[64] != 28)
    {
        return std::nullopt;
    }
    secp256k1_ecdsa_recoverable_signature recoverable;
    if (secp256k1_ecdsa_recoverable_signature_parse_compact(m_context, &recoverable, raw.data(), raw[64] - 27) != 1)
    {
        return std::nullopt;
    }
    secp256k1_ecdsa_signature plain;
    // The normalising call takes only the plain form, hence the conversion. With a null output it
    // just reports whether s was high.
    secp256k1_ecdsa_recoverable_signature_convert(m_context, &plain, &recoverable);
    if (secp256k1_ecdsa_signature_normalize(m_context, nullptr, &plain) == 1)
    {
        return std::nullopt; // s in the high half: the other form of the same signature, refused
    }
    secp256k1_pubkey pub;
    // Parsing checks only the ranges of r and s; recovery can still fail when they lead to no
    // public key.
    if (secp256k1_ecdsa_recover(m_context, &pub, &recoverable, digest.data()) != 1)
    {
        return std::nullopt;
    }
    std::array<std::uint8_t, 65> serialized{};
    std::size_t length = serialized.size();
    secp256k1_ec_pubkey_serialize(m_context, serialized.data(), &length, &pub, SECP256K1_EC_UNCOMPRESSED);
    return Address::FromPublicKey(std::span<const std::uint8_t, 64>(serialized.data() + 1, 64));
}

} // namespace evm
