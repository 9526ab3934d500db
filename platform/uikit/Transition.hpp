#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace uikit
{

class Component;

// What a keyframe item of a transition animates on its target.
enum class TransitionProperty : std::uint8_t
{
    XY,
    Scale,
    Alpha,
    Rotation,
};

enum class TransitionEase : std::uint8_t
{
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
};

// One tween of a transition: from `time` for `duration` seconds the property of the target (a direct child by
// name; "" the component itself) goes from `from` to `to` (two values for xy and scale, the first for alpha and
// rotation).
struct TransitionItem
{
    std::string target;
    TransitionProperty property = TransitionProperty::XY;
    float time = 0;
    float duration = 0;
    float from[2] = {0, 0};
    float to[2] = {0, 0};
    TransitionEase ease = TransitionEase::Linear;
};

// A designed animation of a component, played by name. Its keyframe items run on the frame time while it plays
// (the UI stage advances every playing transition of the tree once a frame, headless too); it plays `times`
// times (-1: for ever) and then stops with every item at its end. Main thread only.
class Transition
{
public:
    static constexpr std::string_view FullTypeName = "uikit.Transition";

    explicit Transition(std::string name) : m_name(std::move(name)) {}
    Transition(std::string name, std::vector<TransitionItem> items, int times)
        : m_name(std::move(name)), m_items(std::move(items)), m_times(times)
    {
    }

    const std::string& name() const { return m_name; }
    const std::vector<TransitionItem>& items() const { return m_items; }
    int times() const { return m_times; }
    // The end of its last item, in seconds.
    float length() const;

    void Play()
    {
        m_playing = true;
        ++m_playCount;
        m_elapsed = 0;
        m_played = 0;
    }
    void Stop() { m_playing = false; }
    bool playing() const { return m_playing; }
    int playCount() const { return m_playCount; }
    float elapsed() const { return m_elapsed; }

    // Moves a playing transition on by `seconds` and sets its items' properties on `owner`'s elements.
    void Advance(float seconds, Component& owner);

private:
    void Apply(Component& owner) const;

    std::string m_name;
    std::vector<TransitionItem> m_items;
    int m_times = 1;
    bool m_playing = false;
    int m_playCount = 0;
    float m_elapsed = 0;
    int m_played = 0;
};

} // namespace uikit
