// Drawing: the login frame, a match frame, warm and changed texts, each beside a bare clear-and-copy of a canvas
// of the same size. "allocations" counts operator new calls over all timed iterations.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "bench/CountingAllocator.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/SpriteRenderer.hpp"
#include "platform/render/Canvas.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "platform/render/SceneDrawer.hpp"
#include "platform/render/SdlMemory.hpp"
#include "platform/render/TextRenderer.hpp"
#include "platform/render/UiDrawer.hpp"
#include "platform/uikit/PackageRegistry.hpp"
#include "platform/uikit/Root.hpp"
#include "platform/uikit/Screen.hpp"

namespace
{

// Reads in binary mode, so no line ending is translated. A file that cannot be opened gives an
// empty string, not an exception.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void UseClientData()
{
    engine::Resources::SetRootFolder(std::string(CLIENT_DATA_DIR) + "/Resources");
}

// Steady frames of the drawer, counting this process's and SDL's allocations per frame.
void TimeFrames(benchmark::State& state, engine::SceneDrawer& drawer, const engine::SceneManager& scenes)
{
    // One untimed frame comes before both baselines, so whatever the drawer sets up on its first
    // Draw is left out of the time and of the counters.
    drawer.Draw(scenes);
    const std::uint64_t before = bench_support::Allocations();
    const std::uint64_t sdlBefore = engine::SdlMemory::Allocations();
    for (auto _ : state)
    {
        drawer.Draw(scenes);
        // The surface is fetched in every frame, as BareClearAndCopy does, so both sides of the
        // comparison pay for it.
        benchmark::DoNotOptimize(drawer.canvas().FinishedSurface());
    }
    // kAvgIterations divides the total by the number of iterations, so the printed figure is per
    // frame: 300 allocations over 100 frames show as 3.
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(bench_support::Allocations() - before),
                                                       benchmark::Counter::kAvgIterations);
    state.counters["sdl_allocations"] = benchmark::Counter(
        static_cast<double>(engine::SdlMemory::Allocations() - sdlBefore), benchmark::Counter::kAvgIterations);
}

void BareClearAndCopy(benchmark::State& state, int width, int height)
{
    engine::Canvas canvas(width, height);
    // Four bytes per pixel: 1920 by 1080 gives 8,294,400 bytes. The factors are widened before
    // multiplying, so the product is not computed in int. The buffer is allocated once, outside
    // the timed loop.
    std::vector<std::uint8_t> copy(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    for (auto _ : state)
    {
        canvas.Clear(engine::Color32::Black());
        const auto* surface = static_cast<const std::uint8_t*>(canvas.FinishedSurface());
        benchmark::DoNotOptimize(surface);
        std::memset(copy.data(), 0, copy.size());
        benchmark::DoNotOptimize(copy.data());
    }
}

// This is the baseline for the login frame, which uses a canvas of the same size; the 1280 by 720
// one belongs to the match frame.
void BM_BareClearAndCopy_1920x1080(benchmark::State& state)
{
    BareClearAndCopy(state, 1920, 1080);
}
BENCHMARK(BM_BareClearAndCopy_1920x1080)->Unit(benchmark::kMillisecond);

void BM_BareClearAndCopy_1280x720(benchmark::State& state)
{
    BareClearAndCopy(state, 1280, 720);
}
BENCHMARK(BM_BareClearAndCopy_1280x720)->Unit(benchmark::kMillisecond);

void BM_LoginFrame_1920x1080(benchmark::State& state)
{
    UseClientData();
    uikit::Screen::SetSize(1920, 1080);
    auto& root = uikit::Root::Instance();
    auto& registry = uikit::PackageRegistry::Instance();
    // Root and registry are singletons shared by the whole process, and the library may call this
    // function several times while it settles on an iteration count. Clearing them before and
    // after keeps a second Login from piling up on the first.
    root.ResetForTests();
    registry.RemoveAllPackages();
    // The bytes come from the source tree but are registered under the address "UI/Atlas/Main".
    // This must happen before CreateObject, which looks up Login in the package named Main.
    registry.AddPackageFromBytes("UI/Atlas/Main", ReadFile(std::string(CLIENT_SOURCE_DIR) + "/data/ui/Main.json"));
    root.AddChild(registry.CreateObject("Main", "Login"));
    // No object is added to this scene, so the overlay set below supplies the content of the
    // frame.
    engine::SceneManager scenes;
    engine::Canvas canvas(1920, 1080);
    engine::SceneDrawer drawer(canvas);
    // The callback holds root by reference, which is sound because root is the singleton and not a
    // local of this function.
    drawer.SetOverlay([&root](engine::Canvas& target) { engine::UiDrawer::Draw(root, target); });
    TimeFrames(state, drawer, scenes);
    root.ResetForTests();
    registry.RemoveAllPackages();
}
BENCHMARK(BM_LoginFrame_1920x1080)->Unit(benchmark::kMillisecond);

std::shared_ptr<const engine::Sprite> Disc(int side, engine::Color32 color)
{
    auto image = std::make_shared<engine::Image>(side, side);
    const float r = static_cast<float>(side) * 0.5F;
    for (int y = 0; y < side; ++y)
    {
        for (int x = 0; x < side; ++x)
        {
            // Adding 0.5 tests the centre of the pixel against the circle. With side 64, r is 32:
            // pixel (0, 32) gives 31.5² + 0.5² = 992.5, within 1024, and is coloured, while the
            // corner (0, 0) gives 1984.5 and stays clear.
            const float dx = static_cast<float>(x) + 0.5F - r;
            const float dy = static_cast<float>(y) + 0.5F - r;
            image->SetPixel(x, y, dx * dx + dy * dy <= r * r ? color : engine::Color32::Clear());
        }
    }
    // The image pointer is moved into the sprite, so image is null afterwards. Callers hand the
    // one shared sprite to many renderers instead of building a picture for each.
    return std::make_shared<const engine::Sprite>("Disc",
                                                  engine::Vector2{static_cast<float>(side), static_cast<float>(side)},
                                                  engine::Vector2{0.5F, 0.5F}, 100.0F, std::move(image));
}

// Ten snakes of fifty parts, 300 food, a minimap camera and 200 particles on 1280 by 720.
void BM_MatchFrame_1280x720(benchmark::State& state)
{
    uikit::Screen::SetSize(1280, 720);
    // The fixed seed has to come before the Range calls that place the food, so that each run
    // draws the same layout.
    engine::Random::InitState(3);
    engine::SceneManager scenes;
    engine::GameObject& cameraObject = scenes.CreateGameObject("Main Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    auto* camera = cameraObject.AddComponent<engine::Camera>();
    camera->SetOrthographicSize(12);
    camera->SetCullingMask(1u);
    engine::GameObject& mapObject = scenes.CreateGameObject("MiniMapCamera");
    mapObject.transform().SetPosition({0, 0, -10});
    auto* minimap = mapObject.AddComponent<engine::Camera>();
    minimap->SetOrthographicSize(40);
    // This camera renders into its own 256 by 256 texture, apart from the canvas the main camera
    // uses.
    minimap->SetTargetTexture(std::make_shared<engine::RenderTexture>(256, 256));
    const auto body = Disc(64, {80, 200, 120, 255});
    const auto food = Disc(24, {250, 200, 60, 255});
    for (int snake = 0; snake < 10; ++snake)
    {
        for (int part = 0; part < 50; ++part)
        {
            engine::GameObject& object = scenes.CreateGameObject("Body");
            // The snakes stand in columns 3 units apart, from x = -15 to x = 12. Their parts are
            // 0.3 apart, from y = -7 up to 7.7.
            object.transform().SetPosition(
                {static_cast<float>(snake - 5) * 3.0F, static_cast<float>(part) * 0.3F - 7.0F, 0});
            auto* renderer = object.AddComponent<engine::SpriteRenderer>();
            renderer->SetSprite(body);
            // Orders run from 0 for the first part down to -49 for the last, so the parts within
            // one snake never tie, while equal parts of different snakes do.
            renderer->SetSortingOrder(-part);
        }
    }
    for (int i = 0; i < 300; ++i)
    {
        engine::GameObject& object = scenes.CreateGameObject("Food");
        object.transform().SetPosition({engine::Random::Range(-20.0F, 20.0F), engine::Random::Range(-12.0F, 12.0F), 0});
        object.AddComponent<engine::SpriteRenderer>()->SetSprite(food);
    }
    engine::GameObject& sparks = scenes.CreateGameObject("Sparks");
    auto* emitter = sparks.AddComponent<engine::ParticleEmitter>();
    emitter->SetBurst(200);
    emitter->SetLifetime(100);
    emitter->Play();
    // The emitter is stepped by hand once, half a second into a lifetime of 100, so the burst is
    // far from expiring when the frames are timed.
    emitter->Step(0.5F);
    engine::Canvas canvas(1280, 720);
    engine::SceneDrawer drawer(canvas);
    TimeFrames(state, drawer, scenes);
    // The screen size is shared static state, so it is put back for benchmarks that run later in
    // the same process.
    uikit::Screen::SetSize(1920, 1080);
}
BENCHMARK(BM_MatchFrame_1280x720)->Unit(benchmark::kMillisecond);

void BM_WarmTexts150(benchmark::State& state)
{
    UseClientData();
    engine::TextRenderer& text = engine::UiDrawer::Text();
    engine::Canvas canvas(1920, 1080);
    std::vector<std::string> lines;
    for (int i = 0; i < 150; ++i)
    {
        lines.push_back(fmt::format("Player {} - {} coins", i, i * 37));
    }
    engine::TextStyle style;
    style.color = engine::Color32::White();
    const auto draw = [&]
    {
        float y = 0;
        for (const std::string& line : lines)
        {
            // Render can return null, in which case nothing is drawn but y still advances, so the
            // other lines keep their places.
            if (const auto picture = text.Render(line, style))
            {
                const auto w = static_cast<float>(picture->width());
                const auto h = static_cast<float>(picture->height());
                canvas.DrawImage(picture, {0, 0, w, h}, {0, y, w, h}, engine::Color32::White());
            }
            // With 7 pixels per line the last of the 150 starts at 149 * 7 = 1043, still inside
            // the 1080 rows of the canvas.
            y += 7;
        }
    };
    // The untimed pass shows the renderer every text once, so the loop measures repeated texts
    // only.
    draw();
    for (auto _ : state)
    {
        draw();
        benchmark::DoNotOptimize(canvas.FinishedSurface());
    }
}
BENCHMARK(BM_WarmTexts150)->Unit(benchmark::kMicrosecond);

void BM_OneChangedText(benchmark::State& state)
{
    UseClientData();
    engine::TextRenderer& text = engine::UiDrawer::Text();
    engine::TextStyle style;
    style.color = engine::Color32::White();
    std::uint64_t n = 0;
    for (auto _ : state)
    {
        // The number is raised before use, so the texts run "Score 1", "Score 2" and so on, and no
        // two iterations of a run ask for the same one.
        benchmark::DoNotOptimize(text.Render(fmt::format("Score {}", ++n), style));
    }
}
BENCHMARK(BM_OneChangedText)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Before any SDL call, so that every allocation of SDL's goes through the counter.
    engine::SdlMemory::InstallCounter();
    // Initialize removes the flags it knows from argv. Anything left over is reported as
    // unrecognised, and the program ends with 1 before a benchmark has run.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
