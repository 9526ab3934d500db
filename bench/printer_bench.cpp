// ObjectPrinter::Print of a typical message: 10 fields, one of them a list of 8 records (target >= 100,000
// messages/s; items_per_second is messages/s).
#include <string>
#include <tuple>
#include <vector>

#include <benchmark/benchmark.h>

#include "net/messaging/MessageMeta.hpp"
#include "net/messaging/ObjectPrinter.hpp"
#include "net/proto/AllMessages.hpp"

namespace
{

struct Member
{
    std::int64_t Id = 0;
    std::string Name;
    // Each entry pairs a printed name with a pointer to the member, so a field left out of this
    // tuple is not described to the printer even though the struct holds it.
    static constexpr auto Fields()
    {
        using namespace kest::proto::field;
        return std::tuple{I64("Id", &Member::Id), String("Name", &Member::Name)};
    }
};

struct Typical
{
    std::int32_t Code = 0;
    std::int64_t RoomId = 0;
    std::string Title;
    bool Ready = false;
    std::uint32_t Token = 0;
    std::int32_t Level = 0;
    std::int64_t Coin = 0;
    std::vector<std::int32_t> Skins;
    std::string Notice;
    std::vector<Member> Members;

    static constexpr auto Fields()
    {
        using namespace kest::proto::field;
        using M = Typical;
        // Token is the one entry wrapped in Secret. The List entry relies on Member having a
        // Fields() of its own to describe each record.
        return std::tuple{I32("Code", &M::Code),       I64("RoomId", &M::RoomId),       String("Title", &M::Title),
                          Bool("Ready", &M::Ready),    Secret(U32("Token", &M::Token)), I32("Level", &M::Level),
                          I64("Coin", &M::Coin),       I32Array("Skins", &M::Skins),    String("Notice", &M::Notice),
                          List("Members", &M::Members)};
    }
};

void BM_PrintTypical(benchmark::State& state)
{
    Typical message;
    message.Code = 0;
    message.RoomId = 1234567890123;
    // The quotes here and the line break in Notice give the printer strings that are more than
    // plain letters.
    message.Title = "Room \"one\"";
    message.Ready = true;
    message.Token = 0xDEADBEEF;
    message.Level = 3;
    message.Coin = 99999;
    message.Skins = {1, 2, 3};
    message.Notice = "line\nbreak";
    for (int i = 0; i < 8; ++i)
    {
        // This is aggregate initialisation, so it depends on Id being declared before Name and on
        // Member having no constructor. The records run from 0, "player0" to 7, "player7".
        message.Members.push_back(Member{i, "player" + std::to_string(i)});
    }
    // One printer serves all iterations, so its construction is not timed and anything it keeps
    // between calls carries over.
    kest::ObjectPrinter printer;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(printer.Print(message));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrintTypical)->Unit(benchmark::kMicrosecond);

// A registered message through the registry lookup.
void BM_PrintThroughRegistry(benchmark::State& state)
{
    // The registry has to be filled before the first Print through a base pointer.
    kest::proto::MessageMeta::StaticInit();
    kest::proto::LoginREQ login;
    login.Token = "token";
    login.ServerID = 3;
    // Through this pointer the static type is only IProtoMessage, so the concrete type must be
    // found at run time. BM_PrintTypical passes its struct directly and needs no such step.
    const kest::proto::IProtoMessage* message = &login;
    kest::ObjectPrinter printer;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(printer.Print(message));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrintThroughRegistry)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
