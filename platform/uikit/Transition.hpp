#pragma once

#include <string>
#include <string_view>

namespace uikit
{

// A designed animation of a component, played by name. Headless: it only records that it plays.
class Transition
{
public:
    static constexpr std::string_view FullTypeName = "uikit.Transition";

    explicit Transition(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }
    void Play()
    {
        m_playing = true;
        ++m_playCount;
    }
    void Stop() { m_playing = false; }
    bool playing() const { return m_playing; }
    int playCount() const { return m_playCount; }

private:
    std::string m_name;
    bool m_playing = false;
    int m_playCount = 0;
};

} // namespace uikit
