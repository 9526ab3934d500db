/*
 * Draws on a Canvas, reads it back with ToImage and compares pixels. Covered gives the bounds of
 * what differs from a background colour as left, top, right and bottom, or -1 when nothing does.
 * Drawing depends on state set beforehand, namely the clip and the current target, so the order of
 * calls matters within a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/render/Canvas.hpp"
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

TEST(render_Canvas, QuadsCoverExactlyTheirPixels)
{
    Canvas canvas(1000, 1000);
    canvas.Clear(Color32::Black());
    const auto red = Solid(64, 64, {255, 0, 0, 255});
    canvas.DrawImage(red, {0, 0, 64, 64}, {468, 468, 64, 64}, Color32::White());
    const Image pixels = canvas.ToImage();
    // Bounds are inclusive: 468 + 64 - 1 = 531.
    EXPECT_EQ(Covered(pixels, Color32::Black()), (std::array<int, 4>{468, 468, 531, 531}));
    EXPECT_EQ(pixels.GetPixel(500, 500), (Color32{255, 0, 0, 255}));
}

TEST(render_Canvas, TintAlphaAndGrayBlendOverWhatIsThere)
{
    Canvas canvas(8, 4);
    canvas.Clear(Color32::White());
    const auto white = Solid(2, 2, Color32::White());
    canvas.DrawImage(white, {0, 0, 2, 2}, {0, 0, 2, 2}, {0, 0, 255, 255});
    // Black at alpha 128 over white leaves 255 * (1 - 128 / 255) = 127.
    canvas.DrawImage(white, {0, 0, 2, 2}, {2, 0, 2, 2}, {0, 0, 0, 128});
    canvas.FillRect({4, 0, 2, 2}, {255, 0, 0, 255});
    const auto green = Solid(2, 2, {0, 255, 0, 255});
    // The last argument asks for gray: green has a luma weight of about 0.587, and 0.587 * 255
    // rounds to 150.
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
    // An empty clip drops everything. If it counted as no clip, the red would reach the edges and
    // the bounds below would be the whole canvas.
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
    // In turn: an index past the last vertex, an incomplete triangle, a negative index, and no
    // indices.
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
    // Until EndTarget, drawing goes to the texture, and the canvas itself stays black.
    canvas.BeginTarget(target);
    canvas.FillRect({0, 0, 2, 4}, {255, 0, 0, 255});
    canvas.EndTarget();
    const Image inside = canvas.ToImage(target);
    EXPECT_EQ(inside.GetPixel(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(inside.GetPixel(3, 0), Color32::Clear());
    EXPECT_EQ(Covered(canvas.ToImage(), Color32::Black())[0], -1);

    const Color32 w = Color32::White();
    // The 4 by 4 texture is stretched over 8 by 8 pixels, so its red half covers columns 10 to 13.
    // Column 16 falls in the clear half and lets the black show.
    const CanvasVertex quad[4] = {{10, 10, w, 0, 0}, {18, 10, w, 1, 0}, {18, 18, w, 1, 1}, {10, 18, w, 0, 1}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    canvas.DrawTriangles(target, quad, indices);
    const Image shown = canvas.ToImage();
    EXPECT_EQ(shown.GetPixel(11, 11), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(shown.GetPixel(16, 11), Color32::Black());
}

TEST(render_Canvas, TexturesOfImagesNobodyHoldsAreForgotten)
{
    Canvas canvas(4, 4);
    auto kept = Solid(2, 2, Color32::White());
    auto dropped = Solid(2, 2, Color32::White());
    canvas.DrawImage(kept, {0, 0, 2, 2}, {0, 0, 2, 2}, Color32::White());
    canvas.DrawImage(kept, {0, 0, 2, 2}, {0, 0, 2, 2}, Color32::White());
    canvas.DrawImage(dropped, {0, 0, 2, 2}, {0, 0, 2, 2}, Color32::White());
    // Three draws, two uploads: the second draw of kept reuses its texture.
    EXPECT_EQ(canvas.stats().textureUploads, 2u);
    dropped.reset();
    canvas.CollectTextures();
    EXPECT_EQ(canvas.textureCount(), 1u);
    // Resizing forgets the texture of kept too, although that image is still held.
    canvas.Resize(8, 8);
    EXPECT_EQ(canvas.textureCount(), 0u);
    EXPECT_EQ(canvas.width(), 8);
}

} // namespace
