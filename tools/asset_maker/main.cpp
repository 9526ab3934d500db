// asset_maker: writes the client's generated pictures, sounds and effect templates below a resource folder, the
// same bytes every run. A name made twice fails the run (exit 1) before anything is written.
//
// usage: asset_maker RESOURCES_DIR STAMP_FILE
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/audio/AudioClip.hpp"
#include "platform/render/Image.hpp"

namespace
{

namespace fs = std::filesystem;

struct Asset
{
    std::string path;
    std::string bytes;
};

// A tone with a short fade in and out, so that clips start and end without a click.
std::string Tone(double frequency, double seconds, double amplitude)
{
    const auto clip = engine::AudioClip::Tone("tone", frequency, seconds, amplitude);
    std::vector<std::int16_t> samples(clip->samples().begin(), clip->samples().end());
    const std::size_t frames = samples.size() / 2;
    const std::size_t fade = std::min<std::size_t>(frames / 4, 441);
    for (std::size_t i = 0; i < fade; ++i)
    {
        const double k = static_cast<double>(i) / static_cast<double>(fade);
        for (const std::size_t at : {i, frames - 1 - i})
        {
            for (int c = 0; c < 2; ++c)
            {
                auto& s = samples[at * 2 + static_cast<std::size_t>(c)];
                s = static_cast<std::int16_t>(std::lround(s * k));
            }
        }
    }
    return engine::AudioClip("tone", std::move(samples)).EncodeWav();
}

// A soft round spark: white, its alpha falling to the edge.
std::string Spark(int side)
{
    engine::Image image(side, side);
    const double r = side * 0.5;
    for (int y = 0; y < side; ++y)
    {
        for (int x = 0; x < side; ++x)
        {
            const double d = std::hypot(x + 0.5 - r, y + 0.5 - r) / r;
            const double a = d >= 1.0 ? 0.0 : 1.0 - d * d;
            image.SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255.0))});
        }
    }
    return image.EncodePng();
}

std::string Effect(const std::string& name, int burst, double speed, const char* from, const char* to)
{
    return fmt::format(R"({{"name": "{}", "children": [{{"name": "Sparks", "particles": {{"burst": {}, )"
                       R"("lifetime": 0.8, "speed": {}, "size": [0.4, 0.05], "colors": ["{}", "{}"], )"
                       R"("sprite": "Effects/Spark", "sortingLayer": "Default", "sortingOrder": 100}}}}]}})"
                       "\n",
                       name, burst, speed, from, to);
}

std::vector<Asset> Assets()
{
    std::vector<Asset> assets;
    // The networked game's sounds by name.
    const std::vector<std::pair<const char*, std::pair<double, double>>> named = {
        {"Bgm_Lobby", {220.0, 4.0}},   {"Bgm_Battle01", {262.0, 4.0}}, {"Bgm_Battle02", {294.0, 4.0}},
        {"Sfx_Eat", {880.0, 0.08}},    {"Sfx_Death", {110.0, 0.6}},    {"Sfx_Boost", {440.0, 0.5}},
        {"Sfx_TimeEnd", {660.0, 0.4}},
    };
    for (const auto& [name, tone] : named)
    {
        assets.push_back({fmt::format("Audio/{}.wav", name), Tone(tone.first, tone.second, 0.3)});
    }
    // The arena's numbered sounds.
    for (const int number : {0, 1, 3, 4, 7, 8, 15, 16})
    {
        assets.push_back({fmt::format("Audio/Arena/Sfx_{}.wav", number), Tone(300.0 + 40.0 * number, 0.2, 0.3)});
    }
    assets.push_back({"Effects/Spark.png", Spark(32)});
    assets.push_back({"Effects/Spark.sprite.json", R"({"width": 32, "height": 32, "pixelsPerUnit": 100})"
                                                   "\n"});
    assets.push_back({"Effects/Effect_Ouch.json", Effect("Effect_Ouch", 40, 3.0, "#FF4040", "#FF000000")});
    assets.push_back({"Effects/Effect_Perfect.json", Effect("Effect_Perfect", 60, 4.0, "#FFE060", "#FFFFFF00")});
    assets.push_back({"Effects/Effect_ScoreFx.json", Effect("Effect_ScoreFx", 20, 2.0, "#60FF90", "#60FF9000")});
    assets.push_back({"Effects/Effect_TimeIsUp.json", Effect("Effect_TimeIsUp", 80, 5.0, "#FFFFFF", "#40A0FF00")});
    return assets;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: asset_maker RESOURCES_DIR STAMP_FILE\n");
        return 2;
    }
    const fs::path root = argv[1];
    const std::vector<Asset> assets = Assets();
    std::set<std::string> names;
    for (const Asset& asset : assets)
    {
        if (!names.insert(asset.path).second)
        {
            std::fprintf(stderr, "asset_maker: %s is made twice\n", asset.path.c_str());
            return 1;
        }
    }
    for (const Asset& asset : assets)
    {
        const fs::path file = root / asset.path;
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(asset.bytes.data(), static_cast<std::streamsize>(asset.bytes.size()));
        if (!out)
        {
            std::fprintf(stderr, "asset_maker: can not write %s\n", file.string().c_str());
            return 1;
        }
    }
    std::ofstream stamp(argv[2], std::ios::trunc);
    stamp << assets.size() << " assets\n";
    return stamp ? 0 : 1;
}
