/*
 * Turns strings into pictures and measurements by way of one layout step. Measure, Render, Runs
 * and MissingGlyphs each ask FacesOf for the open faces of a family, then hand them to Lay, which
 * splits the text into lines of runs. Measure reduces that layout to a size, while Render draws it
 * and keeps the picture under a key of text and style. Font bytes, open faces and pictures live in
 * Impl; the faces read straight from the stored bytes, so faces have to be closed before those
 * bytes are dropped.
 */
#include "platform/render/TextRenderer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.hpp"
#include "platform/render/RichText.hpp"

namespace engine
{
namespace
{

// ---- characters ------------------------------------------------------------------------------------------------

bool InRange(char32_t c, char32_t first, char32_t last)
{
    return c >= first && c <= last;
}

// Marks that sit on the character before them and so are set in its font.
bool IsMark(char32_t c)
{
    // Besides combining accents and Thai vowel signs this takes in the zero-width joiners (200C,
    // 200D) and the variation selectors (FE00 to FE0F), which have to stay in one run with their
    // base to have an effect when shaped.
    return InRange(c, 0x0300, 0x036F) || InRange(c, 0x0483, 0x0489) || c == 0x0E31 || InRange(c, 0x0E34, 0x0E3A) ||
           InRange(c, 0x0E47, 0x0E4E) || InRange(c, 0x1AB0, 0x1AFF) || InRange(c, 0x1DC0, 0x1DFF) ||
           InRange(c, 0x200C, 0x200D) || InRange(c, 0x20D0, 0x20FF) || InRange(c, 0x302A, 0x302F) ||
           InRange(c, 0x3099, 0x309A) || InRange(c, 0xFE00, 0xFE0F) || InRange(c, 0xFE20, 0xFE2F);
}

// The script tag a character is shaped with; nullptr for characters of every script (spaces, digits,
// punctuation), which take the script of the run they are in.
const char* ScriptOf(char32_t c)
{
    if (InRange(c, 0x0E00, 0x0E7F))
    {
        return "Thai";
    }
    if (InRange(c, 0x1100, 0x11FF) || InRange(c, 0x3130, 0x318F) || InRange(c, 0xAC00, 0xD7AF))
    {
        return "Hang";
    }
    if (InRange(c, 0x3040, 0x30FF) || InRange(c, 0x31F0, 0x31FF) || InRange(c, 0xFF66, 0xFF9F))
    {
        return "Kana";
    }
    if (InRange(c, 0x2E80, 0x2FDF) || InRange(c, 0x3400, 0x4DBF) || InRange(c, 0x4E00, 0x9FFF) ||
        InRange(c, 0xF900, 0xFAFF) || InRange(c, 0x20000, 0x3FFFF))
    {
        return "Hani";
    }
    if (InRange(c, 'A', 'Z') || InRange(c, 'a', 'z') || InRange(c, 0x00C0, 0x024F) || InRange(c, 0x1E00, 0x1EFF))
    {
        return "Latn";
    }
    // Lay gives such a character the script of the cluster before it.
    return nullptr;
}

// Scripts written without spaces, where a line may break between any two characters.
bool BreaksAnywhere(const char* script)
{
    // The tags are compared by their text, and nullptr has to be ruled out first because a
    // string_view can not be built from it.
    return script != nullptr && (std::string_view(script) == "Hani" || std::string_view(script) == "Kana" ||
                                 std::string_view(script) == "Hang");
}

bool IsSpace(char32_t c)
{
    // U+3000 is the wide space of CJK text. The no-break space U+00A0 is not listed, so Lay
    // neither breaks after it nor trims it.
    return c == ' ' || c == '\t' || c == 0x3000;
}

// ---- SDL_ttf ---------------------------------------------------------------------------------------------------

int TtfUsers = 0;

void AcquireTtf()
{
    // The count rises even when TTF_Init fails, so each AcquireTtf is still matched by exactly one
    // ReleaseTtf. TTF_WasInit keeps the library from being started here when someone else already
    // did.
    if (TtfUsers++ == 0 && TTF_WasInit() == 0 && TTF_Init() != 0)
    {
        Log::Error(std::string("text: can not start the font engine: ") + TTF_GetError());
    }
}

void ReleaseTtf()
{
    // The last user shuts the library down, so its faces must be closed by then; ~Impl keeps that
    // order.
    if (--TtfUsers == 0 && TTF_WasInit() != 0)
    {
        TTF_Quit();
    }
}

// ---- the cache key ---------------------------------------------------------------------------------------------

struct KeyView
{
    // A key that borrows its strings, so a cache lookup copies no text. It may be used only while
    // the viewed strings live; what is stored in the cache is a Key, which owns them.
    std::string_view text;
    std::string_view font;
    int size;
    Color32 color;
    int wrap;
    unsigned flags;
};

struct Key
{
    std::string text;
    std::string font;
    int size;
    Color32 color;
    int wrap;
    unsigned flags;

    KeyView View() const { return {text, font, size, color, wrap, flags}; }
};

// A Key is hashed through its View, so a Key and a KeyView with the same values get the same hash.
// Together with is_transparent here and in KeyEqual, this is what lets the map be searched with a
// KeyView. A field added to the key belongs in View, in this hash and in KeyEqual::Same.
struct KeyHash
{
    using is_transparent = void;
    std::size_t operator()(const KeyView& k) const
    {
        std::size_t h = std::hash<std::string_view>{}(k.text);
        const auto mix = [&h](std::size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
        mix(std::hash<std::string_view>{}(k.font));
        mix(static_cast<std::size_t>(k.size));
        // The four channels are packed into separate bytes, so r 1, g 2, b 3, a 4 gives 0x01020304
        // and swapped channels give different numbers.
        mix((static_cast<std::size_t>(k.color.r) << 24) | (static_cast<std::size_t>(k.color.g) << 16) |
            (static_cast<std::size_t>(k.color.b) << 8) | k.color.a);
        mix(static_cast<std::size_t>(k.wrap));
        mix(k.flags);
        return h;
    }
    std::size_t operator()(const Key& k) const { return (*this)(k.View()); }
};

struct KeyEqual
{
    using is_transparent = void;
    static bool Same(const KeyView& a, const KeyView& b)
    {
        return a.text == b.text && a.font == b.font && a.size == b.size && a.color == b.color && a.wrap == b.wrap &&
               a.flags == b.flags;
    }
    bool operator()(const Key& a, const Key& b) const { return Same(a.View(), b.View()); }
    bool operator()(const Key& a, const KeyView& b) const { return Same(a.View(), b); }
    bool operator()(const KeyView& a, const Key& b) const { return Same(a, b.View()); }
};

// One character with the marks on it, set in one face.
struct Cluster
{
    // The offsets are bytes in Layout::text, not in the source, with the end exclusive. The face
    // is an index into the chain passed to Lay, so a cluster means nothing without that same
    // chain.
    std::size_t begin;
    std::size_t end;
    int face;
    const char* script;
    Color32 color;
    bool space;
    bool breaksAnywhere;
};

// Neighbouring clusters of equal face, script and colour, shaped in one call. Offsets and face
// index are read as in Cluster; the width is in pixels at the size of the face.
struct LayoutRun
{
    std::size_t begin;
    std::size_t end;
    int face;
    const char* script;
    Color32 color;
    int width;
};

struct LayoutLine
{
    std::vector<LayoutRun> runs;
    int width = 0;
};

// The text here is what is actually set: tags parsed out, carriage returns dropped, tabs turned
// into spaces. Runs point into it by offset, so it must not change once they exist.
struct Layout
{
    std::string text;
    std::vector<LayoutLine> lines;
    int ascent = 0;
    int lineHeight = 0;
    std::size_t missing = 0;
};

} // namespace

struct TextRenderer::Impl
{
    // Held for as long as a face may read from it, because SDL_ttf is given a pointer into this
    // memory and no copy.
    struct FileBytes
    {
        std::shared_ptr<const std::string> bytes; // null: missing or no font
    };
    struct Entry
    {
        std::shared_ptr<const Image> image;
        std::uint64_t lastUse = 0;
    };

    std::string defaultFamily = "Oswald";
    std::map<std::string, std::vector<std::string>, std::less<>> families;
    FontLoader loader;
    // Files that failed stay in the map with null bytes, which stops them from being loaded and
    // logged again until Configure or SetLoader clears the map.
    std::map<std::string, FileBytes, std::less<>> files;
    // A face is opened for one pixel size, hence the size in the key. A null face records a failed
    // open.
    std::map<std::pair<std::string, int>, TTF_Font*> faces;
    std::unordered_map<Key, Entry, KeyHash, KeyEqual> cache;
    // Grows by one at each cache hit and each insert, so no two entries share a lastUse value;
    // Evict counts on that.
    std::uint64_t useClock = 0;
    TextStats stats;
    bool scriptFailureLogged = false;

    Impl() { AcquireTtf(); }
    ~Impl()
    {
        // Faces first: TTF_CloseFont needs the library still running, and the files map with their
        // bytes is destroyed after this body.
        CloseFaces();
        ReleaseTtf();
    }

    void CloseFaces()
    {
        for (auto& [key, face] : faces)
        {
            if (face != nullptr)
            {
                TTF_CloseFont(face);
            }
        }
        faces.clear();
    }

    // Falls back from the family asked for to the default one, then to the first family by name,
    // then to an empty chain. The reference, and the string pointers FacesOf takes from it, hold
    // until Configure replaces the families.
    const std::vector<std::string>& Chain(std::string_view family) const
    {
        static const std::vector<std::string> s_none;
        if (const auto found = families.find(family); found != families.end())
        {
            return found->second;
        }
        if (const auto found = families.find(defaultFamily); found != families.end())
        {
            return found->second;
        }
        return families.empty() ? s_none : families.begin()->second;
    }

    std::shared_ptr<const std::string> BytesOf(const std::string& file)
    {
        if (const auto found = files.find(file); found != files.end())
        {
            return found->second.bytes;
        }
        std::string error = "no font loader";
        // Without a loader the result is empty and the error text set above is what gets logged.
        std::optional<std::string> bytes = loader ? loader(file, error) : std::nullopt;
        if (bytes && bytes->size() > MaxFontBytes)
        {
            error = fmt::format("{} bytes, more than the limit of {}", bytes->size(), MaxFontBytes);
            bytes.reset();
        }
        FileBytes entry;
        if (bytes)
        {
            entry.bytes = std::make_shared<const std::string>(std::move(*bytes));
        }
        else
        {
            Log::Error(fmt::format("text: font {} can not be loaded: {}", file, error));
        }
        files.emplace(file, entry);
        return entry.bytes;
    }

    // Returns null when the file has no usable bytes or does not open as a font. Either result is
    // remembered per size, so later calls do no work.
    TTF_Font* Face(const std::string& file, int size)
    {
        const auto key = std::make_pair(file, size);
        if (const auto found = faces.find(key); found != faces.end())
        {
            return found->second;
        }
        TTF_Font* face = nullptr;
        if (const std::shared_ptr<const std::string> bytes = BytesOf(file))
        {
            // Reads in place from the stored bytes. The narrowing to int holds because BytesOf
            // refuses more than MaxFontBytes, 64 MiB. The 1 in the open call makes SDL_ttf close
            // the stream itself, so it must not be closed here.
            SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
            face = rw != nullptr ? TTF_OpenFontIndexRW(rw, 1, size, 0) : nullptr;
            if (face == nullptr)
            {
                Log::Error(fmt::format("text: font {} is not a font: {}", file, TTF_GetError()));
                // With the bytes gone, a request for another size finds null in BytesOf and gives
                // up without a second log line.
                files[file].bytes.reset();
            }
        }
        faces.emplace(key, face);
        return face;
    }

    // The faces of the family's chain at this size, the files that have none left out.
    void FacesOf(std::string_view family, int size, std::vector<std::pair<const std::string*, TTF_Font*>>& out)
    {
        // The position in this list is the face number stored in clusters and runs. Failed files
        // are skipped, so it can differ from the position in the family's chain.
        out.clear();
        for (const std::string& file : Chain(family))
        {
            if (TTF_Font* face = Face(file, size))
            {
                out.emplace_back(&file, face);
            }
        }
    }

    bool SetScript(TTF_Font* face, const char* script)
    {
        // The script is a setting of the face and lasts until the next call, so RunWidth and Draw
        // both set it just before they use the face. A failure is counted each time but logged
        // once; the text is still set.
        if (TTF_SetFontScriptName(face, script) == 0)
        {
            return true;
        }
        ++stats.scriptFailures;
        if (!scriptFailureLogged)
        {
            scriptFailureLogged = true;
            Log::Error(fmt::format("text: can not shape the script {}: {}", script, TTF_GetError()));
        }
        return false;
    }

    int RunWidth(TTF_Font* face, const char* script, const std::string& text, std::size_t begin, std::size_t end)
    {
        SetScript(face, script);
        // SDL_ttf wants a zero-terminated string, so the piece is copied out of the text.
        const std::string piece = text.substr(begin, end - begin);
        int w = 0;
        int h = 0;
        TTF_SizeUTF8(face, piece.c_str(), &w, &h);
        return w;
    }

    // Works in three passes: characters become clusters with a face and a script, the faces in use
    // give the line height, and each paragraph is cut into lines of measured runs. The size and
    // alignment in the style are not read here: the size is already in the faces of the chain, and
    // alignment is left to Draw.
    Layout Lay(std::string_view source, const TextStyle& style,
               const std::vector<std::pair<const std::string*, TTF_Font*>>& chain)
    {
        Layout layout;
        // The steps below index chain[0], so an empty chain ends here with no lines and a line
        // height of 0.
        if (chain.empty())
        {
            return layout;
        }
        if (source.size() > MaxTextBytes)
        {
            std::size_t cut = MaxTextBytes;
            // Steps back over UTF-8 continuation bytes so that no character is split. If a
            // three-byte character starts at byte 16383, byte 16384 is a continuation, the cut
            // moves to 16383 and the character is left out whole.
            while (cut > 0 && (static_cast<unsigned char>(source[cut]) & 0xC0) == 0x80)
            {
                --cut;
            }
            source = source.substr(0, cut);
        }
        std::vector<TextSpan> spans =
            style.ubb ? RichText::Parse(source) : std::vector<TextSpan>{TextSpan{std::string(source), std::nullopt}};

        // Clusters, line by line.
        std::vector<std::vector<Cluster>> paragraphs(1);
        for (const TextSpan& span : spans)
        {
            const Color32 color = span.color.value_or(style.color);
            std::size_t at = 0;
            while (at < span.text.size())
            {
                const CodePoint cp = DecodeUtf8(span.text, at);
                at = cp.end;
                char32_t c = cp.value;
                // Dropped so that a CR LF pair breaks the line once.
                if (c == '\r')
                {
                    continue;
                }
                // Two newlines in a row leave an empty paragraph between them, which later becomes
                // a blank line with its own height.
                if (c == '\n' && !style.singleLine)
                {
                    paragraphs.emplace_back();
                    continue;
                }
                if (c == '\n' || c == '\t')
                {
                    c = ' ';
                }
                const std::size_t begin = layout.text.size();
                AppendUtf8(layout.text, c);
                const std::size_t end = layout.text.size();
                std::vector<Cluster>& line = paragraphs.back();
                // The mark lengthens the cluster before it and takes over its face, script and
                // colour, even when a colour tag lies between them. It is not looked up in the
                // fonts, so it does not count as missing. At the start of a paragraph there is
                // nothing to join, and the mark becomes a cluster of its own.
                if (IsMark(c) && !line.empty() && line.back().end == begin)
                {
                    line.back().end = end;
                    continue;
                }
                int face = -1;
                for (std::size_t i = 0; i < chain.size(); ++i)
                {
                    if (TTF_GlyphIsProvided32(chain[i].second, c) != 0)
                    {
                        face = static_cast<int>(i);
                        break;
                    }
                }
                // No font has the character: it is counted and still set in the first face, so the
                // text keeps a place for it.
                if (face < 0)
                {
                    ++layout.missing;
                    face = 0;
                }
                const char* script = ScriptOf(c);
                // Spaces, digits and punctuation follow the cluster before them, so they do not
                // split a Thai or Korean run. At the start of a paragraph they count as Latin.
                if (script == nullptr)
                {
                    script = line.empty() ? "Latn" : line.back().script;
                }
                // The break flag comes from the character's own script, not the inherited one:
                // after a Chinese character, "123" may start a new line but is not split inside.
                line.push_back(Cluster{begin, end, face, script, color, IsSpace(c), BreaksAnywhere(ScriptOf(c))});
            }
        }

        // Vertical metrics over the faces in use.
        std::vector<bool> used(chain.size(), false);
        // The first face counts even when no character uses it, so an empty text still has a line
        // height.
        used[0] = true;
        for (const auto& line : paragraphs)
        {
            for (const Cluster& cluster : line)
            {
                used[static_cast<std::size_t>(cluster.face)] = true;
            }
        }
        int descent = 0;
        for (std::size_t i = 0; i < chain.size(); ++i)
        {
            if (used[i])
            {
                layout.ascent = std::max(layout.ascent, TTF_FontAscent(chain[i].second));
                descent = std::min(descent, TTF_FontDescent(chain[i].second));
            }
        }
        // SDL_ttf gives the descent as a negative number, so subtracting it adds. An ascent of 20
        // and a descent of -5 need 25 pixels, which wins over a line skip of 24.
        layout.lineHeight = std::max(TTF_FontLineSkip(chain[0].second), layout.ascent - descent);

        // Runs of a range of clusters, measured.
        const auto runsOf = [&](const std::vector<Cluster>& line, std::size_t first, std::size_t last)
        {
            LayoutLine out;
            std::size_t i = first;
            while (i < last)
            {
                std::size_t j = i + 1;
                while (j < last && line[j].face == line[i].face && line[j].script == line[i].script &&
                       line[j].color == line[i].color)
                {
                    ++j;
                }
                TTF_Font* face = chain[static_cast<std::size_t>(line[i].face)].second;
                const int w = RunWidth(face, line[i].script, layout.text, line[i].begin, line[j - 1].end);
                out.runs.push_back(
                    LayoutRun{line[i].begin, line[j - 1].end, line[i].face, line[i].script, line[i].color, w});
                out.width += w;
                i = j;
            }
            return out;
        };

        const bool wrap = style.wrapWidth > 0 && !style.singleLine;
        for (const auto& line : paragraphs)
        {
            if (!wrap || line.empty())
            {
                layout.lines.push_back(runsOf(line, 0, line.size()));
                continue;
            }
            // Words: a break may come after a space and around characters of scripts without spaces.
            std::vector<std::size_t> breaks{0};
            // A break at i means that a new line may start at cluster i. The end of the paragraph
            // is added below, so the last word is tried like the others.
            for (std::size_t i = 1; i < line.size(); ++i)
            {
                if (line[i - 1].space || line[i].breaksAnywhere || line[i - 1].breaksAnywhere)
                {
                    breaks.push_back(i);
                }
            }
            breaks.push_back(line.size());
            const auto trimmed = [&line](std::size_t from, std::size_t to)
            {
                while (to > from && line[to - 1].space)
                {
                    --to;
                }
                return to;
            };
            std::size_t start = 0;
            // With clusters 10 wide and a wrap width of 50, "aa bb cc" has breaks 0, 3, 6 and 8.
            // Break 3 gives 20 and break 6 gives 50 without its trailing space, both fit; break 8
            // gives 80 and stops the search. The line is "aa bb" and the next one starts at 6.
            while (start < line.size())
            {
                // The furthest break whose line fits; trailing spaces do not count.
                std::size_t best = start;
                std::size_t next = line.size();
                for (std::size_t at : breaks)
                {
                    if (at <= start)
                    {
                        continue;
                    }
                    if (runsOf(line, start, trimmed(start, at)).width > style.wrapWidth)
                    {
                        next = at;
                        break;
                    }
                    best = at;
                }
                if (best == start)
                {
                    // A word wider than the line is cut between characters.
                    best = start + 1;
                    // At least one cluster is taken even if it is too wide, or the outer loop
                    // would never advance. With seven clusters of 10 and a width of 35, the cut
                    // grows from 1 to 3, because four would need 40.
                    while (best < next && runsOf(line, start, best + 1).width <= style.wrapWidth)
                    {
                        ++best;
                    }
                }
                layout.lines.push_back(runsOf(line, start, trimmed(start, best)));
                start = best;
                // Spaces at the break belong to neither line. Those at the start of a paragraph
                // are kept unless a break falls among them.
                while (start < line.size() && line[start].space)
                {
                    ++start;
                }
            }
        }
        return layout;
    }

    static TextMetrics MetricsOf(const Layout& layout)
    {
        TextMetrics metrics;
        metrics.lines = static_cast<int>(layout.lines.size());
        for (const LayoutLine& line : layout.lines)
        {
            metrics.width = std::max(metrics.width, line.width);
        }
        metrics.height = metrics.lines * layout.lineHeight;
        return metrics;
    }

    std::shared_ptr<const Image> Draw(const Layout& layout, const TextStyle& style,
                                      const std::vector<std::pair<const std::string*, TTF_Font*>>& chain)
    {
        const TextMetrics metrics = MetricsOf(layout);
        if (metrics.width <= 0 || metrics.height <= 0)
        {
            return nullptr;
        }
        // The picture is held to Image::MaxSide while the metrics are not; Compose drops the
        // pixels that fall outside.
        auto image =
            std::make_shared<Image>(std::min(metrics.width, Image::MaxSide), std::min(metrics.height, Image::MaxSide));
        int top = 0;
        for (const LayoutLine& line : layout.lines)
        {
            int pen = 0;
            // Lines are aligned within the widest line, not the wrap width. A line of 60 in a text
            // of 100 starts at 20 when centred and at 40 when set right.
            if (style.align == TextAlign::Center)
            {
                pen = (metrics.width - line.width) / 2;
            }
            else if (style.align == TextAlign::Right)
            {
                pen = metrics.width - line.width;
            }
            for (const LayoutRun& run : line.runs)
            {
                TTF_Font* face = chain[static_cast<std::size_t>(run.face)].second;
                SetScript(face, run.script);
                const std::string piece = layout.text.substr(run.begin, run.end - run.begin);
                // Rendered opaque; the run's own alpha is applied once, in Compose.
                const SDL_Color color{run.color.r, run.color.g, run.color.b, 255};
                SDL_Surface* rendered = TTF_RenderUTF8_Blended(face, piece.c_str(), color);
                if (rendered != nullptr)
                {
                    // Puts all faces of a line on one baseline. If the tallest ascent is 30 and
                    // this face has 24, its surface starts 6 pixels lower.
                    Compose(*image, rendered, pen, top + layout.ascent - TTF_FontAscent(face), run.color.a);
                    SDL_FreeSurface(rendered);
                }
                // Moves on by the measured width even when rendering failed, so later runs keep
                // their places.
                pen += run.width;
            }
            top += layout.lineHeight;
        }
        ++stats.rendered;
        return image;
    }

    // Lays the rendered run over the picture ("over", straight alpha), its alpha scaled by `alpha`.
    static void Compose(Image& image, SDL_Surface* run, int left, int top, std::uint8_t alpha)
    {
        SDL_Surface* argb = run;
        // The pixel arithmetic below expects 0xAARRGGBB. A converted copy is freed at the end of
        // this method; the surface passed in stays the caller's to free.
        if (run->format->format != SDL_PIXELFORMAT_ARGB8888)
        {
            argb = SDL_ConvertSurfaceFormat(run, SDL_PIXELFORMAT_ARGB8888, 0);
            if (argb == nullptr)
            {
                return;
            }
        }
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y)
        {
            const int ty = top + y;
            if (ty < 0 || ty >= image.height())
            {
                continue;
            }
            // The pitch is in bytes and may be larger than four times the width, so rows are found
            // through a byte pointer.
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                     static_cast<std::ptrdiff_t>(y) * argb->pitch);
            for (int x = 0; x < argb->w; ++x)
            {
                const int tx = left + x;
                if (tx < 0 || tx >= image.width())
                {
                    continue;
                }
                const std::uint32_t p = row[x];
                // Rounded to nearest: an opaque pixel with alpha 128 gives (255 * 128 + 127) / 255
                // = 128. Skipping 0 also keeps the divisor oa below from being 0.
                const unsigned sa = ((p >> 24) * alpha + 127u) / 255u;
                if (sa == 0)
                {
                    continue;
                }
                const Color32 d = image.GetPixel(tx, ty);
                // The part of the old pixel that still shows. With sa 128 over an opaque pixel, da
                // is 127 and oa 255, so red 255 over red 0 becomes 128.
                const unsigned da = d.a * (255u - sa) / 255u;
                const unsigned oa = sa + da;
                const auto blend = [&](unsigned s, unsigned dc)
                { return static_cast<std::uint8_t>((s * sa + dc * da + oa / 2) / oa); };
                image.SetPixel(tx, ty,
                               {blend((p >> 16) & 0xFFu, d.r), blend((p >> 8) & 0xFFu, d.g), blend(p & 0xFFu, d.b),
                                static_cast<std::uint8_t>(oa)});
            }
        }
        SDL_UnlockSurface(argb);
        if (argb != run)
        {
            SDL_FreeSurface(argb);
        }
    }

    void Evict()
    {
        if (cache.size() < MaxCachedTexts)
        {
            return;
        }
        std::vector<std::uint64_t> uses;
        uses.reserve(cache.size());
        for (const auto& [key, entry] : cache)
        {
            uses.push_back(entry.lastUse);
        }
        // Drops the oldest quarter at once, so the scan is not repeated at each insert. With 2048
        // entries the threshold is the 513th oldest use; the 512 below it go and 1536 stay.
        const std::size_t drop = cache.size() / 4;
        std::nth_element(uses.begin(), uses.begin() + static_cast<std::ptrdiff_t>(drop), uses.end());
        const std::uint64_t threshold = uses[drop];
        std::erase_if(cache, [threshold](const auto& entry) { return entry.second.lastUse < threshold; });
    }
};

TextRenderer::TextRenderer() : m_impl(std::make_unique<Impl>()) {}

// Defined here because destroying the unique_ptr needs the full Impl type.
TextRenderer::~TextRenderer() = default;

bool TextRenderer::Configure(std::string_view json, std::string& error)
{
    // The last argument turns exceptions off; broken JSON comes back as a discarded value, which
    // fails the object test.
    const nlohmann::json parsed = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (!parsed.is_object() || !parsed.contains("families") || !parsed["families"].is_object())
    {
        error = "not an object with \"families\"";
        return false;
    }
    std::map<std::string, std::vector<std::string>, std::less<>> families;
    for (const auto& [name, files] : parsed["families"].items())
    {
        if (!files.is_array() || files.empty() || files.size() > 16)
        {
            error = fmt::format("family \"{}\" is not a list of 1 to 16 font files", name);
            return false;
        }
        std::vector<std::string>& chain = families[name];
        for (const auto& file : files)
        {
            if (!file.is_string() || file.get<std::string>().empty())
            {
                error = fmt::format("family \"{}\" names a font file that is no text", name);
                return false;
            }
            chain.push_back(file.get<std::string>());
        }
    }
    // Without a "default" entry the present default stays. The name is not checked against the
    // families, since Chain has its own fallback.
    std::string defaultFamily = m_impl->defaultFamily;
    if (const auto found = parsed.find("default"); found != parsed.end())
    {
        if (!found->is_string())
        {
            error = "\"default\" is not a text";
            return false;
        }
        defaultFamily = found->get<std::string>();
    }
    // Reached only after all checks have passed. Faces are closed before the bytes they read from
    // are cleared. Clearing the files also gives those that failed another try, and pictures
    // already handed out live on through their shared pointers.
    m_impl->CloseFaces();
    m_impl->files.clear();
    m_impl->cache.clear();
    m_impl->families = std::move(families);
    m_impl->defaultFamily = std::move(defaultFamily);
    return true;
}

void TextRenderer::SetLoader(FontLoader loader)
{
    // Same order as in Configure: what the old loader supplied is dropped, faces before bytes.
    m_impl->CloseFaces();
    m_impl->files.clear();
    m_impl->cache.clear();
    m_impl->loader = std::move(loader);
}

const std::string& TextRenderer::defaultFamily() const
{
    return m_impl->defaultFamily;
}

namespace
{
int ClampSize(int size)
{
    return std::clamp(size, 1, TextRenderer::MaxFontSize);
}
} // namespace

TextMetrics TextRenderer::Measure(std::string_view text, const TextStyle& style)
{
    // Nothing is cached for a measurement: the text is laid out anew at each call, while the faces
    // are reused.
    std::vector<std::pair<const std::string*, TTF_Font*>> chain;
    m_impl->FacesOf(style.font, ClampSize(style.size), chain);
    return Impl::MetricsOf(m_impl->Lay(text, style, chain));
}

std::shared_ptr<const Image> TextRenderer::Render(std::string_view text, const TextStyle& style)
{
    const int size = ClampSize(style.size);
    // The alignment, 0 to 2, fits in the two low bits, with 4 for one line and 8 for tags: a
    // right-aligned single line gives 6. A further alignment beyond 3 would run into these bits.
    const unsigned flags = static_cast<unsigned>(style.align) | (style.singleLine ? 4u : 0u) | (style.ubb ? 8u : 0u);
    // Built from the clamped size and wrap width, so sizes 600 and 512, or wrap widths -1 and 0,
    // share one picture.
    const KeyView view{text, style.font, size, style.color, std::max(style.wrapWidth, 0), flags};
    Impl& impl = *m_impl;
    if (const auto found = impl.cache.find(view); found != impl.cache.end())
    {
        found->second.lastUse = ++impl.useClock;
        ++impl.stats.cacheHits;
        return found->second.image;
    }
    std::vector<std::pair<const std::string*, TTF_Font*>> chain;
    impl.FacesOf(style.font, size, chain);
    TextStyle sized = style;
    sized.size = size;
    std::shared_ptr<const Image> image = impl.Draw(impl.Lay(text, sized, chain), sized, chain);
    // Makes room before the insert, so the new picture can not be dropped at once and the cache
    // stays within MaxCachedTexts. A null picture is stored too, which spares laying out a text
    // with nothing to show again.
    impl.Evict();
    impl.cache.emplace(Key{std::string(text), std::string(style.font), size, style.color, view.wrap, flags},
                       Impl::Entry{image, ++impl.useClock});
    return image;
}

std::vector<TextRun> TextRenderer::Runs(std::string_view text, const TextStyle& style)
{
    std::vector<std::pair<const std::string*, TTF_Font*>> chain;
    m_impl->FacesOf(style.font, ClampSize(style.size), chain);
    const Layout layout = m_impl->Lay(text, style, chain);
    std::vector<TextRun> runs;
    // A blank line has no runs and leaves no trace in the result.
    for (const LayoutLine& line : layout.lines)
    {
        for (const LayoutRun& run : line.runs)
        {
            runs.push_back(TextRun{layout.text.substr(run.begin, run.end - run.begin),
                                   *chain[static_cast<std::size_t>(run.face)].first, run.script});
        }
    }
    return runs;
}

std::size_t TextRenderer::MissingGlyphs(std::string_view text, const TextStyle& style)
{
    std::vector<std::pair<const std::string*, TTF_Font*>> chain;
    m_impl->FacesOf(style.font, ClampSize(style.size), chain);
    // With no usable font the layout is empty and the count is 0.
    return m_impl->Lay(text, style, chain).missing;
}

const TextStats& TextRenderer::stats() const
{
    return m_impl->stats;
}

std::size_t TextRenderer::cachedTexts() const
{
    return m_impl->cache.size();
}

} // namespace engine
