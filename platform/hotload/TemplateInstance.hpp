#pragma once

#include <string_view>

#include "platform/engine/AssetBundle.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/hotload/Runtime.hpp"

namespace hotload
{

// An object template of a bundle: a JSON object {"name": "App", "components": ["App", ...]}. Instantiating it
// makes a scene object of that name in the active scene and adds each component through the factory of that
// name in the runtime's loaded modules (their creation callbacks run inside). A template that is no such object
// (over MaxBytes, not JSON, wrong field types) or names a component no module offers gives nullptr and one
// error line; a component whose creation fails is logged by the engine and the object stays.
class TemplateInstance
{
public:
    static constexpr std::size_t MaxBytes = 64u * 1024u;
    static constexpr std::size_t MaxComponents = 64;

    static engine::GameObject* Instantiate(const engine::ObjectTemplate& objectTemplate, const Runtime& runtime,
                                           engine::SceneManager& scenes);
};

} // namespace hotload
