/*
 * Tests the Ethereum building blocks from the hash upwards: Keccak-256 digests, strict hex,
 * addresses, key-to-address derivation, signing with recovery, and the handling of secret keys.
 * Expected values are fixed digests and addresses, nettle's output as an independent reference, or
 * the result of a round trip. The helpers at the top hold no state, so no test prepares anything
 * for another.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nettle/sha3.h>

#include "platform/evm/Address.hpp"
#include "platform/evm/Hex.hpp"
#include "platform/evm/Keccak256.hpp"
#include "platform/evm/PersonalMessage.hpp"
#include "platform/evm/Secp256k1.hpp"
#include "platform/evm/SecretKey.hpp"

namespace
{
using namespace evm;

std::string HexOf(const Hash256& hash)
{
    return ToHex(hash);
}

// The value goes into the last of 32 bytes, so in big-endian order it is the key itself: KeyOf(7)
// is the scalar 7.
SecretKey KeyOf(std::uint8_t last)
{
    std::array<std::uint8_t, 32> bytes{};
    bytes[31] = last;
    return SecretKey(bytes);
}

TEST(Keccak256Test, KnownDigests)
{
    EXPECT_EQ(HexOf(Keccak256::Digest("")), "c5d2460186f7233c927e7db2dcc703c0e500b653ca82273b7bfad8045d85a470");
    EXPECT_EQ(HexOf(Keccak256::Digest("abc")), "4e03657aea45a94fc7d47ba826c8d667c0d1e6e33a64a036ec44f58fa12d6c45");
    EXPECT_EQ(HexOf(PersonalMessageDigest("hello")),
              "50b2c43fd39106bafbba0da34fc430e1f91e3c96ea2acee2bc34119f92b37750");
}

// The same sponge with the SHA3 domain byte must equal nettle's SHA3-256 for every length around the block
// edges, fed whole and in uneven pieces.
TEST(Keccak256Test, SpongeMatchesNettleSha3AcrossBlockEdges)
{
    // With the 136-byte rate of a 256-bit sponge this is 415 bytes, so the lengths below pass the
    // block edges at 136, 272 and 408.
    std::vector<std::uint8_t> data(3 * Sponge256::Rate + 7);
    for (std::size_t i = 0; i < data.size(); ++i)
    {
        data[i] = static_cast<std::uint8_t>(i * 131 + 7);
    }
    for (std::size_t length = 0; length <= data.size(); ++length)
    {
        sha3_256_ctx reference;
        sha3_256_init(&reference);
        sha3_256_update(&reference, length, data.data());
        Hash256 expected{};
        sha3_256_digest(&reference, expected.size(), expected.data());

        Sponge256 whole(Sponge256::Sha3Domain);
        whole.Update(std::span(data.data(), length));
        ASSERT_EQ(HexOf(whole.Final()), HexOf(expected)) << length;

        Sponge256 pieces(Sponge256::Sha3Domain);
        for (std::size_t at = 0; at < length;)
        {
            // The piece sizes run 1, 2, 4, 8, 16, 32 and then 3, since 63 % 61 is 2. The piece
            // starting at 108 can be 48 bytes long and so crosses the edge at 136. The size is
            // never zero, which keeps the loop moving.
            const std::size_t piece = std::min<std::size_t>(length - at, 1 + (at % 61));
            pieces.Update(std::span(data.data() + at, piece));
            at += piece;
        }
        ASSERT_EQ(HexOf(pieces.Final()), HexOf(expected)) << "in pieces, " << length;
    }
}

TEST(HexTest, StrictForms)
{
    EXPECT_EQ(ToHex(std::vector<std::uint8_t>{0x00, 0xAB, 0x7F}), "00ab7f");
    struct Case
    {
        const char* text;
        bool parses;
    };
    // Empty text is a valid encoding of no bytes. A strtol-style parser would let " 00", "0x00"
    // and "+1" through, so these three show that each character must be a hex digit.
    for (const Case& c : {Case{"", true}, Case{"00", true}, Case{"aBcD", true}, Case{"abc", false}, Case{"0g", false},
                          Case{" 00", false}, Case{"0x00", false}, Case{"+1", false}})
    {
        EXPECT_EQ(FromHex(c.text).has_value(), c.parses) << c.text;
    }
    EXPECT_TRUE(FromPrefixedHex("0x0102", 2));
    EXPECT_FALSE(FromPrefixedHex("0x01", 2));
    EXPECT_FALSE(FromPrefixedHex("0X0102", 2));
    EXPECT_FALSE(FromPrefixedHex("010203", 2));
}

TEST(AddressTest, ParsesAnyCaseAndPrintsLowerCase)
{
    const std::string lower = "0x7e5f4552091a69125d5dfcb7b8c2659029395bdf";
    const auto mixed = Address::Parse("0x7E5F4552091A69125d5DfCb7b8C2659029395Bdf");
    ASSERT_TRUE(mixed);
    EXPECT_EQ(mixed->ToString(), lower);
    // In turn: no prefix, 39 digits, 41 digits, a letter beyond f, no text, and a prefix alone.
    for (const char* bad :
         {"7e5f4552091a69125d5dfcb7b8c2659029395bdf", "0x7e5f4552091a69125d5dfcb7b8c2659029395bd",
          "0x7e5f4552091a69125d5dfcb7b8c2659029395bdf0", "0x7e5f4552091a69125d5dfcb7b8c2659029395bdg", "", "0x"})
    {
        EXPECT_FALSE(Address::Parse(bad)) << bad;
    }
}

TEST(Secp256k1Test, KeyOneHasItsKnownAddress)
{
    const Secp256k1& curve = Secp256k1::Shared();
    const auto address = curve.AddressOf(KeyOf(1));
    ASSERT_TRUE(address);
    EXPECT_EQ(address->ToString(), "0x7e5f4552091a69125d5dfcb7b8c2659029395bdf");
    EXPECT_FALSE(curve.IsValidKey(SecretKey())) << "zero is no key";
    EXPECT_FALSE(curve.AddressOf(SecretKey()));
}

TEST(Secp256k1Test, SignRecoverAndTheRefusedForms)
{
    const Secp256k1& curve = Secp256k1::Shared();
    const SecretKey key = KeyOf(7);
    const Hash256 digest = PersonalMessageDigest("Coilrun login text");
    const auto signature = curve.Sign(digest, key);
    ASSERT_TRUE(signature);
    const auto& raw = signature->Bytes();
    // The layout is r in bytes 0 to 31, s in 32 to 63 and v in 64. As text that is "0x" plus 130
    // digits, hence 132.
    EXPECT_TRUE(raw[64] == 27 || raw[64] == 28);
    EXPECT_EQ(signature->ToHex().size(), 132U);
    EXPECT_EQ(curve.Recover(digest, *signature), curve.AddressOf(key));
    EXPECT_NE(curve.Recover(PersonalMessageDigest("other text"), *signature), curve.AddressOf(key));
    const auto reparsed = Signature::Parse(signature->ToHex());
    ASSERT_TRUE(reparsed);
    EXPECT_EQ(reparsed->Bytes(), raw);

    // s replaced by n - s with v flipped is the same signature in its high form: refused.
    static constexpr std::array<std::uint8_t, 32> Order = {
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE,
        0xBA, 0xAE, 0xDC, 0xE6, 0xAF, 0x48, 0xA0, 0x3B, 0xBF, 0xD2, 0x5E, 0x8C, 0xD0, 0x36, 0x41, 0x41};
    std::array<std::uint8_t, 65> high = raw;
    int borrow = 0;
    for (int i = 31; i >= 0; --i)
    {
        // Subtracts byte by byte from the least significant end. For example 0x41 - 0x50 is -15,
        // which stores 241 and borrows 1 from the next byte.
        const int value = Order[static_cast<std::size_t>(i)] - raw[static_cast<std::size_t>(32 + i)] - borrow;
        borrow = value < 0 ? 1 : 0;
        high[static_cast<std::size_t>(32 + i)] = static_cast<std::uint8_t>(value + 256 * borrow);
    }
    // With v flipped too, the pair would still lead to the signer mathematically, so the refusal
    // comes from the low-s rule alone.
    high[64] = raw[64] == 27 ? 28 : 27;
    EXPECT_FALSE(curve.Recover(digest, Signature(high)));

    std::array<std::uint8_t, 65> badV = raw;
    badV[64] = 29;
    EXPECT_FALSE(curve.Recover(digest, Signature(badV)));
    EXPECT_FALSE(Signature::Parse("0x" + ToHex(badV)));
    EXPECT_FALSE(Signature::Parse(signature->ToHex().substr(0, 131)));
}

TEST(SecretKeyTest, PrintsRedactedAndMovesWipeTheSource)
{
    SecretKey key = KeyOf(1);
    EXPECT_EQ(fmt::format("{}", key), "[redacted]");
    // GoogleTest prints the values of failed assertions this way, so a key in a failed comparison
    // stays out of the test output.
    EXPECT_EQ(::testing::PrintToString(key), "[redacted]");
    SecretKey moved = std::move(key);
    EXPECT_TRUE(key.Empty()); // NOLINT(bugprone-use-after-move): the moved-from key is wiped
    EXPECT_FALSE(moved.Empty());
}

} // namespace
