/*
 * Works out a text's size by arithmetic, without a font: it counts the code points of each line,
 * turns the count into a width and a number of wrapped rows, and keeps the widest.
 */
#include "platform/uikit/TextMeasurer.hpp"

#include <algorithm>
#include <cmath>

namespace uikit
{

TextSize FixedAdvanceMeasurer::Measure(std::string_view text, const TextLook& look, int fontSize, float wrapWidth)
{
    const float advance = static_cast<float>(fontSize) / 2;
    const float lineHeight = static_cast<float>(fontSize);
    const bool wraps = wrapWidth > 0 && !look.singleLine;
    // The most code points a line holds when it wraps (at least one).
    const float perLine = wraps ? std::max(1.0F, std::floor(wrapWidth / advance)) : 0;
    float widest = 0;
    int lines = 0;
    float count = 0;
    const auto endLine = [&]
    {
        // At font size 24 the advance is 12, so a wrap width of 100 holds 8 code points; a line of
        // 20 takes 3 rows and is 96 wide.
        if (wraps && count > perLine)
        {
            const float full = std::ceil(count / perLine);
            lines += static_cast<int>(full);
            widest = std::max(widest, perLine * advance);
        }
        else
        {
            ++lines;
            widest = std::max(widest, count * advance);
        }
        count = 0;
    };
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        // In a single-line look a newline breaks nothing and counts as a code point.
        if (c == '\n' && !look.singleLine)
        {
            endLine();
        }
        else if (c != '\r' && (byte & 0xC0u) != 0x80u)
        {
            count += 1;
        }
    }
    // Closes the last line, which no newline ends; "ab\n" is therefore two lines high.
    endLine();
    return text.empty() ? TextSize{} : TextSize{widest, static_cast<float>(lines) * lineHeight};
}

} // namespace uikit
