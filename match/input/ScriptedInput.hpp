#pragma once

#include <optional>
#include <string_view>

namespace client
{

// What a test script holds on the controls: a joystick value and the boost button (A). Once a script has set
// them, Apply writes them where the touch controls would (the joystick's values, GameInput's button handler) on
// every fixed step before the input is sampled, so the command goes the real input path. Testing only; with no
// script line run, nothing changes. Main thread only.
class ScriptedInput
{
public:
    ScriptedInput() = delete;

    // "stick X,Y" (finite numbers; only the direction counts) or "button down|up". False for another verb or
    // a value it does not take, and nothing changes.
    static bool Run(std::string_view verb, std::string_view value);
    // Whether the verb takes this value (what Run would accept).
    static bool Accepts(std::string_view verb, std::string_view value);
    // The held values onto the controls.
    static void Apply();
    // Nothing held.
    static void Reset();

private:
    struct Stick
    {
        float x = 0.0F;
        float y = 0.0F;
    };
    static std::optional<Stick> ParseStick(std::string_view value);
    static std::optional<bool> ParseButton(std::string_view value);

    static inline std::optional<Stick> s_stick;
    static inline std::optional<bool> s_button;
};

} // namespace client
