// Bit-stream write and read throughput against memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "net/wire/InputBitstream.hpp"
#include "net/wire/OutputBitstream.hpp"

namespace
{

constexpr int IntCount = 10000;
constexpr int StringCount = 200;

std::vector<std::string> Strings()
{
    std::vector<std::string> strings;
    for (int i = 0; i < StringCount; ++i)
    {
        strings.push_back("player name " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 40), 'x'));
    }
    return strings;
}

std::size_t StringBytes(const std::vector<std::string>& strings)
{
    std::size_t bytes = 0;
    for (const std::string& s : strings)
    {
        bytes += 2 + s.size();
    }
    return bytes;
}

void MemcpyInts(benchmark::State& state)
{
    std::vector<std::uint8_t> from(IntCount * 4, 1);
    std::vector<std::uint8_t> to(IntCount * 4);
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(from.size()));
}
BENCHMARK(MemcpyInts);

void WriteInts(benchmark::State& state)
{
    std::vector<std::uint8_t> buffer(IntCount * 4);
    kest::OutputBitstream oss;
    for (auto _ : state)
    {
        oss.Init(buffer, static_cast<std::int32_t>(buffer.size()));
        for (std::int32_t i = 0; i < IntCount; ++i)
        {
            oss.WriteInt32(i);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(buffer.size()));
}
BENCHMARK(WriteInts);

void ReadInts(benchmark::State& state)
{
    std::vector<std::uint8_t> buffer(IntCount * 4, 3);
    for (auto _ : state)
    {
        kest::InputBitstream iss(buffer, static_cast<std::int32_t>(buffer.size()), 0);
        std::int32_t sum = 0;
        for (int i = 0; i < IntCount; ++i)
        {
            std::int32_t value = 0;
            iss.ReadInt32(value);
            sum ^= value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(buffer.size()));
}
BENCHMARK(ReadInts);

void MemcpyStrings(benchmark::State& state)
{
    const std::vector<std::string> strings = Strings();
    std::vector<std::uint8_t> to(StringBytes(strings));
    for (auto _ : state)
    {
        std::size_t at = 0;
        for (const std::string& s : strings)
        {
            std::memcpy(to.data() + at + 2, s.data(), s.size());
            at += 2 + s.size();
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(to.size()));
}
BENCHMARK(MemcpyStrings);

void WriteStrings(benchmark::State& state)
{
    const std::vector<std::string> strings = Strings();
    std::vector<std::uint8_t> buffer(StringBytes(strings));
    kest::OutputBitstream oss;
    for (auto _ : state)
    {
        oss.Init(buffer, static_cast<std::int32_t>(buffer.size()));
        for (const std::string& s : strings)
        {
            oss.WriteString(s);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(buffer.size()));
}
BENCHMARK(WriteStrings);

void ReadStrings(benchmark::State& state)
{
    const std::vector<std::string> strings = Strings();
    kest::OutputBitstream oss;
    oss.Init(static_cast<std::int32_t>(StringBytes(strings)), false);
    for (const std::string& s : strings)
    {
        oss.WriteString(s);
    }
    const auto bytes = oss.GetBytes();
    std::string value;
    for (auto _ : state)
    {
        kest::InputBitstream iss(bytes, static_cast<std::int32_t>(bytes.size()), 0);
        for (int i = 0; i < StringCount; ++i)
        {
            iss.ReadString(value);
        }
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(ReadStrings);

} // namespace

BENCHMARK_MAIN();
