/*
 * Draws through SDL's software renderer into a surface in memory, and turns images and render
 * textures into SDL textures the first time they are drawn. Calls that draw shapes look up or make
 * a texture, check the indices and hand the triangles to SDL; rectangles go to SDL directly. The
 * renderer, the texture caches, the clip and the current target are one shared state, so code that
 * switches the target for a moment puts the earlier one back. Textures belong to the renderer and
 * go with it when the size changes, while the counters carry on.
 */
#include "platform/render/Canvas.hpp"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/Log.hpp"

namespace engine
{

// Geometry passes CanvasVertex arrays to SDL by a pointer cast, without copying, so size and
// member offsets must agree exactly. Reordering the fields of CanvasVertex stops the build here
// instead of garbling the drawing.
static_assert(sizeof(CanvasVertex) == sizeof(SDL_Vertex), "a canvas vertex is an SDL vertex");
static_assert(offsetof(CanvasVertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(CanvasVertex, u) == offsetof(SDL_Vertex, tex_coord));
static_assert(offsetof(CanvasVertex, v) == offsetof(SDL_Vertex, tex_coord) + sizeof(float));

namespace
{

// The canvas and its textures keep SDL's fastest 32-bit layout; images are converted once when uploaded.
constexpr Uint32 CanvasFormat = SDL_PIXELFORMAT_ARGB8888;

// The lower bound is 1, unlike an Image, which may be empty: SDL makes no texture without pixels.
// So 0 becomes 1 and 9000 becomes 8192.
int ClampSide(int side)
{
    return std::clamp(side, 1, Image::MaxSide);
}

std::uint64_t NextRenderTextureId()
{
    static std::atomic<std::uint64_t> s_next{1};
    // Relaxed order is enough, since the ids only have to differ and guard no other data.
    return s_next.fetch_add(1, std::memory_order_relaxed);
}

// One bad index rejects the whole batch, not just its triangle. With 4 vertices, {0, 1, 4} fails
// because the highest valid index is 3, and a list of 7 indices fails by its count alone.
bool IndicesFit(std::span<const int> indices, std::size_t vertexCount)
{
    if (indices.empty() || indices.size() % 3 != 0)
    {
        return false;
    }
    return std::all_of(indices.begin(), indices.end(),
                       [vertexCount](int i) { return i >= 0 && static_cast<std::size_t>(i) < vertexCount; });
}

} // namespace

RenderTexture::RenderTexture(int width, int height)
    : m_width(ClampSide(width)), m_height(ClampSide(height)), m_id(NextRenderTextureId())
{
}

struct Canvas::Impl
{
    struct ImageTexture
    {
        SDL_Texture* texture = nullptr;
        // Weak, so the cache does not keep a picture alive; CollectTextures reads its expiry as
        // the sign to free the texture.
        std::weak_ptr<const Image> image;
    };
    struct TargetTexture
    {
        SDL_Texture* texture = nullptr;
        std::weak_ptr<const RenderTexture> target;
    };

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Keyed by image id * 2 + gray.
    std::unordered_map<std::uint64_t, ImageTexture> images;
    std::unordered_map<std::uint64_t, TargetTexture> targets;
    std::vector<std::uint8_t> readBuffer;
    std::optional<RectI> clip;
    // True between a BeginTarget that succeeded and its EndTarget; it makes a stray EndTarget do
    // nothing.
    bool inTarget = false;
    CanvasStats stats;

    // Leaves no surface behind when it throws. The constructor depends on that, because ~Canvas
    // does not run for a canvas whose constructor threw.
    void Make(int width, int height)
    {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, CanvasFormat);
        if (surface == nullptr)
        {
            throw std::runtime_error(
                fmt::format("canvas: can not make a {} by {} surface: {}", width, height, SDL_GetError()));
        }
        // A surface with an alpha channel starts in blend mode; with NONE, a blit from it copies
        // the pixels as they are.
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
        renderer = SDL_CreateSoftwareRenderer(surface);
        if (renderer == nullptr)
        {
            // The message is copied before SDL_FreeSurface, as later SDL calls may change what
            // SDL_GetError returns.
            const std::string error = SDL_GetError();
            SDL_FreeSurface(surface);
            surface = nullptr;
            throw std::runtime_error("canvas: can not make the software renderer: " + error);
        }
        // BLEND is the resting state for fills: FillRect leaves it for opaque colours and must
        // come back to it.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }

    // The order matters: textures go before the renderer that owns them, and the renderer before
    // the surface it draws into. The pointers become null and the maps empty, so a second call
    // does nothing. The stats are not reset.
    void Free()
    {
        for (auto& [key, entry] : images)
        {
            SDL_DestroyTexture(entry.texture);
        }
        for (auto& [key, entry] : targets)
        {
            SDL_DestroyTexture(entry.texture);
        }
        images.clear();
        targets.clear();
        if (renderer != nullptr)
        {
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
        if (surface != nullptr)
        {
            SDL_FreeSurface(surface);
            surface = nullptr;
        }
        clip.reset();
        inTarget = false;
    }

    // Returns the cached texture or uploads the image now. The result belongs to the cache, so
    // callers must not destroy it. Null means there is nothing to draw: no image, an empty one, or
    // a texture SDL could not make. That last failure is logged and not cached, so the next draw
    // tries again.
    SDL_Texture* TextureOf(const std::shared_ptr<const Image>& image, bool gray)
    {
        if (!image || image->width() == 0 || image->height() == 0)
        {
            return nullptr;
        }
        // The colour and grey versions of one image are separate textures: id 5 gives key 10 in
        // colour and 11 in grey.
        const std::uint64_t key = image->id() * 2u + (gray ? 1u : 0u);
        if (const auto found = images.find(key); found != images.end())
        {
            return found->second.texture;
        }
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, CanvasFormat, SDL_TEXTUREACCESS_STREAMING, image->width(), image->height());
        if (texture == nullptr)
        {
            Log::Error(fmt::format("canvas: can not make a {} by {} texture: {}", image->width(), image->height(),
                                   SDL_GetError()));
            return nullptr;
        }
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0)
        {
            // The grey copy is needed only for the conversion. The cache entry keeps the id of the
            // original image, not that of the copy.
            const Image grayImage = gray ? image->Grayscale() : Image(0, 0);
            const Image& source = gray ? grayImage : *image;
            // The two strides differ: image rows are packed at 4 bytes a pixel, while SDL chooses
            // the pitch of the locked texture.
            SDL_ConvertPixels(source.width(), source.height(), SDL_PIXELFORMAT_RGBA32, source.data(),
                              source.width() * 4, CanvasFormat, pixels, pitch);
            SDL_UnlockTexture(texture);
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        images.emplace(key, ImageTexture{texture, image});
        ++stats.textureUploads;
        return texture;
    }

    SDL_Texture* TargetOf(const std::shared_ptr<const RenderTexture>& target)
    {
        if (!target)
        {
            return nullptr;
        }
        if (const auto found = targets.find(target->id()); found != targets.end())
        {
            return found->second.texture;
        }
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, CanvasFormat, SDL_TEXTUREACCESS_TARGET, target->width(), target->height());
        if (texture == nullptr)
        {
            Log::Error(fmt::format("canvas: can not make a {} by {} render texture: {}", target->width(),
                                   target->height(), SDL_GetError()));
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // This can run while another render texture is the target, for example when one is drawn
        // into another, so the current target is remembered and restored around the clear.
        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
        SDL_SetRenderTarget(renderer, texture);
        // A new target texture has undefined pixels; clearing with alpha 0 makes it transparent.
        // The draw colour stays changed, which is harmless because Clear and FillRect set their
        // own.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetRenderTarget(renderer, previous);
        targets.emplace(target->id(), TargetTexture{texture, target});
        return texture;
    }

    void Geometry(SDL_Texture* texture, std::span<const CanvasVertex> vertices, std::span<const int> indices)
    {
        if (!IndicesFit(indices, vertices.size()))
        {
            return;
        }
        SDL_RenderGeometry(renderer, texture, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                           static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
        // Counts batches that passed the index check, not triangles: one DrawImage adds 1.
        ++stats.triangleBatches;
    }

    // Reads from whichever target is current, so callers select it first and pass its size. The
    // buffer is exactly width * height * 4 bytes, the size the Image constructor requires to keep
    // the pixels.
    Image Read(int width, int height)
    {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4);
        return Image(width, height, std::move(rgba));
    }
};

Canvas::Canvas(int width, int height) : m_impl(std::make_unique<Impl>())
{
    m_impl->Make(ClampSide(width), ClampSide(height));
}

Canvas::~Canvas()
{
    m_impl->Free();
}

int Canvas::width() const
{
    // Taken from the surface, so it stays the canvas size even while a render texture is the
    // target.
    return m_impl->surface->w;
}

int Canvas::height() const
{
    return m_impl->surface->h;
}

void Canvas::Resize(int width, int height)
{
    width = ClampSide(width);
    height = ClampSide(height);
    // Compared after clamping. An unchanged size returns here and keeps the pixels, the textures,
    // the clip and the target, all of which a real change drops.
    if (width == this->width() && height == this->height())
    {
        return;
    }
    m_impl->Free();
    m_impl->Make(width, height);
}

void Canvas::Clear(Color32 color)
{
    SDL_SetRenderDrawColor(m_impl->renderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(m_impl->renderer);
}

void Canvas::FillRect(const RectF& rect, Color32 color)
{
    // A fully transparent colour would change nothing, and a negative size is treated like an
    // empty one.
    if (color.a == 0 || rect.width <= 0 || rect.height <= 0)
    {
        return;
    }
    SDL_SetRenderDrawColor(m_impl->renderer, color.r, color.g, color.b, color.a);
    const SDL_FRect r{rect.x, rect.y, rect.width, rect.height};
    // An opaque fill replaces what is there: the same pixels as blending, without the per-pixel blend.
    if (color.a == 255)
    {
        SDL_SetRenderDrawBlendMode(m_impl->renderer, SDL_BLENDMODE_NONE);
    }
    SDL_RenderFillRectF(m_impl->renderer, &r);
    if (color.a == 255)
    {
        SDL_SetRenderDrawBlendMode(m_impl->renderer, SDL_BLENDMODE_BLEND);
    }
}

void Canvas::DrawImage(const std::shared_ptr<const Image>& image, const RectF& source, const RectF& dest, Color32 tint,
                       bool gray)
{
    // The null test must stand here: DrawTriangles takes a missing texture as a request for a
    // plain fill, so a null image would come out as a solid rectangle of the tint.
    if (!image || image->width() == 0 || image->height() == 0 || tint.a == 0)
    {
        return;
    }
    const float w = static_cast<float>(image->width());
    const float h = static_cast<float>(image->height());
    // Texture coordinates are fractions of the image. In a picture 64 wide, a source at x 16 with
    // width 32 gives u0 = 0.25 and u1 = 0.75.
    const float u0 = source.x / w;
    const float v0 = source.y / h;
    const float u1 = (source.x + source.width) / w;
    const float v1 = (source.y + source.height) / h;
    const CanvasVertex quad[4] = {
        {dest.x, dest.y, tint, u0, v0},
        {dest.x + dest.width, dest.y, tint, u1, v0},
        {dest.x + dest.width, dest.y + dest.height, tint, u1, v1},
        {dest.x, dest.y + dest.height, tint, u0, v1},
    };
    // Two triangles that share the diagonal from the top left corner (0) to the bottom right one
    // (2).
    static constexpr int QuadIndices[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(image, quad, QuadIndices, gray);
}

void Canvas::DrawTriangles(const std::shared_ptr<const Image>& texture, std::span<const CanvasVertex> vertices,
                           std::span<const int> indices, bool gray)
{
    SDL_Texture* sdlTexture = nullptr;
    if (texture)
    {
        sdlTexture = m_impl->TextureOf(texture, gray);
        // An image was given but has no texture, so nothing is drawn; going on with null would
        // fill the triangles with plain colour.
        if (sdlTexture == nullptr)
        {
            return;
        }
    }
    m_impl->Geometry(sdlTexture, vertices, indices);
}

void Canvas::DrawTriangles(const std::shared_ptr<const RenderTexture>& texture, std::span<const CanvasVertex> vertices,
                           std::span<const int> indices)
{
    // Unlike the image overload, a null render texture draws nothing. One that was never a target
    // is made here and draws as transparent.
    if (SDL_Texture* sdlTexture = m_impl->TargetOf(texture))
    {
        m_impl->Geometry(sdlTexture, vertices, indices);
    }
}

void Canvas::SetClip(const std::optional<RectI>& clip)
{
    // Kept as the caller gave it, so clip() returns the requested rectangle even when SDL gets the
    // substitute below.
    m_impl->clip = clip;
    if (!clip)
    {
        SDL_RenderSetClipRect(m_impl->renderer, nullptr);
        return;
    }
    // SDL reads an empty clip as none; an empty clip here drops everything, so it becomes one pixel outside.
    SDL_Rect r{clip->x, clip->y, std::max(clip->width, 0), std::max(clip->height, 0)};
    if (r.w == 0 || r.h == 0)
    {
        r = SDL_Rect{-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(m_impl->renderer, &r);
}

std::optional<RectI> Canvas::clip() const
{
    return m_impl->clip;
}

// With a null target or a failed texture, the current target and clip stay as they were. Calls do
// not stack: a second BeginTarget replaces the first, and one EndTarget returns to the canvas.
void Canvas::BeginTarget(const std::shared_ptr<const RenderTexture>& target)
{
    SDL_Texture* texture = m_impl->TargetOf(target);
    if (texture == nullptr)
    {
        return;
    }
    // Must come before the switch: SDL brings back the canvas's own clip when the canvas is the
    // target again, and by then clip() would say there is none.
    SetClip(std::nullopt);
    SDL_SetRenderTarget(m_impl->renderer, texture);
    m_impl->inTarget = true;
}

void Canvas::EndTarget()
{
    if (!m_impl->inTarget)
    {
        return;
    }
    SetClip(std::nullopt);
    SDL_SetRenderTarget(m_impl->renderer, nullptr);
    m_impl->inTarget = false;
}

Image Canvas::ToImage()
{
    // Reads the canvas itself even between BeginTarget and EndTarget, then restores the target so
    // that drawing can go on.
    SDL_Texture* previous = SDL_GetRenderTarget(m_impl->renderer);
    SDL_SetRenderTarget(m_impl->renderer, nullptr);
    Image image = m_impl->Read(width(), height());
    SDL_SetRenderTarget(m_impl->renderer, previous);
    return image;
}

Image Canvas::ToImage(const std::shared_ptr<const RenderTexture>& target)
{
    // A null target gives a 0 by 0 image. One not drawn into yet gets its texture here and reads
    // as transparent pixels.
    SDL_Texture* texture = m_impl->TargetOf(target);
    if (texture == nullptr)
    {
        return Image(0, 0);
    }
    SDL_Texture* previous = SDL_GetRenderTarget(m_impl->renderer);
    SDL_SetRenderTarget(m_impl->renderer, texture);
    Image image = m_impl->Read(target->width(), target->height());
    SDL_SetRenderTarget(m_impl->renderer, previous);
    return image;
}

void Canvas::CollectTextures()
{
    std::erase_if(m_impl->images,
                  [](auto& entry)
                  {
                      if (!entry.second.image.expired())
                      {
                          return false;
                      }
                      // Erasing the entry drops only the pointer, so the texture has to be
                      // destroyed first.
                      SDL_DestroyTexture(entry.second.texture);
                      return true;
                  });
    std::erase_if(m_impl->targets,
                  [](auto& entry)
                  {
                      if (!entry.second.target.expired())
                      {
                          return false;
                      }
                      SDL_DestroyTexture(entry.second.texture);
                      return true;
                  });
}

std::size_t Canvas::textureCount() const
{
    return m_impl->images.size() + m_impl->targets.size();
}

const CanvasStats& Canvas::stats() const
{
    return m_impl->stats;
}

void* Canvas::FinishedSurface()
{
    // SDL may hold draw calls in a queue; without the flush the surface could lack the latest
    // ones. The canvas still owns the surface, and a Resize to another size frees it.
    SDL_RenderFlush(m_impl->renderer);
    return m_impl->surface;
}

} // namespace engine
