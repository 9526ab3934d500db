#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "platform/render/Color32.hpp"
#include "platform/render/Image.hpp"

namespace engine
{

// One corner of a textured triangle: canvas pixels, a colour that tints the texture (or fills without one), and
// texture coordinates from 0 to 1.
struct CanvasVertex
{
    float x = 0;
    float y = 0;
    Color32 color;
    float u = 0;
    float v = 0;
};

struct RectF
{
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool operator==(const RectF&) const = default;
};

struct RectI
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const RectI&) const = default;
};

// A picture that a camera draws into and the UI shows (the minimap): its size and an id the canvas keys its
// texture by. Its pixels live on the canvas that draws it, for as long as someone holds it. Main thread only.
class RenderTexture
{
public:
    // Sides clamped to [1, Image::MaxSide].
    RenderTexture(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    std::uint64_t id() const { return m_id; }

private:
    int m_width;
    int m_height;
    std::uint64_t m_id;
};

// What the canvas did since it was made: the state the drawing benchmarks and tests read.
struct CanvasStats
{
    std::uint64_t textureUploads = 0;
    std::uint64_t triangleBatches = 0;
};

// The one RGBA canvas everything is drawn on: a surface in memory drawn by SDL's software renderer, so the
// pixels are the same headless, in a window and under a virtual display. Shapes are blended over what is there
// ("over" with straight alpha); textures are the pictures of shared images, uploaded once per image and
// forgotten once the image is gone (CollectTextures). Drawing may go into a RenderTexture between BeginTarget and
// EndTarget. Main thread only.
class Canvas
{
public:
    // Sides clamped to [1, Image::MaxSide]. Throws std::runtime_error when SDL can not make the renderer.
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const;
    int height() const;
    // A new size: the pixels and every texture start again.
    void Resize(int width, int height);

    // Fills the whole current target with the colour, replacing what is there (the clip does not apply).
    void Clear(Color32 color);
    void FillRect(const RectF& rect, Color32 color);
    // The source rectangle of the image (in its pixels) into the destination, tinted.
    void DrawImage(const std::shared_ptr<const Image>& image, const RectF& source, const RectF& dest, Color32 tint,
                   bool gray = false);
    // Triangles: each three indices name three vertices. Without a texture they are filled by the vertex
    // colours; `gray` draws the texture in grey. Indices outside the vertices, or a count that is not a multiple
    // of 3, draw nothing.
    void DrawTriangles(const std::shared_ptr<const Image>& texture, std::span<const CanvasVertex> vertices,
                       std::span<const int> indices, bool gray = false);
    void DrawTriangles(const std::shared_ptr<const RenderTexture>& texture, std::span<const CanvasVertex> vertices,
                       std::span<const int> indices);

    // Drawing outside the rectangle is dropped until the clip is cleared (nullopt). In the current target's pixels.
    void SetClip(const std::optional<RectI>& clip);
    std::optional<RectI> clip() const;

    // Drawing goes into the render texture until EndTarget (made transparent on first use; its pixels are kept
    // between frames). The clip is cleared on both changes of target.
    void BeginTarget(const std::shared_ptr<const RenderTexture>& target);
    void EndTarget();

    // Finishes what is queued. The pixels of the canvas as an image (RGBA), or of a render texture.
    Image ToImage();
    Image ToImage(const std::shared_ptr<const RenderTexture>& target);

    // Forgets the textures of images and render textures nobody holds any more. Once a frame is enough.
    void CollectTextures();
    std::size_t textureCount() const;
    const CanvasStats& stats() const;

    // The canvas's SDL surface (SDL_Surface*) after everything queued is drawn: for the window layer only.
    void* FinishedSurface();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
