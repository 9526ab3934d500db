/*
 * Turns the command line into a ClientOptions value, or into none plus one error text at the first
 * bad argument. Parse walks the arguments with a shared index that its two local helpers move past
 * each flag's value, and number and key texts go through small strict parsers that reject
 * leftovers. Rules that involve two flags are checked after the walk, so the order of the flags
 * does not matter there. Nothing here touches files or the engine; paths are stored as given.
 */
#include "app/launcher/ClientOptions.hpp"

#include <charconv>

#include <fmt/format.h>

namespace client
{
namespace
{

// Strict number parsing for integers and doubles: the whole text must be used up, with no leading
// space or plus sign, and an unsigned T takes no minus. A number out of range fails and leaves
// `value` alone, but "12x" stores 12 before failing, so callers drop the result on false. For a
// double, from_chars also accepts "nan" and "inf", which the caller has to rule out by range.
template <class T>
bool ParseNumber(std::string_view text, T& value)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Maps one character to its key by offset, for example 'G' to KeyCode::A + 6. This relies on the
// letter and the digit enumerators each being consecutive in KeyCode. Lower-case letters, empty
// names and longer names give none.
std::optional<engine::KeyCode> KeyOf(std::string_view name)
{
    if (name.size() != 1)
    {
        return std::nullopt;
    }
    const char c = name[0];
    if (c >= 'A' && c <= 'Z')
    {
        return static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::A) + (c - 'A'));
    }
    if (c >= '0' && c <= '9')
    {
        return static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Digit0) + (c - '0'));
    }
    return std::nullopt;
}

// Inclusive limit for the width and for the height.
constexpr int MaxScreenSide = 16384;
// Bounds the list a script can build; one more event makes the whole script invalid instead of
// being cut off.
constexpr std::size_t MaxKeyEvents = 4096;

} // namespace

// Cuts the script at commas and each item at its first colon. "120:G,300:G" first yields the item
// "120:G" and leaves "300:G", then yields that and leaves nothing, giving (120, G) and (300, G).
// The events are neither sorted nor freed of duplicates. One bad item rejects everything; an empty
// script gives an empty list, which is not an error.
std::optional<std::vector<std::pair<std::uint64_t, engine::KeyCode>>> ClientOptions::ParseKeys(std::string_view script)
{
    std::vector<std::pair<std::uint64_t, engine::KeyCode>> keys;
    while (!script.empty())
    {
        const std::size_t comma = script.find(',');
        const std::string_view item = script.substr(0, comma);
        // The last item needs its own case: npos + 1 wraps to 0, so substr would return the same
        // text again and the loop would reread that item until the event limit failed the script.
        script = comma == std::string_view::npos ? std::string_view{} : script.substr(comma + 1);
        const std::size_t colon = item.find(':');
        std::uint64_t frame = 0;
        if (colon == std::string_view::npos || !ParseNumber(item.substr(0, colon), frame) || frame == 0)
        {
            return std::nullopt;
        }
        const std::optional<engine::KeyCode> key = KeyOf(item.substr(colon + 1));
        if (!key || keys.size() >= MaxKeyEvents)
        {
            return std::nullopt;
        }
        keys.emplace_back(frame, *key);
    }
    return keys;
}

// Expects the arguments without the program name, as reading starts at index 0. A repeated flag
// overwrites its earlier value, except --screenshot-at, which appends. --help does not stop the
// walk, so a bad argument after it still fails. `error` is written only on failure and is not
// cleared on success.
std::optional<ClientOptions> ClientOptions::Parse(const std::vector<std::string_view>& arguments, std::string& error)
{
    ClientOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string_view flag = arguments[i];
        // Takes the next argument as the flag's value and moves the loop's index onto it, so the
        // loop does not read it as a flag. The value is taken whatever it looks like, even with
        // leading dashes. `flag` is a copy of the view and still names the right option after the
        // move.
        const auto value = [&]() -> std::optional<std::string_view>
        {
            if (i + 1 >= arguments.size())
            {
                error = fmt::format("{} needs a value", flag);
                return std::nullopt;
            }
            return arguments[++i];
        };
        // Stores a path value and tells whether that worked, with `error` already set when it did
        // not. An empty value is refused because an empty path in the options stands for "not
        // given" and would silently select the default.
        const auto path = [&](std::filesystem::path& out)
        {
            const std::optional<std::string_view> text = value();
            if (text && text->empty())
            {
                error = fmt::format("{} needs a value", flag);
                return false;
            }
            if (text)
            {
                out = std::filesystem::path(std::string(*text));
            }
            return text.has_value();
        };
        if (flag == "--help" || flag == "-h")
        {
            options.help = true;
        }
        else if (flag == "--realtime")
        {
            options.realtime = true;
        }
        else if (flag == "--window")
        {
            options.window = true;
            // A window implies the wall clock, which also lets --time-scale pass the check after
            // the loop without --realtime.
            options.realtime = true;
        }
        else if (flag == "--audio")
        {
            const std::optional<std::string_view> text = value();
            if (!text)
            {
                return std::nullopt;
            }
            // An empty value is refused here too, so an empty `audio` in the result can only mean
            // that the flag was absent.
            if (*text != "record" && *text != "sdl" && *text != "none")
            {
                error = fmt::format("not an audio output record, sdl or none: '{}'", *text);
                return std::nullopt;
            }
            options.audio = std::string(*text);
        }
        else if (flag == "--screenshot-at")
        {
            const std::optional<std::string_view> text = value();
            if (!text)
            {
                return std::nullopt;
            }
            // Only the first colon separates, so the file name may contain more: "30:a:b.png" is
            // frame 30 and file "a:b.png". "30:" fails for want of a file name.
            const std::size_t colon = text->find(':');
            std::uint64_t frame = 0;
            if (colon == std::string_view::npos || !ParseNumber(text->substr(0, colon), frame) || frame == 0 ||
                colon + 1 >= text->size())
            {
                error = fmt::format("not a screenshot FRAME:FILE (frames from 1): '{}'", *text);
                return std::nullopt;
            }
            options.screenshots.emplace_back(frame, std::filesystem::path(std::string(text->substr(colon + 1))));
        }
        else if (flag == "--data")
        {
            if (!path(options.data))
            {
                return std::nullopt;
            }
        }
        else if (flag == "--persistent")
        {
            if (!path(options.persistent))
            {
                return std::nullopt;
            }
        }
        else if (flag == "--settings")
        {
            if (!path(options.settings))
            {
                return std::nullopt;
            }
        }
        else if (flag == "--module-digests")
        {
            if (!path(options.moduleDigests))
            {
                return std::nullopt;
            }
        }
        else if (flag == "--dump-ui")
        {
            if (!path(options.dumpUi))
            {
                return std::nullopt;
            }
        }
        else if (flag == "--ui-script")
        {
            if (!path(options.uiScript))
            {
                return std::nullopt;
            }
        }
        else if (flag == "--hash-log")
        {
            if (!path(options.hashLog))
            {
                return std::nullopt;
            }
        }
        else if (flag == "--record")
        {
            if (!path(options.record))
            {
                return std::nullopt;
            }
        }
        else if (flag == "--time-scale")
        {
            const std::optional<std::string_view> text = value();
            if (!text)
            {
                return std::nullopt;
            }
            // The comparisons are negated on purpose: every comparison with NaN is false, so "nan"
            // is rejected here, while `timeScale < MinTimeScale` would let it through. "inf" fails
            // the upper limit.
            if (!ParseNumber(*text, options.timeScale) || !(options.timeScale >= MinTimeScale) ||
                !(options.timeScale <= MaxTimeScale))
            {
                error = fmt::format("not a time scale ({} to {}): '{}'", MinTimeScale, MaxTimeScale, *text);
                return std::nullopt;
            }
        }
        else if (flag == "--frames")
        {
            const std::optional<std::string_view> text = value();
            if (!text)
            {
                return std::nullopt;
            }
            // Keeps an explicit --frames 600 distinct from the default 600: a windowed run without
            // the flag goes on until it is closed, whatever `frames` holds.
            options.framesGiven = true;
            // Zero is valid here and means no limit, unlike the frame numbers in --keys and
            // --screenshot-at, which start at 1.
            if (!ParseNumber(*text, options.frames))
            {
                error = fmt::format("not a frame count: '{}'", *text);
                return std::nullopt;
            }
        }
        else if (flag == "--screen")
        {
            const std::optional<std::string_view> text = value();
            if (!text)
            {
                return std::nullopt;
            }
            // "1280x720" splits at index 4 into 1280 and 720. A second 'x' stays in the height
            // text and makes it fail. The sizes are written straight into `options`, which is
            // discarded on failure.
            const std::size_t x = text->find('x');
            if (x == std::string_view::npos || !ParseNumber(text->substr(0, x), options.screenWidth) ||
                !ParseNumber(text->substr(x + 1), options.screenHeight) || options.screenWidth <= 0 ||
                options.screenHeight <= 0 || options.screenWidth > MaxScreenSide ||
                options.screenHeight > MaxScreenSide)
            {
                error = fmt::format("not a screen size WxH (1 to {}): '{}'", MaxScreenSide, *text);
                return std::nullopt;
            }
        }
        else if (flag == "--keys")
        {
            const std::optional<std::string_view> text = value();
            if (!text)
            {
                return std::nullopt;
            }
            auto keys = ParseKeys(*text);
            if (!keys)
            {
                error = fmt::format("not a key script FRAME:KEY,...: '{}'", *text);
                return std::nullopt;
            }
            options.keys = std::move(*keys);
        }
        else
        {
            error = fmt::format("unknown argument '{}'", flag);
            return std::nullopt;
        }
    }
    // Checked after the loop so that --time-scale may come before --realtime or --window. The
    // exact comparison is sound because "1" parses to exactly 1.0; an explicit scale of 1
    // therefore passes without a real-time clock.
    if (options.timeScale != 1.0 && !options.realtime)
    {
        error = "--time-scale scales the --realtime clock";
        return std::nullopt;
    }
    return options;
}

std::string ClientOptions::Usage()
{
    // The text is a format string: its three placeholders take the arguments in order, the frame
    // count first and then the two scale limits, and a literal brace would have to be doubled.
    // Other defaults, such as 1920x1080, are typed out and must be changed together with the
    // initialisers in ClientOptions.
    return fmt::format(
        "usage: client [options]\n"
        "  --data DIR             read-only data folder (default: <client's folder>/../share/snake_client/data)\n"
        "  --persistent DIR       writable folder (default: persistent/ beside the data folder)\n"
        "  --settings FILE        stored settings, a JSON file of any name (default: <persistent>/settings.json)\n"
        "  --frames N             frames to run, 0 until the client quits (default {})\n"
        "  --realtime             pace frames by the wall clock (default: a simulated clock, as fast as possible)\n"
        "  --screen WxH           screen size (default 1920x1080)\n"
        "  --keys SCRIPT          key releases by frame, \"120:G,300:G\"\n"
        "  --ui-script FILE       UI actions, a line FRAME:ACTION:PATH[:TEXT] (click, focusout, type; down, move,\n"
        "                         up with X,Y of the root for PATH; stick X,Y and button down|up hold the match's\n"
        "                         joystick and boost), frames counted from the first frame after the start-up\n"
        "  --module-digests FILE  SHA-256 list of the code modules (replaces the built-in list)\n"
        "  --dump-ui FILE         write the UI tree as JSON at exit\n"
        "  --window               show the frames in a window of the screen size, by the wall clock, until it is\n"
        "                         closed (or --frames); no display: exit 1\n"
        "  --screenshot-at N:FILE write the picture of frame N as a PNG file (repeatable)\n"
        "  --audio OUTPUT         record (default), sdl (default with --window) or none\n"
        "  --hash-log FILE        testing: a JSON line per executed match frame (frame, hashes, check codes)\n"
        "  --record FILE          testing: the match's replay file (match/replay/FORMAT.md)\n"
        "  --time-scale S         testing: the --realtime clock S times as fast ({} to {}, default 1)\n"
        "  --help                 this text\n"
        "exit: 0 after the frames or a quit, 1 when start-up fails, 2 on bad arguments or a bad UI script,\n"
        "      3 when a UI script line finds nothing or fails\n",
        DefaultFrames, MinTimeScale, MaxTimeScale);
}

} // namespace client
