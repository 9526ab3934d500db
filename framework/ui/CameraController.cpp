/*
 * Fits the main camera's orthographic size to the screen once, when the component starts.
 */
#include "framework/ui/CameraController.hpp"

#include "platform/engine/Camera.hpp"
#include "platform/engine/Log.hpp"
#include "platform/uikit/Screen.hpp"

namespace client
{

float CameraController::OrthographicSizeFor(int screenWidth, int screenHeight)
{
    // The casts keep the fraction: 1920 x 1080 gives 1.78, so the size is 1080 / 200 = 5.4.
    const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    return 1920.0F / aspect / 200.0F;
}

void CameraController::Start()
{
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr)
    {
        engine::Log::Warning("CameraController--no main camera");
        return;
    }
    camera->SetOrthographicSize(OrthographicSizeFor(uikit::Screen::width(), uikit::Screen::height()));
}

} // namespace client
