// A window that tells what reaches it, for the virtual-display test: a click anywhere switches its page (red,
// green) and writes a screenshot of the next frame, typed text reaches its focused input, a key release of G is
// reported; closing the window ends it with exit 0. Each report is one log line "probe: ...".
//
// usage: window_probe SCREENSHOT_DIR
#include <filesystem>
#include <string>

#include "platform/engine/EngineRuntime.hpp"
#include "platform/engine/FrameDriver.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/render/Screenshot.hpp"
#include "platform/uikit/PackageRegistry.hpp"
#include "platform/uikit/Root.hpp"
#include "platform/uikit/Screen.hpp"
#include "platform/uikit/Stage.hpp"
#include "platform/uikit/TextInput.hpp"
#include "platform/window/Display.hpp"

namespace
{

constexpr const char* Design = R"({"name": "Probe", "components": [{"name": "Probe", "width": 1920, "height": 1080,
  "controllers": [{"name": "page", "pages": ["red", "green"]}],
  "children": [
    {"kind": "graph", "name": "Red", "width": 1920, "height": 1080, "color": "#FF0000",
     "gears": {"display": {"controller": "page", "pages": ["red"]}}},
    {"kind": "graph", "name": "Green", "width": 1920, "height": 1080, "color": "#00FF00",
     "gears": {"display": {"controller": "page", "pages": ["green"]}}},
    {"kind": "input", "name": "Input", "x": 20, "y": 20, "width": 400, "height": 60}]}]})";

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        return 2;
    }
    const std::filesystem::path shots = argv[1];
    engine::FrameDriver driver(engine::SteadyClock::Instance());
    engine::SceneManager scenes;
    engine::EngineRuntime runtime(driver, scenes);
    uikit::Screen::SetSize(1920, 1080);
    auto& root = uikit::Root::Instance();
    root.ResetForTests();
    auto& registry = uikit::PackageRegistry::Instance();
    if (registry.AddPackageFromBytes("UI/Probe", Design) == nullptr)
    {
        return 1;
    }
    uikit::Component* probe = root.AddChild(registry.CreateObject("Probe", "Probe"))->asCom();
    auto* input = dynamic_cast<uikit::TextInput*>(probe->GetChild("Input"));
    uikit::StateController* page = probe->GetController("page");
    uikit::Stage::Instance().gameObject();

    engine::DisplayOptions options;
    options.window = true;
    options.audio = engine::AudioOutput::None;
    std::string error;
    const auto display = engine::Display::Open(driver, scenes, options, error);
    if (!display)
    {
        engine::Log::Error("probe: " + error);
        return 1;
    }
    int clicks = 0;
    std::uint64_t shotAt = 0;
    probe->onClick().Add(
        [&](uikit::EventContext&)
        {
            page->SetSelectedIndex(page->selectedIndex() == 0 ? 1 : 0);
            engine::Log::Info("probe: page " + page->pages()[static_cast<std::size_t>(page->selectedIndex())]);
            ++clicks;
            shotAt = driver.FrameCount();
            // The touch took the focus from the input; typing goes there again.
            root.SetFocus(input);
        });
    input->onChanged().Add([&](uikit::EventContext&) { engine::Log::Info("probe: typed " + input->text()); });
    root.SetFocus(input);
    driver.AddHook(engine::FramePhase::EndOfFrame,
                   [&]
                   {
                       if (driver.GetInput().GetKeyUp(engine::KeyCode::G))
                       {
                           engine::Log::Info("probe: key up G");
                       }
                       if (driver.FrameCount() == 2)
                       {
                           engine::Log::Info("probe: ready");
                       }
                   });
    // The display draws at the end of each frame; the picture after a page switch is taken from the canvas the
    // frame after it.
    driver.AddHook(engine::FramePhase::QueuePump,
                   [&]
                   {
                       if (shotAt != 0 && driver.FrameCount() == shotAt + 1)
                       {
                           const std::filesystem::path file = shots / ("page" + std::to_string(clicks) + ".png");
                           if (engine::Screenshot::Save(display->canvas(), file))
                           {
                               engine::Log::Info("probe: wrote " + file.string());
                           }
                       }
                   });
    driver.Start();
    while (!driver.QuitRequested())
    {
        display->PumpEvents();
        // Unpaced: a probe needs no steady rate.
        driver.RunFrame();
    }
    driver.Quit();
    root.ResetForTests();
    registry.RemoveAllPackages();
    return 0;
}
