#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/engine/Component.hpp"

namespace engine
{

// The controller asset an animation player runs: only its name so far.
struct RuntimeAnimatorController
{
    std::string name;
};

// An animation player on a scene object. It plays nothing yet; it records which controller is assigned to it, so
// that code may ask whether an object's animation is driven. Main thread only.
class Animator final : public Component
{
public:
    // The assigned controller, or nullptr when none is.
    const RuntimeAnimatorController* runtimeAnimatorController() const { return m_controller.get(); }
    // Assigns a controller (shared with other players); nullptr clears it.
    void SetRuntimeAnimatorController(std::shared_ptr<const RuntimeAnimatorController> controller)
    {
        m_controller = std::move(controller);
    }

private:
    std::shared_ptr<const RuntimeAnimatorController> m_controller;
};

} // namespace engine
