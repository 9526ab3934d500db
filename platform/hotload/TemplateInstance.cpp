#include "platform/hotload/TemplateInstance.hpp"

#include "platform/engine/ComponentFactories.hpp"
#include "platform/engine/ObjectBuilder.hpp"

namespace hotload
{

engine::GameObject* TemplateInstance::Instantiate(const engine::ObjectTemplate& objectTemplate, const Runtime& runtime,
                                                  engine::SceneManager& scenes)
{
    const engine::FactoryLookup factories = [&runtime](std::string_view name) -> engine::ComponentFactory
    {
        const engine::ComponentFactory fromModules = runtime.FindFactory(name);
        return fromModules != nullptr ? fromModules : engine::ComponentFactories::Find(name);
    };
    return engine::ObjectBuilder::Instantiate(scenes, objectTemplate, factories, nullptr, std::nullopt, std::nullopt);
}

} // namespace hotload
