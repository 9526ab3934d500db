/*
 * Keeps the scene tree behind a game object: parent links upward, child lists downward, and name
 * lookups along them. SetParent checks a move and can restore the world pose, while AttachTo
 * relinks the object and carries its subtree into the new parent's scene. Both directions change
 * together, since root and activeInHierarchy climb m_parent while FindChild and Find descend
 * m_children.
 */
#include "platform/engine/GameObject.hpp"

#include <algorithm>

#include "platform/engine/SceneManager.hpp"

namespace engine
{

GameObject::GameObject(SceneManager& manager, Scene& scene, std::string name, std::uint64_t serial)
    : m_manager(&manager), m_scene(&scene), m_name(std::move(name)), m_serial(serial)
{
    RegisterObject();
}

// Components go with their unique_ptrs; m_children holds plain pointers, so child objects are not
// deleted here.
GameObject::~GameObject() = default;

GameObject& GameObject::root()
{
    GameObject* top = this;
    while (top->m_parent != nullptr)
    {
        top = top->m_parent;
    }
    return *top;
}

bool GameObject::activeInHierarchy() const
{
    for (const GameObject* up = this; up != nullptr; up = up->m_parent)
    {
        if (!up->m_activeSelf)
        {
            return false;
        }
    }
    return true;
}

bool GameObject::SetParent(GameObject* parent, bool worldPositionStays)
{
    if (parent == m_parent)
    {
        return true;
    }
    if (parent != nullptr)
    {
        if (!parent->IsAlive() || parent->m_manager != m_manager)
        {
            return false;
        }
        // Linking an object below its own descendant would close a loop, and the upward walks
        // would never reach a null parent.
        for (const GameObject* up = parent; up != nullptr; up = up->m_parent)
        {
            if (up == this)
            {
                return false;
            }
        }
    }
    // Read before AttachTo, because world values depend on the parent chain that is about to
    // change.
    const Vector3 position = m_transform.position();
    const Quaternion rotation = m_transform.rotation();
    const Vector3 scale = m_transform.lossyScale();
    AttachTo(parent);
    if (worldPositionStays)
    {
        m_transform.SetPositionAndRotation(position, rotation);
        const Vector3 parentScale = parent != nullptr ? parent->m_transform.lossyScale() : Vector3::one;
        // World scale 6 under a parent scale of 2 gives local 3; where the parent's axis is 0, the
        // world value is kept undivided.
        const auto divide = [](float value, float by) { return by == 0.0F ? value : value / by; };
        m_transform.SetLocalScale(
            Vector3{divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
    }
    return true;
}

// Does no checks of its own, so the caller must rule out loops. With a null parent, m_scene stays
// as it was.
void GameObject::AttachTo(GameObject* parent)
{
    if (m_parent != nullptr)
    {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_parent = parent;
    if (parent != nullptr)
    {
        parent->m_children.push_back(this);
        // A tree lives in one scene: the new parent's.
        std::vector<GameObject*> todo{this};
        while (!todo.empty())
        {
            GameObject* next = todo.back();
            todo.pop_back();
            next->m_scene = parent->m_scene;
            todo.insert(todo.end(), next->m_children.begin(), next->m_children.end());
        }
    }
}

GameObject* GameObject::FindChild(std::string_view name) const
{
    for (GameObject* child : m_children)
    {
        if (child->IsAlive() && child->m_name == name)
        {
            return child;
        }
    }
    return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const
{
    const GameObject* at = this;
    while (true)
    {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        if (name.empty())
        {
            return nullptr;
        }
        // "A/B" finds "A", drops two characters, then finds "B" and stops, as no slash is left.
        at = at->FindChild(name);
        if (at == nullptr || slash == std::string_view::npos)
        {
            return const_cast<GameObject*>(at);
        }
        path.remove_prefix(slash + 1);
    }
}

Component* GameObject::Attach(std::unique_ptr<Component> component)
{
    return m_manager->Attach(*this, std::move(component));
}

} // namespace engine
