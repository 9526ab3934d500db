#pragma once

#include <span>
#include <vector>

namespace engine
{

// One key of a keyframed float curve: its time, its value and the slopes entering and leaving it. An infinite
// tangent steps: the segment it bounds holds the segment's start value.
struct Keyframe
{
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A keyframed float curve: keys in ascending time, never two at the same time, evaluated in float by one cubic
// Hermite piece per segment and held constant outside the keys.
class AnimationCurve
{
public:
    // Inserts the key at its time and returns its index; -1, inserting nothing, when a key already has exactly
    // that time (so no segment has zero length) or the time is NaN.
    int AddKey(const Keyframe& key);
    // A key with flat (zero) tangents.
    int AddKey(float time, float value);

    int length() const { return static_cast<int>(m_keys.size()); }
    std::span<const Keyframe> keys() const { return m_keys; }

    // 0 without keys; the first key's value at or before its time (and for NaN), the last key's at or after its
    // time; between keys the Hermite value of the segment, or its start value when either of its tangents is
    // infinite.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> m_keys;
};

} // namespace engine
