// The lobby's entry and the rooms screen's list fill, each beside a peer measured in the same run. The client is
// signed in against the loopback lobby model (tests/support/LoginHarness).
// - The cached lobby's whole entry (MainView, 100 keyed texts against 1,000 language rows; target <= 1 ms: texts,
//   version, balance request, switches, player values, music, wallet, the pending-order and match checks, the
//   language box), beside the cached push of a bare view of the same design and texts (the framework's part of
//   the entry). One frame between entries (not timed) carries the requests and their replies.
// - 200 published rooms from one GangUpListGetACK into RoomItem rows (target: <= 2 ms), beside the bare decode
//   of that reply's body; a second fill makes no rows (counter rows_made_after_first, 0). Only the fill is timed.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "framework/core/MoxWorld.hpp"
#include "framework/data/GlobalData.hpp"
#include "framework/ui/UIViewSystem.hpp"
#include "lobby/language/LanguageHelper.hpp"
#include "lobby/main/MainView.hpp"
#include "lobby/room/RoomView.hpp"
#include "net/proto/LobbyMessages.hpp"
#include "net/wire/InputBitstream.hpp"
#include "net/wire/OutputBitstream.hpp"
#include "platform/engine/Log.hpp"
#include "platform/uikit/Component.hpp"
#include "platform/uikit/TextField.hpp"
#include "tests/support/LoginHarness.hpp"

namespace
{
constexpr int kRooms = 200;
constexpr std::size_t kKeyedTexts = 100;
constexpr std::size_t kLanguageRows = 1000;

// The lobby's design with nothing of the lobby's own: the framework's display of the same texts.
class BareLobbyView : public mox::ui::BaseView
{
    MOX_TYPE_NAME(BareLobbyView, "Bench.BareLobbyView")
public:
    using Self = BareLobbyView;
    using Super = mox::ui::BaseView;
    static constexpr mox::ui::Skin kSkin = client::MainView::kSkin;
    static void Bind(mox::ui::Binder<Self>&) {}
    std::optional<mox::ui::ControllerTypeKey> ControllerType() const override { return std::nullopt; }
};

std::size_t KeyedTexts(const uikit::Element& element)
{
    std::size_t count = element.userData() ? 1U : 0U;
    if (const uikit::Component* component = element.asCom())
    {
        for (std::size_t i = 0; i < component->numChildren(); ++i)
        {
            count += KeyedTexts(*component->GetChildAt(i));
        }
    }
    return count;
}

// Fills the language table up to kLanguageRows with rows of their own.
void FillLanguageRows()
{
    auto& rows = kest::table::GlobalData::Table.Language;
    for (std::size_t row = rows.size(); row < kLanguageRows; ++row)
    {
        kest::table::LanguageDefine define;
        define.ID = fmt::format("BENCH_TEXT_{:04}", row);
        define.ENGLISH = fmt::format("Bench text {}", row);
        rows.push_back(std::move(define));
    }
    client::LanguageHelper::ResetIndex();
}

// Adds keyed texts to the view's component up to kKeyedTexts, their keys spread over the filler rows; false when
// the view has no component or already more.
bool AddKeyedTexts(mox::ui::BaseView& view)
{
    uikit::Component* root = view.ViewComponent();
    if (root == nullptr || KeyedTexts(*root) > kKeyedTexts)
    {
        return false;
    }
    const std::size_t first = kest::table::GlobalData::Table.Language.size() - (kLanguageRows - 100);
    for (std::size_t i = KeyedTexts(*root); i < kKeyedTexts; ++i)
    {
        auto text = std::make_unique<uikit::TextField>();
        text->SetName(fmt::format("BenchText{}", i));
        text->SetUserData(fmt::format("BENCH_TEXT_{:04}", first + (i * 9) % (kLanguageRows - 100)));
        root->AddChild(std::move(text));
    }
    return KeyedTexts(*root) == kKeyedTexts;
}

// A signed-in client in the lobby with the language table filled; none when the login failed.
std::unique_ptr<testing_support::LoginHarness> SignedIn(benchmark::State& state)
{
    engine::Log::SetStderrSink(false);
    testing_support::LoginHarness::Options options;
    options.Lobby = std::make_shared<const testing_support::LobbyScript>();
    auto harness = std::make_unique<testing_support::LoginHarness>(options);
    if (!harness->LogIn())
    {
        state.SkipWithError("no lobby");
        return nullptr;
    }
    FillLanguageRows();
    return harness;
}

template <class View>
void CachedEntry(benchmark::State& state)
{
    const std::unique_ptr<testing_support::LoginHarness> harness = SignedIn(state);
    if (harness == nullptr)
    {
        return;
    }
    auto& views = mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>();
    View& view = views.Push<View>();
    if (!AddKeyedTexts(view))
    {
        state.SkipWithError("the view does not take the texts");
        return;
    }
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(&views.Push<View>());
        state.PauseTiming();
        harness->Frame();
        state.ResumeTiming();
    }
    state.counters["keyed_texts"] = static_cast<double>(KeyedTexts(*view.ViewComponent()));
    state.counters["language_rows"] = static_cast<double>(kest::table::GlobalData::Table.Language.size());
}

void BM_MainViewCachedEntry(benchmark::State& state)
{
    CachedEntry<client::MainView>(state);
}
BENCHMARK(BM_MainViewCachedEntry)->Unit(benchmark::kMicrosecond);

void BM_BareViewCachedPush(benchmark::State& state)
{
    CachedEntry<BareLobbyView>(state);
}
BENCHMARK(BM_BareViewCachedPush)->Unit(benchmark::kMicrosecond);

kest::proto::GangUpListGetACK Rooms()
{
    kest::proto::GangUpListGetACK ack;
    for (int i = 0; i < kRooms; ++i)
    {
        kest::proto::BubbleInfo room;
        room.SquadID = 700 + i;
        room.GangUpID = room.SquadID;
        room.SquadCode = 100001 + i;
        room.SquadName = fmt::format("Room {}", i);
        room.SquadLeaderName = fmt::format("leader-{}", i);
        room.SquadLevelLimit = i % 5;
        room.SquadEnterCost = 100 + i;
        room.MapId = i % 8;
        room.FoodTypeId = i % 6;
        for (int m = 0; m < 3; ++m)
        {
            kest::proto::ChatMember member;
            member.TeamID = 5000 + m;
            member.Name = fmt::format("member-{}", m);
            room.MemberList.push_back(member);
        }
        ack.GangUpList.push_back(std::move(room));
    }
    return ack;
}

void BM_RoomListFill(benchmark::State& state)
{
    engine::Log::SetStderrSink(false);
    testing_support::LoginHarness::Options options;
    options.Lobby = std::make_shared<const testing_support::LobbyScript>();
    testing_support::LoginHarness harness(options);
    if (!harness.LogIn())
    {
        state.SkipWithError("no lobby");
        return;
    }
    auto& room = mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>().Push<client::RoomView>();
    if (!harness.FramesUntil([&] { return !room.ComWating->visible(); }))
    {
        state.SkipWithError("no room list");
        return;
    }
    const kest::proto::GangUpListGetACK ack = Rooms();
    room.FillRooms(ack);
    const std::size_t made = room.RoomItemsMade();
    for (auto _ : state)
    {
        room.FillRooms(ack);
        benchmark::DoNotOptimize(room.ListRooms->numChildren());
    }
    state.counters["rows"] = static_cast<double>(room.ListRooms->numChildren());
    state.counters["rows_made_after_first"] = static_cast<double>(room.RoomItemsMade() - made);
}
BENCHMARK(BM_RoomListFill)->Unit(benchmark::kMicrosecond);

void BM_RoomListDecode(benchmark::State& state)
{
    const kest::proto::GangUpListGetACK ack = Rooms();
    std::vector<std::uint8_t> body(1 << 20);
    kest::OutputBitstream out;
    out.Init(std::span<std::uint8_t>(body));
    if (!ack.Marshal(out))
    {
        state.SkipWithError("no encode");
        return;
    }
    body.resize(static_cast<std::size_t>(out.Length()));
    for (auto _ : state)
    {
        kest::proto::GangUpListGetACK decoded;
        kest::InputBitstream in;
        in.Init(body);
        benchmark::DoNotOptimize(decoded.Unmarshal(in));
        benchmark::DoNotOptimize(decoded.GangUpList.size());
    }
    state.counters["bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_RoomListDecode)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
