/*
 * Connects a scene manager to a frame driver for as long as the object lives: the constructor adds
 * the hooks and the destructor takes them out. Both are held by reference and must outlive it.
 */
#include "platform/engine/EngineRuntime.hpp"

namespace engine
{

EngineRuntime::EngineRuntime(FrameDriver& driver, SceneManager& scenes) : m_driver(driver), m_scenes(scenes)
{
    m_hooks.push_back(driver.AddHook(FramePhase::QueuePump, [this] { m_scenes.BeginFrame(m_driver.GameTimeMs()); }));
    m_hooks.push_back(driver.AddHook(FramePhase::FixedStep, [this] { m_scenes.RunFixedUpdate(); }));
    m_hooks.push_back(driver.AddHook(FramePhase::Update, [this] { m_scenes.RunUpdate(); }));
    m_hooks.push_back(driver.AddHook(FramePhase::LateUpdate, [this] { m_scenes.RunLateUpdate(); }));
    m_hooks.push_back(driver.AddHook(FramePhase::EndOfFrame, [this] { m_scenes.RunEndOfFrame(); }));
    // The hook takes no argument, so it reads the new state from the driver.
    m_focusHook = driver.AddFocusHook([this] { m_scenes.RunApplicationFocus(m_driver.HasApplicationFocus()); });
    m_scenes.SetPlaying(true);
    m_scenes.SetInput(&driver.GetInput());
}

EngineRuntime::~EngineRuntime()
{
    // The hooks capture this, so none may stay registered after destruction.
    for (const HookToken& token : m_hooks)
    {
        m_driver.RemoveHook(token);
    }
    m_driver.RemoveFocusHook(m_focusHook);
    m_scenes.SetPlaying(false);
    m_scenes.SetInput(nullptr);
}

} // namespace engine
