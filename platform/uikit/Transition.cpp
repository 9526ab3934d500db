/*
 * Plays a list of timed tweens on a component and its children. Advance moves the clock, decides
 * at the end of a pass whether to go round again or stop, and then has Apply write the value of
 * each started item to its target. Apply derives the values from the elapsed time alone, so a long
 * frame skips steps but does not add up errors in them.
 */
#include "platform/uikit/Transition.hpp"

#include <algorithm>
#include <cmath>

#include "platform/uikit/Component.hpp"

namespace uikit
{
namespace
{

// Each curve takes 0 to 0 and 1 to 1. QuadInOut gives 0.125 at 0.25 and 0.875 at 0.75, its two
// halves meeting at 0.5.
float Ease(TransitionEase ease, float t)
{
    switch (ease)
    {
        case TransitionEase::QuadIn:
            return t * t;
        case TransitionEase::QuadOut:
            return t * (2 - t);
        case TransitionEase::QuadInOut:
            return t < 0.5F ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case TransitionEase::Linear:
            break;
    }
    return t;
}

} // namespace

float Transition::length() const
{
    float end = 0;
    for (const TransitionItem& item : m_items)
    {
        end = std::max(end, item.time + item.duration);
    }
    return end;
}

void Transition::Advance(float seconds, Component& owner)
{
    // Written as a negated comparison so that NaN is refused along with negative times.
    if (!m_playing || !(seconds >= 0) || !std::isfinite(seconds))
    {
        return;
    }
    const float total = length();
    m_elapsed += seconds;
    if (m_elapsed >= total)
    {
        if (m_times < 0 && total > 0)
        {
            // The overshoot carries into the next pass: with a length of 2, an elapsed 2.5 becomes
            // 0.5, which keeps the loop's rhythm independent of the frame rate.
            m_elapsed = std::fmod(m_elapsed, total);
        }
        else if (++m_played >= m_times || total <= 0)
        {
            // The clock is set to exactly the end, and Apply still runs below, so the last frame
            // leaves the items at their end values.
            m_elapsed = total;
            m_playing = false;
        }
        else
        {
            m_elapsed = std::fmod(m_elapsed, total);
        }
    }
    Apply(owner);
}

void Transition::Apply(Component& owner) const
{
    for (const TransitionItem& item : m_items)
    {
        Element* target = item.target.empty() ? &owner : owner.GetChild(item.target);
        // An item whose time has not come leaves its target alone. Where several started items set
        // the same property of one target, the last in the list wins.
        if (target == nullptr || m_elapsed < item.time)
        {
            continue;
        }
        // An item without a duration jumps to its end value, which also avoids a division by zero.
        const float t =
            item.duration > 0 ? Ease(item.ease, std::clamp((m_elapsed - item.time) / item.duration, 0.0F, 1.0F)) : 1;
        const float a = item.from[0] + (item.to[0] - item.from[0]) * t;
        const float b = item.from[1] + (item.to[1] - item.from[1]) * t;
        switch (item.property)
        {
            case TransitionProperty::XY:
                target->SetPosition(a, b);
                break;
            case TransitionProperty::Scale:
                target->SetScale(a, b);
                break;
            case TransitionProperty::Alpha:
                target->SetAlpha(a);
                break;
            case TransitionProperty::Rotation:
                target->SetRotation(a);
                break;
        }
    }
}

} // namespace uikit
