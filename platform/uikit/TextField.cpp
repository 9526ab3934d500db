/*
 * Keeps a text field's text, box and drawn font size in step. A change of text, look or mode ends
 * in Relayout, which measures through the root's measurer and resizes the field in the modes that
 * fit it to its text. Shrink mode works out its font size only when shownFontSize is asked, and
 * caches it. Template variables are collected first and then written into the text in one pass by
 * FlushVars.
 */
#include "platform/uikit/TextField.hpp"

#include <algorithm>
#include <cmath>

#include "platform/uikit/Root.hpp"
#include "platform/uikit/TextMeasurer.hpp"

namespace uikit
{

void TextField::SetText(std::string text)
{
    m_text = std::move(text);
    // The old template and its values go with the old text, so FlushVars does nothing until SetVar
    // is called again.
    m_template.reset();
    m_vars.clear();
    Relayout();
}

void TextField::SetAutoSize(AutoSizeType mode)
{
    m_autoSize = mode;
    Relayout();
}

void TextField::SetLook(TextLook look)
{
    m_look = std::move(look);
    Relayout();
}

void TextField::Relayout()
{
    m_shrunk.stale = true;
    // Kind is virtual: a text input reports another kind, so it stops here and keeps its field.
    if (Kind() != ElementKind::Text || (m_autoSize != AutoSizeType::Both && m_autoSize != AutoSizeType::Height))
    {
        return;
    }
    ITextMeasurer& measurer = Root::Instance().textMeasurer();
    if (m_autoSize == AutoSizeType::Both)
    {
        const TextSize size = measurer.Measure(m_text, m_look, m_look.fontSize, 0);
        SetSize(size.width, size.height);
        return;
    }
    SetSize(width(), measurer.Measure(m_text, m_look, m_look.fontSize, width()).height);
}

int TextField::shownFontSize() const
{
    if (m_autoSize != AutoSizeType::Shrink)
    {
        return m_look.fontSize;
    }
    // Width and height are compared too, so a resized field is measured again even when nothing
    // marked the cache stale.
    if (!m_shrunk.stale && m_shrunk.width == width() && m_shrunk.height == height())
    {
        return m_shrunk.fontSize;
    }
    ITextMeasurer& measurer = Root::Instance().textMeasurer();
    const float wrap = m_look.singleLine ? 0 : width();
    const auto fits = [&](int size)
    {
        const TextSize measured = measurer.Measure(m_text, m_look, size, wrap);
        return measured.width <= width() + 0.5F && measured.height <= height() + 0.5F;
    };
    int size = std::max(1, m_look.fontSize);
    if (!fits(size))
    {
        // A first guess by the overflow, then down a size at a time (a few steps at most: the guess is close).
        const TextSize full = measurer.Measure(m_text, m_look, size, wrap);
        // A text of size 24 that measures 240 by 24 in a field of 120 by 30 gives min(0.5, 1.25),
        // so the guess is 12.
        const float ratio =
            std::min(full.width > 0 ? width() / full.width : 1.0F, full.height > 0 ? height() / full.height : 1.0F);
        size = std::clamp(static_cast<int>(std::floor(static_cast<float>(size) * ratio)), 1, size - 1);
        for (int step = 0; step < 16 && size > 1 && !fits(size); ++step)
        {
            --size;
        }
    }
    m_shrunk = Shrunk{width(), height(), size, false};
    return size;
}

void TextField::SetVar(std::string_view name, std::string value)
{
    if (!m_template)
    {
        m_template = m_text;
    }
    m_vars[std::string(name)] = std::move(value);
}

void TextField::FlushVars()
{
    if (!m_template)
    {
        return;
    }
    const std::string& source = *m_template;
    std::string out;
    out.reserve(source.size());
    std::size_t at = 0;
    while (at < source.size())
    {
        const std::size_t open = source.find('{', at);
        const std::size_t close = open == std::string::npos ? std::string::npos : source.find('}', open + 1);
        if (close == std::string::npos)
        {
            // No complete placeholder is left, so the rest is copied as it stands, a lone brace
            // included.
            out.append(source, at, std::string::npos);
            break;
        }
        out.append(source, at, open - at);
        // With only A set to 3, the template "{A}/{B}" becomes "3/{B}".
        const auto found = m_vars.find(std::string_view(source).substr(open + 1, close - open - 1));
        if (found != m_vars.end())
        {
            out += found->second;
        }
        else
        {
            out.append(source, open, close - open + 1);
        }
        at = close + 1;
    }
    // Assigned directly, since SetText would drop the template and the values that the next flush
    // starts from.
    m_text = std::move(out);
    Relayout();
}

} // namespace uikit
