/*
 * Edits an input's text at its end, one whole code point at a time, so an edit does not split a
 * UTF-8 sequence. Typing and deleting both store the new text before they bubble the change event,
 * so a listener already reads the edited text.
 */
#include "platform/uikit/TextInput.hpp"

#include <cstdint>
#include <string>

#include "platform/engine/Utf8.hpp"

namespace uikit
{
namespace
{
bool IsContinuation(char c)
{
    // Every byte of a UTF-8 sequence after its first has the form 10xxxxxx, so counting the other
    // bytes counts code points.
    return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U;
}
} // namespace

std::size_t TextInput::CodePointCount() const
{
    std::size_t count = 0;
    for (const char c : text())
    {
        count += IsContinuation(c) ? 0U : 1U;
    }
    return count;
}

void TextInput::Type(std::string_view utf8)
{
    std::string valid;
    engine::AppendValidUtf8(valid, {reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size()});
    std::size_t count = CodePointCount();
    const ElementRef self(this); // a listener may free the input
    for (std::size_t start = 0; start < valid.size();)
    {
        std::size_t end = start + 1;
        while (end < valid.size() && IsContinuation(valid[end]))
        {
            ++end;
        }
        if (m_maxLength > 0 && count >= static_cast<std::size_t>(m_maxLength))
        {
            return;
        }
        // The text is read afresh for each code point, so a change a listener made in between is
        // kept.
        SetText(text() + valid.substr(start, end - start));
        ++count;
        RaiseChanged();
        if (!self)
        {
            return;
        }
        start = end;
    }
}

void TextInput::DeleteBackward()
{
    std::string current = text();
    if (current.empty())
    {
        return;
    }
    std::size_t cut = current.size() - 1;
    // Steps back to the lead byte: on a text ending in the bytes C3 A9 the cut moves from A9 to
    // C3, and both go.
    while (cut > 0 && IsContinuation(current[cut]))
    {
        --cut;
    }
    current.resize(cut);
    SetText(std::move(current));
    RaiseChanged();
}

void TextInput::RaiseChanged()
{
    EventContext context;
    context.type = EventType::Changed;
    Bubble(*this, context);
}

} // namespace uikit
