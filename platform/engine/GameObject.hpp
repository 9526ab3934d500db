#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/ObjectRef.hpp"
#include "platform/engine/Transform.hpp"

namespace engine
{

class Scene;
class SceneManager;

// A named scene object with a parent, children, a transform and components. It belongs to one loaded scene (its
// root's). Made and destroyed through its SceneManager.
//
// Active flag: an object is active in the hierarchy when it and every parent up the tree are active. The
// components of an object that is not get no Start, FixedUpdate, Update or LateUpdate (a pending Start waits
// until it is active again), its renderers are not drawn, and SceneManager::Find and the tag searches pass it
// over. Awake, OnDestroy and routines do not depend on it.
class GameObject final : public Object
{
public:
    ~GameObject() override;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // "Untagged" until set.
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active) { m_activeSelf = active; }

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }

    GameObject* parent() const { return m_parent; }
    const std::vector<GameObject*>& children() const { return m_children; }
    GameObject& root();
    // Moves the object under `parent` (nullptr: to the root of its scene). With `worldPositionStays` the world
    // position, rotation and scale stay and the local ones change; without, the local pose stays. Refused (false,
    // nothing changes) when `parent` is the object itself or one of its descendants, or is not alive.
    bool SetParent(GameObject* parent, bool worldPositionStays = true);
    // The first direct child of that name, active or not.
    GameObject* FindChild(std::string_view name) const;
    // A '/'-separated path below this object: each name is the first direct child of that name, active or not.
    // nullptr when a part is missing or empty ("A//B", "", "A/").
    GameObject* Find(std::string_view path) const;

    Scene& scene() const { return *m_scene; }
    SceneManager& manager() const { return *m_manager; }
    // Destroy was called while playing; the object goes in the end-of-frame phase.
    bool IsDestroyPending() const { return m_destroyPending; }
    std::uint64_t CreationSerial() const { return m_serial; }

    // Adds a component; its creation callback runs before this returns. nullptr when the object is being
    // destroyed, or when the creation callback destroyed the component's object at once.
    template <std::derived_from<Component> T, class... Args>
    T* AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        ObjectRef<T> added(static_cast<T*>(Attach(std::move(component))));
        return added.Get();
    }

    // The first live component of class T (or derived from it), in the order they were added.
    template <class T>
    T* GetComponent() const
    {
        for (const auto& component : m_components)
        {
            if (component && component->IsAlive())
            {
                if (auto* typed = dynamic_cast<T*>(component.get()))
                {
                    return typed;
                }
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

private:
    friend class SceneManager;

    GameObject(SceneManager& manager, Scene& scene, std::string name, std::uint64_t serial);
    Component* Attach(std::unique_ptr<Component> component);
    void AttachTo(GameObject* parent);

    SceneManager* m_manager;
    Scene* m_scene;
    std::string m_name;
    std::string m_tag = "Untagged";
    Transform m_transform{*this};
    GameObject* m_parent = nullptr;
    std::vector<GameObject*> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    std::uint64_t m_serial;
    bool m_activeSelf = true;
    bool m_dontDestroyOnLoad = false;
    bool m_destroyPending = false;
    bool m_destroying = false;
};

template <class T>
T* Component::GetComponent() const
{
    return m_gameObject->GetComponent<T>();
}

} // namespace engine
