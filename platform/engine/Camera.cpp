#include "platform/engine/Camera.hpp"

namespace engine
{
namespace
{
Camera* s_main = nullptr;
} // namespace

Camera::~Camera()
{
    Release();
}

Camera* Camera::main()
{
    return s_main;
}

void Camera::Awake()
{
    if (s_main == nullptr)
    {
        s_main = this;
    }
}

void Camera::OnDestroy()
{
    Release();
}

void Camera::Release()
{
    if (s_main == this)
    {
        s_main = nullptr;
    }
}

} // namespace engine
