#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine
{

class GameObject;
class SceneManager;

// One loaded scene: a name and the scene objects that belong to it.
class Scene
{
public:
    Scene(SceneManager& manager, std::string name) : m_manager(&manager), m_name(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_name; }
    // The live objects without a parent, in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    SceneManager* m_manager;
    std::string m_name;
};

// Builds a scene's objects when the scene is loaded.
using SceneBuilder = std::function<void(Scene&)>;

enum class LoadSceneMode
{
    // The new scene replaces every open scene; only trees marked to survive scene changes stay.
    Single,
};

} // namespace engine
