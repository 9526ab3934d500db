#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/engine/AssetBundle.hpp"
#include "platform/engine/ComponentFactories.hpp"
#include "platform/engine/Math.hpp"

namespace engine
{

class GameObject;
class SceneManager;

// Makes scene objects from an object template (format and limits in OBJECTS.md). The whole template is read and
// checked first (fields, limits, sprites, component names); only then are the objects made, all of them before
// any component, so that a component's Awake finds the whole tree. Main thread only.
class ObjectBuilder
{
public:
    static constexpr int MaxDepth = 32;
    static constexpr std::size_t MaxObjects = 4096;
    static constexpr std::size_t MaxComponents = 64;

    // The new root under `parent` (nullptr: a root of the active scene) with the template's local pose, then
    // placed at the world `position` and `rotation` when given. A bad template makes nothing and gives nullptr
    // with one error line "<source>: <element>: <what is wrong>" (the element by its path of names below the
    // root: "Head/Glow"; the root by its own name).
    static GameObject* Instantiate(SceneManager& scenes, const ObjectTemplate& objectTemplate,
                                   const FactoryLookup& factories, GameObject* parent,
                                   const std::optional<Vector3>& position, const std::optional<Quaternion>& rotation);

    // What is wrong with the template ("" when nothing), as Instantiate's error line.
    static std::string Check(const ObjectTemplate& objectTemplate, const FactoryLookup& factories);
};

} // namespace engine
