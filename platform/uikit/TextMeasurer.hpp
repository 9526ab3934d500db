#pragma once

#include <string_view>

#include "platform/uikit/TextField.hpp"

namespace uikit
{

struct TextSize
{
    float width = 0;
    float height = 0;
    bool operator==(const TextSize&) const = default;
};

// What sets a text's size for auto size: the one way the toolkit measures texts, the same one the drawing sets them
// by, so that an auto-sized field is exactly as big as its drawn text. Root holds the one in use.
class ITextMeasurer
{
public:
    virtual ~ITextMeasurer() = default;
    // The size in root pixels of `text` set in `look` but at `fontSize`, wrapped at `wrapWidth` root pixels (0: only
    // at its line breaks; a single-line look never wraps); colour tags count as nothing when the look's `ubb` is set.
    // An empty text is 0 by 0.
    virtual TextSize Measure(std::string_view text, const TextLook& look, int fontSize, float wrapWidth) = 0;
};

// Every code point half the font size wide, a line the font size high, wrapping between any two code points (the
// colour tags are counted as written): the toolkit's measurer until the drawing layer sets its own, and the one of
// the toolkit's tests.
class FixedAdvanceMeasurer : public ITextMeasurer
{
public:
    TextSize Measure(std::string_view text, const TextLook& look, int fontSize, float wrapWidth) override;
};

} // namespace uikit
