/*
 * Returns the object already held or makes one, marks it to survive scene loads, and stores it in
 * the caller's reference so that the next call finds it.
 */
#include "lobby/effects/KeptRoot.hpp"

#include <string>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/SceneManager.hpp"

namespace client
{

engine::GameObject* KeptRoot(engine::ObjectRef<engine::GameObject>& root, std::string_view name)
{
    if (engine::GameObject* known = root.Get())
    {
        return known;
    }
    engine::SceneManager* scenes = engine::SceneManager::Current();
    if (scenes == nullptr)
    {
        return nullptr;
    }
    engine::GameObject& made = scenes->CreateGameObject(std::string(name));
    scenes->DontDestroyOnLoad(&made);
    root = &made;
    return &made;
}

} // namespace client
