#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace engine
{

// An orthographic camera on a scene object, placed and turned by the object's transform; it looks along the
// object's forward axis with its up axis up. The first camera made while there is no main camera becomes the
// main one, until it is destroyed. Cameras draw to the whole screen (engine::Screen). Headless nothing is drawn.
// Main thread only.
class Camera : public Component
{
public:
    Camera() = default;
    ~Camera() override;

    // The main camera, or null when there is none.
    static Camera* main();

    // Half the height of the view in world units.
    float orthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }

    // The screen's size in pixels.
    static int pixelWidth();
    static int pixelHeight();

    // A screen point (pixels, origin top-left, y down; z the distance ahead of the camera) in the world.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // A world point on the screen: pixels as above, z its distance ahead of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Release();

    float m_orthographicSize = 5.0F;
};

} // namespace engine
