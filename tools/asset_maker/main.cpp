// asset_maker: writes the client's generated pictures, sounds, effect templates, skins, floors and the preview
// snake below a resource folder, the same bytes every run. A name made twice fails the run (exit 1) before anything is
// written.
//
// usage: asset_maker RESOURCES_DIR STAMP_FILE
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.hpp"
#include "platform/render/Image.hpp"

namespace
{

namespace fs = std::filesystem;

// Builds the whole output in memory as relative paths with finished bytes, and only then touches
// the disk. Assets() is the single list: it calls the tone, picture and JSON helpers and joins
// their results with fixed templates, and main checks the paths, writes the files in list order
// and ends with the stamp. Many pictures go through Shape, which turns an inside test into smooth
// alpha; the spark, the skins and the ground set their pixels directly. Sizes and resource names
// are repeated between pictures and the JSON that describes them, so they have to change together.
constexpr int SkinCount = 12;

// One output file: its path below the resource folder, extension included, and its complete
// contents. The string also carries binary PNG and WAV data, so its length counts, not a
// terminating zero.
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
    // Samples are interleaved in pairs, so a frame is two of them.
    const std::size_t frames = samples.size() / 2;
    // At most a quarter of the clip fades at each end, so the two fades never overlap: 1000 frames
    // fade over 250, 4000 over 441. Below four frames the fade is 0 and the loop, with its
    // division, is skipped.
    const std::size_t fade = std::min<std::size_t>(frames / 4, 441);
    for (std::size_t i = 0; i < fade; ++i)
    {
        const double k = static_cast<double>(i) / static_cast<double>(fade);
        // Frame i and its mirror from the end get the same factor. At i = 0 that factor is 0, so
        // the very first and last frames are silent.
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
            // Distance is measured from the pixel's centre and scaled so that 1 is the edge of the
            // inscribed circle.
            const double d = std::hypot(x + 0.5 - r, y + 0.5 - r) / r;
            // Corners lie beyond 1, where the formula would go negative and not fit a byte, hence
            // the cut to 0. For side 32, pixel (24, 16) has d * d = 0.283 and gets alpha 183.
            const double a = d >= 1.0 ? 0.0 : 1.0 - d * d;
            image.SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255.0))});
        }
    }
    return image.EncodePng();
}

std::string Effect(const std::string& name, int burst, double speed, const char* from, const char* to)
{
    // Doubled braces come out as single ones; the plain {} take the arguments in order. Name and
    // colours go in unescaped, so they must not contain quotes or backslashes.
    return fmt::format(R"({{"name": "{}", "children": [{{"name": "Sparks", "particles": {{"burst": {}, )"
                       R"("lifetime": 0.8, "speed": {}, "size": [0.4, 0.05], "colors": ["{}", "{}"], )"
                       R"("sprite": "Effects/Spark", "sortingLayer": "Default", "sortingOrder": 100}}}}]}})"
                       "\n",
                       name, burst, speed, from, to);
}

// A round skin picture: a disc of one hue with a darker rim, a head with two eyes.
std::string SkinPicture(int side, double hue, bool head)
{
    engine::Image image(side, side);
    const double r = side * 0.5;
    const auto channel = [hue](double shift, double light)
    {
        // Hue is counted in whole turns, so 0 and 1 give the same colour, and the three channels
        // sit a third of a turn apart. The 0.35 floor keeps a channel from going black: hue 0 at
        // full light gives (255, 131, 131).
        const double v = 0.5 + 0.5 * std::cos(6.283185307179586 * (hue + shift));
        return static_cast<std::uint8_t>(std::lround(255.0 * light * (0.35 + 0.65 * v)));
    };
    for (int y = 0; y < side; ++y)
    {
        for (int x = 0; x < side; ++x)
        {
            const double d = std::hypot(x + 0.5 - r, y + 0.5 - r) / r;
            if (d >= 1.0)
            {
                image.SetPixel(x, y, {0, 0, 0, 0});
                continue;
            }
            // The outer 15 percent of the radius is the rim; at side 64 it starts 27.2 pixels from
            // the centre.
            const double light = d > 0.85 ? 0.6 : 1.0;
            engine::Color32 color{channel(0.0, light), channel(1.0 / 3.0, light), channel(2.0 / 3.0, light), 255};
            if (head)
            {
                for (const double ex : {0.35, 0.65})
                {
                    // Eye positions and size scale with the picture. At side 64 the centres are
                    // (22.4, 22.4) and (41.6, 22.4) with a radius of 5.76, well inside the rim.
                    if (std::hypot(x + 0.5 - ex * side, y + 0.5 - 0.35 * side) < side * 0.09)
                    {
                        color = {20, 20, 20, 255};
                    }
                }
            }
            image.SetPixel(x, y, color);
        }
    }
    return image.EncodePng();
}

// A picture drawn by a coverage function over [-1, 1] x [-1, 1] (y down), 4 by 4 samples a pixel, in one colour.
template <typename Inside>
engine::Image Shape(int side, engine::Color32 color, Inside inside)
{
    engine::Image image(side, side);
    for (int y = 0; y < side; ++y)
    {
        for (int x = 0; x < side; ++x)
        {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
            {
                for (int sx = 0; sx < 4; ++sx)
                {
                    // Samples sit at the centres of a 4 by 4 grid within the pixel, so none falls
                    // on a pixel border. At side 64 the first one is u = -0.996.
                    const double u = (x + (sx + 0.5) / 4.0) / side * 2.0 - 1.0;
                    const double v = (y + (sy + 0.5) / 4.0) / side * 2.0 - 1.0;
                    hits += inside(u, v) ? 1 : 0;
                }
            }
            // Only alpha carries the coverage; the colour stays unmixed even at the edge. Adding 8
            // rounds to nearest: with alpha 255, 8 hits give 128, 16 give 255 and 0 give 0.
            image.SetPixel(x, y, {color.r, color.g, color.b, static_cast<std::uint8_t>((color.a * hits + 8) / 16)});
        }
    }
    return image;
}

// Whether (u, v) lies inside the polygon (crossings of a ray to the right).
bool InPolygon(const std::vector<std::pair<double, double>>& points, double u, double v)
{
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is tested too. With no
    // points the loop does not run and the result is false.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
    {
        const auto [xi, yi] = points[i];
        const auto [xj, yj] = points[j];
        // The first test passes only when the edge's ends lie on different sides of v. That skips
        // horizontal edges, which keeps the division from being by zero, and counts a corner
        // shared by two edges consistently.
        if ((yi > v) != (yj > v) && u < (xj - xi) * (v - yi) / (yj - yi) + xi)
        {
            inside = !inside;
        }
    }
    return inside;
}

// A regular polygon (or a star, with `inner` > 0: every other corner at that radius), a corner at the top.
std::vector<std::pair<double, double>> Polygon(int corners, double radius, double inner = 0)
{
    std::vector<std::pair<double, double>> points;
    // A star needs an inner corner between each two outer ones. Five corners with radii 0.92 and
    // 0.4 give ten points 36 degrees apart, even ones outside and odd ones inside.
    const int count = inner > 0 ? corners * 2 : corners;
    for (int i = 0; i < count; ++i)
    {
        // Starting at minus a quarter turn puts point 0 at (0, -radius), which is the top because
        // y grows downwards.
        const double angle = -1.5707963267948966 + 6.283185307179586 * i / count;
        const double r = inner > 0 && i % 2 == 1 ? inner : radius;
        points.emplace_back(r * std::cos(angle), r * std::sin(angle));
    }
    return points;
}

// The coin pickups by their shape's name: gold shapes; "Energy-Silver" a silver disc.
std::string Pickup(const std::string& shape)
{
    const engine::Color32 gold{242, 193, 78, 255};
    // The returned test holds its own copy of the points, since the parameter is gone by the time
    // Shape calls it.
    const auto polygon = [](std::vector<std::pair<double, double>> points)
    { return [points](double u, double v) { return InPolygon(points, u, v); }; };
    engine::Image image(64, 64);
    // The name picks the inside test. Any name without a branch of its own ends in the final else
    // and becomes the silver disc, so a new shape needs a branch here as well as an entry in
    // Assets().
    if (shape == "Circle")
    {
        image = Shape(64, gold, [](double u, double v) { return u * u + v * v < 0.81; });
    }
    else if (shape == "Square")
    {
        image = Shape(64, gold, [](double u, double v) { return std::abs(u) < 0.72 && std::abs(v) < 0.72; });
    }
    else if (shape == "Diamond")
    {
        image = Shape(64, gold, [](double u, double v) { return std::abs(u) + std::abs(v) < 0.9; });
    }
    else if (shape == "Cross")
    {
        image =
            Shape(64, gold,
                  [](double u, double v)
                  { return (std::abs(u) < 0.28 && std::abs(v) < 0.85) || (std::abs(v) < 0.28 && std::abs(u) < 0.85); });
    }
    else if (shape == "Triangle")
    {
        image = Shape(64, gold, polygon(Polygon(3, 0.9)));
    }
    else if (shape == "Pentagon")
    {
        image = Shape(64, gold, polygon(Polygon(5, 0.9)));
    }
    else if (shape == "Hexagon")
    {
        image = Shape(64, gold, polygon(Polygon(6, 0.9)));
    }
    else if (shape == "Star")
    {
        image = Shape(64, gold, polygon(Polygon(5, 0.92, 0.4)));
    }
    else if (shape == "Heart")
    {
        image = Shape(64, gold,
                      [](double u, double v)
                      {
                          // Maps the picture onto the curve (x² + y² - 1)³ = x²y³, flipping y so
                          // the point is down. On the middle line the notch falls at v = -0.6 and
                          // the tip at v = 1, the bottom edge.
                          const double x = u * 1.25;
                          const double y = -v * 1.25 + 0.25;
                          const double a = x * x + y * y - 1;
                          return a * a * a - x * x * y * y * y < 0;
                      });
    }
    else if (shape == "Moon")
    {
        image = Shape(64, gold,
                      [](double u, double v)
                      {
                          // A second disc, centred up and to the right, is cut out of the first.
                          // The middle (0, 0) gives 0.2, under 0.5, and is removed; (-0.5, 0.3)
                          // gives 1.06 and stays.
                          const double du = u - 0.4;
                          const double dv = v + 0.2;
                          return u * u + v * v < 0.81 && du * du + dv * dv > 0.5;
                      });
    }
    else
    {
        // Silver: a disc lighter towards its upper left.
        image = Shape(64, {255, 255, 255, 255}, [](double u, double v) { return u * u + v * v < 0.81; });
        // Shape paints in one colour only, so the shading is a second pass that replaces the
        // colour and keeps the alpha, and with it the smooth edge.
        for (int y = 0; y < 64; ++y)
        {
            for (int x = 0; x < 64; ++x)
            {
                engine::Color32 p = image.GetPixel(x, y);
                // Light is 1.0 at pixel (22, 22) and falls with distance: (50, 50) gets about
                // 0.77, so grey 181 with blue raised to 193.
                const double light = 0.65 + 0.35 * (1.0 - std::hypot(x - 22.0, y - 22.0) / 60.0);
                const auto c = static_cast<std::uint8_t>(std::lround(std::clamp(light, 0.0, 1.0) * 235.0));
                image.SetPixel(x, y, {c, c, static_cast<std::uint8_t>(std::min(255, c + 12)), p.a});
            }
        }
    }
    return image.EncodePng();
}

// The magnet: a red horseshoe with grey tips. The zoom: a lens ring with a handle.
std::string Prop(bool magnet)
{
    if (magnet)
    {
        engine::Image image = Shape(96, {220, 50, 50, 255},
                                    [](double u, double v)
                                    {
                                        // The ring is centred at v = -0.1, where the legs take
                                        // over from the arc. Both use the limits 0.35 and 0.8, so
                                        // they meet without a step, and the open end points up.
                                        const double r = std::hypot(u, v + 0.1);
                                        const bool arc = v > -0.1 && r > 0.35 && r < 0.8;
                                        const bool legs =
                                            v <= -0.1 && v > -0.8 && std::abs(u) > 0.35 && std::abs(u) < 0.8;
                                        return arc || legs;
                                    });
        // Recolours rows 10 to 29, which cross only the legs, as the arc begins near row 43.
        // Keeping each pixel's alpha preserves the smoothed sides.
        for (int y = 0; y < 20; ++y)
        {
            for (int x = 0; x < 96; ++x)
            {
                engine::Color32 p = image.GetPixel(x, y + 10);
                if (p.a > 0)
                {
                    image.SetPixel(x, y + 10, {200, 200, 210, p.a});
                }
            }
        }
        return image.EncodePng();
    }
    return Shape(96, {90, 200, 255, 255},
                 [](double u, double v)
                 {
                     const double r = std::hypot(u + 0.15, v + 0.15);
                     const bool ring = r > 0.42 && r < 0.62;
                     // Coordinates turned by 45 degrees: along grows towards the lower right
                     // corner, across measures the distance from that diagonal. The handle is then
                     // a plain rectangle in them.
                     const double along = (u + v) / std::sqrt(2.0);
                     const double across = (u - v) / std::sqrt(2.0);
                     const bool handle = along > 0.45 && along < 1.25 && std::abs(across) < 0.12;
                     return ring || handle;
                 })
        .EncodePng();
}

// A soft white glow falling to its edge; a round dot.
std::string Glow(int side, bool soft)
{
    if (!soft)
    {
        return Shape(side, {255, 255, 255, 255}, [](double u, double v) { return u * u + v * v < 0.9; }).EncodePng();
    }
    return Spark(side);
}

// The arena's ground (tinted by each map): light, with a line every 100 pixels.
std::string Ground(int side)
{
    engine::Image image(side, side);
    for (int y = 0; y < side; ++y)
    {
        for (int x = 0; x < side; ++x)
        {
            // Lines are 3 pixels wide and start at each multiple of 100, so columns 0 to 2, 100 to
            // 102 and so on are grey.
            const bool line = x % 100 < 3 || y % 100 < 3;
            const std::uint8_t c = line ? 200 : 255;
            image.SetPixel(x, y, {c, c, c, 255});
        }
    }
    return image.EncodePng();
}

// The in-match display's map: the arena's ground on the minimap layer only (layer 2), under every icon.
constexpr const char* MapTemplate =
    R"({"name": "Map", "children": [{"name": "MinimapGround", "layer": 2, "sprite": {"sprite": "Maps/Ground", )"
    R"("sortingLayer": "Background", "sortingOrder": -20000, "color": "#203040"}}]})"
    "\n";

// Package "Main"'s atlas: 128-pixel icons in rows of eight (the wallet icons "tp" and "metamask", the levels "1" to
// "6", the map and food buttons), then the backgrounds and frames. Gives the PNG and the atlas description.
std::pair<std::string, std::string> MainAtlas()
{
    constexpr int Cell = 128;
    // 1024 pixels hold eight icons or the two 512-pixel backgrounds side by side.
    constexpr int Width = Cell * 8;
    struct Picture
    {
        std::string name;
        engine::Image image;
    };
    std::vector<Picture> icons;
    const auto hue = [](double h, double light)
    {
        const auto channel = [&](double shift)
        {
            const double v = 0.5 + 0.5 * std::cos(6.283185307179586 * (h + shift));
            return static_cast<std::uint8_t>(std::lround(255.0 * light * (0.3 + 0.7 * v)));
        };
        return engine::Color32{channel(0.0), channel(1.0 / 3.0), channel(2.0 / 3.0), 255};
    };
    // A square with rounded corners: it reaches 0.915 along the axes, but only 0.769 in both u and
    // v on the diagonal.
    const auto rounded = [](double u, double v) { return std::pow(std::abs(u), 4) + std::pow(std::abs(v), 4) < 0.7; };
    icons.push_back({"tp", Shape(Cell, {40, 120, 230, 255}, rounded)});
    icons.push_back({"metamask", Shape(Cell, {240, 140, 40, 255},
                                       [](double u, double v) { return InPolygon(Polygon(6, 0.9), u, v); })});
    for (int level = 1; level <= 6; ++level)
    {
        // The corner count grows with the level, from a triangle at 1 to an octagon at 6. Hues are
        // sixths of a turn, so level 6 at 1.0 wraps to hue 0 and still differs from the other
        // five.
        icons.push_back({std::to_string(level),
                         Shape(Cell, hue(level / 6.0, 1.0),
                               [level](double u, double v) { return InPolygon(Polygon(level + 2, 0.9), u, v); })});
    }
    for (int map = 0; map <= 7; ++map)
    {
        icons.push_back({fmt::format("PitSkinButton-{}", map), Shape(Cell, hue(map / 8.0, 0.7), rounded)});
    }
    for (int food = 0; food <= 5; ++food)
    {
        icons.push_back(
            {fmt::format("FoodSkinButton-{}", food),
             Shape(Cell, hue(food / 6.0 + 0.1, 1.0), [](double u, double v) { return u * u + v * v < 0.7; })});
    }
    // The larger of the two distances makes square outlines. The band from 0.86 to 0.98 is about
    // 7.7 pixels wide in a 128-pixel cell, and the middle stays transparent.
    const auto frame = [](double u, double v)
    { return std::max(std::abs(u), std::abs(v)) < 0.98 && std::max(std::abs(u), std::abs(v)) > 0.86; };
    icons.push_back({"Frame", Shape(Cell, {255, 255, 255, 255}, frame)});
    icons.push_back({"FrameSelected", Shape(Cell, {255, 210, 60, 255}, frame)});
    // Rounds up to whole rows: the 24 icons above give 3, so the backgrounds start at y = 384 and
    // the atlas is 672 high. A 25th icon would add a row and move them down.
    const int iconRows = static_cast<int>((icons.size() + 7) / 8);
    // Backgrounds: the lobby's (a blue fall from top to bottom) and a dialog's panel, each 512 by 288.
    const int height = iconRows * Cell + 288;
    engine::Image atlas(Width, height);
    nlohmann::json images = nlohmann::json::object();
    for (std::size_t i = 0; i < icons.size(); ++i)
    {
        // An icon's place follows from its position in the list: index 9, "PitSkinButton-1", goes
        // to (128, 128).
        const int left = static_cast<int>(i % 8) * Cell;
        const int top = static_cast<int>(i / 8) * Cell;
        for (int y = 0; y < Cell; ++y)
        {
            for (int x = 0; x < Cell; ++x)
            {
                atlas.SetPixel(left + x, top + y, icons[i].image.GetPixel(x, y));
            }
        }
        // Entries are keyed by name, so icon names must be unique: a repeated one would replace
        // the earlier rectangle, and main compares file paths only.
        images[icons[i].name] = {
            {"atlas", "UI/Atlas/Main_atlas0"}, {"x", left}, {"y", top}, {"width", Cell}, {"height", Cell}};
    }
    const int top = iconRows * Cell;
    for (int y = 0; y < 288; ++y)
    {
        for (int x = 0; x < 512; ++x)
        {
            // Runs from 0 on the first row to exactly 1 on the last, taking the colour from (20,
            // 40, 90) to (30, 70, 150).
            const double k = y / 287.0;
            atlas.SetPixel(x, top + y,
                           {static_cast<std::uint8_t>(20 + 10 * k), static_cast<std::uint8_t>(40 + 30 * k),
                            static_cast<std::uint8_t>(90 + 60 * k), 255});
            // A 6-pixel opaque border on all four sides; the panel inside it has alpha 235.
            const bool edge = x < 6 || y < 6 || x >= 506 || y >= 282;
            atlas.SetPixel(512 + x, top + y,
                           edge ? engine::Color32{120, 150, 200, 255} : engine::Color32{24, 30, 48, 235});
        }
    }
    // These rectangles repeat the offsets and sizes of the loop above and must change with it.
    images["BgLobby"] = {{"atlas", "UI/Atlas/Main_atlas0"}, {"x", 0}, {"y", top}, {"width", 512}, {"height", 288}};
    images["BgDialog"] = {{"atlas", "UI/Atlas/Main_atlas0"}, {"x", 512}, {"y", top}, {"width", 512}, {"height", 288}};
    // The JSON object keeps its keys sorted, so the text does not depend on the order in which
    // entries were added.
    return {atlas.EncodePng(), nlohmann::json{{"images", images}}.dump(2) + "\n"};
}

// The skin-preview snake: a head with its sprite, the segment template (inactive; its sprite child authored at
// -90 degrees about x, so that a segment turned 90 degrees faces the camera) and the segments' holder.
constexpr const char* DemoSnakeTemplate =
    R"({"name": "DemoSnake", "components": ["DemoSnake"], "children": [)"
    R"({"name": "Head", "children": [{"name": "Shape", "sprite": {"sortingLayer": "Default", "sortingOrder": 20}}]}, )"
    R"({"name": "BodyPart", "active": false, "components": ["DemoBodypart"], "children": [)"
    R"({"name": "Shape", "rotation": [-90, 0, 0], "sprite": {"sortingLayer": "Default", "sortingOrder": 10}}]}, )"
    R"({"name": "Bodies"}]})"
    "\n";

std::vector<Asset> Assets()
{
    std::vector<Asset> assets;
    // The networked game's sounds by name.
    const std::vector<std::pair<const char*, std::pair<double, double>>> named = {
        {"Bgm_Lobby", {220.0, 4.0}},   {"Bgm_Battle01", {262.0, 4.0}}, {"Bgm_Battle02", {294.0, 4.0}},
        {"Sfx_Eat", {880.0, 0.08}},    {"Sfx_Death", {110.0, 0.6}},    {"Sfx_Boost", {440.0, 0.5}},
        {"Sfx_TimeEnd", {660.0, 0.4}},
    };
    // The inner pair is frequency, then seconds; all clips share the amplitude 0.3.
    for (const auto& [name, tone] : named)
    {
        assets.push_back({fmt::format("Audio/{}.wav", name), Tone(tone.first, tone.second, 0.3)});
    }
    // The arena's numbered sounds.
    for (const int number : {0, 1, 3, 4, 7, 8, 15, 16})
    {
        // Each number gets its own pitch, from 300 for 0 up to 940 for 16.
        assets.push_back({fmt::format("Audio/Arena/Sfx_{}.wav", number), Tone(300.0 + 40.0 * number, 0.2, 0.3)});
    }
    assets.push_back({"Effects/Spark.png", Spark(32)});
    assets.push_back({"Effects/Spark.sprite.json", R"({"width": 32, "height": 32, "pixelsPerUnit": 100})"
                                                   "\n"});
    assets.push_back({"Effects/Effect_Ouch.json", Effect("Effect_Ouch", 40, 3.0, "#FF4040", "#FF000000")});
    assets.push_back({"Effects/Effect_Perfect.json", Effect("Effect_Perfect", 60, 4.0, "#FFE060", "#FFFFFF00")});
    assets.push_back({"Effects/Effect_ScoreFx.json", Effect("Effect_ScoreFx", 20, 2.0, "#60FF90", "#60FF9000")});
    assets.push_back({"Effects/Effect_TimeIsUp.json", Effect("Effect_TimeIsUp", 80, 5.0, "#FFFFFF", "#40A0FF00")});
    // The skins of the client's SkinShop rows, ids 1 to 12: "Head_<id>" and "Body_<id>".
    const std::string skinSprite = R"({"width": 64, "height": 64, "pixelsPerUnit": 64})"
                                   "\n";
    for (int id = 1; id <= SkinCount; ++id)
    {
        // Counting from id - 1 spreads the hues from 0 to 11/12; a full 1 would repeat the first
        // colour. Head and body of one id share the hue.
        const double hue = static_cast<double>(id - 1) / SkinCount;
        assets.push_back({fmt::format("SnakeHeads/Head_{}.png", id), SkinPicture(64, hue, true)});
        assets.push_back({fmt::format("SnakeHeads/Head_{}.sprite.json", id), skinSprite});
        assets.push_back({fmt::format("SnakeBodies/Body_{}.png", id), SkinPicture(64, hue, false)});
        assets.push_back({fmt::format("SnakeBodies/Body_{}.sprite.json", id), skinSprite});
    }
    // The floors a scene object "Floor" may take.
    for (const auto& [name, color] : std::vector<std::pair<const char*, const char*>>{
             {"Floor_0", "#2E3440"}, {"Floor_1", "#1F3B2C"}, {"Floor_2", "#3B2A1F"}, {"Floor_3", "#20304A"}})
    {
        assets.push_back({fmt::format("Materials/{}.mat.json", name), fmt::format(R"({{"color": "{}"}})"
                                                                                  "\n",
                                                                                  color)});
    }
    assets.push_back({"Prefabs/DemoSnake.json", DemoSnakeTemplate});
    // The pixels of the match's sprites (its templates and sprite records are data/match's).
    for (const char* shape :
         {"Circle", "Cross", "Diamond", "Heart", "Hexagon", "Moon", "Pentagon", "Square", "Star", "Triangle"})
    {
        // One string names the file and selects the drawing, so the two can not drift apart.
        assets.push_back({fmt::format("Foods/CoinPickups/Coin-{}.png", shape), Pickup(shape)});
    }
    assets.push_back({"Foods/CoinPickups/Energy-Silver.png", Pickup("Silver")});
    assets.push_back({"Props/MagnetShape.png", Prop(true)});
    assets.push_back({"Props/ZoomShape.png", Prop(false)});
    assets.push_back({"Prefabs/Glow.png", Glow(128, true)});
    assets.push_back({"Prefabs/MinimapDot.png", Glow(32, false)});
    assets.push_back({"Maps/Ground.png", Ground(2000)});
    assets.push_back({"Prefabs/Map.json", MapTemplate});
    // The picture and its description come from one call because the rectangles are valid only for
    // that layout. The entries refer to the picture as "UI/Atlas/Main_atlas0", which has to match
    // the path below.
    auto [atlas, description] = MainAtlas();
    assets.push_back({"UI/Atlas/Main_atlas0.png", std::move(atlas)});
    assets.push_back({"UI/Atlas/Main.atlas.json", std::move(description)});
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
    // A separate pass, so that a repeated path stops the run while the folder is still untouched.
    // Paths are compared as exact text, upper and lower case being different.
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
        // An error here is not examined on its own: without the folder the file can not be opened,
        // the stream stays failed through the write, and the check after it reports the path.
        fs::create_directories(file.parent_path(), ec);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(asset.bytes.data(), static_cast<std::streamsize>(asset.bytes.size()));
        if (!out)
        {
            std::fprintf(stderr, "asset_maker: can not write %s\n", file.string().c_str());
            return 1;
        }
    }
    // Written last, so a run that stopped at an asset does not renew the stamp, though files
    // written before the failure remain. With the present list it reads "93 assets".
    std::ofstream stamp(argv[2], std::ios::trunc);
    stamp << assets.size() << " assets\n";
    return stamp ? 0 : 1;
}
