#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Color.hpp"
#include "platform/uikit/Element.hpp"

namespace uikit
{

// How a text field fits its text.
enum class AutoSizeType : std::uint8_t
{
    None,
    Both,
    Height,
    // The text shrinks to fit the field.
    Shrink,
};

enum class HorizontalAlign : std::uint8_t
{
    Left,
    Center,
    Right,
};

enum class VerticalAlign : std::uint8_t
{
    Top,
    Middle,
    Bottom,
};

// How a text is drawn: its font family ("" for the default), its size in root pixels, where it sits in the field
// (centred unless told), whether it stays on one line, and whether its colour tags are markup ("ubb":
// "[color=#RRGGBB]...[/color]", the tag names in any case) or shown as written.
struct TextLook
{
    static constexpr int MaxFontSize = 512;
    std::string font;
    int fontSize = 24;
    HorizontalAlign align = HorizontalAlign::Center;
    VerticalAlign valign = VerticalAlign::Middle;
    bool singleLine = false;
    bool ubb = false;
    bool operator==(const TextLook&) const = default;
};

// A text element. Its text may hold template variables, "{Name}": SetVar gives one a value and FlushVars redraws
// the text from the template (the text as it was at the first SetVar since the last SetText) with every set
// variable replaced; a variable without a value stays as written.
//
// Auto size, measured by the root's ITextMeasurer whenever the text, the look or the mode changes: `both` makes
// the field as big as its text (lines broken only where the text breaks them), `height` as high as its text wrapped
// at the field's width, `shrink` keeps the field and draws the text at the largest font size (down to 1) at which
// it fits (shownFontSize), `none` keeps the field. A text input keeps its field in every mode.
class TextField : public Element
{
public:
    static constexpr std::string_view FullTypeName = "uikit.TextField";

    TextField() = default;

    ElementKind Kind() const override { return ElementKind::Text; }

    const std::string& text() const { return m_text; }
    void SetText(std::string text);

    void SetVar(std::string_view name, std::string value);
    void FlushVars();

    AutoSizeType autoSize() const { return m_autoSize; }
    void SetAutoSize(AutoSizeType mode);

    // Black until set.
    engine::Color color() const { return m_color; }
    void SetColor(engine::Color color) { m_color = color; }

    const TextLook& look() const { return m_look; }
    void SetLook(TextLook look);

    // The font size the text is drawn at: the look's, or in shrink mode the largest one that fits the field as it
    // is now.
    int shownFontSize() const;

private:
    // The auto size of the text as it is now.
    void Relayout();

    // Shrink's font size, and the field size and text state it was found for.
    struct Shrunk
    {
        float width = -1;
        float height = -1;
        int fontSize = 0;
        bool stale = true;
    };

    std::string m_text;
    TextLook m_look;
    std::optional<std::string> m_template;
    std::map<std::string, std::string, std::less<>> m_vars;
    engine::Color m_color = engine::Color::black;
    AutoSizeType m_autoSize = AutoSizeType::Both;
    mutable Shrunk m_shrunk;
};

} // namespace uikit
