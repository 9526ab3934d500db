#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/uikit/TextField.hpp"

namespace uikit
{

// An editable text field. A touch that begins on it gives it the focus (Root::focus); typed text goes to the end
// of the text, one code point at a time, each raising onChanged; SetText raises nothing.
class TextInput : public TextField
{
public:
    static constexpr std::string_view FullTypeName = "uikit.TextInput";

    ElementKind Kind() const override { return ElementKind::Input; }

    // The most code points the text takes by typing; 0 for no limit. Typing beyond it is dropped.
    int maxLength() const { return m_maxLength; }
    void SetMaxLength(int length) { m_maxLength = length < 0 ? 0 : length; }

    // The hint shown while the text is empty; never part of the text.
    const std::string& promptText() const { return m_promptText; }
    void SetPromptText(std::string prompt) { m_promptText = std::move(prompt); }

    // Appends typed text (invalid UTF-8 becomes U+FFFD), one onChanged per code point taken.
    void Type(std::string_view utf8);
    // Removes the last code point, with onChanged; nothing on an empty text.
    void DeleteBackward();

    // The number of code points of the text.
    std::size_t CodePointCount() const;

private:
    void RaiseChanged();

    int m_maxLength = 0;
    std::string m_promptText;
};

} // namespace uikit
