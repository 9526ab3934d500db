/*
 * Tracks the live cameras and converts points between screen pixels and the world. Awake lists a
 * camera and may make it the main one; Release undoes both. The two conversions are inverses that
 * share the screen's size, the orthographic size and the object's transform.
 */
#include "platform/engine/Camera.hpp"

#include <algorithm>

#include "platform/render/Canvas.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Screen.hpp"

namespace engine
{
namespace
{
Camera* s_main = nullptr;
std::vector<Camera*>& Cameras()
{
    static std::vector<Camera*> s_cameras;
    return s_cameras;
}
} // namespace

const std::vector<Camera*>& Camera::allCameras()
{
    return Cameras();
}

Camera::~Camera()
{
    Release();
}

Camera* Camera::main()
{
    return s_main;
}

int Camera::pixelWidth()
{
    return Screen::width();
}

int Camera::pixelHeight()
{
    return Screen::height();
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const
{
    const float halfHeight = static_cast<float>(pixelHeight()) * 0.5F;
    // With a height of 1000 and a size of 5, a pixel is 0.01 units, so the top row lies 5 units
    // above the centre. Width uses the same factor, which keeps pixels square.
    const float unitsPerPixel = m_orthographicSize / halfHeight;
    const Vector3 local{(screen.x - static_cast<float>(pixelWidth()) * 0.5F) * unitsPerPixel,
                        (halfHeight - screen.y) * unitsPerPixel, screen.z};
    const Transform& pose = gameObject().transform();
    return pose.position() + pose.rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
    const float halfHeight = static_cast<float>(pixelHeight()) * 0.5F;
    const float pixelsPerUnit = halfHeight / m_orthographicSize;
    const Transform& pose = gameObject().transform();
    // Undoes the pose in reverse order: the position comes off first, then the rotation.
    const Vector3 local = Quaternion::Inverse(pose.rotation()) * (world - pose.position());
    return Vector3{local.x * pixelsPerUnit + static_cast<float>(pixelWidth()) * 0.5F,
                   halfHeight - local.y * pixelsPerUnit, local.z};
}

void Camera::Awake()
{
    if (s_main == nullptr)
    {
        s_main = this;
    }
    Cameras().push_back(this);
    m_listed = true;
}

void Camera::OnDestroy()
{
    Release();
}

// Runs from both OnDestroy and the destructor; m_listed makes the second run harmless. Other live
// cameras are not promoted when the main one goes: the next to awake takes the place.
void Camera::Release()
{
    if (s_main == this)
    {
        s_main = nullptr;
    }
    if (m_listed)
    {
        m_listed = false;
        std::erase(Cameras(), this);
    }
}

} // namespace engine
