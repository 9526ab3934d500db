/*
 * Turns script lines into held control values: Run parses a verb's value into s_stick or s_button,
 * and Apply copies what is held onto the joystick statics and GameInput's button. The two are held
 * separately, so setting one leaves the other. Reset drops the hold but leaves the controls at
 * what was last applied.
 */
#include "match/input/ScriptedInput.hpp"

#include <charconv>
#include <cmath>
#include <system_error>

#include "match/input/GameInput.hpp"
#include "match/input/JoystickModule.hpp"

namespace client
{
namespace
{

// The number must fill the whole text, so "1.5x" and " 1" fail. from_chars also parses "inf" and
// "nan", which isfinite then refuses.
bool ParseFloat(std::string_view text, float& value)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end && std::isfinite(value);
}

} // namespace

std::optional<ScriptedInput::Stick> ScriptedInput::ParseStick(std::string_view value)
{
    const std::size_t comma = value.find(',');
    Stick stick;
    if (comma == std::string_view::npos || !ParseFloat(value.substr(0, comma), stick.x) ||
        !ParseFloat(value.substr(comma + 1), stick.y))
    {
        return std::nullopt;
    }
    return stick;
}

std::optional<bool> ScriptedInput::ParseButton(std::string_view value)
{
    if (value == "down")
    {
        return true;
    }
    if (value == "up")
    {
        return false;
    }
    return std::nullopt;
}

bool ScriptedInput::Accepts(std::string_view verb, std::string_view value)
{
    return (verb == "stick" && ParseStick(value)) || (verb == "button" && ParseButton(value));
}

bool ScriptedInput::Run(std::string_view verb, std::string_view value)
{
    if (verb == "stick")
    {
        const std::optional<Stick> stick = ParseStick(value);
        if (stick)
        {
            s_stick = stick;
        }
        return stick.has_value();
    }
    if (verb == "button")
    {
        const std::optional<bool> down = ParseButton(value);
        if (down)
        {
            s_button = down;
        }
        return down.has_value();
    }
    return false;
}

void ScriptedInput::Apply()
{
    if (s_stick)
    {
        JoystickModule::horizontal = s_stick->x;
        JoystickModule::vertical = s_stick->y;
    }
    // The comparison makes OnButtonA run on a change instead of on every call while the button is
    // held.
    if (s_button && GameInput::ButtonA() != *s_button)
    {
        GameInput::OnButtonA(*s_button);
    }
}

void ScriptedInput::Reset()
{
    s_stick.reset();
    s_button.reset();
}

} // namespace client
