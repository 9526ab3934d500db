// The history and skin shop screens' lists. The history fill of 1,000 records (target: <= 16 ms): the reply's
// body decoded and one row a record, beside the decode alone. The shop: 100 entries and exits (each makes its 12
// rows and previews the current skin) after a warm-up, reporting how the live engine objects and the resident
// memory moved (counters live_object_growth and rss_growth_kb, both expected flat) with one preview snake. The
// client is signed in against the loopback lobby model; only the fill or the entries are timed.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <fstream>
#include <span>
#include <vector>

#include "bench/ResidentMemory.hpp"
#include "framework/core/MoxWorld.hpp"
#include "framework/ui/UIViewSystem.hpp"
#include "lobby/history/HistoryView.hpp"
#include "lobby/shop/ShopView.hpp"
#include "lobby/skins/DemoSnake.hpp"
#include "net/proto/EconomyMessages.hpp"
#include "net/wire/InputBitstream.hpp"
#include "net/wire/OutputBitstream.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/uikit/Actions.hpp"
#include "tests/support/LoginHarness.hpp"

namespace
{
constexpr int kRecords = 1000;
constexpr int kShopVisits = 100;
constexpr int kWarmUp = 20;

using bench_support::RssKb;

// Builds the encoded reply that both history benchmarks decode. The body comes back empty when the
// records do not fit the 1 MiB buffer or fail to encode for another reason.
std::vector<std::uint8_t> HistoryBody()
{
    kest::proto::BattleCoinRecordListACK ack;
    for (int i = 0; i < kRecords; ++i)
    {
        kest::proto::BattleCoinRecordItem record;
        record.GameID = 90000 + i;
        record.ConsumeCoin = 100 + i;
        // Gains cycle through 0, 150 and 300 while the cost climbs from 100, so early records mix
        // losses and wins: record 0 is 100 against 0, record 1 is 101 against 150.
        record.GainCoin = (i % 3) * 150;
        record.UpdatedAt = 1715000523LL + 600LL * i;
        ack.Records.push_back(record);
    }
    std::vector<std::uint8_t> body(1 << 20);
    kest::OutputBitstream out;
    out.Init(std::span<std::uint8_t>(body));
    if (!ack.Marshal(out))
    {
        return {};
    }
    // Cuts the buffer down to what was written, so the decoder gets no trailing zeros and the
    // bytes counter shows the encoded size.
    body.resize(static_cast<std::size_t>(out.Length()));
    return body;
}

bool Decode(const std::vector<std::uint8_t>& body, kest::proto::BattleCoinRecordListACK& ack)
{
    kest::InputBitstream in;
    in.Init(body);
    return ack.Unmarshal(in);
}

// Returns null when the login fails. The caller keeps the harness for the whole benchmark, since
// it runs the client's frames.
std::unique_ptr<testing_support::LoginHarness> SignedIn(testing_support::LobbyScript script = {})
{
    engine::Log::SetStderrSink(false);
    testing_support::LoginHarness::Options options;
    options.Lobby = std::make_shared<const testing_support::LobbyScript>(std::move(script));
    auto harness = std::make_unique<testing_support::LoginHarness>(options);
    return harness->LogIn() ? std::move(harness) : nullptr;
}

void BM_HistoryFill(benchmark::State& state)
{
    const std::unique_ptr<testing_support::LoginHarness> harness = SignedIn();
    if (harness == nullptr)
    {
        state.SkipWithError("no lobby");
        return;
    }
    auto& history = mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>().Push<client::HistoryView>();
    // Waits until the screen's waiting sign is gone before timing starts. The timed loop runs no
    // frames, so it measures only the direct decode and fill.
    if (!harness->FramesUntil([&] { return !history.ComWating->visible(); }))
    {
        state.SkipWithError("no history");
        return;
    }
    const std::vector<std::uint8_t> body = HistoryBody();
    for (auto _ : state)
    {
        // A new reply for each pass keeps records from piling up across passes; making and freeing
        // it is part of the time, here and in the decode benchmark.
        kest::proto::BattleCoinRecordListACK ack;
        if (!Decode(body, ack))
        {
            state.SkipWithError("no decode");
            return;
        }
        history.RefreshList(ack);
        benchmark::DoNotOptimize(history.ListHistory->numItems());
    }
    state.counters["rows"] = static_cast<double>(history.ListHistory->numItems());
    state.counters["bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_HistoryFill)->Unit(benchmark::kMicrosecond);

void BM_HistoryDecode(benchmark::State& state)
{
    const std::vector<std::uint8_t> body = HistoryBody();
    for (auto _ : state)
    {
        kest::proto::BattleCoinRecordListACK ack;
        benchmark::DoNotOptimize(Decode(body, ack));
        benchmark::DoNotOptimize(ack.Records.size());
    }
    state.counters["bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_HistoryDecode)->Unit(benchmark::kMicrosecond);

void BM_ShopEntriesAndExits(benchmark::State& state)
{
    testing_support::LobbyScript script;
    script.Skins = {1, 2, 3};
    const std::unique_ptr<testing_support::LoginHarness> harness = SignedIn(script);
    if (harness == nullptr)
    {
        state.SkipWithError("no lobby");
        return;
    }
    auto& views = mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>();
    // One visit is an entry, a 16 ms frame, the back button and another frame, so the exit gets a
    // frame of its own before the next entry.
    const auto visit = [&]
    {
        client::ShopView& shop = views.Push<client::ShopView>();
        harness->Frame(16);
        shop.OnBackBtnClicked();
        harness->Frame(16);
    };
    for (int i = 0; i < kWarmUp; ++i)
    {
        visit();
    }
    // The baseline is taken after the 20 warm-up visits, so what the first entries load once does
    // not count as growth.
    const std::size_t live = engine::ObjectRegistry::LiveCount();
    const double rss = RssKb();
    for (auto _ : state)
    {
        // One iteration is 100 visits, so divide the reported time by 100 for a single visit.
        for (int i = 0; i < kShopVisits; ++i)
        {
            visit();
        }
    }
    state.counters["live_object_growth"] =
        static_cast<double>(engine::ObjectRegistry::LiveCount()) - static_cast<double>(live);
    state.counters["rss_growth_kb"] = RssKb() - rss;
    state.counters["preview_snakes"] =
        static_cast<double>(engine::SceneManager::Current()->FindObjectsOfType<client::DemoSnake>().size());
}
// The fixed 5 iterations make 500 visits after the baseline, which keeps the growth counters
// comparable between runs; one object leaked per visit would show as 500.
BENCHMARK(BM_ShopEntriesAndExits)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
