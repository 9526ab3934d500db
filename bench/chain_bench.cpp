// The loopback EVM chain of the tests takes signed token transfers over JSON-RPC from one client, one request at a
// time (target: >= 1,000 transfers/s), beside the bare sender recovery each transaction costs it, measured in the
// same run.
#include <benchmark/benchmark.h>

#include <poll.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/MainThreadQueue.hpp"
#include "platform/evm/Abi.hpp"
#include "platform/evm/Hex.hpp"
#include "platform/evm/Secp256k1.hpp"
#include "platform/evm/Transaction.hpp"
#include "platform/wallet/RpcClient.hpp"
#include "tests/support/chain/ChainDouble.hpp"

namespace
{
using testing_support::chain::ChainDouble;

// A fixed key gives the same sender in every run. Its first byte, 0x46, keeps it below the curve's
// order, so it is a valid key.
evm::SecretKey Key()
{
    std::array<std::uint8_t, 32> bytes{};
    bytes.fill(0x46);
    return evm::SecretKey(bytes);
}

// These values have to agree with Transfer and the signing calls: the chain id with the 42161
// signed for, and the token, the address of sevens, with the transaction's target.
ChainDouble::Config Config()
{
    ChainDouble::Config config;
    config.ChainId = evm::BigInt(42161);
    config.Token = *evm::Address::Parse("0x" + std::string(40, '7'));
    config.Bank = *evm::Address::Parse("0x" + std::string(40, 'b'));
    config.Recipient = *evm::Address::Parse("0x" + std::string(40, 'c'));
    config.DomainName = std::string("Bank");
    config.DomainVersion = std::string(1, '1');
    return config;
}

evm::LegacyTransaction Transfer(std::int64_t nonce)
{
    // Parsed on the first call only; later calls share it.
    static const evm::Abi abi =
        evm::Abi::Parse(R"([{"type":"function","name":"transfer","inputs":[{"type":"address"},{"type":"uint256"}]}])");
    // The arguments are given as text in the order of the ABI's inputs: the address that receives,
    // then an amount of 1.
    const std::vector<std::string> arguments = {"0x" + std::string(40, 'c'), "1"};
    evm::LegacyTransaction transfer;
    transfer.Nonce = evm::BigInt(nonce);
    transfer.GasPrice = evm::BigInt(1);
    transfer.GasLimit = evm::BigInt(60000);
    transfer.To = *evm::Address::Parse("0x" + std::string(40, '7'));
    transfer.Data = abi.EncodeCall("transfer", arguments).Data;
    return transfer;
}

void BM_ChainTakesTransfers(benchmark::State& state)
{
    ChainDouble chain(Config());
    // Port 0 lets the system pick a free port, so runs side by side don't collide. A result of 0
    // means that the chain did not start.
    if (chain.Start("127.0.0.1", 0) == 0)
    {
        state.SkipWithError("no loopback port");
        return;
    }
    const evm::SecretKey key = Key();
    const evm::Address sender = *evm::Secp256k1::Shared().AddressOf(key);
    // Both amounts are 2^100, about 1.27e30, while a transfer moves 1 and pays at most 60,000 for
    // gas, so the loop can't use them up.
    chain.Fund({sender, evm::BigInt::Pow2(100), evm::BigInt::Pow2(100)});
    engine::MainThreadQueue queue;
    wallet::RpcClient rpc(queue);
    rpc.SetUrl(chain.Url());
    std::int64_t nonce = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        // Signing stays outside the timing. The nonce goes up by one per transaction, as an
        // account's transactions must be numbered without gaps.
        const auto signedTx = evm::SignLegacy(Transfer(nonce++), evm::BigInt(42161), key);
        state.ResumeTiming();
        std::optional<wallet::Result<std::string>> got;
        rpc.SendRawTransaction(signedTx->Raw, [&](wallet::Result<std::string> result) { got = std::move(result); });
        // The callback refers to this iteration's local, so the loop must not be left before it
        // has run. Polling with a zero timeout returns at once, so no sleep is added to the
        // measured time.
        while (!got)
        {
            ::poll(nullptr, 0, 0);
            queue.Drain();
        }
        if (!got->Ok())
        {
            state.SkipWithError(got->Error().c_str());
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
// Wall time is used because the wait for the reply belongs to a transfer's cost, whichever thread
// does the work.
BENCHMARK(BM_ChainTakesTransfers)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_RecoverSender(benchmark::State& state)
{
    const auto signedTx = evm::SignLegacy(Transfer(0), evm::BigInt(42161), Key());
    std::array<std::uint8_t, evm::Signature::Size> bytes{};
    // The 65 bytes are R in 0 to 31, S in 32 to 63 and the recovery byte at 64.
    std::copy(signedTx->R.begin(), signedTx->R.end(), bytes.begin());
    std::copy(signedTx->S.begin(), signedTx->S.end(), bytes.begin() + 32);
    // With a chain id, V is id * 2 + 35 plus a parity of 0 or 1. Here the base is 84,357, so V =
    // 84,357 becomes 27 and 84,358 becomes 28.
    bytes[64] = static_cast<std::uint8_t>(27 + *(signedTx->V - evm::BigInt(42161 * 2 + 35)).ToInt64());
    const evm::Signature signature(bytes);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(evm::Secp256k1::Shared().Recover(signedTx->SigningHash, signature));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecoverSender)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
