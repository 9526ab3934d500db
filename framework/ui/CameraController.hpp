#pragma once

#include "platform/engine/Component.hpp"

namespace client
{

// At start, fits the main camera to the screen: orthographic size 1920 / (width / height) / 200. Without a
// main camera it writes a warning and changes nothing.
class CameraController : public engine::Component
{
public:
    CameraController() = default;

    static float OrthographicSizeFor(int screenWidth, int screenHeight);

protected:
    void Start() override;
};

} // namespace client
