/*
 * Splits tagged text into coloured spans and converts between UTF-8 bytes and code points. Parse
 * goes through the bytes once, with the open colours on a stack and the pending text in a buffer
 * that is flushed before the colour changes. Plain joins the spans of Parse, so the two agree on
 * what counts as a tag.
 */
#include "platform/render/RichText.hpp"

#include <cctype>

#include "platform/engine/Color.hpp"

namespace engine
{
namespace
{

bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix)
{
    // `at` must not be past the end, or the unsigned subtraction would wrap.
    if (text.size() - at < prefix.size())
    {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i)
    {
        // Only the text is lowered, so `prefix` must be given in lower case. The cast keeps bytes
        // above 0x7F from reaching tolower as negative numbers.
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != prefix[i])
        {
            return false;
        }
    }
    return true;
}

// "#RRGGBB" or "#RRGGBBAA", as the engine's colours read them.
std::optional<Color32> ParseHex(std::string_view text)
{
    const std::optional<Color> color = Color::FromHex(text);
    if (!color)
    {
        return std::nullopt;
    }
    return Color32{Color32::Channel(color->r), Color32::Channel(color->g), Color32::Channel(color->b),
                   Color32::Channel(color->a)};
}

constexpr std::string_view OpenTag = "[color=";
constexpr std::string_view CloseTag = "[/color]";

} // namespace

std::vector<TextSpan> RichText::Parse(std::string_view text)
{
    std::vector<TextSpan> spans;
    std::vector<Color32> stack;
    std::string current;
    const auto flush = [&]
    {
        if (current.empty())
        {
            return;
        }
        std::optional<Color32> color;
        if (!stack.empty())
        {
            color = stack.back();
        }
        // Neighbours of one colour are joined: "a[color=#FF0000][/color]b" gives the single span
        // "ab".
        if (!spans.empty() && spans.back().color == color)
        {
            spans.back().text += current;
        }
        else
        {
            spans.push_back(TextSpan{current, color});
        }
        current.clear();
    };
    std::size_t i = 0;
    while (i < text.size())
    {
        if (text[i] == '[')
        {
            if (StartsWithNoCase(text, i, OpenTag))
            {
                const std::size_t close = text.find(']', i + OpenTag.size());
                if (close != std::string_view::npos)
                {
                    if (const auto color = ParseHex(text.substr(i + OpenTag.size(), close - i - OpenTag.size())))
                    {
                        // The flush reads the top of the stack, so it has to come before the push
                        // here and before the pop below.
                        flush();
                        stack.push_back(*color);
                        i = close + 1;
                        continue;
                    }
                }
            }
            else if (StartsWithNoCase(text, i, CloseTag) && !stack.empty())
            {
                flush();
                stack.pop_back();
                i += CloseTag.size();
                continue;
            }
        }
        // Also reached by a '[' that opened no valid tag; the rest of that tag then follows as
        // ordinary text. Going byte by byte splits no character, as '[' does not occur inside a
        // multi-byte UTF-8 sequence.
        current.push_back(text[i]);
        ++i;
    }
    flush();
    return spans;
}

std::string RichText::Plain(std::string_view text)
{
    std::string plain;
    for (const TextSpan& span : Parse(text))
    {
        plain += span.text;
    }
    return plain;
}

CodePoint DecodeUtf8(std::string_view text, std::size_t offset)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // `offset` must be inside the text; it is not checked here.
    const unsigned char lead = byte(offset);
    if (lead < 0x80)
    {
        return {lead, offset + 1};
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0)
    {
        length = 2;
        value = lead & 0x1Fu;
        // The smallest value that needs this many bytes. It serves to refuse overlong forms: C0 80
        // would give 0, which is below 0x80.
        minimum = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3;
        value = lead & 0x0Fu;
        minimum = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 4;
        value = lead & 0x07u;
        minimum = 0x10000;
    }
    else
    {
        return {0xFFFD, offset + 1};
    }
    if (text.size() - offset < length)
    {
        return {0xFFFD, offset + 1};
    }
    for (std::size_t i = 1; i < length; ++i)
    {
        if ((byte(offset + i) & 0xC0) != 0x80)
        {
            // Only the lead byte is used up, so the byte that broke the sequence can still start a
            // character of its own.
            return {0xFFFD, offset + 1};
        }
        // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (byte(offset + i) & 0x3Fu);
    }
    // Surrogate halves and values beyond the Unicode range are not characters, even when their
    // bytes are well formed.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    {
        return {0xFFFD, offset + 1};
    }
    return {value, offset + length};
}

void AppendUtf8(std::string& out, char32_t value)
{
    if (value < 0x80)
    {
        out.push_back(static_cast<char>(value));
    }
    else if (value < 0x800)
    {
        out.push_back(static_cast<char>(0xC0 | (value >> 6)));
        out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    }
    else if (value < 0x10000)
    {
        // The reverse of the decoding: 0x20AC is cut into 0x2, 0x02 and 0x2C and gives E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (value >> 12)));
        out.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    }
    else
    {
        out.push_back(static_cast<char>(0xF0 | (value >> 18)));
        out.push_back(static_cast<char>(0x80 | ((value >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    }
}

} // namespace engine
