#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Color.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace engine
{

class RenderTexture;

// An orthographic camera on a scene object, placed and turned by the object's transform; it looks along the
// object's forward axis with its up axis up. The first camera made while there is no main camera becomes the
// main one, until it is destroyed. A camera draws the renderers of the layers in its culling mask
// (uikit::Layers), to the whole screen (engine::Screen) or, with a target texture, into that texture (sized by
// it). Drawing is the drawing layer's (SceneDrawer); headless and without a due screenshot nothing is drawn.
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

    // Every live camera, in creation order.
    static const std::vector<Camera*>& allCameras();

    // Bit n set: objects of layer n are drawn. All layers by default.
    std::uint32_t cullingMask() const { return m_cullingMask; }
    void SetCullingMask(std::uint32_t mask) { m_cullingMask = mask; }
    // What the view is cleared to before drawing.
    Color backgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(Color color) { m_backgroundColor = color; }
    // The picture it draws into instead of the screen, or none.
    const std::shared_ptr<RenderTexture>& targetTexture() const { return m_targetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { m_targetTexture = std::move(texture); }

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
    std::uint32_t m_cullingMask = 0xFFFFFFFFu;
    Color m_backgroundColor{0.19F, 0.3F, 0.47F, 1};
    std::shared_ptr<RenderTexture> m_targetTexture;
    bool m_listed = false;
};

} // namespace engine
