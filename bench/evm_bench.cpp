// Keccak-256 (our sponge over nettle's permutation) of 32 B and 1 KiB beside nettle's own SHA3-256 of the same
// bytes (target: ratio <= 1.2), and secp256k1 signing and recovery of a personal-message digest (target: <= 100 us
// each).
#include <benchmark/benchmark.h>

#include <nettle/sha3.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/evm/Keccak256.hpp"
#include "platform/evm/PersonalMessage.hpp"
#include "platform/evm/Secp256k1.hpp"
#include "platform/evm/SecretKey.hpp"

namespace
{

std::vector<std::uint8_t> Input(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
    {
        // The cast wraps at 256, so the bytes start 7, 138, 13. Both hashes get identical input
        // for a given size.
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
// Both hashes absorb 136 bytes per permutation, so 32 bytes take one permutation and 1,024 bytes
// take eight. The small size shows the fixed cost, the large one the throughput.
BENCHMARK(BM_Keccak256)->Arg(32)->Arg(1024);

void BM_NettleSha3_256(benchmark::State& state)
{
    const auto bytes = Input(static_cast<std::size_t>(state.range(0)));
    std::array<std::uint8_t, SHA3_256_DIGEST_SIZE> digest{};
    for (auto _ : state)
    {
        // A new context per pass, set up inside the timing, matches the one-shot digest it is
        // compared with. SHA3-256 pads differently from Keccak-256, so the digests differ although
        // the permutation work is the same.
        sha3_256_ctx ctx;
        sha3_256_init(&ctx);
        sha3_256_update(&ctx, bytes.size(), bytes.data());
        sha3_256_digest(&ctx, digest.size(), digest.data());
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NettleSha3_256)->Arg(32)->Arg(1024);

// The bytes are 1 to 32, which makes a key that is not zero and, with a first byte of 1, lies
// below the curve's order, so it is valid for signing.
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
    // Hashed once before the loop, so the figure is for signing alone.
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
    // The signature is made from the same digest that the loop passes to Recover, so each pass
    // runs the full, successful recovery and not an early refusal.
    const auto signature = evm::Secp256k1::Shared().Sign(digest, Key());
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(evm::Secp256k1::Shared().Recover(digest, *signature));
    }
}
BENCHMARK(BM_Recover)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
