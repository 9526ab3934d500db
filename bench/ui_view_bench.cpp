// The cost of showing a screen: the first push of a 300-element screen with 152 bound members and 150 keyed texts
// (design added, component built, members injected, texts looked up), and a cached push (re-entered, texts looked
// up again), against a 2,000-row language table; with the lookup walking the rows and with the first-row index.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/core/MoxWorld.hpp"
#include "framework/data/GlobalData.hpp"
#include "framework/ui/TextLookup.hpp"
#include "framework/ui/UIViewSystem.hpp"
#include "lobby/language/LanguageHelper.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/uikit/PackageRegistry.hpp"
#include "platform/uikit/Root.hpp"

namespace
{

// The total includes the component itself, so BenchPackage makes 299 children.
constexpr std::size_t Elements = 300;
// The bound members are E000 to E151: all 150 keyed texts, then the image E150 and the graph E151.
constexpr std::size_t BoundMembers = 152;
constexpr std::size_t KeyedTexts = 150;
constexpr std::size_t LanguageRows = 2000;

std::string Name(std::size_t i)
{
    // Numbers are padded to three digits, so 7 becomes E007. BenchPackage and BindAll both take
    // their names from here, which is what makes the bindings match the children.
    char name[16];
    std::snprintf(name, sizeof(name), "E%03zu", i);
    return name;
}

std::string Key(std::size_t row)
{
    char key[16];
    std::snprintf(key, sizeof(key), "TEXT_%04zu", row);
    return key;
}

// The keyed texts are spread over the whole table.
std::size_t RowOfText(std::size_t i)
{
    // The division is in integers: 2000 / 150 is 13, so text 1 uses row 13 and text 149 uses row
    // 1937. Raising KeyedTexts above LanguageRows would make the step 0 and give every text the
    // same key.
    return i * (LanguageRows / KeyedTexts);
}

void FillLanguageTable()
{
    auto& rows = kest::table::GlobalData::Table.Language;
    // The table is global and every Screen fills it, so it is emptied first; otherwise the rows
    // would pile up with repeated IDs.
    rows.clear();
    for (std::size_t row = 0; row < LanguageRows; ++row)
    {
        kest::table::LanguageDefine define;
        define.ID = Key(row);
        define.ENGLISH = "Text " + std::to_string(row);
        define.KOREAN = "텍스트 " + std::to_string(row);
        rows.push_back(std::move(define));
    }
    // An index made from the earlier rows would no longer fit the table, so it is reset once the
    // new rows are in place.
    client::LanguageHelper::ResetIndex();
}

std::string BenchPackage()
{
    nlohmann::json children = nlohmann::json::array();
    for (std::size_t i = 0; i + 1 < Elements; ++i)
    {
        nlohmann::json child{{"name", Name(i)}, {"x", i}, {"y", 2 * i}, {"width", 40}, {"height", 20}};
        if (i < KeyedTexts)
        {
            child["kind"] = "text";
            child["data"] = Key(RowOfText(i));
        }
        else
        {
            child["kind"] = i % 2 == 0 ? "image" : "graph";
        }
        children.push_back(std::move(child));
    }
    // The JSON library turns a braced list of name and value pairs into an object and other lists
    // into an array. The extra pair of braces after "components" therefore makes an array holding
    // one object.
    const nlohmann::json package{{"name", "Bench"},
                                 {"components", {{{"name", "BenchView"}, {"children", std::move(children)}}}}};
    return package.dump();
}

// Each index gives a distinct type, which lets one class inherit 152 of them and hold 152 separate
// value members without naming them.
template <std::size_t I>
struct Slot
{
    uikit::Element* value = nullptr;
};

template <class Seq>
struct Slots;
template <std::size_t... I>
struct Slots<std::index_sequence<I...>> : Slot<I>...
{
};

class BenchView : public mox::ui::BaseView, public Slots<std::make_index_sequence<BoundMembers>>
{
    MOX_TYPE_NAME(BenchView, "Bench.BenchView")

public:
    using Self = BenchView;
    using Super = mox::ui::BaseView;
    // These names must agree with the rest of the setup: "UI/Bench" with the memory entry
    // "UI/Bench.json", and the other two with the package and component in BenchPackage.
    static constexpr mox::ui::Skin kSkin{"UI/Bench", "Bench", "BenchView"};

    std::optional<mox::ui::ControllerTypeKey> ControllerType() const override { return std::nullopt; }

    static void Bind(mox::ui::Binder<Self>& b) { BindAll(b, std::make_index_sequence<BoundMembers>()); }

private:
    // The fold at the end calls Field once per index. The address of a Slot's value is a pointer
    // to a member of that base, so it is cast to a pointer to a member of BenchView, the type
    // being bound. The names are static and so are built only on the first bind.
    template <std::size_t... I>
    static void BindAll(mox::ui::Binder<Self>& b, std::index_sequence<I...>)
    {
        static const std::array<std::string, BoundMembers> names = []
        {
            std::array<std::string, BoundMembers> all;
            for (std::size_t i = 0; i < BoundMembers; ++i)
            {
                all[i] = Name(i);
            }
            return all;
        }();
        (b.Field(names[I], static_cast<uikit::Element * Self::*>(&Slot<I>::value)), ...);
    }
};

enum class Lookup
{
    Scan,
    Index,
};

// The chosen lookup is process-wide and stays in force until replaced, so each pushing benchmark
// sets it before its first push.
void UseLookup(Lookup lookup)
{
    if (lookup == Lookup::Index)
    {
        client::LanguageHelper::InstallTextLookup();
    }
    else
    {
        mox::ui::TextLookup::Set([](const std::string& key) { return client::LanguageHelper::GetLanguageByScan(key); });
    }
}

struct Screen
{
    Screen()
    {
        engine::Log::SetStderrSink(false);
        // The package is served from memory, so no disk read enters the timing of the first push.
        engine::Resources::AddMemoryEntry("UI/Bench.json", BenchPackage());
        FillLanguageTable();
        client::LanguageHelper::LANGUAGE_TYPE = kest::table::LanguageType::KOREAN;
    }

    // Brings the world, the packages and the root back to empty, so that the next push has to do
    // the full work. Systems obtained before this call must be fetched again.
    static void Reset()
    {
        mox::core::MoxWorld::ResetForTests();
        mox::core::MoxWorld::Awake();
        uikit::PackageRegistry::Instance().RemoveAllPackages();
        uikit::Root::Instance().ResetForTests();
    }

    engine::SceneManager scenes;
};

void BM_FirstPush(benchmark::State& state)
{
    Screen screen;
    // The argument is the enum's value: 0 scans the rows and 1 uses the index.
    UseLookup(static_cast<Lookup>(state.range(0)));
    for (auto _ : state)
    {
        state.PauseTiming();
        Screen::Reset();
        // Fetched after every reset and while the clock is stopped, so the timed part is the push
        // alone.
        auto& views = mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(&views.Push<BenchView>());
    }
    Screen::Reset();
}

void BM_CachedPush(benchmark::State& state)
{
    Screen screen;
    UseLookup(static_cast<Lookup>(state.range(0)));
    Screen::Reset();
    auto& views = mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>();
    // This untimed push does the first-time work, leaving the loop with the repeated one.
    views.Push<BenchView>();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(&views.Push<BenchView>());
    }
    Screen::Reset();
}

// The 150 texts of the screen, looked up once each.
void BM_ScreenTexts(benchmark::State& state)
{
    Screen screen;
    const auto lookup = static_cast<Lookup>(state.range(0));
    // The keys are made beforehand so that formatting them is not timed.
    std::array<std::string, KeyedTexts> keys;
    for (std::size_t i = 0; i < KeyedTexts; ++i)
    {
        keys[i] = Key(RowOfText(i));
    }
    for (auto _ : state)
    {
        for (const std::string& key : keys)
        {
            // Calls the helper directly instead of going through TextLookup, so this benchmark
            // does not depend on which lookup is installed.
            benchmark::DoNotOptimize(lookup == Lookup::Index ? client::LanguageHelper::GetLanguage(key)
                                                             : client::LanguageHelper::GetLanguageByScan(key));
        }
    }
}

void LookupArgs(benchmark::internal::Benchmark* bench)
{
    // Each benchmark is registered twice, and the results are labelled byIndex:0 for the scan and
    // byIndex:1 for the index.
    bench->ArgName("byIndex")->Arg(static_cast<int>(Lookup::Scan))->Arg(static_cast<int>(Lookup::Index));
    bench->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(BM_FirstPush)->Apply(LookupArgs);
BENCHMARK(BM_CachedPush)->Apply(LookupArgs);
BENCHMARK(BM_ScreenTexts)->Apply(LookupArgs);

BENCHMARK_MAIN();
