// Packet cipher throughput against memcpy of the same sizes, in the same run; prints the ratios at the end.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "net/wire/TCPSocket.hpp"

namespace
{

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
        socket.MoxEncrypt(data.data(), data.data(), len);
        benchmark::ClobberMemory();
    }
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
        benchmark::DoNotOptimize(dest.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_MoxEncrypt)->Arg(64)->Arg(1024)->Arg(32768);
BENCHMARK(BM_MoxDecrypt)->Arg(64)->Arg(1024)->Arg(32768);
BENCHMARK(BM_Memcpy)->Arg(64)->Arg(1024)->Arg(32768);

// Keeps each run's bytes per second so that the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            const auto it = run.counters.find("bytes_per_second");
            if (it != run.counters.end())
            {
                m_rates[run.benchmark_name()] = it->second.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const
    {
        for (const char* size : {"64", "1024", "32768"})
        {
            const auto copy = m_rates.find(std::string("BM_Memcpy/") + size);
            if (copy == m_rates.end() || copy->second <= 0)
            {
                continue;
            }
            for (const char* name : {"BM_MoxEncrypt", "BM_MoxDecrypt"})
            {
                const auto it = m_rates.find(std::string(name) + "/" + size);
                if (it != m_rates.end())
                {
                    std::printf("%s/%s: %.2f GB/s, %.3f of memcpy (targets: >= 1 GB/s, >= 0.0625)\n", name, size,
                                it->second / 1e9, it->second / copy->second);
                }
            }
        }
    }

private:
    std::map<std::string, double> m_rates;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
