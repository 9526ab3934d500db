#pragma once

namespace engine
{

// The engine's plain float vectors and rotation, as the scene and the renderer hold them. Plain data: the
// deterministic kit converts to and from these by bit copy only.
struct Vector2
{
    float x = 0;
    float y = 0;
};

struct Vector3
{
    float x = 0;
    float y = 0;
    float z = 0;
};

struct Quaternion
{
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;
};

} // namespace engine
