// The float forms of Vector3Curve: key rounding and the engine's evaluation (host floating point, kept out of the
// deterministic file).
#include <charconv>
#include <cmath>
#include <system_error>

#include "framework/core/Errors.hpp"
#include "legacy/curves/CurveKeys.hpp"
#include "legacy/curves/Vector3Curve.hpp"

namespace client
{

namespace
{

constexpr std::int32_t MaxDigits = 15;

// value widened to double and rounded to digits decimal places, ties to the even neighbour, decided on the exact
// value (the fixed-point text is exact), then narrowed back.
float RoundToDigits(float value, std::int32_t digits)
{
    if (!std::isfinite(value))
    {
        return value;
    }
    // A float below 2^128 has at most 39 integer digits: sign, digits, point and 15 decimals fit.
    char text[64];
    const auto printed = std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::fixed,
                                       static_cast<int>(digits));
    double rounded = 0.0;
    const auto parsed = std::from_chars(text, printed.ptr, rounded, std::chars_format::fixed);
    if (printed.ec != std::errc() || parsed.ec != std::errc())
    {
        return value;
    }
    return static_cast<float>(rounded);
}

} // namespace

std::int32_t Vector3Curve::AddKey(float time, const engine::Vector3& vec, std::int32_t digits)
{
    if (digits < 0 || digits > MaxDigits)
    {
        throw mox::ArgumentOutOfRange();
    }
    x.AddKey(time, RoundToDigits(vec.x, digits));
    y.AddKey(time, RoundToDigits(vec.y, digits));
    return z.AddKey(time, RoundToDigits(vec.z, digits));
}

engine::Vector3 Vector3Curve::Evaluate(float time) const
{
    return engine::Vector3{x.Evaluate(time), y.Evaluate(time), z.Evaluate(time)};
}

float Vector3Curve::Length() const
{
    return x.keys().empty() ? 0.0f : x.keys().back().time;
}

float Vector3Curve::GetKeyTime(std::int32_t i) const
{
    return CurveKey(x, i).time;
}

std::vector<float> Vector3Curve::GetAllKeyTimes() const
{
    std::vector<float> times;
    times.reserve(x.keys().size());
    for (const engine::Keyframe& key : x.keys())
    {
        times.push_back(key.time);
    }
    return times;
}

} // namespace client
