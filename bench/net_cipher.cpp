// Packet cipher throughput against memcpy of the same sizes, in the same run; prints the ratios at the end.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/RecordingReporter.hpp"
#include "net/wire/TCPSocket.hpp"

namespace
{

// Fills the buffer with a fixed pattern, so each run works on the same bytes. The cast keeps the
// low eight bits: index 0 gives 7, index 1 gives 138, and index 2 gives 269, stored as 13.
std::vector<std::uint8_t> Payload(std::int64_t size)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        bytes[i] = static_cast<std::uint8_t>(i * 131 + 7);
    }
    return bytes;
}

void BM_MoxEncrypt(benchmark::State& state)
{
    kest::network::TCPSocket socket;
    socket.MoxSetSecurityInfo(0x12345670U, 0x0BADF000U);
    std::vector<std::uint8_t> data = Payload(state.range(0));
    const auto len = static_cast<std::int32_t>(data.size());
    for (auto _ : state)
    {
        // Source and destination are the same buffer, so each pass enciphers the previous pass's
        // output; the length stays the same.
        socket.MoxEncrypt(data.data(), data.data(), len);
        benchmark::ClobberMemory();
    }
    // Gives the library the total it turns into bytes_per_second, the counter PrintRatios looks
    // up.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_MoxDecrypt(benchmark::State& state)
{
    kest::network::TCPSocket socket;
    socket.MoxSetSecurityInfo(0x12345670U, 0x0BADF000U);
    std::vector<std::uint8_t> data = Payload(state.range(0));
    const auto len = static_cast<std::int32_t>(data.size());
    for (auto _ : state)
    {
        // The input is the plain pattern, not enciphered data, and the result is not checked: only
        // the speed counts here.
        socket.MoxDecrypt(data.data(), data.data(), len);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_Memcpy(benchmark::State& state)
{
    std::vector<std::uint8_t> src = Payload(state.range(0));
    std::vector<std::uint8_t> dest(src.size());
    for (auto _ : state)
    {
        std::memcpy(dest.data(), src.data(), src.size());
        // Nothing reads dest, so without this the compiler could drop the copy.
        benchmark::DoNotOptimize(dest.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// PrintRatios builds its lookup names from these function names and sizes, such as BM_Memcpy/64,
// so change both together.
BENCHMARK(BM_MoxEncrypt)->Arg(64)->Arg(1024)->Arg(32768);
BENCHMARK(BM_MoxDecrypt)->Arg(64)->Arg(1024)->Arg(32768);
BENCHMARK(BM_Memcpy)->Arg(64)->Arg(1024)->Arg(32768);

// The ciphers' rates against memcpy, after the table (on stderr).
void PrintRatios(const bench_support::RecordingReporter& reporter)
{
    for (const char* size : {"64", "1024", "32768"})
    {
        const double copy = reporter.Counter(std::string("BM_Memcpy/") + size, "bytes_per_second");
        // Skipping the size here keeps the ratio below from dividing by zero.
        if (copy <= 0)
        {
            continue;
        }
        for (const char* name : {"BM_MoxEncrypt", "BM_MoxDecrypt"})
        {
            const double rate = reporter.Counter(std::string(name) + "/" + size, "bytes_per_second");
            if (rate > 0)
            {
                // Rates of 3e9 and 24e9 print as 3.00 GB/s and 0.125 of memcpy. The targets are
                // only printed; a miss does not change the exit code.
                std::fprintf(stderr, "%s/%s: %.2f GB/s, %.3f of memcpy (targets: >= 1 GB/s, >= 0.0625)\n", name, size,
                             rate / 1e9, rate / copy);
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench_support::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Must follow the run, which fills the reporter.
    PrintRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
