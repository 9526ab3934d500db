#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/render/Canvas.hpp"
#include "platform/render/SdlMemory.hpp"
#include "tests/platform/render/Pixels.hpp"

namespace
{

using engine::Canvas;
using engine::CanvasVertex;
using engine::Color32;
using engine::Image;

std::shared_ptr<const Image> Solid(int width, int height, Color32 color)
{
    auto image = std::make_shared<Image>(width, height);
    image->Fill(color);
    return image;
}

using testing_support::Covered;

// Pixels of every kind: transparent, opaque and in between, from a fixed seed.
std::shared_ptr<const Image> Noise(int width, int height, std::uint32_t seed, bool opaque = false)
{
    auto image = std::make_shared<Image>(width, height);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            seed = seed * 1664525u + 1013904223u;
            const auto alpha = static_cast<std::uint8_t>(seed >> 24);
            const std::uint8_t a = opaque ? 255 : (alpha < 80 ? 0 : (alpha > 200 ? 255 : alpha));
            image->SetPixel(x, y,
                            {static_cast<std::uint8_t>(seed >> 8), static_cast<std::uint8_t>(seed >> 16),
                             static_cast<std::uint8_t>(seed), a});
        }
    }
    return image;
}

std::vector<CanvasVertex> Quad(float x, float y, float w, float h, Color32 tint)
{
    return {{x, y, tint, 0, 0}, {x + w, y, tint, 1, 0}, {x + w, y + h, tint, 1, 1}, {x, y + h, tint, 0, 1}};
}

constexpr int QuadIndices[6] = {0, 1, 2, 0, 2, 3};

TEST(render_Canvas, QuadsCoverExactlyTheirPixels)
{
    Canvas canvas(1000, 1000);
    canvas.Clear(Color32::Black());
    const auto red = Solid(64, 64, {255, 0, 0, 255});
    canvas.DrawImage(red, {0, 0, 64, 64}, {468, 468, 64, 64}, Color32::White());
    const Image pixels = canvas.ToImage();
    EXPECT_EQ(Covered(pixels, Color32::Black()), (std::array<int, 4>{468, 468, 531, 531}));
    EXPECT_EQ(pixels.GetPixel(500, 500), (Color32{255, 0, 0, 255}));
}

TEST(render_Canvas, TintAlphaAndGrayBlendOverWhatIsThere)
{
    Canvas canvas(8, 4);
    canvas.Clear(Color32::White());
    const auto white = Solid(2, 2, Color32::White());
    canvas.DrawImage(white, {0, 0, 2, 2}, {0, 0, 2, 2}, {0, 0, 255, 255});
    canvas.DrawImage(white, {0, 0, 2, 2}, {2, 0, 2, 2}, {0, 0, 0, 128});
    canvas.FillRect({4, 0, 2, 2}, {255, 0, 0, 255});
    const auto green = Solid(2, 2, {0, 255, 0, 255});
    canvas.DrawImage(green, {0, 0, 2, 2}, {6, 0, 2, 2}, Color32::White(), true);
    const Image pixels = canvas.ToImage();
    EXPECT_EQ(pixels.GetPixel(0, 0), (Color32{0, 0, 255, 255}));
    const Color32 half = pixels.GetPixel(3, 1);
    EXPECT_NEAR(half.r, 127, 1);
    EXPECT_EQ(pixels.GetPixel(4, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(pixels.GetPixel(7, 1), (Color32{150, 150, 150, 255}));
    EXPECT_EQ(pixels.GetPixel(0, 3), Color32::White());
}

TEST(render_Canvas, ClipDropsWhatLiesOutside)
{
    Canvas canvas(10, 10);
    canvas.Clear(Color32::Black());
    canvas.SetClip(engine::RectI{2, 3, 4, 5});
    canvas.FillRect({0, 0, 10, 10}, Color32::White());
    canvas.SetClip(engine::RectI{0, 0, 0, 0});
    canvas.FillRect({0, 0, 10, 10}, {255, 0, 0, 255});
    canvas.SetClip(std::nullopt);
    EXPECT_EQ(Covered(canvas.ToImage(), Color32::Black()), (std::array<int, 4>{2, 3, 5, 7}));
}

TEST(render_Canvas, TrianglesWithBadIndicesDrawNothing)
{
    Canvas canvas(10, 10);
    canvas.Clear(Color32::Black());
    const CanvasVertex v[3] = {{0, 0, Color32::White()}, {10, 0, Color32::White()}, {0, 10, Color32::White()}};
    const std::vector<std::vector<int>> bad = {{0, 1, 3}, {0, 1}, {-1, 0, 1}, {}};
    for (const auto& indices : bad)
    {
        canvas.DrawTriangles(std::shared_ptr<const Image>(), v, indices);
    }
    EXPECT_EQ(Covered(canvas.ToImage(), Color32::Black())[0], -1);
    const int good[3] = {0, 1, 2};
    canvas.DrawTriangles(std::shared_ptr<const Image>(), v, good);
    EXPECT_EQ(canvas.ToImage().GetPixel(1, 1), Color32::White());
}

TEST(render_Canvas, RenderTextureKeepsItsPixelsAndDrawsLikeAPicture)
{
    Canvas canvas(20, 20);
    canvas.Clear(Color32::Black());
    const auto target = std::make_shared<engine::RenderTexture>(4, 4);
    canvas.BeginTarget(target);
    canvas.FillRect({0, 0, 2, 4}, {255, 0, 0, 255});
    canvas.EndTarget();
    const Image inside = canvas.ToImage(target);
    EXPECT_EQ(inside.GetPixel(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(inside.GetPixel(3, 0), Color32::Clear());
    EXPECT_EQ(Covered(canvas.ToImage(), Color32::Black())[0], -1);

    const Color32 w = Color32::White();
    const CanvasVertex quad[4] = {{10, 10, w, 0, 0}, {18, 10, w, 1, 0}, {18, 18, w, 1, 1}, {10, 18, w, 0, 1}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    canvas.DrawTriangles(target, quad, indices);
    const Image shown = canvas.ToImage();
    EXPECT_EQ(shown.GetPixel(11, 11), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(shown.GetPixel(16, 11), Color32::Black());
}

// Pictures drawn untinted at whole pixels onto the canvas are copied by the canvas itself: the pixels are SDL's,
// clipped alike, over a background with alpha of every kind.
TEST(render_Canvas, WholePixelCopiesGiveThePixelsOfSdlsBlit)
{
    const auto background = Noise(40, 30, 7);
    const auto picture = Noise(13, 11, 99);
    struct Case
    {
        float x;
        float y;
        bool gray;
        std::optional<engine::RectI> clip;
    };
    for (const Case& c : {Case{3, 2, false, {}}, Case{-5, 24, false, {}}, Case{30, -4, true, {}},
                          Case{10, 10, false, engine::RectI{12, 0, 5, 15}}})
    {
        Image byCanvas(0, 0);
        Image bySdl(0, 0);
        for (const bool straight : {true, false})
        {
            Canvas canvas(40, 30);
            canvas.DrawImage(background, {0, 0, 40, 30}, {0, 0, 40, 30}, Color32{255, 255, 255, 254});
            canvas.SetClip(c.clip);
            if (straight)
            {
                canvas.DrawImage(picture, {0, 0, 13, 11}, {c.x, c.y, 13, 11}, Color32::White(), c.gray);
                byCanvas = canvas.ToImage();
            }
            else
            {
                canvas.DrawTriangles(picture, Quad(c.x, c.y, 13, 11, Color32::White()), QuadIndices, c.gray);
                bySdl = canvas.ToImage();
            }
        }
        EXPECT_EQ(byCanvas.EncodePng(), bySdl.EncodePng()) << c.x << "," << c.y;
    }
}

// A scaled quad that crosses the edge draws what it draws wholly inside a larger canvas (shifted by whole
// pixels); steady frames of such quads, on the canvas and on a render texture, tinted and not, make SDL allocate
// nothing.
TEST(render_Canvas, QuadsAcrossTheEdgeDrawAsInsideAndAllocateNothingOnceWarm)
{
    engine::SdlMemory::InstallCounter();
    const auto picture = Noise(16, 16, 5, true);
    const auto minimap = std::make_shared<engine::RenderTexture>(32, 32);
    struct Case
    {
        Color32 tint;
        int tolerance;
    };
    for (const Case& c : {Case{Color32::White(), 0}, Case{Color32{200, 100, 50, 160}, 2}})
    {
        Canvas inside(300, 300);
        inside.DrawTriangles(picture, Quad(89.5F, 120.25F, 40, 40, c.tint), QuadIndices);
        const Image expected = inside.ToImage();

        Canvas canvas(100, 100);
        const auto frame = [&]
        {
            canvas.BeginTarget(minimap);
            canvas.DrawTriangles(picture, Quad(-7.5F, 20, 20, 20, c.tint), QuadIndices);
            canvas.DrawTriangles(picture, Quad(4, 4, 20, 20, Color32::White()), QuadIndices);
            canvas.EndTarget();
            canvas.Clear(Color32::Black());
            canvas.DrawTriangles(picture, Quad(-10.5F, 20.25F, 40, 40, c.tint), QuadIndices);
            canvas.DrawTriangles(picture, Quad(70, 70, 40, 8, Color32::White()), QuadIndices);
            canvas.DrawTriangles(picture, Quad(40, 40, 32, 32, c.tint), QuadIndices);
            canvas.FinishedSurface();
        };
        frame();
        const std::uint64_t before = engine::SdlMemory::Allocations();
        frame();
        EXPECT_EQ(engine::SdlMemory::Allocations() - before, 0u);
        canvas.Clear(Color32::Black());
        canvas.DrawTriangles(picture, Quad(-10.5F, 20.25F, 40, 40, c.tint), QuadIndices);
        const Image drawn = canvas.ToImage();
        int worst = 0;
        for (int y = 0; y < 100; ++y)
        {
            for (int x = 0; x < 100; ++x)
            {
                const Color32 a = drawn.GetPixel(x, y);
                const Color32 b = expected.GetPixel(x + 100, y + 100);
                worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            }
        }
        EXPECT_LE(worst, c.tolerance);
        EXPECT_EQ(Covered(drawn, Color32::Black()), (std::array<int, 4>{0, 20, 28, 59}));
    }
}

TEST(render_Canvas, TexturesOfImagesNobodyHoldsAreForgotten)
{
    Canvas canvas(4, 4);
    auto kept = Solid(2, 2, Color32::White());
    auto dropped = Solid(2, 2, Color32::White());
    canvas.DrawImage(kept, {0, 0, 2, 2}, {0, 0, 2, 2}, Color32::White());
    canvas.DrawImage(kept, {0, 0, 2, 2}, {0, 0, 2, 2}, Color32::White());
    canvas.DrawImage(dropped, {0, 0, 2, 2}, {0, 0, 2, 2}, Color32::White());
    EXPECT_EQ(canvas.stats().textureUploads, 2u);
    dropped.reset();
    canvas.CollectTextures();
    EXPECT_EQ(canvas.textureCount(), 1u);
    auto target = std::make_shared<engine::RenderTexture>(2, 2);
    canvas.BeginTarget(target);
    canvas.DrawImage(kept, {0, 0, 2, 2}, {0, 0, 2, 2}, Color32::White());
    canvas.EndTarget();
    EXPECT_EQ(canvas.textureCount(), 3u);
    target.reset();
    canvas.CollectTextures();
    EXPECT_EQ(canvas.textureCount(), 1u);
    canvas.Resize(8, 8);
    EXPECT_EQ(canvas.textureCount(), 0u);
    EXPECT_EQ(canvas.width(), 8);
}

} // namespace
