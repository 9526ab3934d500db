/*
 * Keeps effect templates in a map by the name of their root object and plays them as instances
 * that are removed after a delay. OnInitialize empties the map, so LoadAllEffects has to run after
 * it and before PlayEffect can find a name. The instances share one parent, which is made again if
 * it has gone.
 */
#include "lobby/effects/EffectSystem.hpp"
#include "lobby/effects/KeptRoot.hpp"

#include "platform/engine/AssetBundle.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneManager.hpp"

#include <nlohmann/json.hpp>

namespace client
{
namespace
{

// The name of the template's root object, which its instances take; the resource name when the template has
// none that can be read (such a template makes nothing anyway).
std::string RootName(const engine::ObjectTemplate& effect)
{
    // With exceptions turned off, unreadable bytes give a discarded value. That is not an object,
    // so the resource name is returned.
    const nlohmann::json parsed = nlohmann::json::parse(effect.bytes(), nullptr, false);
    if (parsed.is_object())
    {
        const auto found = parsed.find("name");
        if (found != parsed.end() && found->is_string() && !found->get_ref<const std::string&>().empty())
        {
            return found->get<std::string>();
        }
    }
    return effect.name();
}

} // namespace

EffectSystem::EffectSystem() = default;
EffectSystem::~EffectSystem() = default;

void EffectSystem::OnInitialize()
{
    m_loadedEffects.clear();
    KeptRoot(m_effectRoot, "EffectRoot");
}

void EffectSystem::LoadAllEffects()
{
    for (auto& effect : engine::Resources::LoadAll<engine::ObjectTemplate>(EffectsFolder))
    {
        if (!effect)
        {
            continue;
        }
        // The name is read before the pointer is moved into the map, and it is still needed for
        // the warning when the name is taken.
        const std::string name = RootName(*effect);
        if (!m_loadedEffects.emplace(name, std::move(effect)).second)
        {
            engine::Log::Warning("duplicate asset: " + name);
        }
    }
}

void EffectSystem::PlayEffect(std::string_view name, engine::Vector3 position, float delayToDestroy)
{
    const auto found = m_loadedEffects.find(name);
    if (found == m_loadedEffects.end())
    {
        return;
    }
    // Asked for again at each play, so a root that could not be made earlier gets another chance.
    engine::GameObject* root = KeptRoot(m_effectRoot, "EffectRoot");
    if (root == nullptr)
    {
        return;
    }
    engine::SceneManager& scenes = root->manager();
    engine::GameObject* made = scenes.Instantiate(*found->second, root, position, engine::Quaternion::identity);
    if (made != nullptr)
    {
        scenes.Destroy(made, delayToDestroy);
    }
}

} // namespace client
