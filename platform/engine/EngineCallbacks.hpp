#pragma once

namespace engine
{

// What the frame driver calls on the application object, all on the main thread. Each call is caught: an
// exception writes one error line and the driver goes on. Time steps are in seconds.
class IEngineCallbacks
{
public:
    virtual ~IEngineCallbacks() = default;

    // Once, when the driver starts, before the first frame.
    virtual void OnCreated() = 0;
    // Every fixed step (fixed-steps phase), with the fixed step.
    virtual void OnFixedStep(float fixedDeltaTime) = 0;
    // Every frame (update phase), with the frame's time step.
    virtual void OnFrame(float deltaTime) = 0;
    // Every frame after the update (late-update phase), with the frame's time step.
    virtual void OnAfterFrame(float deltaTime) = 0;
    // Once, when the application quits.
    virtual void OnQuit() = 0;
};

} // namespace engine
