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
#include "platform/wallet/LocalWalletKit.hpp"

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
// built in. Never anything from the data folder, where the modules come from.
std::optional<hotload::DigestList> LoadDigests(const ClientOptions& options, const ClientSetup& setup,
                                               const engine::StoredSettings& settings)
{
    std::string text = setup.builtinDigests;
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
    }
    std::string error;
    std::optional<hotload::DigestList> digests = hotload::DigestList::Parse(text, error);
    if (!digests)
    {
        engine::Log::Error("client: " + error);
    }
    return digests;
}

} // namespace

int RunClient(const ClientOptions& options, const ClientSetup& setup)
{
    const fs::path data = options.data.empty() ? setup.defaultData : options.data;
    const fs::path persistent = options.persistent.empty() ? data.parent_path() / "persistent" : options.persistent;
    const fs::path settingsFile =
        options.settings.empty() ? persistent / engine::StoredSettings::FileName : options.settings;
    std::error_code ec;
    if (!settingsFile.has_filename() || fs::is_directory(settingsFile, ec))
    {
        engine::Log::Error(fmt::format("client: the settings file is a folder: {}", settingsFile.string()));
        return 1;
    }
    fs::create_directories(persistent, ec);
    if (ec)
    {
        engine::Log::Error(fmt::format("client: can not create {}: {}", persistent.string(), ec.message()));
        return 1;
    }

    engine::FakeClock simulated;
    std::unique_ptr<engine::FrameDriver> driver =
        options.realtime ? std::make_unique<engine::FrameDriver>(engine::SteadyClock::Instance())
                         : std::make_unique<engine::FrameDriver>(simulated);
    driver->GetSettings().SetFile(settingsFile);
    std::optional<hotload::DigestList> digests = LoadDigests(options, setup, driver->GetSettings());
    if (!digests)
    {
        return 1;
    }
    std::unique_ptr<hotload::Runtime> runtime = setup.makeRuntime(std::move(*digests));
    for (const auto& [frame, key] : options.keys)
    {
        driver->GetInput().QueuePress(key, frame);
        driver->GetInput().QueueRelease(key, frame);
    }
    uikit::Screen::SetSize(options.screenWidth, options.screenHeight);
    engine::Resources::SetRootFolder(data / "Resources");

    const std::unique_ptr<wallet::LocalWalletKit> walletKit = MakeWalletKit(*driver, persistent);
    if (walletKit)
    {
        wallet::WalletKit::SetCurrent(walletKit.get());
        driver->AddHook(engine::FramePhase::Update, [kit = walletKit.get()] { kit->OnFrame(); });
    }

    engine::SceneManager scenes("Start");
    LauncherCallbacks callbacks;
    hotload::Host::SetDriver(driver.get());
    driver->SetCallbacks(&callbacks);
    int exitCode = 0;
    {
        engine::EngineRuntime engineRuntime(*driver, scenes);
        LoadDll::Configure(data.string(), runtime.get());
        engine::GameObject& start = scenes.CreateGameObject("LoadDll");
        const engine::ObjectRef<LoadDll> loader(start.AddComponent<LoadDll>());

        // The start-up has failed when the loader gave up, or when it ran App.Main without a created App.
        bool failed = false;
        driver->AddHook(engine::FramePhase::EndOfFrame,
                        [&]
                        {
                            const LoadDll* current = loader.Get();
                            if (failed || current == nullptr || current->phase() == LoadDll::Phase::Downloading)
                            {
                                return;
                            }
                            if (current->phase() == LoadDll::Phase::Failed || !hotload::Host::Started())
                            {
                                failed = true;
                                driver->RequestQuit();
                            }
                        });

        driver->Start();
        const std::uint64_t startMs = driver->Clock().NowMs();
        std::uint64_t ran = 0;
        while (!driver->QuitRequested() && (options.frames == 0 || ran < options.frames))
        {
            // The frames go one by one (rather than through the driver's Run, which ends with the quit
            // sequence) so that the UI dump is written before the world goes.
            const std::uint64_t before = driver->FrameCount();
            if (!driver->RunFrame())
            {
                break;
            }
            ran += driver->FrameCount() - before;
            const int rate = driver->TargetFrameRate();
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
            else if (const std::uint64_t now = driver->Clock().NowMs(); now < due)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(due - now));
            }
        }
        exitCode = failed ? 1 : 0;
        if (!options.dumpUi.empty() && !uikit::TreeDump::SaveScreenshot(options.dumpUi))
        {
            exitCode = exitCode == 0 ? 1 : exitCode;
        }
        const std::string top = TopViewName();
        driver->Quit();
        engine::Log::Info(fmt::format("client: ran {} frames, top view {}", ran, top));
    }
    hotload::Host::SetDriver(nullptr);
    wallet::WalletKit::SetCurrent(nullptr);
    return exitCode;
}

} // namespace client
