/*
 * Brings the client up in Awake and afterwards passes the engine's frame callbacks on to MoxWorld
 * and the timers. The start-up order carries meaning: the world comes before the joins and the
 * first view that use its systems, and data, language and addresses are ready before that view is
 * pushed. The frame driver is fetched from the host at each use and may be null; times then count
 * as 0 and stored settings are skipped. The one piece of state kept here is the config loader,
 * which has to be set before Awake to have an effect.
 */
#include "app/client/App.hpp"
#include "app/client/NetworkJoin.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "app/client/LobbySystems.hpp"
#include "app/client/MatchMessengerAccess.hpp"
#include "framework/core/MoxWorld.hpp"
#include "framework/core/TimerUtil.hpp"
#include "framework/data/GlobalData.hpp"
#include "framework/ui/ECSSystem.hpp"
#include "framework/ui/UIViewSystem.hpp"
#include "lobby/language/LanguageHelper.hpp"
#include "lobby/login/AddressSettings.hpp"
#include "lobby/login/LoginView.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Clock.hpp"
#include "platform/engine/FrameDriver.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Text.hpp"
#include "platform/hotload/Host.hpp"
#include "platform/render/Canvas.hpp"
#include "platform/uikit/Layers.hpp"
#include "platform/uikit/Root.hpp"

namespace mox::core
{
namespace
{

using kest::table::LanguageType;

// A function-local static is made on first use, so a loader can be set from other static
// initialisers too. Empty means that Awake uses the built-in data.
App::ConfigLoader& Loader()
{
    static App::ConfigLoader loader;
    return loader;
}

engine::FrameDriver* Driver()
{
    return hotload::Host::Driver();
}

// Changes ASCII letters only and ignores the locale, so stored names compare the same on every
// system.
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The length test comes first because the loop indexes b by the length of a.
bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
    {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        if (Lower(a[i]) != Lower(b[i]))
        {
            return false;
        }
    }
    return true;
}

constexpr float MainCameraSize = 10.0F;
constexpr float MinimapCameraSize = 60.0F;
constexpr int MinimapTextureSide = 256;

// The scene's two cameras, which the match moves: the main one (orthographic, the match's closest zoom) drawing
// every layer but the minimap's, and the one tagged "MiniMapCamera" drawing the minimap layer into the texture the
// in-match display shows. Made once: a scene that has them keeps its own.
void AddSceneCameras()
{
    engine::SceneManager* scenes = engine::SceneManager::Current();
    // The tagged minimap camera marks the whole job as done. The main camera has its own test
    // below, so a scene that brings only a main camera keeps it and still gets the minimap one.
    if (scenes == nullptr || scenes->FindWithTag("MiniMapCamera") != nullptr)
    {
        return;
    }
    const int minimapLayer = uikit::Layers::NameToLayer("Minimap");
    // The layer number becomes one bit: layer 8 would give 256. A negative number must not be
    // shifted, so an unknown layer gives mask 0; the main camera then draws all layers and the
    // minimap camera none.
    const std::uint32_t minimapMask = minimapLayer >= 0 ? (1U << static_cast<unsigned>(minimapLayer)) : 0U;
    if (engine::Camera::main() == nullptr)
    {
        auto* main = scenes->CreateGameObject("Main Camera").AddComponent<engine::Camera>();
        main->SetOrthographicSize(MainCameraSize);
        main->SetCullingMask(~minimapMask);
    }
    engine::GameObject& minimap = scenes->CreateGameObject("Minimap Camera");
    minimap.SetTag("MiniMapCamera");
    auto* camera = minimap.AddComponent<engine::Camera>();
    camera->SetOrthographicSize(MinimapCameraSize);
    camera->SetCullingMask(minimapMask);
    camera->SetTargetTexture(std::make_shared<engine::RenderTexture>(MinimapTextureSide, MinimapTextureSide));
}

} // namespace

void App::SetConfigLoader(ConfigLoader loader)
{
    Loader() = std::move(loader);
}

void App::ResetConfigLoader()
{
    Loader() = nullptr;
}

LanguageType App::ParseLanguage(std::string_view text)
{
    text = engine::Trim(text);
    // Keep the array size equal to the number of rows. A larger size would add entries with empty
    // names, and a blank setting would match one of those instead of falling through to ENGLISH.
    static constexpr std::array<std::pair<std::string_view, LanguageType>, 7> Names{{
        {"ENGLISH", LanguageType::ENGLISH},
        {"KOREAN", LanguageType::KOREAN},
        {"JAPANESE", LanguageType::JAPANESE},
        {"THAI", LanguageType::THAI},
        {"VIETNAMESE", LanguageType::VIETNAMESE},
        {"MALAY", LanguageType::MALAY},
        {"ZH_HANT", LanguageType::ZH_HANT},
    }};
    for (const auto& [name, language] : Names)
    {
        if (EqualsIgnoringCase(text, name))
        {
            return language;
        }
    }
    return LanguageType::ENGLISH;
}

void App::Awake()
{
    // The timers run on the frame driver's clock until the application quits.
    hotload::Host::SetQuitHandler(
        []
        {
            MoxWorld::Destroy();
            // The timers leave the driver's clock only after the world is destroyed, so systems
            // shutting down still see the time they ran on. From then on the timers no longer
            // depend on the driver.
            kest::TimerUtil::SetClock(engine::SteadyClock::Instance());
        });
    engine::FrameDriver* driver = Driver();
    if (driver != nullptr)
    {
        // Set before the world wakes, so that timers started by its systems are measured on the
        // same clock that later ticks them.
        kest::TimerUtil::SetClock(driver->Clock());
    }
    // 1. frame rate, 2. default font
    if (driver != nullptr)
    {
        driver->SetTargetFrameRate(TargetFrameRate);
        driver->SetDefaultFontName(std::string(DefaultFont));
    }
    uikit::Root::Instance().SetDefaultFont(std::string(DefaultFont));
    // 3. the world
    MoxWorld::Awake();
    AddSceneCameras();
    client::InstallNetworkJoin();
    client::InstallLobbySystems();
    // 4. the design data
    if (const ConfigLoader& loader = Loader())
    {
        // The reference points at the stored loader itself, not at a copy. A loader must therefore
        // not set or reset the config loader while it runs, since that would replace the function
        // being executed.
        loader();
    }
    else
    {
        kest::table::GlobalData::LoadConfig();
    }
    // 5. the stored language, and where the login and game servers are
    ApplyStoredLanguage();
    if (driver != nullptr)
    {
        client::AddressSettings::Load(driver->GetSettings());
    }
    // 6. the first view, with the language lookup in place for its texts
    client::LanguageHelper::InstallTextLookup();
    // Pushed last because its texts need the chosen language and the lookup, and the server
    // addresses have been loaded by now.
    MoxWorld::GetSystem<ui::UIViewSystem>().Push<client::LoginView>();
    hotload::Host::ReportStarted();
}

// Three cases: with no stored key the current language stays untouched; a value that is not a text
// logs a warning and becomes ENGLISH through the empty string; a text goes through ParseLanguage,
// where unknown names also give ENGLISH.
void App::ApplyStoredLanguage()
{
    engine::FrameDriver* driver = Driver();
    if (driver == nullptr || !driver->GetSettings().HasKey(LanguageKey))
    {
        return;
    }
    const std::optional<std::string> text = driver->GetSettings().FindString(LanguageKey);
    if (!text)
    {
        engine::Log::Warning("App--the stored setting Language is not a text; using ENGLISH");
    }
    client::LanguageHelper::LANGUAGE_TYPE = ParseLanguage(text.value_or(std::string()));
}

void App::Update()
{
    engine::FrameDriver* driver = Driver();
    const float deltaTime = driver != nullptr ? driver->DeltaTime() : 0.0F;
    // Systems update before the timers tick, so a timer callback sees this frame's state of the
    // world.
    MoxWorld::Update(deltaTime);
    kest::TimerUtil::Tick();
    if (driver != nullptr && driver->GetInput().GetKeyUp(engine::KeyCode::G))
    {
        OnDebugKeyG();
    }
}

void App::OnDebugKeyG()
{
    client::IMatchMessenger* messenger = client::MatchMessengerAccess::Find();
    // With no match messenger the key does nothing at all; in particular the ECS system is not
    // started.
    if (messenger == nullptr)
    {
        return;
    }
    messenger->Stop();
    MoxWorld::GetSystem<ECSSystem>().Start();
}

void App::FixedUpdate()
{
    engine::FrameDriver* driver = Driver();
    MoxWorld::FixedUpdate(driver != nullptr ? driver->FixedDeltaTime() : 0.0F);
}

void App::LateUpdate()
{
    engine::FrameDriver* driver = Driver();
    MoxWorld::LateUpdate(driver != nullptr ? driver->DeltaTime() : 0.0F);
}

} // namespace mox::core
