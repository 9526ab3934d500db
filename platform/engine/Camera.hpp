#pragma once

#include "platform/engine/Component.hpp"

namespace engine
{

// A camera on a scene object. The first camera made while there is no main camera becomes the main one, until
// it is destroyed. Headless it only keeps its orthographic size. Main thread only.
class Camera : public Component
{
public:
    Camera() = default;
    ~Camera() override;

    // The main camera, or null when there is none.
    static Camera* main();

    float orthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Release();

    float m_orthographicSize = 5.0F;
};

} // namespace engine
