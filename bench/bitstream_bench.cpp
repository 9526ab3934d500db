// Bit-stream writes and reads against memcpy of the same bytes, both timed in every iteration of the same run:
// each case reports ns (the stream), memcpy_ns (the peer) and ratio_to_memcpy.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "net/wire/InputBitstream.hpp"
#include "net/wire/OutputBitstream.hpp"

namespace
{

constexpr int IntCount = 10000;
constexpr int StringCount = 200;
// Each timing covers this many runs of a case, so that the clock's own cost stays out of the figures.
constexpr int Rounds = 16;

std::vector<std::string> Strings()
{
    std::vector<std::string> strings;
    for (int i = 0; i < StringCount; ++i)
    {
        // The padding varies the length from one string to the next. String 45 is "player name 45"
        // plus 45 % 40 = 5 letters, 19 characters in all.
        strings.push_back("player name " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 40), 'x'));
    }
    return strings;
}

// Gives the exact encoded size, counting a two-byte length before each string's characters. String
// 0 has 13 characters and so takes 15 bytes. The buffers are cut to this size, so a change of the
// prefix must be made here too.
std::size_t StringBytes(const std::vector<std::string>& strings)
{
    std::size_t bytes = 0;
    for (const std::string& s : strings)
    {
        bytes += 2 + s.size();
    }
    return bytes;
}

// Returns the average seconds of one call. ClobberMemory after each call makes the compiler assume
// the written bytes are read, so repeated identical writes can't be merged into one.
template <class Fn>
double Seconds(Fn fn)
{
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < Rounds; ++r)
    {
        fn();
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / Rounds;
}

// Times the stream's case and its memcpy peer alternately in every iteration.
template <class Stream, class Peer>
void Paired(benchmark::State& state, std::size_t bytes, Stream stream, Peer peer)
{
    // The sums run over all iterations, so the ratio is total against total, and one noisy
    // iteration weighs less than it would in a mean of ratios.
    double streamSeconds = 0;
    double peerSeconds = 0;
    for (auto _ : state)
    {
        // Peer and stream run back to back, so a slow drift in machine speed touches both figures
        // alike.
        const double p = Seconds(peer);
        const double s = Seconds(stream);
        peerSeconds += p;
        streamSeconds += s;
        // Only the stream's time is reported as the iteration time, which takes effect because the
        // benchmarks are registered with UseManualTime.
        state.SetIterationTime(s);
    }
    const auto runs = static_cast<double>(state.iterations());
    // The sums are in seconds: two iterations of 30 and 50 microseconds give 1e9 * 80e-6 / 2 =
    // 40,000 ns.
    state.counters["ns"] = 1e9 * streamSeconds / runs;
    state.counters["memcpy_ns"] = 1e9 * peerSeconds / runs;
    // A peer time of zero, possible with a coarse clock, gives a ratio of 0 instead of a division
    // by zero.
    state.counters["ratio_to_memcpy"] = peerSeconds > 0 ? streamSeconds / peerSeconds : 0.0;
    // The bytes of a single run are right here, because Seconds has already divided its time by
    // Rounds.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

// 10,000 i32, one call each.
void WriteInts(benchmark::State& state)
{
    std::vector<std::uint8_t> from(IntCount * 4, 1);
    std::vector<std::uint8_t> buffer(IntCount * 4);
    kest::OutputBitstream oss;
    Paired(
        state, buffer.size(),
        [&]
        {
            // The buffer holds exactly one round, 40,000 bytes, so each round has to start again
            // at its beginning.
            oss.Init(buffer, static_cast<std::int32_t>(buffer.size()));
            for (std::int32_t i = 0; i < IntCount; ++i)
            {
                oss.WriteInt32(i);
            }
        },
        [&] { std::memcpy(buffer.data(), from.data(), from.size()); });
}
BENCHMARK(WriteInts)->UseManualTime();

// 10,000 i32 as one array (its count, then the elements).
void WriteIntArray(benchmark::State& state)
{
    std::vector<std::int32_t> values(IntCount);
    std::iota(values.begin(), values.end(), 0);
    // The two extra bytes are the array's count, which gives 40,002 bytes for stream and peer
    // alike.
    std::vector<std::uint8_t> from(2 + IntCount * 4, 1);
    std::vector<std::uint8_t> buffer(from.size());
    kest::OutputBitstream oss;
    Paired(
        state, buffer.size(),
        [&]
        {
            oss.Init(buffer, static_cast<std::int32_t>(buffer.size()));
            // The explicit span selects the array overload, so all elements go out in one call.
            oss.WriteInt32(std::span<const std::int32_t>(values));
        },
        [&] { std::memcpy(buffer.data(), from.data(), from.size()); });
}
BENCHMARK(WriteIntArray)->UseManualTime();

void ReadInts(benchmark::State& state)
{
    std::vector<std::uint8_t> buffer(IntCount * 4, 3);
    std::vector<std::uint8_t> to(buffer.size());
    // XOR can't overflow as a signed sum could. Each value read is 0x03030303, and an even number
    // of them cancels out, so every round ends at 0 again.
    std::int32_t sum = 0;
    Paired(
        state, buffer.size(),
        [&]
        {
            // A new stream per round starts reading at the first byte, so its small construction
            // cost is part of the timing.
            kest::InputBitstream iss(buffer, static_cast<std::int32_t>(buffer.size()), 0);
            for (int i = 0; i < IntCount; ++i)
            {
                std::int32_t value = 0;
                iss.ReadInt32(value);
                sum ^= value;
            }
            benchmark::DoNotOptimize(sum);
        },
        [&] { std::memcpy(to.data(), buffer.data(), buffer.size()); });
}
BENCHMARK(ReadInts)->UseManualTime();

void WriteStrings(benchmark::State& state)
{
    const std::vector<std::string> strings = Strings();
    std::vector<std::uint8_t> buffer(StringBytes(strings));
    kest::OutputBitstream oss;
    Paired(
        state, buffer.size(),
        [&]
        {
            oss.Init(buffer, static_cast<std::int32_t>(buffer.size()));
            for (const std::string& s : strings)
            {
                oss.WriteString(s);
            }
        },
        [&]
        {
            // The peer steps over the two length bytes and copies only the characters, one memcpy
            // per string, so it has the same number of separate copies as the stream.
            std::size_t at = 0;
            for (const std::string& s : strings)
            {
                std::memcpy(buffer.data() + at + 2, s.data(), s.size());
                at += 2 + s.size();
            }
        });
}
BENCHMARK(WriteStrings)->UseManualTime();

void ReadStrings(benchmark::State& state)
{
    const std::vector<std::string> strings = Strings();
    kest::OutputBitstream oss;
    // The strings are encoded once, outside the timing, with room for exactly their encoded size.
    oss.Init(static_cast<std::int32_t>(StringBytes(strings)), false);
    for (const std::string& s : strings)
    {
        oss.WriteString(s);
    }
    const auto bytes = oss.GetBytes();
    std::vector<std::uint8_t> to(bytes.size());
    // Kept outside the timed lambda so that its storage can be used again from one read to the
    // next.
    std::string value;
    Paired(
        state, bytes.size(),
        [&]
        {
            kest::InputBitstream iss(bytes, static_cast<std::int32_t>(bytes.size()), 0);
            for (int i = 0; i < StringCount; ++i)
            {
                iss.ReadString(value);
            }
            benchmark::DoNotOptimize(value);
        },
        [&]
        {
            std::size_t at = 0;
            for (const std::string& s : strings)
            {
                // Source and target use the same offset, past each length prefix, since both are
                // laid out like the encoded stream.
                std::memcpy(to.data() + at + 2, bytes.data() + at + 2, s.size());
                at += 2 + s.size();
            }
        });
}
BENCHMARK(ReadStrings)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
