// CRC-32 throughput of CRC32_Stream against zlib's own crc32, CRC32_File of a 200 MB file in constant memory, and
// UnscrambleBundle against memcpy. Report the ratios from the printed counters (bytes_per_second).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <zlib.h>

#include "bench/CountingAllocator.hpp"
#include "framework/resources/CRC32.hpp"
#include "framework/resources/ResourceManifest.hpp"

namespace
{

// 16 MiB, or 16,777,216 bytes, which also fits the 32-bit length that zlib's crc32 takes.
constexpr std::size_t BufferBytes = 16u * 1024u * 1024u;

const std::string& Buffer()
{
    // Built on the first call and then shared read-only by the benchmarks. They call Buffer()
    // before their timed loops, so filling it is not measured.
    static const std::string s_buffer = []
    {
        std::string bytes(BufferBytes, '\0');
        std::uint32_t state = 1;
        for (char& c : bytes)
        {
            // Unsigned arithmetic wraps modulo 2^32, so the sequence is the same on every run. The
            // top byte is taken because the low bits of such a generator repeat after short
            // periods. The first state is 1 * 1664525 + 1013904223 = 1015568748, which gives byte
            // 60.
            state = state * 1664525u + 1013904223u;
            c = static_cast<char>(state >> 24);
        }
        return bytes;
    }();
    return s_buffer;
}

void BM_ZlibCrc32(benchmark::State& state)
{
    const std::string& bytes = Buffer();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(
            crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ZlibCrc32)->Unit(benchmark::kMillisecond);

void BM_CRC32_Stream(benchmark::State& state)
{
    const std::string& bytes = Buffer();
    std::istringstream stream(bytes);
    for (auto _ : state)
    {
        // Reading to the end leaves the stream in a failed state, and seekg does nothing on a
        // failed stream, so clear has to come first. Without it, later iterations would hash no
        // bytes.
        stream.clear();
        stream.seekg(0);
        benchmark::DoNotOptimize(client::CRC32::CRC32_Stream(stream));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_CRC32_Stream)->Unit(benchmark::kMillisecond);

// 200 MB on disk, hashed in 2048-byte chunks: allocations stay constant whatever the size.
void BM_CRC32_File200MB(benchmark::State& state)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "resources_bench_200mb.bin";
    constexpr std::size_t FileBytes = 200u * 1000u * 1000u;
    {
        // The inner scope closes the file, and so flushes it, before the first hash reads it.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        // The buffer is written repeatedly and the last write is cut to fit: 11 full buffers make
        // 184,549,376 bytes and the twelfth adds the remaining 15,450,624.
        for (std::size_t written = 0; written < FileBytes; written += Buffer().size())
        {
            out.write(Buffer().data(), static_cast<std::streamsize>(std::min(Buffer().size(), FileBytes - written)));
        }
    }
    std::uint64_t allocations = 0;
    for (auto _ : state)
    {
        const std::uint64_t before = bench_support::Allocations();
        benchmark::DoNotOptimize(client::CRC32::CRC32_File(file));
        // Assigned, not added up, so the counter shows the allocations of the last pass over the
        // file.
        allocations = bench_support::Allocations() - before;
    }
    state.counters["allocations_per_file"] = static_cast<double>(allocations);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(FileBytes));
    std::filesystem::remove(file);
}
// The count is fixed at three passes, 600 MB in all, instead of letting the library choose one.
BENCHMARK(BM_CRC32_File200MB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Memcpy(benchmark::State& state)
{
    const std::string& bytes = Buffer();
    // The vector zeroes its bytes here, so its memory has already been touched before the first
    // timed copy.
    std::vector<std::uint8_t> target(bytes.size());
    for (auto _ : state)
    {
        std::memcpy(target.data(), bytes.data(), bytes.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

void BM_UnscrambleBundle(benchmark::State& state)
{
    // A copy of its own, because the call works on a mutable vector while Buffer() is shared and
    // const. It is made once, so each pass starts from the bytes the previous one left.
    std::vector<std::uint8_t> bytes(Buffer().begin(), Buffer().end());
    for (auto _ : state)
    {
        client::ResourceManifest::UnscrambleBundle(bytes, client::ResourceManifest::Scheme().key);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_UnscrambleBundle)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
