// match_replay: runs a replay file (match/replay/FORMAT.md) again.
//     match_replay FILE [--speed 1 | --catch-up | --logic-only] [--check] [--resources DIR]
// --speed 1 (the default): the standard game on a simulated clock stepped by the frame driver, a frame every
// 1/30 s, the view systems on, on a headless scene whose resources come from DIR (default: the client's data
// beside this program). --catch-up: every frame ready at once, so the game runs logic only while more than 100
// wait; leaving that mode must queue one redraw. --logic-only: the context and frame execution alone, no view.
// --check compares every frame's state with the recorded hashes and stops at the first difference, printing the
// frame, both hashes and the first differing field group with its fields.
// Exit: 0 done (and equal with --check), 1 a difference or a catch-up whose redraws are wrong, 2 bad arguments or a
// refused file (named with its offset).
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "kit/ecs/ISystem.hpp"
#include "match/flow/FrameObservers.hpp"
#include "match/flow/StandardGame.hpp"
#include "match/replay/KitGoldenId.hpp"
#include "match/replay/ReplayChannel.hpp"
#include "match/replay/ReplayRun.hpp"
#include "match/sim/Defines.hpp"
#include "match/sim/GameMessages.hpp"
#include "match/sync/FrameBuffer.hpp"
#include "match/sync/FrameManager.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Clock.hpp"
#include "platform/engine/EngineRuntime.hpp"
#include "platform/engine/FrameDriver.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneManager.hpp"
#include "tools/kit_golden/GoldenRun.hpp"

namespace
{

namespace fs = std::filesystem;
using namespace client;

enum class Mode
{
    Speed1,
    CatchUp,
    LogicOnly,
};

struct Options
{
    fs::path file;
    Mode mode = Mode::Speed1;
    bool check = false;
    fs::path resources;
};

std::optional<Options> Parse(int argc, char** argv, std::string& error)
{
    Options options;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        if (arg == "--speed")
        {
            if (i + 1 >= argc || std::string_view(argv[i + 1]) != "1")
            {
                error = "--speed takes 1 (the recorded pace)";
                return std::nullopt;
            }
            ++i;
            options.mode = Mode::Speed1;
        }
        else if (arg == "--catch-up")
        {
            options.mode = Mode::CatchUp;
        }
        else if (arg == "--logic-only")
        {
            options.mode = Mode::LogicOnly;
        }
        else if (arg == "--check")
        {
            options.check = true;
        }
        else if (arg == "--resources")
        {
            if (i + 1 >= argc || argv[i + 1][0] == '\0')
            {
                error = "--resources needs a folder";
                return std::nullopt;
            }
            options.resources = argv[++i];
        }
        else if (!arg.empty() && arg[0] != '-' && options.file.empty())
        {
            options.file = std::string(arg);
        }
        else
        {
            error = fmt::format("unknown argument '{}'", arg);
            return std::nullopt;
        }
    }
    if (options.file.empty())
    {
        error = "no replay file";
        return std::nullopt;
    }
    return options;
}

std::optional<std::vector<std::uint8_t>> ReadFile(const fs::path& file, std::string& error)
{
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || !fs::is_regular_file(file, ec))
    {
        error = fmt::format("can not read {}", file.string());
        return std::nullopt;
    }
    if (size > ReplayReader::MaxFileBytes)
    {
        error = fmt::format("{}: over {} bytes", file.string(), ReplayReader::MaxFileBytes);
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    {
        error = fmt::format("can not read {}", file.string());
        return std::nullopt;
    }
    return bytes;
}

// The kit's golden hash as this machine computes it (the total line of the golden run).
std::uint64_t KitTotal()
{
    const std::string out = kit_golden::Run();
    std::uint64_t total = 0;
    if (std::sscanf(out.c_str(), "total %16" SCNx64, &total) != 1)
    {
        return 0;
    }
    return total;
}

// Counts the redraw messages the frames read (they sit in the frame's slots while the systems run); added after
// the game's own systems, so it stays on in logic mode.
class RedrawCounter final : public kest::tessel::ecs::IFixedUpdateSystem
{
public:
    void FixedUpdate(kest::tessel::ecs::Context& ctx) override
    {
        const GameMessageQueue& queue = static_cast<GameContext&>(ctx).Fc->queue;
        for (std::int32_t i = 0; i < queue.Length(); ++i)
        {
            if (dynamic_cast<const RedrawMessage*>(queue[i]) != nullptr)
            {
                ++redraws;
            }
        }
    }
    std::int32_t redraws = 0;
};

// Compares each executed frame with the file's hashes (when checking) and notes the first difference.
class CheckObserver final : public IFrameObserver
{
public:
    CheckObserver(const ReplayChannel& channel, bool check) : m_channel(channel), m_check(check) {}
    void OnGameCreated(const InitGameParameters&, const GameContext&) override {}
    void OnFrameExecuted(const FrameBuffer& frame, const GameContext& context) override
    {
        ++executed;
        last = SimHash::Both(context);
        if (!m_check || difference)
        {
            return;
        }
        const ReplayHashes* recorded = m_channel.Recorded(frame.FrameID);
        if (recorded != nullptr)
        {
            difference = CompareWithRecord(context, *recorded);
        }
    }
    std::int32_t executed = 0;
    SimHash::Pair last;
    std::optional<ReplayDifference> difference;

private:
    const ReplayChannel& m_channel;
    bool m_check;
};

int Report(std::int32_t frames, const SimHash::Pair& last, const std::optional<ReplayDifference>& difference,
           std::string_view mode)
{
    if (difference)
    {
        std::fputs(fmt::format("match_replay: {}: {}", mode, difference->Text()).c_str(), stdout);
        return 1;
    }
    std::puts(fmt::format("match_replay: {}: {} frames, last Shared {:016x} Local {:016x}", mode, frames, last.Shared,
                          last.Local)
                  .c_str());
    return 0;
}

// The standard game over the replay channel on a headless scene, stepped by the frame driver on a simulated clock.
int RunGame(const Options& options, const std::vector<std::uint8_t>& bytes)
{
    ReplayReader reader;
    std::string error;
    if (!reader.Open(bytes, error))
    {
        std::fputs(fmt::format("match_replay: {}\n", error).c_str(), stderr);
        return 2;
    }
    const bool catchUp = options.mode == Mode::CatchUp;
    const std::string_view mode = catchUp ? "catch-up" : "speed 1";
    Defines::SyncReportInterval = reader.Header().reportInterval;
    engine::Resources::SetRootFolder(options.resources);

    engine::FakeClock clock;
    engine::FrameDriver driver(clock);
    engine::SceneManager scenes("Replay");
    engine::EngineRuntime runtime(driver, scenes);
    scenes.CreateGameObject("Main Camera").AddComponent<engine::Camera>()->SetOrthographicSize(10.0F);
    engine::GameObject& minimap = scenes.CreateGameObject("Minimap Camera");
    minimap.SetTag("MiniMapCamera");
    minimap.AddComponent<engine::Camera>();

    ReplayChannel channel(reader, catchUp ? ReplayChannel::Pace::AllAtOnce : ReplayChannel::Pace::RealTime);
    auto observer = std::make_shared<CheckObserver>(channel, options.check);
    FrameObservers::Clear();
    FrameObservers::Add(observer);
    FrameManager frames;
    StandardGame game(0, &frames);
    game.SetEnvironment(reader.Header().Environment());
    InitGameParameters parameters = reader.Header().Parameters();
    if (!game.Initialize(parameters))
    {
        std::fputs("match_replay: the match's context was refused\n", stderr);
        return 2;
    }
    auto redraws = std::make_shared<RedrawCounter>();
    game.Context()->Systems.Add(redraws);
    frames.UDPChan = &channel;
    frames.UDPToken = 0;

    std::int32_t entered = 0;
    std::int32_t left = 0;
    bool logic = false;
    driver.AddHook(engine::FramePhase::FixedStep,
                   [&]
                   {
                       game.FixedUpdate(driver.FixedDeltaTime());
                       channel.SetExecuted(game.Context()->FrameId);
                       if (game.LogicMode() != logic)
                       {
                           logic = game.LogicMode();
                           (logic ? entered : left) += 1;
                       }
                   });
    driver.AddHook(engine::FramePhase::Update, [&] { game.Update(driver.DeltaTime()); });
    driver.AddHook(engine::FramePhase::LateUpdate, [&] { game.LateUpdate(driver.DeltaTime()); });
    driver.Start();
    // A bound on the rendered frames (a recorded frame takes two at speed 1 and is at least 30 bytes long).
    const std::uint64_t bound = bytes.size() / 4 + 10000;
    std::uint64_t ran = 0;
    while (!observer->difference && ran < bound)
    {
        const bool drained = channel.Finished() && observer->executed >= channel.FramesRead();
        if (drained)
        {
            break;
        }
        ++ran;
        driver.Step(ran * 1000 / 60 - (ran - 1) * 1000 / 60);
    }
    game.Shutdown();
    FrameObservers::Clear();
    if (!channel.Error().empty())
    {
        std::fputs(fmt::format("match_replay: {}\n", channel.Error()).c_str(), stderr);
        return 2;
    }
    const int code = Report(observer->executed, observer->last, observer->difference, mode);
    if (code != 0)
    {
        return code;
    }
    if (observer->executed != channel.FramesRead())
    {
        std::fputs(
            fmt::format("match_replay: {}: ran {} of {} frames\n", mode, observer->executed, channel.FramesRead())
                .c_str(),
            stderr);
        return 1;
    }
    if (catchUp)
    {
        std::puts(fmt::format("match_replay: catch-up: logic mode entered {} and left {} times, {} redraws", entered,
                              left, redraws->redraws)
                      .c_str());
        if (entered == 0 || left != entered || redraws->redraws != left)
        {
            std::fputs("match_replay: catch-up: leaving logic mode must queue one redraw each time\n", stderr);
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::string error;
    std::optional<Options> options = Parse(argc, argv, error);
    if (!options)
    {
        std::fprintf(stderr,
                     "match_replay: %s\nusage: match_replay FILE [--speed 1 | --catch-up | --logic-only] "
                     "[--check] [--resources DIR]\n",
                     error.c_str());
        return 2;
    }
    if (options->resources.empty())
    {
        options->resources = fs::path(argv[0]).parent_path() / "../../share/snake_client/data/Resources";
    }
    const std::optional<std::vector<std::uint8_t>> bytes = ReadFile(options->file, error);
    if (!bytes)
    {
        std::fprintf(stderr, "match_replay: %s\n", error.c_str());
        return 2;
    }
    kest::proto::MessageMeta::StaticInit();
    FrameBuffer::InstallFrameSource();

    ReplayReader header;
    if (!header.Open(*bytes, error))
    {
        std::fprintf(stderr, "match_replay: %s\n", error.c_str());
        return 2;
    }
    if (options->check)
    {
        const std::uint64_t kit = KitTotal();
        if (header.Header().kitGoldenId != kit)
        {
            std::fputs(fmt::format("match_replay: recorded for the kit {:016x}, this kit is {:016x}\n",
                                   header.Header().kitGoldenId, kit)
                           .c_str(),
                       stderr);
            return 1;
        }
        std::puts(fmt::format("match_replay: kit golden hash {:016x} matches", kit).c_str());
    }
    if (options->mode != Mode::LogicOnly)
    {
        return RunGame(*options, *bytes);
    }
    const ReplayOutcome outcome = RunLogicOnly(*bytes, options->check);
    if (!outcome.error.empty())
    {
        std::fprintf(stderr, "match_replay: %s\n", outcome.error.c_str());
        return 2;
    }
    return Report(outcome.frames, outcome.last, outcome.difference, "logic-only");
}
