// The offline arena on its own: a headless game on a simulated clock, driven by flags and a script.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "arena/coilrun/bots/BotController.hpp"
#include "arena/coilrun/fx/Fx.hpp"
#include "arena/coilrun/game/GameController.hpp"
#include "arena/coilrun/items/FoodSpawner.hpp"
#include "arena/coilrun/menu/Menu.hpp"
#include "arena/coilrun/profile/ArenaPrefs.hpp"
#include "arena/coilrun/scenes/GameScene.hpp"
#include "arena/coilrun/scenes/MenuScenes.hpp"
#include "arena/coilrun/snakes/Snake.hpp"
#include "arena/coilrun/ui/Leaderboard.hpp"
#include "arena/coilrun/wheel/Wof.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/engine/EngineRuntime.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/Time.hpp"
#include "platform/ui/Graphics.hpp"
#include "platform/uikit/Stage.hpp"
#include "platform/uikit/UiScript.hpp"
#include "platform/window/Display.hpp"

namespace
{

// Parse fills this once and main only reads it. An empty path or optional means the flag was not
// given. Zero turns off pngEvery and holdAt, and holdAt can use it so because the frame count has
// already reached 1 when it is compared.
struct Options
{
    bool headless = false;
    std::uint32_t seed = 0;
    std::optional<int> mode;
    std::filesystem::path settings;
    bool autoplay = false;
    std::filesystem::path script;
    double maxSeconds = 600;
    std::uint64_t pngEvery = 0;
    // The first scene: "Init" unless a mode is given (then "Game").
    std::string start;
    // Optional because 0 is a slot that can be asked for, so it cannot also stand for "not given".
    std::optional<int> wheelSlot;
    // With a window: the frame whose picture stays shown until the window is closed.
    std::uint64_t holdAt = 0;
};

// Accepts decimal digits alone: a sign, a blank or a point makes it fail. The result goes to out
// only on success, so a failed call leaves the caller's value as it was.
bool ParseUnsigned(std::string_view text, std::uint64_t& out, std::uint64_t max)
{
    // Nineteen digits is the longest text that cannot overflow: 9999999999999999999 is still below
    // the 64-bit limit of 18446744073709551615. The sum below therefore needs no check at each
    // digit. Leading zeros count towards the length.
    if (text.empty() || text.size() > 19)
    {
        return false;
    }
    std::uint64_t value = 0;
    for (const char c : text)
    {
        if (c < '0' || c > '9')
        {
            return false;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > max)
    {
        return false;
    }
    out = value;
    return true;
}

// Reads the flags from left to right, so a repeated flag keeps its last value. On failure the
// result is empty and error holds the one message that main prints. Rules that involve two flags
// wait until after the loop, which makes the order of flags on the command line irrelevant.
std::optional<Options> Parse(int argc, char** argv, std::string& error)
{
    Options options;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view flag = argv[i];
        // Takes the next argument as the flag's value and moves i past it, so the loop does not
        // read it again as a flag. It does not look at what the value starts with: "--seed
        // --headless" takes "--headless" as the seed, which then fails as a number.
        const auto value = [&]() -> std::optional<std::string_view>
        {
            if (i + 1 >= argc || std::strlen(argv[i + 1]) == 0)
            {
                error = fmt::format("{} needs a value", flag);
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        std::uint64_t number = 0;
        if (flag == "--headless")
        {
            options.headless = true;
        }
        else if (flag == "--autoplay")
        {
            options.autoplay = true;
        }
        else if (flag == "--start")
        {
            const auto text = value();
            if (!text)
            {
                return std::nullopt;
            }
            if (*text != "Init" && *text != "Menu" && *text != "Game" && *text != "Skins")
            {
                error = fmt::format("--start takes Init, Menu, Game or Skins, not '{}'", *text);
                return std::nullopt;
            }
            options.start = std::string(*text);
        }
        else if (flag == "--seed" || flag == "--mode" || flag == "--max-seconds" || flag == "--png-every" ||
                 flag == "--wheel-slot" || flag == "--hold-at")
        {
            const auto text = value();
            // The limits also make the casts below lossless: a seed fits 32 bits, and a mode or
            // wheel slot fits an int. The last figure serves --max-seconds, --png-every and
            // --hold-at alike.
            const std::uint64_t max = flag == "--mode"         ? 1000
                                      : flag == "--wheel-slot" ? 15
                                      : flag == "--seed"       ? 0xFFFFFFFFULL
                                                               : 1000000;
            if (!text || !ParseUnsigned(*text, number, max))
            {
                // When the value was absent, value() has already written "needs a value"; that
                // message is kept because it tells more than the one about the range.
                if (error.empty())
                {
                    error = fmt::format("{} takes a whole number up to {}, not '{}'", flag, max, text.value_or(""));
                }
                return std::nullopt;
            }
            if (flag == "--seed")
            {
                options.seed = static_cast<std::uint32_t>(number);
            }
            else if (flag == "--mode")
            {
                options.mode = static_cast<int>(number);
            }
            else if (flag == "--wheel-slot")
            {
                options.wheelSlot = static_cast<int>(number);
            }
            else if (flag == "--max-seconds")
            {
                options.maxSeconds = static_cast<double>(number);
            }
            else if (flag == "--hold-at")
            {
                options.holdAt = number;
            }
            else
            {
                options.pngEvery = number;
            }
        }
        else if (flag == "--settings" || flag == "--script")
        {
            const auto text = value();
            if (!text)
            {
                return std::nullopt;
            }
            (flag == "--settings" ? options.settings : options.script) = std::filesystem::path(std::string(*text));
        }
        else
        {
            error = fmt::format("unknown flag '{}'", flag);
            return std::nullopt;
        }
    }
    // Decided after the loop so that "--mode 3 --start Menu" and "--start Menu --mode 3" both
    // start in Menu. A mode picks the Game scene only when no start was named.
    if (options.start.empty())
    {
        options.start = options.mode ? "Game" : "Init";
    }
    if (options.holdAt != 0 && options.headless)
    {
        error = "--hold-at needs a window (not --headless)";
        return std::nullopt;
    }
    return options;
}

// The position in Names is itself the key code, so the order must match engine::KeyCode: "A" gives
// 0, "Digit0" 26, "Escape" 36 and "RightArrow" 43. Inserting a name in the middle shifts all that
// follow it. The match is case-sensitive.
std::optional<engine::KeyCode> KeyOf(std::string_view name)
{
    static constexpr std::string_view Names[] = {
        "A",      "B",      "C",      "D",         "E",       "F",         "G",         "H",         "I",
        "J",      "K",      "L",      "M",         "N",       "O",         "P",         "Q",         "R",
        "S",      "T",      "U",      "V",         "W",       "X",         "Y",         "Z",         "Digit0",
        "Digit1", "Digit2", "Digit3", "Digit4",    "Digit5",  "Digit6",    "Digit7",    "Digit8",    "Digit9",
        "Escape", "Space",  "Return", "Backspace", "UpArrow", "DownArrow", "LeftArrow", "RightArrow"};
    for (std::size_t i = 0; i < std::size(Names); ++i)
    {
        if (Names[i] == name)
        {
            return static_cast<engine::KeyCode>(i);
        }
    }
    return std::nullopt;
}

// A digest of what the game left: the stored file and the end figures.
std::uint64_t Fnv(std::string_view bytes, std::uint64_t hash = 1469598103934665603ULL)
{
    for (const char c : bytes)
    {
        // The cast matters where char is signed: without it a byte above 127 would be
        // sign-extended and change the upper bits of the hash too, giving another digest than on a
        // platform with unsigned char.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

// The most pictures one run writes: --png-every with a long run would otherwise fill the disk.
constexpr std::uint64_t MaxPictures = 10000;

// The generated sounds, pictures and effects, from the program's own folder.
std::filesystem::path ResourcesFolder()
{
    // On Linux this link leads to the running executable, so the folder is found whatever the
    // working directory is. If the link cannot be read the result is an empty path, and main then
    // leaves the engine's resource root as it is.
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path() / ARENA_DATA_FROM_EXE / "Resources";
}

// These words become part of the figures that main hashes, so rewording one changes the digest of
// runs that end that way.
const char* EndName(coilrun::GameEnd end)
{
    switch (end)
    {
        case coilrun::GameEnd::Time:
            return "time";
        case coilrun::GameEnd::Elimination:
            return "elimination";
        case coilrun::GameEnd::Death:
            return "death";
        default:
            return "none";
    }
}

} // namespace

// Exit codes: 0 for a finished run or a closed window; 1 when the display does not open, a script
// step or picture fails, or a game shows no end panel in time; 2 for bad flags, too many pictures
// or a script that does not load; 3 when an "expect" step finds another text.
int main(int argc, char** argv)
{
    std::string error;
    const std::optional<Options> options = Parse(argc, argv, error);
    if (!options)
    {
        std::fprintf(stderr, "arena: %s\n", error.c_str());
        return 2;
    }
    // The run counts in frames, 60 to a simulated second: the default 600 seconds allow 36000
    // frames.
    const auto maxFrames = static_cast<std::uint64_t>(options->maxSeconds * 60.0);
    // The division gives the exact number of names that the loop further down will list. With the
    // default 36000 frames, --png-every 3 means 12000 pictures and is refused, while 4 means 9000
    // and passes.
    if (options->pngEvery != 0 && maxFrames / options->pngEvery > MaxPictures)
    {
        std::fprintf(stderr, "arena: --png-every %llu would write more than %llu pictures in %.0f s\n",
                     static_cast<unsigned long long>(options->pngEvery), static_cast<unsigned long long>(MaxPictures),
                     options->maxSeconds);
        return 2;
    }
    if (const std::filesystem::path resources = ResourcesFolder(); !resources.empty())
    {
        engine::Resources::SetRootFolder(resources);
    }

    // These locals are destroyed in reverse order, so the runtime goes first and the clock last.
    // Keep an object below the ones it is built from.
    engine::FakeClock clock;
    engine::FrameDriver driver(clock);
    engine::SceneManager scenes;
    engine::EngineRuntime runtime(driver, scenes);
    // The file is set before the preferences are pointed at these settings and before the mode is
    // written, so both work on the chosen store.
    if (!options->settings.empty())
    {
        driver.GetSettings().SetFile(options->settings);
    }
    coilrun::ArenaPrefs::Use(&driver.GetSettings());
    coilrun::GameController::ResetProcessState();
    coilrun::MenuScenes::ResetProcessState();
    coilrun::WofController::scriptedSlot = options->wheelSlot;
    // The music's playhead moves with the frames (recorded, not heard).
    engine::AudioMixer::Instance().Attach(driver);
    if (options->mode)
    {
        // Must follow ArenaPrefs::Use, which decides the store this goes to. The mode reaches the
        // game as a stored preference rather than as an argument, so with --settings it goes into
        // that store.
        coilrun::ArenaPrefs::SetInt("GameModeID", *options->mode);
    }
    // The seed is set even when none was given: it is then 0, so plain runs also start from one
    // fixed random state.
    engine::Random::InitState(options->seed);
    coilrun::PlayerController::autopilot = options->autoplay;

    uikit::UiScript script;
    // Object paths (GameObject::Find) name on-screen parts; their elements take the clicks and touches.
    script.SetResolver(
        [&scenes](std::string_view path) -> uikit::Element*
        {
            engine::GameObject* found = scenes.Find(path);
            if (found == nullptr)
            {
                return nullptr;
            }
            // The input field is looked for first, so an object that has both a field and a
            // graphic answers with the field's element. An object with neither resolves to null,
            // which the touch actions report as NotFound.
            if (const auto* field = found->GetComponent<coilrun::InputField>())
            {
                return field->element();
            }
            const auto* part = found->GetComponent<ui::Graphic>();
            return part != nullptr ? part->element() : nullptr;
        });
    // Builds the handler for one touch phase. The phase is copied into the handler because the
    // parameter is gone once this call returns; the script is held by reference and lives until
    // main ends.
    const auto touch = [&script](uikit::TouchEvent::Phase phase)
    {
        return [&script, phase](std::string_view path, std::string_view argument) -> uikit::UiScript::Outcome
        {
            uikit::Element* element = script.Resolve(path);
            if (element == nullptr)
            {
                return uikit::UiScript::Outcome::NotFound;
            }
            const uikit::Rect rect = element->globalRect();
            uikit::TouchEvent event;
            event.phase = phase;
            // Each touch is aimed at the part's centre: x 100 and width 40 give 120. Offsets do
            // not add up, since every event starts from the centre again: "10,0" followed by
            // "20,0" ends 20 to the right, not 30. The "up" event is at the centre too, whatever
            // the moves before it were.
            event.position = {rect.x + rect.width / 2, rect.y + rect.height / 2};
            if (phase == uikit::TouchEvent::Phase::Move)
            {
                // "move:path:dx,dy": the offset from the part's centre.
                const std::size_t comma = argument.find(',');
                // Without a comma, substr takes the whole argument as dx and dy is 0, so "12"
                // moves 12 to the right. std::stof throws on text that is no number or is out of
                // range; the catch turns that into a failed step instead of ending the program.
                try
                {
                    event.position.x += std::stof(std::string(argument.substr(0, comma)));
                    event.position.y +=
                        comma == std::string_view::npos ? 0.0F : std::stof(std::string(argument.substr(comma + 1)));
                }
                catch (const std::exception&)
                {
                    return uikit::UiScript::Outcome::Failed;
                }
            }
            return uikit::Stage::Instance().Dispatch(event, element).delivered ? uikit::UiScript::Outcome::Done
                                                                               : uikit::UiScript::Outcome::Failed;
        };
    };
    script.AddAction({"down", false, touch(uikit::TouchEvent::Phase::Begin)});
    script.AddAction({"move", true, touch(uikit::TouchEvent::Phase::Move)});
    script.AddAction({"up", false, touch(uikit::TouchEvent::Phase::End)});
    for (const bool press : {true, false})
    {
        // One body serves both names; press is captured by value because the loop variable
        // changes. The path part holds a key name here, not an object path. A press queues no
        // release, so a script that wants the key up again has to say so.
        script.AddAction({press ? "press" : "release", false,
                          [&driver, press](std::string_view path, std::string_view) -> uikit::UiScript::Outcome
                          {
                              const auto key = KeyOf(path);
                              if (!key)
                              {
                                  return uikit::UiScript::Outcome::NotFound;
                              }
                              press ? driver.GetInput().QueuePress(*key) : driver.GetInput().QueueRelease(*key);
                              return uikit::UiScript::Outcome::Done;
                          }});
    }
    // "expect:path:text": the object's shown text is the rest of the line; else the run ends with code 3.
    std::string expectFailure;
    script.AddAction(
        {"expect", true,
         [&scenes, &expectFailure](std::string_view path, std::string_view wanted) -> uikit::UiScript::Outcome
         {
             engine::GameObject* found = scenes.Find(path);
             if (found == nullptr)
             {
                 return uikit::UiScript::Outcome::NotFound;
             }
             std::string shown;
             if (const auto* field = found->GetComponent<coilrun::InputField>())
             {
                 shown = field->text();
             }
             else if (const auto* label = found->GetComponent<ui::Text>())
             {
                 shown = label->text;
             }
             else
             {
                 return uikit::UiScript::Outcome::NotFound;
             }
             // The comparison is exact, including case and blanks. Only a real mismatch fills
             // expectFailure, and the frame loop uses that to tell exit code 3 from the plain
             // script failure with code 1. An object that is absent or shows no text leaves it
             // empty.
             if (shown != wanted)
             {
                 expectFailure = fmt::format("{} shows '{}', wanted '{}'", path, shown, wanted);
                 return uikit::UiScript::Outcome::Failed;
             }
             return uikit::UiScript::Outcome::Done;
         }});
    // "dump-settings:FILE": the store at that frame, as JSON.
    script.AddAction({"dump-settings", false,
                      [&driver](std::string_view file, std::string_view) -> uikit::UiScript::Outcome
                      {
                          // A file that cannot be opened sets the stream's fail bit, so the single
                          // check after the write covers the opening as well.
                          std::ofstream out{std::filesystem::path(std::string(file)), std::ios::binary};
                          out << driver.GetSettings().ToJson();
                          return out.good() ? uikit::UiScript::Outcome::Done : uikit::UiScript::Outcome::Failed;
                      }});
    // Loaded before the display is opened, so a script that cannot be read ends the run before a
    // window appears.
    if (!options->script.empty() && !script.LoadFile(options->script, error))
    {
        std::fprintf(stderr, "arena: %s\n", error.c_str());
        return 2;
    }

    // A window unless headless; "arena-<frame>.png" in the working folder every --png-every frames.
    engine::DisplayOptions shown;
    shown.window = !options->headless;
    shown.width = 1280;
    shown.height = 720;
    shown.audio = options->headless ? engine::AudioOutput::None : engine::AudioOutput::Sdl;
    // The test for 0 belongs in the condition, because a step of 0 would never get past maxFrames.
    // With 600 and 36000 frames this lists 60 pictures, from arena-000600.png to arena-036000.png.
    for (std::uint64_t at = options->pngEvery; options->pngEvery != 0 && at <= maxFrames; at += options->pngEvery)
    {
        shown.screenshots.emplace_back(at, fmt::format("arena-{:06}.png", at));
    }
    // A headless run opens a display too, without window or sound: the frame loop calls it in
    // either case, and the pictures are asked for through its options.
    const std::unique_ptr<engine::Display> display = engine::Display::Open(driver, scenes, shown, error);
    if (!display)
    {
        std::fprintf(stderr, "arena: %s\n", error.c_str());
        return 1;
    }

    // Both sets of scenes are registered before the first load, which asks for its scene by name.
    coilrun::GameScene::Register(scenes);
    coilrun::MenuScenes::Register(scenes);
    const bool playsGame = options->start == "Game";
    if (options->start != "Init")
    {
        // Started past the launch scene: its lasting objects are made here, so no scene sends the run back to it.
        coilrun::MenuScenes::MakeSurvivors(scenes);
    }
    scenes.LoadSceneAsync(options->start);
    driver.Start();
    std::uint64_t frame = 0;
    bool scriptFailed = false;
    const coilrun::GameoverPanel* ended = nullptr;
    // Each pass reads the window's events, runs the script's actions for this frame and then steps
    // the engine, so input queued by the script is in place before the step. Frames count from 1.
    while (frame < maxFrames && !driver.QuitRequested())
    {
        ++frame;
        display->PumpEvents();
        if (!script.Finished() && !scriptFailed)
        {
            std::string failure;
            if (!script.RunFrame(frame, failure))
            {
                std::fprintf(stderr, "arena: %s\n", failure.c_str());
                if (!expectFailure.empty())
                {
                    std::fprintf(stderr, "arena: %s\n", expectFailure.c_str());
                    return 3;
                }
                scriptFailed = true;
                break;
            }
        }
        // Steps to the time this frame should have, rather than by a fixed amount. The targets are
        // 16, 33 and 50 ms, so the steps are 16, 17 and 17, and frame 60 lands on exactly 1000. A
        // constant 16 would lose 40 ms in every simulated second.
        driver.Step(frame * 1000 / 60 - clock.NowMs());
        if (frame == options->holdAt)
        {
            // The window keeps this frame's picture; its events are still read, so that a close ends the run.
            std::printf("arena: holding frame %llu\n", static_cast<unsigned long long>(frame));
            std::fflush(stdout);
            // No step is taken here, so simulated time stands still; the sleep is in real time and
            // only keeps the loop from using a full core. The loop ends on a quit request alone,
            // so the run then leaves through the closed-window exit below.
            while (!driver.QuitRequested())
            {
                display->PumpEvents();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            break;
        }
        const coilrun::GameoverPanel* panel = coilrun::GameoverPanel::instance.Get();
        // A game run ends once the panel exists, has its figures filled in and the script is
        // through. Waiting for filled matters because the coins and xp are read from this panel
        // afterwards; a script with steps left keeps the run going past the end of the match.
        if (panel != nullptr && panel->filled && script.Finished() && playsGame)
        {
            ended = panel;
            break;
        }
        // A run outside the game ends with its script. Without one there is nothing to wait for,
        // so it goes on until the frame limit or a quit request.
        if (!playsGame && script.Finished() && !options->script.empty())
        {
            break;
        }
    }
    // Tested before the quit request, so a picture that could not be written yields code 1 even if
    // the window was closed.
    if (scriptFailed || display->screenshotFailed())
    {
        return 1;
    }
    if (driver.QuitRequested())
    {
        std::printf("arena: window closed at frame %llu\n", static_cast<unsigned long long>(frame));
        driver.Quit();
        return 0;
    }
    if (!playsGame)
    {
        std::printf("arena: script done at frame %llu in scene %s\n", static_cast<unsigned long long>(frame),
                    scenes.GetActiveScene().name().c_str());
        driver.Quit();
        return 0;
    }
    if (ended == nullptr)
    {
        std::fprintf(stderr, "arena: no end panel within %.0f simulated seconds\n", options->maxSeconds);
        return 1;
    }
    // Reads the settings file back from disk, so the digest covers what was really saved and not
    // just what is in memory. With no file path, or a file that does not open, the text is empty.
    // This happens before driver.Quit(), so nothing done there can enter the digest.
    const std::string stored = driver.GetSettings().FilePath().empty() ? std::string()
                                                                       : [&]
    {
        std::string text;
        if (std::FILE* file = std::fopen(driver.GetSettings().FilePath().c_str(), "rb"))
        {
            char buffer[4096];
            std::size_t read = 0;
            while ((read = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
            {
                text.append(buffer, read);
            }
            std::fclose(file);
        }
        return text;
    }();
    // The time is rounded to a tenth here, before hashing: ends at 61.21 s and 61.24 s both read
    // 61.2 and do not differ in this part of the digest. Any change to this wording changes every
    // digest.
    const std::string figures =
        fmt::format("mode {} ended by {} at {:.1f} s, score {}, rank {}, coins +{}, xp +{}",
                    coilrun::GameController::gameModeID, EndName(coilrun::GameController::lastEnd),
                    coilrun::GameController::lastEndTime, coilrun::GameController::playerScore,
                    coilrun::IngameLeaderboardManager::playerRank, ended->coinsGained, ended->xpGained);
    // The hash of the figures is the starting value for the stored text, which equals hashing the
    // two joined together. With nothing stored, the digest is that of the figures alone.
    std::printf("arena: %s, hash %016llx\n", figures.c_str(),
                static_cast<unsigned long long>(Fnv(stored, Fnv(figures))));
    // These counts go to stderr and stay out of the hash, so stdout holds just the line to compare
    // between runs. A spawner that no longer exists counts as 0.
    const auto* spawner = coilrun::BotSpawner::instance.Get();
    const auto* food = coilrun::FoodSpawner::instance.Get();
    std::fprintf(stderr, "arena: bots spawned %d, live %d, food %d, ghost food %d, frames %llu\n",
                 coilrun::BotSpawner::masterBotCounter, spawner != nullptr ? spawner->GetAvailableBotsCount() : 0,
                 food != nullptr ? food->GetFoodsInScene() : 0, food != nullptr ? food->GetGhostFoodsInScene() : 0,
                 static_cast<unsigned long long>(frame));
    driver.Quit();
    return 0;
}
