#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Color32.hpp"
#include "platform/render/Image.hpp"

namespace engine
{

enum class TextAlign : std::uint8_t
{
    Left,
    Center,
    Right,
};

// How a text is set: its font family ("" for the default), its size in pixels, its colour (colour tags may
// change it by piece), a width to wrap at (0 for none), one line only, colour tags on, and how lines align.
struct TextStyle
{
    std::string_view font;
    int size = 24;
    Color32 color = Color32::Black();
    int wrapWidth = 0;
    bool singleLine = false;
    bool ubb = false;
    TextAlign align = TextAlign::Left;
};

struct TextMetrics
{
    int width = 0;
    int height = 0;
    int lines = 0;
    bool operator==(const TextMetrics&) const = default;
};

// One piece of a text that is shaped as a whole: its bytes, the font file it is set in and its script tag.
struct TextRun
{
    std::string text;
    std::string file;
    std::string script;
    bool operator==(const TextRun&) const = default;
};

struct TextStats
{
    std::uint64_t rendered = 0;
    std::uint64_t cacheHits = 0;
    std::uint64_t scriptFailures = 0;
};

// Texts set in fonts by SDL_ttf (FreeType and HarfBuzz), as pictures. A font family is a chain of font files
// (configured from fonts.json); each base character is set in the first file of the chain that has it, and its
// marks stay with it, so a line splits into runs by file; each run is shaped with its script (Thai, Hani, Hang,
// Kana, Latn). Faces are opened by (file, size) from the bytes the loader gives (at most MaxFontBytes; a file
// that is missing or not a font is logged once and left out of its chains). Rendered texts are cached by (text,
// font, size, colour, wrap width, line mode, tags, alignment); the least recently used go once the cache holds
// MaxCachedTexts. Main thread only.
class TextRenderer
{
public:
    static constexpr std::size_t MaxFontBytes = 64u * 1024u * 1024u;
    static constexpr std::size_t MaxCachedTexts = 2048;
    static constexpr int MaxFontSize = 512;
    // The longest text set; longer texts are cut at a character boundary.
    static constexpr std::size_t MaxTextBytes = 16u * 1024u;

    // The bytes of a font file by its resource name, or none with `error` saying why.
    using FontLoader = std::function<std::optional<std::string>(std::string_view file, std::string& error)>;

    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The families: {"default": "Oswald", "families": {"Oswald": ["Fonts/DejaVuSans", ...]}}. False with `error`
    // when the text is not of that form (nothing changes then).
    bool Configure(std::string_view json, std::string& error);
    void SetLoader(FontLoader loader);
    const std::string& defaultFamily() const;

    TextMetrics Measure(std::string_view text, const TextStyle& style);
    // The picture of the text (tight: as wide as its widest line), or nullptr for a text with nothing to show.
    std::shared_ptr<const Image> Render(std::string_view text, const TextStyle& style);
    // The runs the text is set in, line by line (what Render shapes), and the characters no font has.
    std::vector<TextRun> Runs(std::string_view text, const TextStyle& style);
    std::size_t MissingGlyphs(std::string_view text, const TextStyle& style);

    const TextStats& stats() const;
    std::size_t cachedTexts() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
