// match_replay: runs a replay file (match/replay/FORMAT.md) again.
//     match_replay FILE [--speed 1 | --catch-up | --logic-only] [--check] [--resources DIR]
// --speed 1 (the default): the standard game on a simulated clock stepped by the frame driver, a frame every
// 1/30 s, the view systems on, on a headless scene whose resources come from DIR (default: the client's data
// beside this program). --catch-up: every frame ready at once, so the game runs logic only while more than 100
// wait; leaving that mode must queue one redraw. --logic-only: the context and frame execution alone, no view.
// --check compares every frame's state with the recorded hashes and stops at the first difference, printing the
// frame, both hashes and the first differing field group with its fields.
// Exit: 0 done (and equal with --check), 1 a difference or a catch-up whose redraws are wrong, 2 bad arguments or a
// refused file (named with its offset). Built with CLIENT_SIM_ONLY defined (the simulation alone, for a cross
// build) it replays --logic-only only.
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

#include "match/replay/KitGoldenId.hpp"
#include "match/replay/ReplayRun.hpp"
#include "match/sync/FrameBuffer.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "tools/kit_golden/GoldenRun.hpp"
#if !defined(CLIENT_SIM_ONLY)
#include "tools/match_replay/ReplayGame.hpp"
#endif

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
#if defined(CLIENT_SIM_ONLY)
        // A build of the simulation alone has no game loop or view.
        std::fputs("match_replay: this build replays --logic-only only\n", stderr);
        return 2;
#else
        std::string out;
        const int code = RunGame(options->mode == Mode::CatchUp, options->check, options->resources, *bytes, out);
        std::fputs(out.c_str(), code == 2 ? stderr : stdout);
        return code;
#endif
    }
    const ReplayOutcome outcome = RunLogicOnly(*bytes, options->check);
    if (!outcome.error.empty())
    {
        std::fprintf(stderr, "match_replay: %s\n", outcome.error.c_str());
        return 2;
    }
    std::string out;
    const int code = client::ReportReplay(outcome.frames, outcome.last, outcome.difference, "logic-only", out);
    std::fputs(out.c_str(), stdout);
    return code;
}
