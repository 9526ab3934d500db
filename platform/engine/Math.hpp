#pragma once

#include <limits>

namespace engine
{

// The engine's plain float vectors and rotation, as the scene and the renderer hold them, with the view maths
// the client draws with. Hardware floating point: never for simulation values; the deterministic kit converts
// to and from these by bit copy only.

struct Vector2
{
    float x = 0;
    float y = 0;

    static const Vector2 zero;
    static const Vector2 one;

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const;
    // The unit vector, or zero when the length is 1e-5 or less.
    Vector2 normalized() const;

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b);
    // a + (b - a) * t with t clamped to [0, 1].
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    // The critically damped step of Mathf::SmoothDamp on the vector as a whole.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float deltaTime,
                              float maxSpeed = std::numeric_limits<float>::infinity());
};

struct Vector3
{
    float x = 0;
    float y = 0;
    float z = 0;

    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 right;
    static const Vector3 left;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 forward;
    static const Vector3 back;

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const;
    // The unit vector, or zero when the length is 1e-5 or less.
    Vector3 normalized() const;

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(Vector3 a, Vector3 b);
    static float Distance(Vector3 a, Vector3 b);
    // a + (b - a) * t with t clamped to [0, 1].
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    // The vector shortened to `maxLength` when it is longer.
    static Vector3 ClampMagnitude(Vector3 vector, float maxLength);
    // The critically damped step of Mathf::SmoothDamp on the vector as a whole.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                              float maxSpeed = std::numeric_limits<float>::infinity());
};

inline constexpr Vector2 Vector2::zero{0, 0};
inline constexpr Vector2 Vector2::one{1, 1};
inline constexpr Vector3 Vector3::zero{0, 0, 0};
inline constexpr Vector3 Vector3::one{1, 1, 1};
inline constexpr Vector3 Vector3::right{1, 0, 0};
inline constexpr Vector3 Vector3::left{-1, 0, 0};
inline constexpr Vector3 Vector3::up{0, 1, 0};
inline constexpr Vector3 Vector3::down{0, -1, 0};
inline constexpr Vector3 Vector3::forward{0, 0, 1};
inline constexpr Vector3 Vector3::back{0, 0, -1};

Vector2 operator+(Vector2 a, Vector2 b);
Vector2 operator-(Vector2 a, Vector2 b);
Vector2 operator-(Vector2 a);
Vector2 operator*(Vector2 a, float s);
Vector2 operator*(float s, Vector2 a);
Vector2 operator/(Vector2 a, float s);

Vector3 operator+(Vector3 a, Vector3 b);
Vector3 operator-(Vector3 a, Vector3 b);
Vector3 operator-(Vector3 a);
Vector3 operator*(Vector3 a, float s);
Vector3 operator*(float s, Vector3 a);
Vector3 operator/(Vector3 a, float s);
// Component by component.
Vector3 Scale(Vector3 a, Vector3 b);

// A rotation as a unit quaternion. Euler angles are in degrees and apply about z, then x, then y.
struct Quaternion
{
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    static const Quaternion identity;

    // The rotation from Euler angles in degrees, as the deterministic kit's DQuaternion::Euler computes it.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 angles) { return Euler(angles.x, angles.y, angles.z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // The rotation's Euler angles in degrees, each in [0, 360), as the kit's DQuaternion::eulerAngles reads them.
    Vector3 eulerAngles() const;

    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // The inverse of a unit quaternion (its conjugate).
    static Quaternion Inverse(Quaternion q) { return Quaternion{-q.x, -q.y, -q.z, q.w}; }
    static Quaternion Normalize(Quaternion q);
    // Spherical interpolation along the shorter arc, t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    // Component interpolation along the shorter arc, normalised, t clamped to [0, 1].
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
};

inline constexpr Quaternion Quaternion::identity{0, 0, 0, 1};

// Rotations compose right to left: (a * b) * v turns v by b, then by a.
Quaternion operator*(Quaternion a, Quaternion b);
// Turns the vector by the rotation.
Vector3 operator*(Quaternion rotation, Vector3 point);

// Scalar helpers of the view maths.
struct Mathf
{
    static constexpr float PI = 3.14159274F;
    static constexpr float Deg2Rad = PI / 180.0F;
    static constexpr float Rad2Deg = 57.29578F;

    static float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
    static float Clamp01(float value) { return Clamp(value, 0.0F, 1.0F); }
    // a + (b - a) * t with t clamped to [0, 1].
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    // One step of a critically damped spring toward `target`: w = 2 / smoothTime (smoothTime at least 0.0001),
    // x = w * deltaTime, decay 1 / (1 + x + 0.48 x^2 + 0.235 x^3); the distance moved is limited to
    // maxSpeed * smoothTime (unlimited by default). The step never passes the target: one that would lands on
    // it with velocity 0. `velocity` carries over between steps.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                            float maxSpeed = std::numeric_limits<float>::infinity());
};

} // namespace engine
