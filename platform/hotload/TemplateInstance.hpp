#pragma once

#include "platform/engine/AssetBundle.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/hotload/Runtime.hpp"

namespace hotload
{

// A bundle's object template made into scene objects (engine::ObjectBuilder, format in
// platform/engine/OBJECTS.md) whose components come from the runtime's loaded modules first, then from
// engine::ComponentFactories. A bad template, or a component neither offers, makes nothing and gives nullptr
// with one error line; a component whose creation fails is logged by the engine and the objects stay.
class TemplateInstance
{
public:
    static engine::GameObject* Instantiate(const engine::ObjectTemplate& objectTemplate, const Runtime& runtime,
                                           engine::SceneManager& scenes);
};

} // namespace hotload
