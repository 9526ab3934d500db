#pragma once

#include <memory>

#include "framework/ui/AnimationController.hpp"

namespace client
{

// A sample that owns an animation controller; Init makes it and initialises it.
class VisualPlayer
{
public:
    void Init()
    {
        AnimationController = std::make_unique<client::AnimationController>();
        AnimationController->Init();
    }

    std::unique_ptr<client::AnimationController> AnimationController;
};

} // namespace client
