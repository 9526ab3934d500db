#include "platform/hotload/TemplateInstance.hpp"

#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.hpp"

namespace hotload
{

engine::GameObject* TemplateInstance::Instantiate(const engine::ObjectTemplate& objectTemplate, const Runtime& runtime,
                                                  engine::SceneManager& scenes)
{
    const auto fail = [&](std::string_view why) -> engine::GameObject*
    {
        engine::Log::Error(fmt::format("hotload--template {}: {}", objectTemplate.name(), why));
        return nullptr;
    };
    if (objectTemplate.bytes().size() > MaxBytes)
    {
        return fail(fmt::format("{} bytes is over the limit of {}", objectTemplate.bytes().size(), MaxBytes));
    }
    const nlohmann::json description = nlohmann::json::parse(objectTemplate.bytes(), nullptr, false);
    if (!description.is_object() || !description.contains("name") || !description["name"].is_string() ||
        !description.contains("components") || !description["components"].is_array())
    {
        return fail("not an object with a name and a list of components");
    }
    const nlohmann::json& components = description["components"];
    if (components.size() > MaxComponents)
    {
        return fail(fmt::format("more than {} components", MaxComponents));
    }
    std::vector<ComponentFactory> factories;
    for (const nlohmann::json& component : components)
    {
        if (!component.is_string())
        {
            return fail("a component name is not a text");
        }
        const ComponentFactory factory = runtime.FindFactory(component.get<std::string>());
        if (factory == nullptr)
        {
            return fail(fmt::format("no loaded module offers the component {}", component.get<std::string>()));
        }
        factories.push_back(factory);
    }
    engine::GameObject& object = scenes.CreateGameObject(description["name"].get<std::string>());
    for (const ComponentFactory factory : factories)
    {
        factory(object);
    }
    return &object;
}

} // namespace hotload
