#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Color32.hpp"

namespace engine
{

// A piece of a text in one colour (none: the element's own).
struct TextSpan
{
    std::string text;
    std::optional<Color32> color;
    bool operator==(const TextSpan&) const = default;
};

// The colour tags of toolkit texts: "[color=#RRGGBB]...[/color]" (also "#RRGGBBAA"), the tag names in any case,
// nested. A tag that is not one of these, or is malformed ("[color=red]", "[color=#12]", an unclosed "[color"),
// and a closing tag without its opening one are shown as written. An opening tag that is never closed colours
// to the end.
class RichText
{
public:
    static std::vector<TextSpan> Parse(std::string_view text);
    // The text without its tags (what is measured when the tags are on).
    static std::string Plain(std::string_view text);
};

// One code point of UTF-8 text and where it ends. A byte that does not start a valid sequence reads as U+FFFD
// and takes one byte.
struct CodePoint
{
    char32_t value = 0;
    std::size_t end = 0;
};
CodePoint DecodeUtf8(std::string_view text, std::size_t offset);
void AppendUtf8(std::string& out, char32_t value);

} // namespace engine
