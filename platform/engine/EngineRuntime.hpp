#pragma once

#include <vector>

#include "platform/engine/FrameDriver.hpp"
#include "platform/engine/SceneManager.hpp"

namespace engine
{

// Runs a SceneManager inside a FrameDriver's frames, through the driver's phase hooks:
// - queue pump: the frame's number and game time reach the scene layer;
// - each fixed step: pending Start calls, then FixedUpdate;
// - update (after the application object's frame call): scene loads advance, pending Start calls, Update, then
//   the routine phase;
// - late update: LateUpdate;
// - end of frame: routines waiting for the end of the frame, then the deferred destroys;
// - a focus change reported to the driver (SetApplicationFocus): OnApplicationFocus of every live component.
// While attached the scene manager is playing (Destroy is deferred to the end of the frame) and its input() is
// the driver's.
class EngineRuntime
{
public:
    EngineRuntime(FrameDriver& driver, SceneManager& scenes);
    ~EngineRuntime();
    EngineRuntime(const EngineRuntime&) = delete;
    EngineRuntime& operator=(const EngineRuntime&) = delete;

private:
    FrameDriver& m_driver;
    SceneManager& m_scenes;
    std::vector<HookToken> m_hooks;
    HookList::Token m_focusHook = 0;
};

} // namespace engine
