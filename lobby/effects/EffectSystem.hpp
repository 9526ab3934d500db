#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/ISystem.hpp"
#include "framework/core/TypeName.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/ObjectRef.hpp"

namespace engine
{
class GameObject;
class ObjectTemplate;
} // namespace engine

namespace client
{

// Spawns the game's visual effects by template name under the object "EffectRoot" and has the engine remove
// each one some seconds later. A name without a loaded template is ignored. A world system; main thread only.
class EffectSystem final : public mox::core::ISystem
{
    MOX_TYPE_NAME(EffectSystem, "EffectSystem")

public:
    static constexpr std::string_view Effect_Ouch = "Effect_Ouch";
    static constexpr std::string_view Effect_Perfect = "Effect_Perfect";
    static constexpr std::string_view Effect_ScoreFx = "Effect_ScoreFx";
    static constexpr std::string_view Effect_TimeIsUp = "Effect_TimeIsUp";
    // The resource folder of the templates.
    static constexpr std::string_view EffectsFolder = "Effects";

    EffectSystem();
    ~EffectSystem() override;

    void OnInitialize() override;
    void OnDeInitialize() override {}

    // Adds every template of the folder "Effects" under its root object's name. A name already loaded keeps its first
    // template and is logged once ("duplicate asset: <name>"); the load goes on.
    void LoadAllEffects();
    // An instance of the template at the world position, without rotation, under "EffectRoot", destroyed
    // `delayToDestroy` seconds of game time later.
    void PlayEffect(std::string_view name, engine::Vector3 position, float delayToDestroy);

    const std::map<std::string, std::shared_ptr<const engine::ObjectTemplate>, std::less<>>& loadedEffects() const
    {
        return m_loadedEffects;
    }
    engine::GameObject* effectRoot() const { return m_effectRoot.Get(); }

private:
    std::map<std::string, std::shared_ptr<const engine::ObjectTemplate>, std::less<>> m_loadedEffects;
    engine::ObjectRef<engine::GameObject> m_effectRoot;
};

} // namespace client
