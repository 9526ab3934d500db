/*
 * Checks the path from text arguments to a signed Ethereum transaction, one layer at a time.
 * Decimal text becomes a big integer, integers and hex become 32-byte words in call data, and a
 * transaction is written in RLP, hashed and signed. The expected bytes are fixed, so a change in
 * layout, padding or byte order shows at once. Bad input is expected to come back as an empty
 * result or an error text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/evm/Abi.hpp"
#include "platform/evm/BigInt.hpp"
#include "platform/evm/Hex.hpp"
#include "platform/evm/Secp256k1.hpp"
#include "platform/evm/Transaction.hpp"

namespace
{
using namespace evm;

TEST(BigIntTest, SyntaxIsOursBeforeGmp)
{
    struct Case
    {
        const char* text;
        const char* value; // null: refused
    };
    // Spaces around the number and a single sign are accepted, but not spaces inside it, prefixes
    // or exponents. A negative zero turns into plain "0".
    const Case cases[] = {{" 12 ", "12"},    {"+12", "12"},    {"-5", "-5"},  {"0", "0"},       {"-0", "0"},
                          {"0x10", nullptr}, {"1e3", nullptr}, {"", nullptr}, {"12a", nullptr}, {"+", nullptr},
                          {"1 2", nullptr},  {"--1", nullptr}, {" ", nullptr}};
    for (const Case& c : cases)
    {
        const auto parsed = BigInt::Parse(c.text);
        if (c.value == nullptr)
        {
            EXPECT_FALSE(parsed) << "'" << c.text << "'";
        }
        else
        {
            ASSERT_TRUE(parsed) << "'" << c.text << "'";
            EXPECT_EQ(parsed->ToString(), c.value);
        }
    }
    // One digit over the limit is refused, however valid the digits are.
    EXPECT_FALSE(BigInt::Parse(std::string(BigInt::MaxDigits + 1, '9')));
}

TEST(BigIntTest, WordRangeAndInt64)
{
    // A word is 32 unsigned bytes, so 2^256 is the first value too large and 2^256 - 1 is the last
    // that fits.
    const BigInt top = BigInt::Pow2(256);
    EXPECT_FALSE(top.ToWord());
    EXPECT_FALSE(BigInt(-1).ToWord());
    const auto max = (top - BigInt(1)).ToWord();
    ASSERT_TRUE(max);
    EXPECT_EQ(ToHex(*max), std::string(64, 'f'));
    // The lowest 64-bit value has no positive counterpart in 64 bits, so a conversion that negates
    // first would overflow on it.
    EXPECT_EQ(BigInt(INT64_MIN).ToString(), "-9223372036854775808");
    EXPECT_EQ(BigInt(INT64_MIN).ToInt64(), INT64_MIN);
    EXPECT_FALSE((BigInt(INT64_MAX) + BigInt(1)).ToInt64());
    EXPECT_EQ(BigInt(-150).Abs(), BigInt(150));
    EXPECT_EQ(BigInt(-3).Sign(), -1);
    EXPECT_LT(BigInt(-3), BigInt(2));
}

// The event sits between the functions and its name differs from "transfer" just in case, so a
// lookup has to respect both kind and case.
const char* const Erc20 = R"([{"type":"function","name":"balanceOf","inputs":[{"name":"a","type":"address"}]},
  {"type":"event","name":"Transfer","inputs":[]},
  {"type":"function","name":"transfer","inputs":[{"name":"to","type":"address"},{"name":"value","type":"uint256"}]}])";

// The last argument is of variable length, which moves its content behind the fixed words.
const char* const Claim = R"([{"type":"function","name":"claim","inputs":[
  {"name":"_token","type":"address","internalType":"address"},{"name":"_account","type":"address"},
  {"name":"_amount","type":"uint256"},{"name":"_nonce","type":"uint256"},{"name":"_signature","type":"bytes"}]}])";

// 40 hex digits are the 20 bytes of an address.
const std::string A = "0x" + std::string(40, 'a');

TEST(AbiTest, TransferAndClaimLayouts)
{
    const Abi erc20 = Abi::Parse(Erc20);
    ASSERT_TRUE(erc20.Ok()) << erc20.Error();
    const std::vector<std::string> transfer = {A, "150"};
    const AbiEncoding t = erc20.EncodeCall("transfer", transfer);
    ASSERT_TRUE(t.Ok) << t.Error;
    // 4 selector bytes plus two words of 32.
    ASSERT_EQ(t.Data.size(), 68U);
    EXPECT_EQ(ToHex(std::span(t.Data).first(4)), "a9059cbb");
    // An address fills the right end of its word: 12 zero bytes, then its 20 bytes.
    EXPECT_EQ(ToHex(std::span(t.Data).subspan(4, 32)), std::string(24, '0') + std::string(40, 'a'));
    // Words are big-endian, so a small number ends up in the last byte.
    EXPECT_EQ(t.Data.back(), 150);

    const Abi bank = Abi::Parse(Claim);
    const std::vector<std::string> claim = {A, A, "1000", "7", "0x" + std::string(130, '1')};
    const AbiEncoding c = bank.EncodeCall("claim", claim);
    ASSERT_TRUE(c.Ok) << c.Error;
    // 4 selector bytes, five head words (160), the length word (32) and 65 signature bytes padded
    // to 96: 4 + 160 + 32 + 96 = 292.
    ASSERT_EQ(c.Data.size(), 292U);
    EXPECT_EQ(ToHex(std::span(c.Data).first(4)), "08c7750e");
    // The fifth head word doesn't hold the signature but the offset of its length word. It counts
    // from behind the selector: 5 * 32 = 160 = 0xa0.
    EXPECT_EQ(BigInt::FromBytes(std::span(c.Data).subspan(4 + 4 * 32, 32)), BigInt(0xa0));
    EXPECT_EQ(BigInt::FromBytes(std::span(c.Data).subspan(4 + 5 * 32, 32)), BigInt(65));
    // The 65 signature bytes and 31 bytes of padding.
    EXPECT_EQ(c.Data[4 + 6 * 32 + 64], 0x11);
    EXPECT_EQ(c.Data[4 + 6 * 32 + 65], 0);
}

TEST(AbiTest, ArgumentsAreCheckedByType)
{
    struct Case
    {
        const char* type;
        std::string value;
        bool ok;
    };
    // The pairs sit on both sides of each limit: 255 and 256 for uint8, -128 and 128 for int8,
    // 2^256 - 1 and 2^256 for uint256. Fixed bytes must have their exact length, while "bytes" may
    // be empty but needs whole pairs of digits. Integer widths that aren't a multiple of 8 and
    // arrays are refused.
    const Case cases[] = {
        {"address", "0x" + std::string(39, 'a'), false},
        {"address", std::string(40, 'a'), false},
        {"address", A, true},
        {"uint256", BigInt::Pow2(256).ToString(), false},
        {"uint256", (BigInt::Pow2(256) - BigInt(1)).ToString(), true},
        {"uint256", "-1", false},
        {"uint8", "255", true},
        {"uint8", "256", false},
        {"int8", "-128", true},
        {"int8", "128", false},
        {"int", "-1", true},
        {"bool", "true", true},
        {"bool", "1", false},
        {"bytes4", "0x01020304", true},
        {"bytes4", "0x010203", false},
        {"bytes", "0x0", false},
        {"bytes", "0x", true},
        {"string", "any text", true},
        {"uint7", "1", false},
        {"address[]", A, false},
    };
    for (const Case& c : cases)
    {
        // Built by hand, so that a type reaches the encoder without passing through the JSON
        // parser.
        const AbiFunction f{"f", {{"x", c.type}}, {}};
        const std::vector<std::string> args = {c.value};
        const AbiEncoding e = Abi::EncodeCall(f, args);
        EXPECT_EQ(e.Ok, c.ok) << c.type << " " << c.value << ": " << e.Error;
    }
    const AbiFunction tuple{"f", {{"x", "tuple"}}, {}};
    const std::vector<std::string> one = {"x"};
    EXPECT_EQ(Abi::EncodeCall(tuple, one).Error, "Unsupported ABI type: tuple");
    // Signed words are two's complement.
    const AbiFunction neg{"f", {{"x", "int256"}}, {}};
    const std::vector<std::string> minusOne = {"-1"};
    const auto negData = Abi::EncodeCall(neg, minusOne).Data;
    // -1 is stored as 2^256 - 1, so all 64 hex digits are f.
    EXPECT_EQ(ToHex(std::span(negData).subspan(4)), std::string(64, 'f'));
}

TEST(AbiTest, LookupByNameThenCountFirstMatch)
{
    const Abi abi = Abi::Parse(R"([{"type":"function","name":"f","inputs":[{"type":"uint256"}]},
        {"type":"function","name":"f","inputs":[{"type":"address"}]},
        {"type":"function","name":"f","inputs":[]}])");
    ASSERT_TRUE(abi.Ok());
    // Two functions take one argument; the count can't separate them, so the one declared first is
    // found.
    EXPECT_EQ(abi.Find("f", 1)->Signature(), "f(uint256)");
    EXPECT_EQ(abi.Find("f", 0)->Signature(), "f()");
    EXPECT_EQ(abi.Find("g", 0), nullptr);
    const std::vector<std::string> none;
    // The name exists but not with two arguments, so the call fails instead of falling back to
    // another overload.
    EXPECT_FALSE(abi.EncodeCall("f", std::vector<std::string>{"1", "2"}).Ok);
    // Three ways to fail: valid JSON that isn't an array, text that isn't JSON, and a function
    // without a name.
    EXPECT_FALSE(Abi::Parse("{}").Ok());
    EXPECT_FALSE(Abi::Parse("not json").Ok());
    EXPECT_FALSE(Abi::Parse(R"([{"type":"function","inputs":[]}])").Ok());
}

// The worked example of EIP-155.
TEST(TransactionTest, Eip155Example)
{
    LegacyTransaction tx;
    tx.Nonce = BigInt(9);
    tx.GasPrice = BigInt(20'000'000'000);
    tx.GasLimit = BigInt(21000);
    tx.To = Address::Parse("0x3535353535353535353535353535353535353535");
    tx.Value = *BigInt::Parse("1000000000000000000");
    std::array<std::uint8_t, 32> keyBytes;
    keyBytes.fill(0x46);
    const SecretKey key(keyBytes);
    const auto signedTx = SignLegacy(tx, BigInt(1), key);
    ASSERT_TRUE(signedTx);
    EXPECT_EQ(ToHex(signedTx->SigningHash), "daf5a779ae972f972197303d7b574746c7ef83eadac0f2791ad23db92e4c8e53");
    EXPECT_EQ(signedTx->V, BigInt(37));
    EXPECT_EQ(ToHex(signedTx->R), "28ef61340bd939bc2195fe537567866003e1a15d3c71ff63e1590620aa636276");
    EXPECT_EQ(ToHex(signedTx->S), "67cbe9d8997f761aecb703304b3800ccf555c9f3dc64214b297fb1966a3b6d83");
    // 0xf8 0x6c announces a list of 108 bytes: 1 + 6 + 3 + 21 + 9 + 1 for the transaction's
    // fields, where the empty data is the single byte 80, then 1 + 33 + 33 for the signature.
    EXPECT_EQ(ToHex(signedTx->Raw),
              "f86c098504a817c800825208943535353535353535353535353535353535353535880de0b6b3a76400008025a028ef61340b"
              "d939bc2195fe537567866003e1a15d3c71ff63e1590620aa636276a067cbe9d8997f761aecb703304b3800ccf555c9f3dc"
              "64214b297fb1966a3b6d83");
    std::array<std::uint8_t, 65> sig{};
    std::copy(signedTx->R.begin(), signedTx->R.end(), sig.begin());
    std::copy(signedTx->S.begin(), signedTx->S.end(), sig.begin() + 32);
    // Takes the chain's share out again for recovery: 37 - (35 + 2 - 27) = 27. The constant holds
    // for chain 1 alone.
    sig[64] = static_cast<std::uint8_t>(*(signedTx->V - BigInt(35 + 2 - 27)).ToInt64());
    const auto sender = Secp256k1::Shared().Recover(signedTx->SigningHash, Signature(sig));
    ASSERT_TRUE(sender);
    // Recovering the sender from hash and signature proves that the two belong together, beyond
    // matching the fixed bytes.
    EXPECT_EQ(sender->ToString(), "0x9d8a62f656a8d1615c1294fd71e9cfb3e4855a4f");
    // A chain id of 0 is refused with an empty result.
    EXPECT_FALSE(SignLegacy(tx, BigInt(0), key));
}

TEST(TransactionTest, RlpLengthsCrossTheShortForm)
{
    // A single byte up to 0x7f stands for itself; from 0x80 on it would look like a length prefix,
    // so it gets one of its own.
    EXPECT_EQ(ToHex(rlp::Bytes(std::vector<std::uint8_t>{0x7f})), "7f");
    EXPECT_EQ(ToHex(rlp::Bytes(std::vector<std::uint8_t>{0x80})), "8180");
    // Zero is written as an empty byte string, not as a zero byte.
    EXPECT_EQ(ToHex(rlp::Number(BigInt())), "80");
    // The short form ends at 55 bytes. With 56 the prefix becomes b8, for one length byte,
    // followed by 0x38 = 56.
    const std::vector<std::uint8_t> long56(56, 0);
    const auto item = rlp::Bytes(long56);
    EXPECT_EQ(ToHex(std::span(item).first(2)), "b838");
    const std::vector<std::vector<std::uint8_t>> items = {item};
    // List takes items that are already encoded: the payload is 2 + 56 = 58 bytes, hence 0x3a
    // after f8.
    const auto list = rlp::List(items);
    EXPECT_EQ(ToHex(std::span(list).first(2)), "f83a");
}

} // namespace
