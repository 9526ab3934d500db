// LoadConfig of 5,000 language rows of 8 columns plus one AllConfig row (target <= 20 ms), and the MD5 of the
// header check against OpenSSL's own digest call over the same bytes.
#include <array>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include "framework/data/GlobalData.hpp"
#include "tests/support/DesignDataWriter.hpp"

namespace
{

// The file is built on the first call and kept for the process, so callers share one copy by
// reference and the building stays outside the timed loop.
const std::vector<std::uint8_t>& ConfigFile()
{
    static const std::vector<std::uint8_t> bytes = []
    {
        kest::table::DesignCombine tables;
        // The single AllConfig row carries the version; the other fields keep their defaults.
        tables.AllConfig.emplace_back().Version = "1.0.0";
        for (int i = 0; i < 5000; ++i)
        {
            kest::table::LanguageDefine row;
            row.ID = "TEXT_" + std::to_string(i);
            // Seven text columns and the ID make up the eight. The text holds a backslash followed
            // by the letter n, two characters and not a line break, so any unescaping has work to
            // do in each cell.
            for (std::string* column :
                 {&row.ENGLISH, &row.KOREAN, &row.JAPANESE, &row.THAI, &row.VIETNAMESE, &row.MALAY, &row.ZH_HANT})
            {
                *column = "Some text of row " + std::to_string(i) + " with a\\nbreak";
            }
            tables.Language.push_back(std::move(row));
        }
        return design_data_writer::WriteFile(tables);
    }();
    return bytes;
}

void BM_LoadConfig(benchmark::State& state)
{
    const auto& bytes = ConfigFile();
    for (auto _ : state)
    {
        // The result goes to the global Table, not to a local, so it outlives the loop and the row
        // count can be read from it afterwards.
        kest::table::GlobalData::LoadConfig(bytes);
        benchmark::DoNotOptimize(kest::table::GlobalData::Table.Language.data());
    }
    // Shows what the last load left: 5,000 if each load replaces the table, more if rows were to
    // pile up.
    state.counters["rows"] = static_cast<double>(kest::table::GlobalData::Table.Language.size());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_LoadConfig)->Unit(benchmark::kMillisecond);

std::vector<std::uint8_t> DigestInput()
{
    // 8 << 20 is 8,388,608 bytes, enough for the cost of starting and finishing a digest to vanish
    // beside the hashing.
    std::vector<std::uint8_t> bytes(8u << 20);
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        // The cast keeps the low eight bits, so the bytes run 0, 131, 6, 137 and so on. As 131 is
        // odd, all 256 values occur before the pattern repeats.
        bytes[i] = static_cast<std::uint8_t>(i * 131u);
    }
    return bytes;
}

void BM_Md5Hex(benchmark::State& state)
{
    const auto bytes = DigestInput();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(kest::table::Md5Hex(bytes));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_Md5Hex)->Unit(benchmark::kMillisecond);

void BM_OpenSslMd5(benchmark::State& state)
{
    const auto bytes = DigestInput();
    // Sized for the largest digest OpenSSL has; MD5 fills the first 16 bytes and sets the length
    // to 16.
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    for (auto _ : state)
    {
        // The one-shot call sets up, hashes and finishes in one go, so the peer's setup is timed
        // on each pass as well.
        EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_OpenSslMd5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
