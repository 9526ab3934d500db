/*
 * Advances a named state's time frame by frame and turns the name and time into a pose by formula.
 * Play resets the time, Update adds to it, and PoseOf depends on nothing but its arguments.
 */
#include "platform/engine/Animator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.hpp"

namespace engine
{
namespace
{

bool EndsWith(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

} // namespace

void Animator::Play(std::string_view state)
{
    m_state = std::string(state);
    m_stateTime = 0;
    if (m_played.size() >= MaxRecorded)
    {
        m_played.erase(m_played.begin());
    }
    // The record takes the game time, not the state's own time, which was just reset to 0.
    m_played.push_back(Played{m_state, Time::time()});
}

void Animator::Update()
{
    if (enabled && !m_state.empty())
    {
        m_stateTime += Time::deltaTime() * speed;
    }
}

Animator::Pose Animator::PoseOf(std::string_view state, float time)
{
    Pose pose;
    // The clamp holds the end pose after half a second. At 0.25 s progress is 0.5, so an "In"
    // state has scale 0.9 and alpha 0.5.
    const float progress = std::clamp(time / 0.5F, 0.0F, 1.0F);
    if (EndsWith(state, "In"))
    {
        pose.scale = 0.8F + 0.2F * progress;
        pose.alpha = progress;
    }
    else if (EndsWith(state, "Out"))
    {
        pose.scale = 1.0F - 0.2F * progress;
        pose.alpha = 1.0F - progress;
    }
    else if (state == "WheelFakeRotation")
    {
        pose.rotationZ = std::fmod(time * 720.0F, 360.0F);
    }
    else if (state == "WheelIndicatorPivot")
    {
        // Two full swings a second: the first peak of 10 degrees comes at 0.125 s.
        pose.rotationZ = 10.0F * std::sin(time * 2.0F * 3.14159265F * 2.0F);
    }
    return pose;
}

} // namespace engine
