// Keccak-256 (our sponge over nettle's permutation) of 32 B and 1 KiB beside nettle's own SHA3-256 of the same
// bytes (target: ratio <= 1.2), and secp256k1 signing and recovery of a personal-message digest (target: <= 100 us
// each). The bank's claim call data by the ABI encoder beside the same 292 bytes laid out by hand (target: ratio
// <= 3, <= 2 us); the token-amount text of a 78-digit amount (<= 2 us); a signed legacy token transfer (<= 100 us).
#include <benchmark/benchmark.h>

#include <nettle/sha3.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "lobby/main/MainViewEconomy.hpp"
#include "platform/evm/Abi.hpp"
#include "platform/evm/Address.hpp"
#include "platform/evm/BigInt.hpp"
#include "platform/evm/Hex.hpp"
#include "platform/evm/Keccak256.hpp"
#include "platform/evm/PersonalMessage.hpp"
#include "platform/evm/Secp256k1.hpp"
#include "platform/evm/SecretKey.hpp"
#include "platform/evm/Transaction.hpp"

namespace
{

std::vector<std::uint8_t> Input(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
    {
        bytes[i] = static_cast<std::uint8_t>(i * 131U + 7U);
    }
    return bytes;
}

void BM_Keccak256(benchmark::State& state)
{
    const auto bytes = Input(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(evm::Keccak256::Digest(bytes));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Keccak256)->Arg(32)->Arg(1024);

void BM_NettleSha3_256(benchmark::State& state)
{
    const auto bytes = Input(static_cast<std::size_t>(state.range(0)));
    std::array<std::uint8_t, SHA3_256_DIGEST_SIZE> digest{};
    for (auto _ : state)
    {
        sha3_256_ctx ctx;
        sha3_256_init(&ctx);
        sha3_256_update(&ctx, bytes.size(), bytes.data());
        sha3_256_digest(&ctx, digest.size(), digest.data());
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NettleSha3_256)->Arg(32)->Arg(1024);

evm::SecretKey Key()
{
    std::array<std::uint8_t, 32> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        bytes[i] = static_cast<std::uint8_t>(i + 1);
    }
    return evm::SecretKey(bytes);
}

void BM_Sign(benchmark::State& state)
{
    const evm::SecretKey key = Key();
    const evm::Hash256 digest = evm::PersonalMessageDigest("Coilrun Arena wallet login");
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(evm::Secp256k1::Shared().Sign(digest, key));
    }
}
BENCHMARK(BM_Sign)->Unit(benchmark::kMicrosecond);

void BM_Recover(benchmark::State& state)
{
    const evm::Hash256 digest = evm::PersonalMessageDigest("Coilrun Arena wallet login");
    const auto signature = evm::Secp256k1::Shared().Sign(digest, Key());
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(evm::Secp256k1::Shared().Recover(digest, *signature));
    }
}
BENCHMARK(BM_Recover)->Unit(benchmark::kMicrosecond);

const std::string Account = "0x" + std::string(40, 'a');
const std::string Token = "0x" + std::string(40, '7');
const std::string SignatureHex = "0x" + std::string(130, '1');

void BM_ClaimAbiEncode(benchmark::State& state)
{
    const evm::Abi abi = evm::Abi::Parse(client::MainViewEconomy::BankAbi());
    const evm::AbiFunction& claim = *abi.Find("claim", 5);
    const std::vector<std::string> arguments = {Token, Account, "500000000000000000", "7", SignatureHex};
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(evm::Abi::EncodeCall(claim, arguments));
    }
}
BENCHMARK(BM_ClaimAbiEncode)->Unit(benchmark::kNanosecond);

// The same call data from the same texts with the layout written out: selector, five head words, length, bytes.
void BM_ClaimFixedLayout(benchmark::State& state)
{
    const std::array<std::uint8_t, 4> selector = {0x08, 0xc7, 0x75, 0x0e};
    for (auto _ : state)
    {
        std::vector<std::uint8_t> data(4 + 7 * 32 + 96, 0);
        std::copy(selector.begin(), selector.end(), data.begin());
        const auto token = evm::Address::Parse(Token);
        const auto account = evm::Address::Parse(Account);
        std::copy(token->Bytes().begin(), token->Bytes().end(), data.begin() + 4 + 12);
        std::copy(account->Bytes().begin(), account->Bytes().end(), data.begin() + 4 + 32 + 12);
        const auto amount = evm::BigInt::Parse("500000000000000000")->ToWord();
        std::copy(amount->begin(), amount->end(), data.begin() + 4 + 64);
        const auto nonce = evm::BigInt::Parse("7")->ToWord();
        std::copy(nonce->begin(), nonce->end(), data.begin() + 4 + 96);
        data[4 + 128 + 31] = 0xa0;
        data[4 + 160 + 31] = 65;
        const auto signature = evm::FromHex(std::string_view(SignatureHex).substr(2));
        std::copy(signature->begin(), signature->end(), data.begin() + 4 + 192);
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_ClaimFixedLayout)->Unit(benchmark::kNanosecond);

void BM_FormatTokenAmount78Digits(benchmark::State& state)
{
    const evm::BigInt amount = evm::BigInt::Pow2(256) - evm::BigInt(1);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(client::MainViewEconomy::FormatTokenAmount(amount, 18, 6));
    }
}
BENCHMARK(BM_FormatTokenAmount78Digits)->Unit(benchmark::kNanosecond);

void BM_SignTransfer(benchmark::State& state)
{
    const evm::SecretKey key = Key();
    const evm::Abi abi =
        evm::Abi::Parse(R"([{"type":"function","name":"transfer","inputs":[{"type":"address"},{"type":"uint256"}]}])");
    const std::vector<std::string> arguments = {Account, "1500000000000000000"};
    evm::LegacyTransaction transfer;
    transfer.Nonce = evm::BigInt(9);
    transfer.GasPrice = evm::BigInt(1'000'000'000);
    transfer.GasLimit = evm::BigInt(120000);
    transfer.To = evm::Address::Parse(Token);
    transfer.Data = abi.EncodeCall("transfer", arguments).Data;
    const evm::BigInt chainId(42161);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(evm::SignLegacy(transfer, chainId, key));
    }
}
BENCHMARK(BM_SignTransfer)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
