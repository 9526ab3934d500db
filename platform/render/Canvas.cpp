#include "platform/render/Canvas.hpp"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstddef>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/Log.hpp"

namespace engine
{

static_assert(sizeof(CanvasVertex) == sizeof(SDL_Vertex), "a canvas vertex is an SDL vertex");
static_assert(offsetof(CanvasVertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(CanvasVertex, u) == offsetof(SDL_Vertex, tex_coord));
static_assert(offsetof(CanvasVertex, v) == offsetof(SDL_Vertex, tex_coord) + sizeof(float));

namespace
{

// The canvas and its textures keep SDL's fastest 32-bit layout; images are converted once when uploaded.
constexpr Uint32 CanvasFormat = SDL_PIXELFORMAT_ARGB8888;

int ClampSide(int side)
{
    return std::clamp(side, 1, Image::MaxSide);
}

std::uint64_t NextRenderTextureId()
{
    static std::atomic<std::uint64_t> s_next{1};
    return s_next.fetch_add(1, std::memory_order_relaxed);
}

// Quads wider or taller than this that cross the target's edge are left to SDL (which scales them through a
// picture of its own each time): the scratch picture the canvas keeps for them never grows beyond it.
constexpr int MaxScratchSide = 2048;

constexpr SDL_Rect EmptyClip{-2, -2, 1, 1};

// Straight-alpha "over" of one ARGB pixel onto another in SDL's arithmetic for its 32-bit blend blitter, so that
// pixels copied here match pixels SDL blends: a transparent source keeps the destination, an opaque one replaces
// it, else each colour channel is source times alpha plus destination times 255 - alpha, each shifted down by 8
// (alpha: alpha times 255 likewise). Branch-free: channels red and blue are worked on side by side.
inline std::uint32_t BlendOver(std::uint32_t source, std::uint32_t dest)
{
    const std::uint32_t a = source >> 24;
    const std::uint32_t keep = 255u - a;
    const std::uint32_t redBlue =
        ((((source & 0xFF00FFu) * a) >> 8) & 0xFF00FFu) + ((((dest & 0xFF00FFu) * keep) >> 8) & 0xFF00FFu);
    const std::uint32_t green = ((((source >> 8) & 0xFFu) * a) >> 8) + ((((dest >> 8) & 0xFFu) * keep) >> 8);
    const std::uint32_t alpha = ((a * 255u) >> 8) + (((dest >> 24) * keep) >> 8);
    const std::uint32_t blended = redBlue | (green << 8) | (alpha << 24);
    const std::uint32_t kept = a == 0 ? dest : blended;
    return a == 255 ? source : kept;
}

// BlendOver of `count` pixels of `source` onto `dest`, four at a time where the processor has SSE2.
void BlendRun(const std::uint32_t* source, std::uint32_t* dest, int count)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaLanes = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
    const __m128i all255 = _mm_set1_epi16(0xFF);
    const __m128i opaque = _mm_set1_epi32(255);
    for (; i + 4 <= count; i += 4)
    {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dest + i));
        const __m128i a = _mm_srli_epi32(s, 24);
        const __m128i a16 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        const __m128i aLow = _mm_unpacklo_epi32(a16, a16);
        const __m128i aHigh = _mm_unpackhi_epi32(a16, a16);
        const auto mix = [&](__m128i sourceHalf, __m128i destHalf, __m128i alpha)
        {
            const __m128i bySource = _mm_srli_epi16(_mm_mullo_epi16(sourceHalf, _mm_or_si128(alpha, alphaLanes)), 8);
            const __m128i byDest = _mm_srli_epi16(_mm_mullo_epi16(destHalf, _mm_xor_si128(alpha, all255)), 8);
            return _mm_add_epi16(bySource, byDest);
        };
        const __m128i low = mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), aLow);
        const __m128i high = mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), aHigh);
        const __m128i blended = _mm_packus_epi16(low, high);
        const __m128i keepDest = _mm_cmpeq_epi32(a, zero);
        const __m128i takeSource = _mm_cmpeq_epi32(a, opaque);
        const __m128i mixed = _mm_andnot_si128(_mm_or_si128(keepDest, takeSource), blended);
        const __m128i out = _mm_or_si128(mixed, _mm_or_si128(_mm_and_si128(keepDest, d), _mm_and_si128(takeSource, s)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + i), out);
    }
#endif
    for (; i < count; ++i)
    {
        dest[i] = BlendOver(source[i], dest[i]);
    }
}

bool Whole(float value)
{
    return value == std::floor(value) && std::fabs(value) < 1e6F;
}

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
    // A picture's pixels without most of its transparent ones, row by row: the runs of each row that hold
    // pixels to blend (short gaps of transparent pixels stay inside a run), for copying a picture at whole pixels
    // straight onto the canvas.
    struct Runs
    {
        struct Run
        {
            int x = 0;
            int length = 0;
            std::size_t offset = 0;
        };
        std::vector<std::uint32_t> pixels;
        std::vector<Run> runs;
        // Row y's runs are runs[rowStart[y]] up to runs[rowStart[y + 1]].
        std::vector<std::size_t> rowStart;
    };
    struct ImageTexture
    {
        SDL_Texture* texture = nullptr;
        std::weak_ptr<const Image> image;
        std::unique_ptr<Runs> runs;
    };
    struct TargetTexture
    {
        SDL_Texture* texture = nullptr;
        std::weak_ptr<const RenderTexture> target;
    };
    // SDL remaps (and allocates for) a picture each time it is drawn onto another target or with its tint turned
    // on or off. So a picture has one texture per target it is drawn onto (the canvas, a render texture, the
    // scratch picture) and per kind of tint (colour, alpha, both or none): in steady frames nothing is remapped.
    static constexpr std::uint64_t CanvasTarget = 0;
    struct TextureKey
    {
        std::uint64_t image = 0;
        // The render texture's id, or CanvasTarget.
        std::uint64_t target = 0;
        // 1: grey, 2: tinted colour, 4: tinted alpha, 8: into the target's scratch picture.
        unsigned kind = 0;
        bool operator==(const TextureKey&) const = default;
    };
    struct TextureKeyHash
    {
        std::size_t operator()(const TextureKey& key) const
        {
            std::uint64_t h = key.image * 0x9E3779B97F4A7C15ull;
            h ^= (key.target + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2));
            h ^= key.kind + 0x85EBCA77C2B2AE63ull + (h << 6) + (h >> 2);
            return static_cast<std::size_t>(h);
        }
    };
    // The scratch picture of one target (see DrawCrossingQuad).
    struct Scratch
    {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unordered_map<TextureKey, ImageTexture, TextureKeyHash> images;
    std::unordered_map<std::uint64_t, TargetTexture> targets;
    std::vector<std::uint8_t> readBuffer;
    std::optional<RectI> clip;
    bool inTarget = false;
    std::uint64_t targetId = CanvasTarget;
    int targetWidth = 0;
    int targetHeight = 0;
    std::unordered_map<std::uint64_t, Scratch> scratches;
    CanvasStats stats;

    void Make(int width, int height)
    {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, CanvasFormat);
        if (surface == nullptr)
        {
            throw std::runtime_error(
                fmt::format("canvas: can not make a {} by {} surface: {}", width, height, SDL_GetError()));
        }
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
        renderer = SDL_CreateSoftwareRenderer(surface);
        if (renderer == nullptr)
        {
            const std::string error = SDL_GetError();
            SDL_FreeSurface(surface);
            surface = nullptr;
            throw std::runtime_error("canvas: can not make the software renderer: " + error);
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        targetWidth = width;
        targetHeight = height;
    }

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
        for (auto& [key, scratch] : scratches)
        {
            SDL_DestroyTexture(scratch.texture);
        }
        scratches.clear();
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
        targetId = CanvasTarget;
    }

    static unsigned KindOf(bool gray, Color32 tint)
    {
        return (gray ? 1u : 0u) | (tint.r != 255 || tint.g != 255 || tint.b != 255 ? 2u : 0u) |
               (tint.a != 255 ? 4u : 0u);
    }

    ImageTexture* EntryOf(const std::shared_ptr<const Image>& image, bool gray, Color32 tint, std::uint64_t target,
                          bool intoScratch = false)
    {
        if (!image || image->width() == 0 || image->height() == 0)
        {
            return nullptr;
        }
        const TextureKey key{image->id(), target, KindOf(gray, tint) | (intoScratch ? 8u : 0u)};
        if (const auto found = images.find(key); found != images.end())
        {
            return &found->second;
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
            const Image grayImage = gray ? image->Grayscale() : Image(0, 0);
            const Image& source = gray ? grayImage : *image;
            SDL_ConvertPixels(source.width(), source.height(), SDL_PIXELFORMAT_RGBA32, source.data(),
                              source.width() * 4, CanvasFormat, pixels, pitch);
            SDL_UnlockTexture(texture);
        }
        // Into the scratch picture a texture is copied as it is; onto everything else it is blended.
        SDL_SetTextureBlendMode(texture, intoScratch ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        ++stats.textureUploads;
        return &images.emplace(key, ImageTexture{texture, image, nullptr}).first->second;
    }

    static std::unique_ptr<Runs> MakeRuns(const Image& image)
    {
        // Transparent gaps shorter than this are blended through (they keep what is there) rather than ending a run.
        constexpr int MaxGap = 8;
        auto runs = std::make_unique<Runs>();
        const auto width = static_cast<std::size_t>(image.width());
        runs->rowStart.reserve(static_cast<std::size_t>(image.height()) + 1u);
        for (int y = 0; y < image.height(); ++y)
        {
            runs->rowStart.push_back(runs->runs.size());
            const std::uint8_t* row = image.data() + static_cast<std::size_t>(y) * width * 4u;
            const auto alphaAt = [row](int x) { return row[static_cast<std::size_t>(x) * 4u + 3u]; };
            int x = 0;
            while (x < image.width())
            {
                if (alphaAt(x) == 0)
                {
                    ++x;
                    continue;
                }
                int end = x;
                int gap = 0;
                for (int probe = x; probe < image.width() && gap < MaxGap; ++probe)
                {
                    gap = alphaAt(probe) == 0 ? gap + 1 : 0;
                    if (gap == 0)
                    {
                        end = probe + 1;
                    }
                }
                runs->runs.push_back(Runs::Run{x, end - x, runs->pixels.size()});
                for (; x < end; ++x)
                {
                    const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4u;
                    runs->pixels.push_back(std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 |
                                           std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]});
                }
            }
        }
        runs->rowStart.push_back(runs->runs.size());
        return runs;
    }

    // The picture copied untinted at whole pixels (x, y) straight onto the canvas: the pixels SDL's blit gives,
    // without walking the transparent ones. Only for the canvas itself (not a render texture).
    void CopyRuns(ImageTexture& entry, const Image& image, bool gray, int x, int y)
    {
        if (!entry.runs)
        {
            entry.runs = gray ? MakeRuns(image.Grayscale()) : MakeRuns(image);
        }
        SDL_RenderFlush(renderer);
        int left = 0;
        int top = 0;
        int right = surface->w;
        int bottom = surface->h;
        if (clip)
        {
            left = std::max(left, clip->x);
            top = std::max(top, clip->y);
            right = std::min(right, clip->x + clip->width);
            bottom = std::min(bottom, clip->y + clip->height);
        }
        const Runs& runs = *entry.runs;
        auto* base = static_cast<std::uint8_t*>(surface->pixels);
        const int firstRow = std::max(0, top - y);
        const int lastRow = std::min(image.height(), bottom - y);
        for (int row = firstRow; row < lastRow; ++row)
        {
            auto* line = reinterpret_cast<std::uint32_t*>(base + static_cast<std::size_t>(y + row) *
                                                                     static_cast<std::size_t>(surface->pitch));
            const auto index = static_cast<std::size_t>(row);
            for (std::size_t r = runs.rowStart[index]; r < runs.rowStart[index + 1]; ++r)
            {
                const Runs::Run& run = runs.runs[r];
                const int from = std::max(x + run.x, left);
                const int to = std::min(x + run.x + run.length, right);
                if (from >= to)
                {
                    continue;
                }
                const std::uint32_t* source =
                    runs.pixels.data() + run.offset + static_cast<std::size_t>(from - x - run.x);
                BlendRun(source, line + from, to - from);
            }
        }
    }

    Scratch* ScratchOf(int width, int height)
    {
        Scratch& scratch = scratches[targetId];
        if (scratch.texture != nullptr && scratch.width >= width && scratch.height >= height)
        {
            return &scratch;
        }
        const int w = std::max(width, scratch.width);
        const int h = std::max(height, scratch.height);
        SDL_Texture* made = SDL_CreateTexture(renderer, CanvasFormat, SDL_TEXTUREACCESS_TARGET, w, h);
        if (made == nullptr)
        {
            return nullptr;
        }
        if (scratch.texture != nullptr)
        {
            SDL_DestroyTexture(scratch.texture);
        }
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        scratch = Scratch{made, w, h};
        return &scratch;
    }

    void ApplyClip()
    {
        if (!clip)
        {
            SDL_RenderSetClipRect(renderer, nullptr);
            return;
        }
        // SDL reads an empty clip as none; an empty clip here drops everything, so it becomes one pixel outside.
        SDL_Rect r{clip->x, clip->y, std::max(clip->width, 0), std::max(clip->height, 0)};
        if (r.w == 0 || r.h == 0)
        {
            r = EmptyClip;
        }
        SDL_RenderSetClipRect(renderer, &r);
    }

    // An upright textured quad in one colour that crosses the edge of the target (the caller knows). SDL's
    // software renderer would scale it through a new picture of its own each time; here it is scaled and tinted
    // into the target's scratch picture (whole, at the quad's position less its whole pixels) and blended from
    // there, clipped. False for a quad that is not of that kind, or too large (SDL draws it then).
    bool DrawCrossingQuad(const std::shared_ptr<const Image>& image, bool gray, const CanvasVertex (&quad)[4])
    {
        const Color32 tint = quad[0].color;
        for (const CanvasVertex& v : quad)
        {
            if (v.color != tint || !std::isfinite(v.x) || !std::isfinite(v.y))
            {
                return false;
            }
        }
        const bool upright =
            (quad[0].y == quad[1].y && quad[1].x == quad[2].x && quad[2].y == quad[3].y && quad[3].x == quad[0].x) ||
            (quad[0].x == quad[1].x && quad[1].y == quad[2].y && quad[2].x == quad[3].x && quad[3].y == quad[0].y);
        const float minX = std::min({quad[0].x, quad[1].x, quad[2].x, quad[3].x});
        const float maxX = std::max({quad[0].x, quad[1].x, quad[2].x, quad[3].x});
        const float minY = std::min({quad[0].y, quad[1].y, quad[2].y, quad[3].y});
        const float maxY = std::max({quad[0].y, quad[1].y, quad[2].y, quad[3].y});
        if (!upright || maxX - minX > MaxScratchSide || maxY - minY > MaxScratchSide)
        {
            return false;
        }
        if (maxX <= 0 || maxY <= 0 || minX >= static_cast<float>(targetWidth) ||
            minY >= static_cast<float>(targetHeight))
        {
            return true;
        }
        const float left = std::floor(minX);
        const float top = std::floor(minY);
        const int width = static_cast<int>(std::ceil(maxX) - left);
        const int height = static_cast<int>(std::ceil(maxY) - top);
        if (width <= 0 || height <= 0)
        {
            return true;
        }
        ImageTexture* source = EntryOf(image, gray, tint, targetId, true);
        Scratch* scratch = source != nullptr ? ScratchOf(width, height) : nullptr;
        if (scratch == nullptr)
        {
            return false;
        }
        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
        SDL_SetRenderTarget(renderer, scratch->texture);
        const SDL_Rect area{0, 0, width, height};
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderFillRect(renderer, &area);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        CanvasVertex placed[4];
        for (int i = 0; i < 4; ++i)
        {
            placed[i] = CanvasVertex{quad[i].x - left, quad[i].y - top, tint, quad[i].u, quad[i].v};
        }
        static constexpr int QuadIndices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer, source->texture, reinterpret_cast<const SDL_Vertex*>(placed), 4, QuadIndices, 6);
        SDL_SetRenderTarget(renderer, previous);
        ApplyClip();
        const SDL_Rect to{static_cast<int>(left), static_cast<int>(top), width, height};
        SDL_RenderCopy(renderer, scratch->texture, &area, &to);
        return true;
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
        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
        SDL_SetRenderTarget(renderer, texture);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetRenderTarget(renderer, previous);
        targets.emplace(target->id(), TargetTexture{texture, target});
        return texture;
    }

    void Submit(SDL_Texture* texture, std::span<const CanvasVertex> vertices, std::span<const int> indices)
    {
        if (indices.empty())
        {
            return;
        }
        SDL_RenderGeometry(renderer, texture, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                           static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
    }

    // Triangles of a picture (or of none, or of a render texture: `image` null). Quads of a picture (two
    // triangles a, b, c and a, c, d) that cross the target's edge go through the scratch picture; the triangles
    // between them go to SDL as they are, in order.
    void Geometry(SDL_Texture* texture, const std::shared_ptr<const Image>& image, bool gray,
                  std::span<const CanvasVertex> vertices, std::span<const int> indices)
    {
        if (!IndicesFit(indices, vertices.size()))
        {
            return;
        }
        ++stats.triangleBatches;
        if (!image)
        {
            Submit(texture, vertices, indices);
            return;
        }
        std::size_t pending = 0;
        for (std::size_t i = 0; i + 6 <= indices.size(); i += 3)
        {
            if (indices[i] != indices[i + 3] || indices[i + 2] != indices[i + 4])
            {
                continue;
            }
            const auto at = [&](std::size_t k) { return vertices[static_cast<std::size_t>(indices[k])]; };
            const CanvasVertex quad[4] = {at(i), at(i + 1), at(i + 2), at(i + 5)};
            i += 3;
            const float minX = std::min({quad[0].x, quad[1].x, quad[2].x, quad[3].x});
            const float maxX = std::max({quad[0].x, quad[1].x, quad[2].x, quad[3].x});
            const float minY = std::min({quad[0].y, quad[1].y, quad[2].y, quad[3].y});
            const float maxY = std::max({quad[0].y, quad[1].y, quad[2].y, quad[3].y});
            if (minX >= 0 && minY >= 0 && maxX <= static_cast<float>(targetWidth) &&
                maxY <= static_cast<float>(targetHeight))
            {
                continue;
            }
            Submit(texture, vertices, indices.subspan(pending, i - 3 - pending));
            pending = i + 3;
            if (!DrawCrossingQuad(image, gray, quad))
            {
                // Drawn by SDL after all, in its place.
                static constexpr int QuadIndices[6] = {0, 1, 2, 0, 2, 3};
                Submit(texture, quad, QuadIndices);
            }
        }
        Submit(texture, vertices, indices.subspan(pending));
    }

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
    if (!image || image->width() == 0 || image->height() == 0 || tint.a == 0)
    {
        return;
    }
    const float w = static_cast<float>(image->width());
    const float h = static_cast<float>(image->height());
    const bool whole =
        source == RectF{0, 0, w, h} && dest.width == w && dest.height == h && Whole(dest.x) && Whole(dest.y);
    if (whole && tint == Color32::White() && !m_impl->inTarget)
    {
        if (Impl::ImageTexture* entry = m_impl->EntryOf(image, gray, tint, Impl::CanvasTarget))
        {
            m_impl->CopyRuns(*entry, *image, gray, static_cast<int>(dest.x), static_cast<int>(dest.y));
            ++m_impl->stats.triangleBatches;
        }
        return;
    }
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
    static constexpr int QuadIndices[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(image, quad, QuadIndices, gray);
}

void Canvas::DrawTriangles(const std::shared_ptr<const Image>& texture, std::span<const CanvasVertex> vertices,
                           std::span<const int> indices, bool gray)
{
    if (!texture)
    {
        m_impl->Geometry(nullptr, texture, false, vertices, indices);
        return;
    }
    const Color32 tint = vertices.empty() ? Color32::White() : vertices.front().color;
    Impl::ImageTexture* entry = m_impl->EntryOf(texture, gray, tint, m_impl->targetId);
    if (entry != nullptr)
    {
        m_impl->Geometry(entry->texture, texture, gray, vertices, indices);
    }
}

void Canvas::DrawTriangles(const std::shared_ptr<const RenderTexture>& texture, std::span<const CanvasVertex> vertices,
                           std::span<const int> indices)
{
    if (SDL_Texture* sdlTexture = m_impl->TargetOf(texture))
    {
        m_impl->Geometry(sdlTexture, {}, false, vertices, indices);
    }
}

void Canvas::SetClip(const std::optional<RectI>& clip)
{
    m_impl->clip = clip;
    m_impl->ApplyClip();
}

std::optional<RectI> Canvas::clip() const
{
    return m_impl->clip;
}

void Canvas::BeginTarget(const std::shared_ptr<const RenderTexture>& target)
{
    SDL_Texture* texture = m_impl->TargetOf(target);
    if (texture == nullptr)
    {
        return;
    }
    SetClip(std::nullopt);
    SDL_SetRenderTarget(m_impl->renderer, texture);
    m_impl->inTarget = true;
    m_impl->targetId = target->id();
    m_impl->targetWidth = target->width();
    m_impl->targetHeight = target->height();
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
    m_impl->targetId = Impl::CanvasTarget;
    m_impl->targetWidth = width();
    m_impl->targetHeight = height();
}

Image Canvas::ToImage()
{
    SDL_Texture* previous = SDL_GetRenderTarget(m_impl->renderer);
    SDL_SetRenderTarget(m_impl->renderer, nullptr);
    Image image = m_impl->Read(width(), height());
    SDL_SetRenderTarget(m_impl->renderer, previous);
    return image;
}

Image Canvas::ToImage(const std::shared_ptr<const RenderTexture>& target)
{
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
    Impl& impl = *m_impl;
    std::erase_if(impl.targets,
                  [](auto& entry)
                  {
                      if (!entry.second.target.expired())
                      {
                          return false;
                      }
                      SDL_DestroyTexture(entry.second.texture);
                      return true;
                  });
    const auto gone = [&impl](std::uint64_t target)
    { return target != Impl::CanvasTarget && !impl.targets.contains(target); };
    std::erase_if(impl.images,
                  [&gone](auto& entry)
                  {
                      if (!entry.second.image.expired() && !gone(entry.first.target))
                      {
                          return false;
                      }
                      SDL_DestroyTexture(entry.second.texture);
                      return true;
                  });
    std::erase_if(impl.scratches,
                  [&gone](auto& entry)
                  {
                      if (!gone(entry.first))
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
    SDL_RenderFlush(m_impl->renderer);
    return m_impl->surface;
}

} // namespace engine
