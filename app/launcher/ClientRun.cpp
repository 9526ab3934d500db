#include "app/launcher/ClientRun.hpp"

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <thread>

#include <fmt/format.h>

#include "app/launcher/LoadDll.hpp"
#include "platform/engine/Clock.hpp"
#include "platform/engine/EngineRuntime.hpp"
#include "platform/engine/FrameDriver.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/ObjectRef.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/hotload/Host.hpp"
#include "platform/uikit/Root.hpp"
#include "platform/uikit/Screen.hpp"
#include "platform/uikit/TreeDump.hpp"
#include "platform/uikit/UiScript.hpp"
#include "platform/wallet/LocalWalletKit.hpp"
#include "platform/window/Display.hpp"

namespace client
{
namespace
{

namespace fs = std::filesystem;

// Hands the driver's quit on to what the application object installed.
class LauncherCallbacks final : public engine::IEngineCallbacks
{
public:
    void OnCreated() override {}
    void OnFixedStep(float) override {}
    void OnFrame(float) override {}
    void OnAfterFrame(float) override {}
    void OnQuit() override { hotload::Host::RunQuitHandler(); }
};

std::optional<std::string> ReadSmallFile(const fs::path& file, std::size_t limit)
{
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size > limit)
    {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text;
}

// The last visible child of the UI root: the view on top.
std::string TopViewName()
{
    const auto& children = uikit::Root::Instance().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
    {
        if (*it && (*it)->visible())
        {
            return (*it)->name();
        }
    }
    return "none";
}

// The wallet kit the stored "WalletKit" names: "local" (also when unset), the only one; none for another name.
std::unique_ptr<wallet::LocalWalletKit> MakeWalletKit(engine::FrameDriver& driver, const fs::path& persistent)
{
    const engine::StoredSettings& settings = driver.GetSettings();
    if (settings.HasKey(WalletKitSetting) && settings.FindString(WalletKitSetting) != std::string("local"))
    {
        engine::Log::Error(
            fmt::format("client: the stored setting {} names no wallet kit; there is none", WalletKitSetting));
        return nullptr;
    }
    return std::make_unique<wallet::LocalWalletKit>(wallet::LocalWalletKit::ReadSettings(settings, persistent),
                                                    driver.GetMainQueue());
}

// The module digest list: the --module-digests file, else the stored setting "ModuleDigests", else the list
// built in. Never anything from the data folder, where the modules come from. A replaced built-in list is
// reported by one warning line naming the replacement: it decides which module bytes run.
std::optional<hotload::DigestList> LoadDigests(const ClientOptions& options, const ClientSetup& setup,
                                               const engine::StoredSettings& settings)
{
    std::string text = setup.builtinDigests;
    std::string replacedBy;
    if (!options.moduleDigests.empty())
    {
        std::optional<std::string> file = ReadSmallFile(options.moduleDigests, hotload::DigestList::MaxTextBytes);
        if (!file)
        {
            engine::Log::Error(
                fmt::format("client: can not read the module digests {}", options.moduleDigests.string()));
            return std::nullopt;
        }
        text = std::move(*file);
        replacedBy = fmt::format("the file {} (--module-digests)", options.moduleDigests.string());
    }
    else if (settings.HasKey(ModuleDigestsSetting))
    {
        std::optional<std::string> stored = settings.FindString(ModuleDigestsSetting);
        if (!stored)
        {
            engine::Log::Error(fmt::format("client: the stored setting {} is not a text", ModuleDigestsSetting));
            return std::nullopt;
        }
        text = std::move(*stored);
        replacedBy = fmt::format("the stored setting {} of {}", ModuleDigestsSetting, settings.FilePath().string());
    }
    std::string error;
    std::optional<hotload::DigestList> digests = hotload::DigestList::Parse(text, error);
    if (!digests)
    {
        engine::Log::Error("client: " + error);
    }
    else if (!replacedBy.empty())
    {
        engine::Log::Warning("client: the built-in module digest list is replaced by " + replacedBy);
    }
    return digests;
}

// Where this run reads and writes: the data folder, the persistent folder (made when missing) and the settings file.
struct RunFolders
{
    fs::path data;
    fs::path persistent;
    fs::path settingsFile;
};

std::optional<RunFolders> PrepareFolders(const ClientOptions& options, const ClientSetup& setup)
{
    RunFolders folders;
    folders.data = options.data.empty() ? setup.defaultData : options.data;
    folders.persistent = options.persistent.empty() ? folders.data.parent_path() / "persistent" : options.persistent;
    folders.settingsFile =
        options.settings.empty() ? folders.persistent / engine::StoredSettings::FileName : options.settings;
    std::error_code ec;
    if (!folders.settingsFile.has_filename() || fs::is_directory(folders.settingsFile, ec))
    {
        engine::Log::Error(fmt::format("client: the settings file is a folder: {}", folders.settingsFile.string()));
        return std::nullopt;
    }
    fs::create_directories(folders.persistent, ec);
    if (ec)
    {
        engine::Log::Error(fmt::format("client: can not create {}: {}", folders.persistent.string(), ec.message()));
        return std::nullopt;
    }
    return folders;
}

// The frame driver on the simulated clock (or the wall clock with --realtime, scaled by --time-scale), its
// stored settings from the file.
std::unique_ptr<engine::FrameDriver> MakeDriver(const ClientOptions& options, engine::FakeClock& simulated,
                                                const engine::IClock& realtime, const fs::path& settingsFile)
{
    std::unique_ptr<engine::FrameDriver> driver = options.realtime ? std::make_unique<engine::FrameDriver>(realtime)
                                                                   : std::make_unique<engine::FrameDriver>(simulated);
    driver->GetSettings().SetFile(settingsFile);
    return driver;
}

// The --keys script: a press and a release of each key at the start of its frame.
void QueueKeys(const ClientOptions& options, engine::Input& input)
{
    for (const auto& [frame, key] : options.keys)
    {
        input.QueuePress(key, frame);
        input.QueueRelease(key, frame);
    }
}

// Whether the start-up failed: the loader gave up, or it ran App.Main without a created App. Checked at the end
// of each frame once the download is done; a failure asks the driver to quit.
struct StartUpWatch
{
    engine::ObjectRef<LoadDll> loader;
    bool failed = false;
};

// The start scene: its one object "LoadDll", the loader that boots the application from the data folder.
void PlaceLoader(engine::FrameDriver& driver, engine::SceneManager& scenes, const fs::path& data,
                 hotload::Runtime* runtime, StartUpWatch& watch)
{
    LoadDll::Configure(data.string(), runtime);
    engine::GameObject& start = scenes.CreateGameObject("LoadDll");
    watch.loader = engine::ObjectRef<LoadDll>(start.AddComponent<LoadDll>());
    driver.AddHook(engine::FramePhase::EndOfFrame,
                   [&driver, &watch]
                   {
                       const LoadDll* current = watch.loader.Get();
                       if (watch.failed || current == nullptr || current->phase() == LoadDll::Phase::Downloading)
                       {
                           return;
                       }
                       if (current->phase() == LoadDll::Phase::Failed || !hotload::Host::Started())
                       {
                           watch.failed = true;
                           driver.RequestQuit();
                       }
                   });
}

// The --ui-script lines, run after each frame's latch once the start-up is done: frame 1 of the script is the
// first frame in which the application object has started. A line that finds nothing or fails ends the run.
struct ScriptRun
{
    uikit::UiScript script;
    std::uint64_t frame = 0;
    bool failed = false;
};

// The script's verbs on the match's controls, which the code modules own: "stick X,Y" and "button down|up"
// (the point or the word in the path's place), each checked when the script is read and handed on through the
// host when its line runs.
void AddInputVerbs(uikit::UiScript& script)
{
    const auto verb = [&script](const std::string& name, bool (*check)(std::string_view))
    {
        script.AddAction({name, false,
                          [name](std::string_view value, std::string_view)
                          {
                              return hotload::Host::RunScriptVerb(name, value) ? uikit::UiScript::Outcome::Done
                                                                               : uikit::UiScript::Outcome::Failed;
                          }});
        script.SetCheck(name, [check](std::string_view value, std::string_view) { return check(value); });
    };
    verb("stick", [](std::string_view value) { return uikit::UiScript::ParsePoint(value).has_value(); });
    verb("button", [](std::string_view value) { return value == "down" || value == "up"; });
}

// The testing options, for the modules to read when they load.
void HandOptions(const ClientOptions& options)
{
    if (!options.hashLog.empty())
    {
        hotload::Host::SetOption("hash-log", options.hashLog.string());
    }
    if (!options.record.empty())
    {
        hotload::Host::SetOption("record", options.record.string());
    }
    if (options.timeScale != 1.0)
    {
        hotload::Host::SetOption("time-scale", fmt::format("{}", options.timeScale));
    }
}

void HookScript(engine::FrameDriver& driver, ScriptRun& run)
{
    driver.AddHook(engine::FramePhase::QueuePump,
                   [&driver, &run]
                   {
                       if (run.failed || !hotload::Host::Started() || run.script.Finished())
                       {
                           return;
                       }
                       std::string failure;
                       if (!run.script.RunFrame(++run.frame, failure))
                       {
                           engine::Log::Error(failure);
                           run.failed = true;
                           driver.RequestQuit();
                       }
                   });
}

// Runs frames until options.frames have run or the client quits; gives the number run.
std::uint64_t RunFrames(engine::FrameDriver& driver, const ClientOptions& options, engine::FakeClock& simulated,
                        engine::Display& display)
{
    driver.Start();
    const std::uint64_t startMs = driver.Clock().NowMs();
    std::uint64_t ran = 0;
    const std::uint64_t frames = options.window && !options.framesGiven ? 0 : options.frames;
    while (!driver.QuitRequested() && (frames == 0 || ran < frames))
    {
        // The window's events reach the input before the frame latches it.
        display.PumpEvents();
        // The frames go one by one (rather than through the driver's Run, which ends with the quit
        // sequence) so that the UI dump is written before the world goes.
        const std::uint64_t before = driver.FrameCount();
        if (!driver.RunFrame())
        {
            break;
        }
        ran += driver.FrameCount() - before;
        const int rate = driver.TargetFrameRate();
        if (rate <= 0)
        {
            continue;
        }
        // Frame n is due at start + n * 1000 / rate, so the rate holds on average.
        const std::uint64_t due = startMs + ran * 1000 / static_cast<std::uint64_t>(rate);
        if (!options.realtime)
        {
            simulated.Set(due);
        }
        else if (const std::uint64_t now = driver.Clock().NowMs(); now < due)
        {
            // The clock's milliseconds run timeScale times as fast as the wall's.
            const auto wait =
                std::chrono::duration<double, std::milli>(static_cast<double>(due - now) / options.timeScale);
            std::this_thread::sleep_for(wait);
        }
    }
    return ran;
}

// The end of the run: the UI dump when asked, the quit sequence and the closing line. Gives the exit code.
int EndRun(engine::FrameDriver& driver, const ClientOptions& options, bool startUpFailed, bool scriptFailed,
           std::uint64_t ran)
{
    int exitCode = startUpFailed ? 1 : (scriptFailed ? 3 : 0);
    if (!options.dumpUi.empty() && !uikit::TreeDump::SaveScreenshot(options.dumpUi))
    {
        exitCode = 1;
    }
    const std::string top = TopViewName();
    driver.Quit();
    engine::Log::Info(fmt::format("client: ran {} frames, top view {}", ran, top));
    return exitCode;
}

} // namespace

int RunClient(const ClientOptions& options, const ClientSetup& setup)
{
    ScriptRun script;
    AddInputVerbs(script.script);
    if (std::string error; !options.uiScript.empty() && !script.script.LoadFile(options.uiScript, error))
    {
        engine::Log::Error("client: " + error);
        return 2;
    }
    const std::optional<RunFolders> folders = PrepareFolders(options, setup);
    if (!folders)
    {
        return 1;
    }
    engine::FakeClock simulated;
    const engine::ScaledClock scaled(engine::SteadyClock::Instance(), options.timeScale);
    const engine::IClock& realtime =
        options.timeScale == 1.0 ? static_cast<const engine::IClock&>(engine::SteadyClock::Instance()) : scaled;
    const std::unique_ptr<engine::FrameDriver> driver = MakeDriver(options, simulated, realtime, folders->settingsFile);
    std::optional<hotload::DigestList> digests = LoadDigests(options, setup, driver->GetSettings());
    if (!digests)
    {
        return 1;
    }
    const std::unique_ptr<hotload::Runtime> runtime = setup.makeRuntime(std::move(*digests));
    QueueKeys(options, driver->GetInput());
    uikit::Screen::SetSize(options.screenWidth, options.screenHeight);
    engine::Resources::SetRootFolder(folders->data / "Resources");

    const std::unique_ptr<wallet::LocalWalletKit> walletKit = MakeWalletKit(*driver, folders->persistent);
    if (walletKit)
    {
        wallet::WalletKit::SetCurrent(walletKit.get());
        driver->AddHook(engine::FramePhase::Update, [kit = walletKit.get()] { kit->OnFrame(); });
    }

    engine::SceneManager scenes("Start");
    LauncherCallbacks callbacks;
    HandOptions(options);
    hotload::Host::SetDriver(driver.get());
    driver->SetCallbacks(&callbacks);
    int exitCode = 0;
    {
        engine::EngineRuntime engineRuntime(*driver, scenes);
        StartUpWatch watch;
        PlaceLoader(*driver, scenes, folders->data, runtime.get(), watch);
        if (!options.uiScript.empty())
        {
            HookScript(*driver, script);
        }
        engine::DisplayOptions shown;
        shown.window = options.window;
        shown.width = options.screenWidth;
        shown.height = options.screenHeight;
        shown.screenshots = options.screenshots;
        shown.audio = options.audio == "sdl" || (options.audio.empty() && options.window) ? engine::AudioOutput::Sdl
                      : options.audio == "none"                                           ? engine::AudioOutput::None
                                                                                          : engine::AudioOutput::Record;
        std::string error;
        const std::unique_ptr<engine::Display> display = engine::Display::Open(*driver, scenes, shown, error);
        if (!display)
        {
            engine::Log::Error("client: " + error);
            exitCode = 1;
        }
        else
        {
            const std::uint64_t ran = RunFrames(*driver, options, simulated, *display);
            exitCode = EndRun(*driver, options, watch.failed, script.failed, ran);
            if (exitCode == 0 && display->screenshotFailed())
            {
                exitCode = 1;
            }
        }
    }
    hotload::Host::SetDriver(nullptr);
    wallet::WalletKit::SetCurrent(nullptr);
    return exitCode;
}

} // namespace client
