#include "platform/uikit/Stage.hpp"

#include <string>

#include "platform/engine/SceneManager.hpp"

namespace uikit
{

Stage& Stage::Instance()
{
    static Stage s_stage;
    return s_stage;
}

engine::GameObject& Stage::gameObject()
{
    if (engine::GameObject* object = m_object.Get())
    {
        return *object;
    }
    engine::SceneManager& scenes = engine::SceneManager::Require();
    engine::GameObject& object = scenes.CreateGameObject(std::string(ObjectName));
    scenes.DontDestroyOnLoad(&object);
    object.AddComponent<ContentScaler>();
    m_object = &object;
    return object;
}

ContentScaler& Stage::contentScaler()
{
    engine::GameObject& object = gameObject();
    if (ContentScaler* scaler = object.GetComponent<ContentScaler>())
    {
        return *scaler;
    }
    return *object.AddComponent<ContentScaler>();
}

} // namespace uikit
